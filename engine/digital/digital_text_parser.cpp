/*
 * Cuts a digital device's text into words, single delimiters and braced expressions, and reports
 * whatever is out of place. The methods share the position pos_, which moves on as words and
 * characters are accepted. Pin names enter the variable table through DeclarePinVariables, and
 * Braced hands the names present at that moment to the expression compiler, so an expression can
 * use only variables declared before it. Failures come back as a nonzero status that callers pass
 * straight on.
 */
#include "engine/digital/digital_text_parser.h"

#include <cctype>

#include "core/message_codes.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/logic_expression.h"
#include "engine/engine_state.h"
#include "expr/compile_request.h"
#include "expr/compiled_expression.h"

namespace {

constexpr int kExpectingAfter = 13225;
constexpr int kIllegalVariable = 13226;

bool IsStop(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '=' || c == '{' || c == '}' || c == '"';
}

}  // namespace

bool IsPlainIdentifier(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Names, flags and values grow together, so one index serves all three. With inputCount 2 and pins
// A, B, Y, indexes 0 and 1 become inputs and 2 an output. A bad name ends the loop and leaves the
// earlier pins in the table.
int DeclarePinVariables(const CircuitObject* part, const std::vector<std::string>& pinNames, int inputCount,
                        VariableTable& variables) {
  for (size_t p = 0; p < pinNames.size(); ++p) {
    if (!IsPlainIdentifier(pinNames[p])) {
      ReportMessage("NE", part, kIllegalVariable, pinNames[p]);
      return status::kAlreadyReported;
    }
    variables.names.push_back(UpperName(pinNames[p]));
    variables.flags.push_back(static_cast<int>(p) < inputCount ? variable_flag::kInput : variable_flag::kOutput);
    variables.values.push_back(digital_state::kUnknown);
  }
  return 0;
}

void DigitalTextParser::SkipBlanks() {
  while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

std::string DigitalTextParser::NextWord() {
  SkipBlanks();
  const size_t start = pos_;
  while (pos_ < text_.size() && !IsStop(text_[pos_])) ++pos_;
  // On a delimiter the word would be empty, so that one character is taken instead; an empty
  // result therefore means the end of the text. "A={" yields "A", "=" and "{".
  if (pos_ == start && pos_ < text_.size()) ++pos_;
  return std::string(text_.substr(start, pos_ - start));
}

int DigitalTextParser::Expect(char c, const std::string& after) {
  SkipBlanks();
  if (pos_ < text_.size() && text_[pos_] == c) {
    ++pos_;
    return 0;
  }
  return ReportExpecting(std::string(1, c), after);
}

int DigitalTextParser::ReportExpecting(const std::string& expected, const std::string& after) {
  // The next word is only looked at for the message, so the position is put back afterwards.
  const size_t save = pos_;
  std::string found = NextWord();
  pos_ = save;
  if (found.empty()) found = "Nothing";
  if (after.empty()) return Report(kExpectingButFound, expected, found);
  return Report(kExpectingAfter, expected, found, after);
}

int DigitalTextParser::Braced(const std::string& item, DigitalProgram& program) {
  if (const int status = Expect('=', item)) return status;
  if (const int status = Expect('{', item)) return status;
  const size_t close = text_.find('}', pos_);
  // No '}' is left in the text, so this call cannot succeed and serves to report the error.
  if (close == std::string_view::npos) return Expect('}', item);
  const std::string_view expression = text_.substr(pos_, close - pos_);
  pos_ = close + 1;
  LocalSymbolTable symbols;
  symbols.names = variables_.names;
  // The domains the digital contexts admit for the device's variables.
  symbols.masks.assign(symbols.names.size(), context_ == digital_context::kLogicExpression ? 0x40u : 0x21u);
  CompiledExpression compiled;
  CompileRequest request;
  const int kind = Engine.CurrentAnalysisKind;
  // A negative analysis kind sets all four low bits; otherwise one bit is set, so kind 2 gives 4.
  CompileRequest::Init(request, expression, &compiled, kind < 0 ? 0xfu : 1u << kind, static_cast<uint32_t>(context_));
  CompileRequest::SetLocalSymbols(request, &symbols);
  request.part = part_;
  if (const int status = CompileExpression(request))
    return status == status::kInsufficientMemory ? status : status::kAlreadyReported;
  return BuildDigitalProgram(program, compiled, context_);
}
