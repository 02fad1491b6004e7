#include "engine/digital/logic_expression.h"

#include <cctype>
#include <memory>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/engine_state.h"
#include "expr/compile_request.h"
#include "expr/compiled_expression.h"

namespace {

constexpr int kMustSpecifyLogic = 13221;
constexpr int kAssignToInput = 13222;
constexpr int kExpectingAfter = 13225;
constexpr int kIllegalVariable = 13226;
constexpr int kIllegalTemporary = 13243;
constexpr int kExpecting = 11902;
constexpr uint32_t kLogicSymbolMask = 0x40;

bool IsIdentifier(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The variable of the name: with `search` the first output or temporary
// match at once, else the last match; a new name is appended with the flag.
int FindOrAddVariable(VariableTable& table, std::string_view name, int flag, bool search) {
  const std::string upper = Upper(name);
  int found = -1;
  for (size_t v = 0; v < table.names.size(); ++v) {
    if (table.names[v] != upper) continue;
    if (search && (table.flags[v] & (variable_flag::kOutput | variable_flag::kTemporary))) return static_cast<int>(v);
    found = static_cast<int>(v);
  }
  if (found >= 0) return found;
  table.names.push_back(upper);
  table.flags.push_back(flag);
  table.values.push_back(digital_state::kUnknown);
  return static_cast<int>(table.names.size()) - 1;
}

class LogicParser {
 public:
  LogicParser(const CircuitObject* part, std::string_view text, LogicexpRecord& record)
      : part_(part), text_(text), record_(record) {}

  int Parse() {
    SkipBlanks();
    if (Upper(text_.substr(pos_, 6)) != "LOGIC:") return Report(kMustSpecifyLogic);
    pos_ += 6;
    for (SkipBlanks(); pos_ < text_.size(); SkipBlanks())
      if (const int status = Assignment()) return status;
    return 0;
  }

 private:
  template <class... Values>
  int Report(int code, const Values&... values) {
    ReportMessage("NE", part_, code, values...);
    return status::kAlreadyReported;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string NextWord() {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) && text_[pos_] != '=' &&
           text_[pos_] != '{' && text_[pos_] != '}')
      ++pos_;
    if (pos_ == start && pos_ < text_.size()) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  int Expect(char c, const std::string& after) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return 0;
    }
    const size_t save = pos_;
    std::string found = NextWord();
    pos_ = save;
    if (found.empty()) found = "Nothing";
    const std::string expected(1, c);
    if (after.empty()) return Report(kExpecting, expected, found);
    return Report(kExpectingAfter, expected, found, after);
  }

  int Assignment() {
    const std::string name = NextWord();
    if (const int status = Expect('=', name)) return status;
    if (const int status = Expect('{', name)) return status;
    const size_t close = text_.find('}', pos_);
    if (close == std::string_view::npos) return Expect('}', name);
    const std::string_view expression = text_.substr(pos_, close - pos_);
    pos_ = close + 1;
    LogicAssignment assignment;
    if (const int status = Compile(expression, assignment.program)) return status;
    if (!IsIdentifier(name)) return Report(kIllegalTemporary);
    assignment.target = FindOrAddVariable(record_.variables, name, variable_flag::kTemporary, true);
    if (record_.variables.flags[static_cast<size_t>(assignment.target)] & variable_flag::kInput)
      return Report(kAssignToInput, name);
    record_.assignments.push_back(std::move(assignment));
    return 0;
  }

  int Compile(std::string_view expression, DigitalProgram& program) {
    LocalSymbolTable symbols;
    symbols.names = record_.variables.names;
    symbols.masks.assign(symbols.names.size(), kLogicSymbolMask);
    CompiledExpression compiled;
    CompileRequest request;
    const int kind = Engine.CurrentAnalysisKind;
    const uint32_t analyses = kind < 0 ? 0xf : 1u << kind;
    CompileRequest::Init(request, expression, &compiled, analyses, digital_context::kLogicExpression);
    CompileRequest::SetLocalSymbols(request, &symbols);
    request.part = part_;
    if (const int status = CompileExpression(request)) return status == status::kInsufficientMemory ? status : status::kAlreadyReported;
    return BuildDigitalProgram(program, compiled, digital_context::kLogicExpression);
  }

  const CircuitObject* part_;
  std::string_view text_;
  LogicexpRecord& record_;
  size_t pos_ = 0;
};

}  // namespace

int LogicexpRecord::Evaluate(int dev, int outputIndex, int& node, int& driveLow, int& driveHigh) {
  DigitalCircuit& D = Digital;
  const int pins = D.Pins(dev);
  if (outputIndex == 1) {
    for (int p = 0; p < inputCount && p < pins; ++p) {
      const int state = D.NodeState[static_cast<size_t>(std::max(D.Pin(dev, p), 0))];
      variables.values[static_cast<size_t>(p)] =
          static_cast<uint8_t>(StrengthOf(state) == 0 ? digital_state::kHighImpedance : LevelOf(state));
    }
    for (const LogicAssignment& a : assignments)
      variables.values[static_cast<size_t>(a.target)] = static_cast<uint8_t>(EvaluateLogicProgram(variables.values, a.program));
  }
  node = D.OutputNode(dev, outputIndex);
  driveLow = D.NominalDriveLow[dev];
  driveHigh = D.NominalDriveHigh[dev];
  const int level = variables.values[static_cast<size_t>(pins - outputIndex)];
  return MakeState(level, DigitalLevelIndex(level) != digital_state::kLow ? driveHigh : driveLow);
}

int ParseLogicexp(const CircuitObject* part, std::string_view text, int device, int inputCount,
                  const std::vector<std::string>& pinNames) {
  auto record = std::make_shared<LogicexpRecord>();
  record->device = device;
  record->inputCount = inputCount;
  for (size_t p = 0; p < pinNames.size(); ++p) {
    if (!IsIdentifier(pinNames[p])) {
      ReportMessage("NE", part, kIllegalVariable, pinNames[p]);
      return status::kAlreadyReported;
    }
    const int flag = static_cast<int>(p) < inputCount ? variable_flag::kInput : variable_flag::kOutput;
    record->variables.names.push_back(Upper(pinNames[p]));
    record->variables.flags.push_back(flag);
    record->variables.values.push_back(digital_state::kUnknown);
  }
  LogicParser parser(part, text, *record);
  if (const int status = parser.Parse()) return status;
  Digital.DeviceAux[static_cast<size_t>(device)] = std::move(record);
  return 0;
}
