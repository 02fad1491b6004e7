#include "netlist/options_statements.h"

#include <array>
#include <string>
#include <string_view>

#include "circuit/grid_text.h"
#include "core/char_classes.h"
#include "core/message_reporter.h"
#include "core/number_clamp.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "expr/define_table.h"
#include "netlist/model_warnings.h"
#include "netlist/simulator_options.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kMethodKeyword = 11895;
constexpr int kMissingValue = 11896;
constexpr int kBadValue = 11897;
constexpr int kExpectingToFollow = 11901;

constexpr std::array<std::string_view, 6> kIgnoredOptions = {"ACCT", "LIST", "OPTS", "ITL5", "CPTIME", "LIMPTS"};

bool IsIgnored(std::string_view name) {
  for (std::string_view ignored : kIgnoredOptions)
    if (ignored == name) return true;
  return false;
}

// Reads the items of one statement text (after the keyword).
class OptionsReader {
 public:
  OptionsReader(const GridText& statement, std::string_view text, bool top, bool textWindow)
      : statement_(statement), text_(text), top_(top), textWindow_(textWindow) {}

  int Read() {
    while (SkipBlanks()) {
      const std::string name = Word();
      if (name.empty()) {
        ++pos_;
        continue;
      }
      if (const int s = Item(name)) return s;
    }
    return status::kOk;
  }

 private:
  int Fail(int code, std::string_view a = {}, std::string_view b = {}) {
    ReportMessage("TE", &statement_, code, a, b);
    return status::kAlreadyReported;
  }

  bool SkipBlanks() {
    while (pos_ < text_.size() && HasCharClass(text_[pos_], CC_SPACE)) ++pos_;
    return pos_ < text_.size();
  }

  std::string Word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !HasCharClass(text_[pos_], CC_SPACE) && text_[pos_] != '=') ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // The value text after '='; empty after a report.
  int ValueText(const std::string& name, std::string& value) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '=') return Fail(kExpectingToFollow, "=", name);
    ++pos_;
    SkipBlanks();
    value = Word();
    if (value.empty()) return Fail(kMissingValue, name);
    return status::kOk;
  }

  int Number(const std::string& name, double& number) {
    std::string value;
    if (const int s = ValueText(name, value)) return s;
    if (!HasCharClass(value[0], CC_NUMBER)) {
      ReportMessage("TME", &statement_, "Value:", value, kBadValue, name);
      return status::kAlreadyReported;
    }
    number = ParseNumber(value);
    return status::kOk;
  }

  int TableOption(const SimulatorOption& row) {
    if (row.type == kOptionOnOff) {
      *row.intValue = 1;
      return status::kOk;
    }
    double number = 0;
    if (const int s = Number(std::string(row.name), number)) return s;
    if (row.type == kOptionReal) *row.realValue = number;
    else *row.intValue = ClampToInt(number);
    return status::kOk;
  }

  int MaxTimeStep() {
    double number = 0;
    if (const int s = Number("MAXTIMESTEP", number)) return s;
    double& current = RunOptionValues().maxTimeStep;
    if (number > 0.0 && (current == 0.0 || current > number)) current = number;
    return status::kOk;
  }

  int Method() {
    std::string value;
    if (const int s = ValueText("METHOD", value)) return s;
    if (value == "GEAR") Options.METHOD = MethodGear;
    else if (value == "TRAP") Options.METHOD = MethodTrapezoidal;
    else return Fail(kMethodKeyword);
    return status::kOk;
  }

  void SkipIgnoredValue() {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '=') return;
    ++pos_;
    SkipBlanks();
    Word();
  }

  int Item(const std::string& name) {
    if (top_)
      if (const SimulatorOption* row = FindSimulatorOption(name)) return TableOption(*row);
    if (name == "MAXTIMESTEP") return MaxTimeStep();
    if (top_ && textWindow_ && name == "NUMDGT") {
      double number = 0;
      if (const int s = Number(name, number)) return s;
      RunOptionValues().numdgt = static_cast<int>(number);
      return status::kOk;
    }
    if (top_ && name == "METHOD") return Method();
    if (!IsIgnored(name)) AddModelWarning(-1, name, model_warning::kUnknownOption);
    SkipIgnoredValue();
    return status::kOk;
  }

  const GridText& statement_;
  std::string_view text_;
  std::size_t pos_ = 0;
  bool top_;
  bool textWindow_;
};

// The text after ".OPTIONS" or ".OPT" and its blanks; nothing for other statements.
std::optional<std::string_view> OptionsText(std::string_view text) {
  for (std::string_view keyword : {".OPTIONS", ".OPT"}) {
    if (text.size() < keyword.size()) continue;
    std::string head(text.substr(0, keyword.size()));
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool ends = text.size() == keyword.size() || HasCharClass(text[keyword.size()], CC_SPACE);
    if (head == keyword && ends) return text.substr(keyword.size());
  }
  return std::nullopt;
}

}  // namespace

RunOptions& RunOptionValues() {
  static RunOptions options;
  return options;
}

int ApplyOptionsStatements(SpiceCircuit& circuit, bool top, bool textWindow) {
  if (top) RunOptionValues().numdgt = -1;
  for (const GridText& statement : circuit.document.gridTexts) {
    if ((statement.scope <= 1) != top) continue;
    const std::optional<std::string_view> items = OptionsText(statement.text);
    if (!items) continue;
    std::string expanded;
    if (DefineTable* defines = circuit.Defines()) {
      if (defines->Expand(expanded, statement.scope, *items, false)) return status::kAlreadyReported;
    } else {
      expanded = std::string(*items);
    }
    for (char& c : expanded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const int s = OptionsReader(statement, expanded, top, textWindow).Read()) return s;
  }
  return status::kOk;
}
