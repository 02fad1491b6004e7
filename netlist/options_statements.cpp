/*
 * Carries simulator options both ways between netlist text and the run's values.
 * ApplyOptionsStatements selects the statements of the wanted scope level, expands and upper-cases
 * them, and lets an OptionsReader store each item. WriteOptionsStatement goes the other way and
 * puts an option's present value back into the text that names it, or into a new statement. Both
 * directions recognise a statement through OptionsText.
 */
#include "netlist/options_statements.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "circuit/grid_text.h"
#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/number_clamp.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "core/text_to_number.h"
#include "core/text_edits.h"
#include "engine/engine_state.h"
#include "expr/define_table.h"
#include "netlist/circuit_text_area.h"
#include "engine/model_warnings.h"
#include "engine/simulator_options.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kMethodKeyword = 11895;
constexpr int kMissingValue = 11896;
constexpr int kBadValue = 11897;

// Names accepted without effect and without a warning.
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
      // Word() returns nothing when it stands on a stray '='. Stepping over that character keeps
      // the loop from running forever.
      if (name.empty()) {
        ++pos_;
        continue;
      }
      // The first failing item ends the statement; options read before it keep their new values.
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

  // Stops at a blank or '=' without consuming it, so "RELTOL=0.01" gives "RELTOL" and leaves the
  // position on '=' for ValueText.
  std::string Word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !HasCharClass(text_[pos_], CC_SPACE) && text_[pos_] != '=') ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // The value text after '='; empty after a report.
  int ValueText(const std::string& name, std::string& value) {
    // Blanks are allowed on both sides of '=', so "ITL1 = 40" reads like "ITL1=40".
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
    // ValueText succeeds only with a non-empty value, so value[0] exists. Only that character is
    // tested here; the rest is left to ParseNumber.
    if (!HasCharClass(value[0], CC_NUMBER)) {
      ReportMessage("TME", &statement_, "Value:", value, kBadValue, name);
      return status::kAlreadyReported;
    }
    number = ParseNumber(value);
    return status::kOk;
  }

  int TableOption(const SimulatorOption& row) {
    // An on/off option is set by its name alone, so no value is read for it.
    if (row.type == kOptionOnOff) {
      *row.intValue = 1;
      return status::kOk;
    }
    double number = 0;
    if (const int s = Number(std::string(row.name), number)) return s;
    if (row.type == kOptionReal) {
      *row.realValue = number;
      return status::kOk;
    }
    // An integer outside the option's range leaves the option as it was.
    *row.intValue =
        IntInRange(ClampToInt(number), ClampToInt(row.minimum), ClampToInt(row.maximum), *row.intValue);
    return status::kOk;
  }

  int MaxTimeStep() {
    double number = 0;
    if (const int s = Number("MAXTIMESTEP", number)) return s;
    double& current = RunOptionValues().maxTimeStep;
    // The smallest positive value wins, and 0 means that none is set yet. After 1e-6, a later 1e-3
    // changes nothing, while 1e-9 replaces it. This lets statements of several scopes each tighten
    // the limit.
    if (number > 0.0 && (current == 0.0 || current > number)) current = number;
    return status::kOk;
  }

  int Method() {
    std::string value;
    if (const int s = ValueText("METHOD", value)) return s;
    // The plain comparison works because the whole text was upper-cased before the reader got it.
    if (value == "GEAR") Options.METHOD = MethodGear;
    else if (value == "TRAP") Options.METHOD = MethodTrapezoidal;
    else return Fail(kMethodKeyword);
    return status::kOk;
  }

  // Consumes "=value" after a name that is not used. Otherwise the 5000 of "ITL5=5000" would be
  // read as the next option name and bring a warning of its own.
  void SkipIgnoredValue() {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '=') return;
    ++pos_;
    SkipBlanks();
    Word();
  }

  // The option table is consulted first, and only for top-level statements. In an inner scope
  // MAXTIMESTEP is the one name that takes effect; another name draws a warning unless it is on
  // the ignored list. Neither case stops the run.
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
  // A view of the caller's string, which must outlive the reader.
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
    // The keyword must be followed by a blank or the end of the text; this keeps ".OPT" from
    // matching the start of a longer word such as ".OPTIM". The text must begin with the dot, so
    // callers remove leading blanks first.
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
  // Reset in the top-level pass only, so -1 afterwards means that no statement in that pass set
  // NUMDGT.
  if (top) RunOptionValues().numdgt = -1;
  for (const GridText& statement : circuit.document.gridTexts) {
    // Scopes 0 and 1 count as top level. One call handles either these or the inner scopes, never
    // both.
    if ((statement.scope <= 1) != top) continue;
    const std::optional<std::string_view> items = OptionsText(statement.text);
    if (!items) continue;
    std::string expanded;
    if (DefineTable* defines = circuit.Defines()) {
      if (defines->Expand(expanded, statement.scope, *items, false)) return status::kAlreadyReported;
    } else {
      expanded = std::string(*items);
    }
    // Done after the expansion, so that text coming from a define is upper-cased too.
    for (char& c : expanded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const int s = OptionsReader(statement, expanded, top, textWindow).Read()) return s;
  }
  return status::kOk;
}

namespace {

// The position after the value of the option in a .OPTIONS text, and where
// the value begins; nothing when the text does not name the option.
struct OptionValueSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::optional<OptionValueSpan> FindOptionValue(std::string_view text, std::string_view name) {
  // The offsets found in this copy are applied to the original text, which relies on both having
  // the same length. In ".OPTIONS RELTOL=0.01 ITL1=100" the name RELTOL is at 9, and the value
  // spans 16 to 20, end excluded.
  const std::string upper = CopyUpperCase(text);
  for (std::size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    const bool startsWord = at > 0 && HasCharClass(upper[at - 1], CC_SPACE);
    const bool endsWord = after < upper.size() && (upper[after] == '=' || HasCharClass(upper[after], CC_SPACE));
    // The name may also turn up inside a longer word, as "TOL" does in "RELTOL"; the search then
    // resumes one character further on.
    if (!startsWord || !endsWord) continue;
    std::size_t begin = after;
    while (begin < upper.size() && (upper[begin] == '=' || HasCharClass(upper[begin], CC_SPACE))) ++begin;
    std::size_t end = begin;
    while (end < upper.size() && !HasCharClass(upper[end], CC_SPACE)) ++end;
    return OptionValueSpan{begin, end};
  }
  return std::nullopt;
}

// The text with the option's value replaced; nothing when it names no such option.
std::optional<std::string> WithOptionValue(std::string_view text, std::string_view name, std::string_view value) {
  if (!OptionsText(text)) return std::nullopt;
  const std::optional<OptionValueSpan> span = FindOptionValue(text, name);
  if (!span) return std::nullopt;
  return FormatText("%s%s%s", text.substr(0, span->begin), value, text.substr(span->end));
}

// The physical lines of a statement as one line, its "+" marks dropped.
std::string JoinedStatement(const CircuitTextArea& area, int line, int count) {
  std::string joined = area.Line(line);
  for (int k = line + 1; k < line + count; ++k) {
    std::string next = area.Line(k);
    const std::size_t start = next.find_first_not_of(" \t");
    // Lines without a leading "+" add nothing, nor does a lone "+". ".OPTIONS ITL1=40" followed by
    // "+ ITL2=20" becomes ".OPTIONS ITL1=40 ITL2=20".
    if (start == std::string::npos || next[start] != '+') continue;
    const std::size_t rest = next.find_first_not_of(" \t", start + 1);
    if (rest == std::string::npos) continue;
    joined += ' ';
    joined += next.substr(rest);
  }
  return joined;
}

bool RewriteTextAreaOptions(CircuitTextArea& area, std::string_view name, std::string_view value) {
  bool found = false;
  for (int line = 0; line < area.LineCount();) {
    // At least 1, so that the loop always advances.
    const int count = std::max(1, StatementLineCount(area, line));
    std::optional<std::string> rewritten;
    const std::string first = area.Line(line);
    // On a blank line find_first_not_of returns npos; the minimum turns this into the line's
    // length, and substr then gives an empty text instead of throwing.
    if (OptionsText(first.substr(std::min(first.size(), first.find_first_not_of(" \t"))))) {
      rewritten = WithOptionValue(JoinedStatement(area, line, count), name, value);
    }
    if (rewritten) {
      area.ReplaceLines(line, count, *rewritten);
      found = true;
      // The statement's lines have been replaced by a single one, so stepping by the old count
      // would skip the statements after it.
      line += 1;
    } else {
      line += count;
    }
  }
  return found;
}

}  // namespace

void WriteOptionsStatement(SpiceCircuit& circuit, CircuitTextArea& area, const void* option) {
  const auto table = SimulatorOptionsTable();
  const auto row = std::find_if(table.begin(), table.end(), [&](const SimulatorOption& r) {
    // The option is identified by the address of its storage, not by name. The null checks keep a
    // null argument from matching a row that lacks one of the two pointers.
    return (r.realValue != nullptr && r.realValue == option) || (r.intValue != nullptr && r.intValue == option);
  });
  if (row == table.end()) return;
  const std::string value = row->type == kOptionReal ? FormatText("%g", *row->realValue) : FormatText("%d", *row->intValue);
  bool found = false;
  if (circuit.text == nullptr) {
    for (GridText& statement : circuit.document.gridTexts) {
      if (statement.page < 0 || statement.scope > 1) continue;
      // The loop does not stop at the first match: each statement naming the option is rewritten,
      // so a later one cannot bring back the old value.
      if (std::optional<std::string> rewritten = WithOptionValue(statement.text, row->name, value)) {
        statement.text = std::move(*rewritten);
        found = true;
      }
    }
  }
  // Tried even when a grid statement was already changed. A new statement is inserted only if
  // neither place names the option.
  if (RewriteTextAreaOptions(area, row->name, value)) found = true;
  if (!found) area.InsertLines(area.InsertLine(), FormatText(".OPTIONS %s=%s\n", row->name, value), text_insert::kInPlace);
  area.MarkModified();
}
