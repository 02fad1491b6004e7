/*
 * Turns the current analysis settings into SPICE statements and puts them into the circuit text in
 * place of the old ones. WriteAnalysisStatements drives it: it removes the replaced statements,
 * which yields the insertion line, then inserts the sweep, .TEMP, .PLOT and .PRINT statements in
 * that order, each insertion moving the line on. The writers read the limit texts, where ranges
 * stand high value first, and write the low value first where the statement wants it. Number
 * parsing leaves its results in shared globals, so they must be used before the next parse.
 */
#include "netlist/analysis_statement_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "circuit/analysis_state.h"
#include "core/format_text.h"
#include "core/message_context.h"
#include "core/parse_number.h"
#include "core/report_width.h"
#include "core/string_list.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/number_lists.h"
#include "expr/define_table.h"
#include "netlist/analysis_statements.h"
#include "netlist/circuit_text_area.h"
#include "netlist/export_node_name.h"
#include "netlist/spice_circuit.h"

namespace {

// The three kinds index the document's analysis states, kTemperatureTexts and kAnalysisWords, so
// their values and the order of those tables belong together.
constexpr int kTransient = 0;
constexpr int kAc = 1;
constexpr int kDc = 2;
constexpr int kDefaultPoints = 51;
constexpr int kOperatingPoint = 0x40;
constexpr int kOperatingPointOnly = 0x80;
constexpr int kRowOutput = 0x20;

// The enumerators of these three enums are positions in the limits' texts of their kind;
// reordering them makes the writers read the wrong text.
enum TransientText : std::size_t { kTimeRange, kMaxStep, kTransientPoints };
enum AcText : std::size_t { kFrequencyRange, kAcPoints, kAcTemperature, kAcMaxChange, kNoiseInput, kNoiseOutput };
enum DcText : std::size_t { kRange2, kName2, kRange1, kName1 };

// The temperature text of each kind.
constexpr std::size_t kTemperatureTexts[] = {3, kAcTemperature, 5};

// Analysis words of the statement heads, by kind, then noise.
constexpr std::string_view kAnalysisWords[] = {"TRAN ", "AC ", "DC ", "NOISE "};

const AnalysisKindState& Kind(const SpiceCircuit& circuit, int kind) {
  return circuit.document.analysis.kinds[static_cast<std::size_t>(kind)];
}
// An index past the stored texts gives a shared empty string, so callers can read optional texts
// without a check and hold the reference.
const std::string& Text(const SpiceCircuit& circuit, int kind, std::size_t index) {
  static const std::string kEmpty;
  const std::vector<std::string>& texts = Kind(circuit, kind).limits.texts;
  return index < texts.size() ? texts[index] : kEmpty;
}

int Points(const std::string& text) {
  double first = 0;
  double rest = 0;
  ParseNumberPair(text, first, rest);
  return first == 0 ? kDefaultPoints : static_cast<int>(first);
}

// Commas made blanks and runs of blanks one.
std::string SpaceOutCommas(std::string text) {
  std::replace(text.begin(), text.end(), ',', ' ');
  CollapseSpaces(text);
  return TrimSpaces(text);
}

// The number of comma-separated items of a text.
int ItemCount(std::string text) {
  // Each round drops the first item and keeps the rest. Blank text counts 0, and a trailing comma
  // adds no item because the loop stops at a blank rest.
  int count = 0;
  while (!TrimSpaces(text).empty()) {
    text = SplitTopLevelComma(text);
    ++count;
  }
  return count;
}

// Lists the temperatures from low to high, ending exactly on high. High 100, low 0 and step 30
// give ".TEMP 0 30 60 90 100": the fifth value, 120, is still within one step of the limit and is
// cut to 100, and 150 ends the loop.
std::string TemperatureSeries(double high, double low, double step) {
  if (low > high) std::swap(low, high);
  const double s = std::fabs(step);
  std::string text = ".TEMP";
  std::string last;
  for (int k = 0;; ++k) {
    double value = low + k * s;
    if (value > high + s) break;
    value = std::min(value, high);
    std::string item = FormatText(" %g", value);
    // Stops a zero step, which would repeat the low value for ever, and the second 100 of a series
    // such as 0 to 100 by 25, whose last step lands on the limit.
    if (item == last) break;
    text += item;
    last = std::move(item);
  }
  return text;
}

// A name without blanks that is no keyword names a device.
bool NamesDevice(std::string_view variable) {
  return !variable.empty() && variable.find(' ') == std::string_view::npos && !EqualsNoCase(variable, "TEMP");
}

// Writes one sweep with a leading blank, so that two can be joined after ".DC". The range
// "10,0,0.5" for a linear sweep of V1 gives " LIN V1 0 10 0.5". A list keeps its values in their
// order, and methods other than list, log and linear get no keyword.
std::string WriteDcSweep(const std::string& variableText, const std::string& range, int method,
                         const SpiceNaming& naming) {
  std::string variable = NamesDevice(variableText) ? naming.DeviceName(variableText) : variableText;
  if (variable.empty()) variable = "0";
  if (method == kSweepList) return FormatText("%s %s LIST %s", "", variable, SpaceOutCommas(range));
  const std::string_view keyword = method == kSweepLog ? " DEC" : method == kSweepLinear ? " LIN" : "";
  ParseOptionalNumbers(range, 3);
  const double stop = NumberListResults.values[0];
  const double start = NumberListResults.values[1];
  double step = NumberListResults.values[2];
  // A zero step becomes a fiftieth of the span: 0 to 10 is swept in steps of 0.2.
  if (step == 0) step = (stop - start) * 0.02;
  // A logarithmic sweep keeps its step factor; SPICE wants points per decade.
  if (method == kSweepLog && step > 0 && step != 1) step = std::log(10.0) / std::log(step);
  return FormatText("%s %s %g %g %g", keyword, variable, start, stop, step);
}

bool NamesNoiseOutput(std::string_view expression) {
  const std::string upper = CopyUpperCase(expression);
  return upper.find("ONOISE") != std::string::npos || upper.find("INOISE") != std::string::npos;
}

bool HasNoiseCurves(const SpiceCircuit& circuit) {
  const std::vector<CurveRow>& rows = Kind(circuit, kAc).curveRows;
  return std::any_of(rows.begin(), rows.end(), [](const CurveRow& row) {
    return row.plotGroup >= '1' && row.plotGroup <= '9' && NamesNoiseOutput(row.yExpression);
  });
}

// A plot takes the rows of its group. A print also needs the row's output bit unless allRows is
// set, and key '0' gathers the output rows that belong to no group, whose plotGroup is the value 0
// and not the character '0'.
bool TakesRow(const CurveRow& row, const PrintPlotRequest& request) {
  if (row.xExpression.empty()) return false;
  if (!request.print) return row.plotGroup == request.key;
  const bool output = (row.options & kRowOutput) != 0;
  if (row.plotGroup == request.key) return output || request.allRows;
  return request.key == '0' && row.plotGroup == 0 && output;
}

bool IsPlainNumber(const std::string& text) {
  if (text.empty()) return false;
  ParseNumber(text);
  return NumberParseError == 0;
}

// The Y range "high,low" as " (low,high)" after the last variable of a .PLOT.
// The parentheses keep a negative low limit apart from the variable before
// it ("V(2) -0.2" reads as the expression V(2)-0.2). A range the reader
// could not take back as two numbers (Auto, a define's name, an
// expression) writes no limits.
std::string PlotLimits(const std::string& range) {
  const std::size_t comma = range.find(',');
  std::string high = range.substr(0, comma);
  // A single number is the high limit with 0 below it: "5" gives " (0,5)", while "5,-0.2" gives "
  // (-0.2,5)".
  std::string low = comma == std::string::npos ? "0" : range.substr(comma + 1);
  TrimSpaces(high);
  TrimSpaces(low);
  if (!IsPlainNumber(high) || !IsPlainNumber(low)) return {};
  return " (" + low + "," + high + ")";
}

// One output variable; `noise` is set by the first noise variable and kept
// for the rows after it.
std::optional<std::string> OutputVariableToSpice(SpiceCircuit& circuit, const CurveRow& row, bool expand,
                                                 bool bracketNodes, bool& noise, const SpiceNaming& naming) {
  std::string expression = row.yExpression;
  if (expand && circuit.Defines()) {
    std::string expanded;
    if (circuit.Defines()->Expand(expanded, 1, expression, false) != 0) return std::nullopt;
    expression = std::move(expanded);
  }
  StringList tokens;
  if (tokens.Tokenize(expression, kTokenizeSkipBlanks) != 0) return std::nullopt;
  const auto isNoise = [](const std::string& token) { return EqualsNoCase(token, "INOISE") || EqualsNoCase(token, "ONOISE"); };
  if (isNoise(tokens[0]) || isNoise(tokens[2])) noise = true;
  // Exactly one name with one token in parentheses. In noise output such a call bypasses the
  // expression converter: MAG(ONOISE) becomes ONOISE, and DB(ONOISE) stays as it is.
  const bool call = !tokens[0].empty() && tokens[1] == "(" && tokens[3] == ")" && tokens[4].empty();
  if (noise && call) return EqualsNoCase(tokens[0], "MAG") ? tokens[2] : tokens[0] + "(" + tokens[2] + ")";
  std::string text = ExpressionToSpice(tokens, 1, bracketNodes ? spice_expression::kBracketNodeNames : 0, naming);
  std::size_t close = 0;
  if (tokens[1] == "(") {
    int depth = 0;
    // Finds the parenthesis that closes the first one, so nested calls count as one. If none
    // closes it, close ends on the empty token after the last.
    for (close = 1; !tokens[close].empty(); ++close) {
      if (tokens[close] == "(") ++depth;
      if (tokens[close] == ")" && --depth == 0) break;
    }
  }
  const bool singleName = tokens[1].empty();
  const bool singleCall = close > 0 && !tokens[close].empty() && tokens[close + 1].empty();
  // Anything beyond one name or one call is put in parentheses, so that it stays a single variable
  // in the statement: V(1)-V(2) has tokens after its first closing parenthesis and is wrapped,
  // V(1) is not.
  if (!singleName && !singleCall) text = "(" + text + ")";
  return text;
}

// ---- the text's statements ----

bool IsCommentLine(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  return start != std::string_view::npos && line[start] == '*';
}

// The first two words of a statement line, upper case.
std::pair<std::string, std::string> StatementWords(std::string_view line) {
  StringList tokens;
  tokens.Tokenize(CopyUpperCase(line), kTokenizeSkipBlanks | kTokenizeWords);
  return {tokens[0], tokens[1]};
}

// .TEMP goes whatever the kind, since a new one is always written. .PLOT and .PRINT go only when
// their analysis word belongs to this kind, so the output lines of other analyses stay.
bool IsReplacedStatement(const std::string& keyword, const std::string& word, int kind) {
  if (keyword == ".TEMP") return true;
  if (keyword == ".PLOT" || keyword == ".PRINT") return AnalysisKindOfWord(word) == kind;
  switch (kind) {
    case kTransient: return keyword == ".TRAN";
    case kAc: return keyword == ".AC" || keyword == ".NOISE";
    case kDc: return keyword == ".DC";
    default: return false;
  }
}

// The whole word must match, so the .ENDS of a subcircuit does not end the scan.
bool IsEndStatement(std::string_view keyword) { return keyword == ".END"; }

// Removes the replaced statements; returns the line where new statements go.
int RemoveReplacedStatements(CircuitTextArea& text, int kind) {
  std::vector<int> removed;
  int end = -1;
  for (int line = 0; line < text.LineCount();) {
    const std::string current = text.Line(line);
    // On a blank line the search finds nothing and the minimum falls back to the line's length,
    // giving an empty view instead of a start out of range.
    const std::string_view trimmed = std::string_view(current).substr(std::min(current.size(), current.find_first_not_of(" \t")));
    // At least one line is taken each round, so the scan always advances; continuation lines go
    // with their statement.
    const int count = std::max(1, StatementLineCount(text, line));
    if (trimmed.starts_with('.')) {
      const auto [keyword, word] = StatementWords(trimmed);
      if (IsEndStatement(keyword)) {
        end = line;
        break;
      }
      if (IsReplacedStatement(keyword, word, kind)) {
        // Comment lines lying between the continuation lines of a removed statement are kept.
        for (int k = line; k < line + count; ++k)
          if (!IsCommentLine(text.Line(k))) removed.push_back(k);
      }
    }
    line += count;
  }
  // Deleting from the bottom up keeps the collected line numbers valid.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) text.ReplaceLines(*it, 1, {});
  if (end >= 0) return end - static_cast<int>(removed.size());
  return std::max(0, text.LineCount() - 1);
}

int LineCountOf(std::string_view statement) {
  return 1 + static_cast<int>(std::count(statement.begin(), statement.end(), '\n'));
}

// Inserts a statement and moves the line past it, so successive calls leave the statements in call
// order. The statement must not end in a line break: one is added here, and LineCountOf would
// count a second one.
void Insert(CircuitTextArea& text, int& line, const std::string& statement) {
  if (statement.empty()) return;
  text.InsertLines(line, statement + "\n", text_insert::kInPlace);
  line += LineCountOf(statement);
}

}  // namespace

std::string WriteTranStatement(const SpiceCircuit& circuit) {
  double tmax = 0;
  double tmin = 0;
  ParseNumberPair(Text(circuit, kTransient, kTimeRange), tmax, tmin);
  const int points = Points(Text(circuit, kTransient, kTransientPoints));
  std::string text = ".TRAN ";
  if (tmax - tmin != 0) {
    // The print step divides tmax by the intervals: 1e-06 with 51 points gives 2e-08. With fewer
    // than 11 points a tenth of tmax is used, which also keeps the divisor from being 0.
    text += FormatText("%g ", points >= 11 ? tmax / (points - 1) : tmax * 0.1);
  } else {
    text += "0 ";
  }
  text += FormatText("%g %g ", tmax, tmin);
  double maxStep = 0;
  double unused = 0;
  ParseNumberPair(Text(circuit, kTransient, kMaxStep), maxStep, unused);
  if (maxStep > 0) text += FormatText("%g ", maxStep);
  // UIC tells SPICE to skip the initial operating point, so it is written only when neither
  // operating point option is set.
  if (!(Kind(circuit, kTransient).limits.options & (kOperatingPoint | kOperatingPointOnly))) text += "UIC";
  return text;
}

std::string WriteAcStatement(const SpiceCircuit& circuit) {
  double fmax = 0;
  double fmin = 0;
  ParseNumberPair(Text(circuit, kAc, kFrequencyRange), fmax, fmin);
  const int points = Points(Text(circuit, kAc, kAcPoints));
  const bool linear = Kind(circuit, kAc).limits.sweep1Type == kSweepLinear;
  double count = 11;
  // A decade sweep spreads the intervals over the decades: 51 points from 1 to 1e6 give 50 / 6 =
  // 8.33, rounded up to 9. A zero fmin has no logarithm ratio and keeps the 11.
  if (fmin != 0) count = linear ? points - 1 : (points - 1) / std::log10(fmax / fmin);
  return FormatText(".AC %s %d %g %g", linear ? "LIN" : "DEC", static_cast<int>(std::ceil(count)), fmin, fmax);
}

std::string WriteNoiseStatement(const SpiceCircuit& circuit, const SpiceNaming& naming) {
  std::string node = Text(circuit, kAc, kNoiseOutput);
  // The noise output is kept as the voltage the .NOISE line named.
  if (node.size() > 3 && (node[0] == 'V' || node[0] == 'v') && node[1] == '(' && node.back() == ')') {
    // Strips "V(" and ")": V(OUT) has 6 characters, and the 3 from position 2 are OUT.
    node = node.substr(2, node.size() - 3);
  }
  if (!NetlistExportFlag()) node = naming.NodeName(node, 1);
  const std::string input = naming.DeviceName(Text(circuit, kAc, kNoiseInput));
  // A node that starts with a digit is written V(5), any other V([OUT]), the bracketed form for
  // names.
  const bool numeric = !node.empty() && node[0] >= '0' && node[0] <= '9';
  return FormatText(numeric ? ".NOISE V(%s) %s 10\n" : ".NOISE V([%s]) %s 10\n", node, input);
}

std::string WriteDcStatement(const SpiceCircuit& circuit, const SpiceNaming& naming) {
  const AnalysisLimits& limits = Kind(circuit, kDc).limits;
  std::string text = ".DC" + WriteDcSweep(Text(circuit, kDc, kName1), Text(circuit, kDc, kRange1), limits.sweep1Type, naming);
  if (limits.sweep2Type != kSweepAuto) {
    text += WriteDcSweep(Text(circuit, kDc, kName2), Text(circuit, kDc, kRange2), limits.sweep2Type, naming);
  }
  return text;
}

bool TemperaturesListed(const SpiceCircuit& circuit, int kind) {
  if (kind < kTransient || kind > kDc) return false;
  return circuit.temperatureFromStatement[static_cast<std::size_t>(kind)] || Kind(circuit, kind).limits.temperatureList;
}

// The same text means different things by the flag: "100,0,25" is written as those three values
// when listed, but otherwise is high, low and step and becomes ".TEMP 0 25 50 75 100". Unlisted
// text with no items, more than three, or a parse error gives the default 27.
std::string TempStatementText(std::string_view temperatures, bool listed) {
  const int items = ItemCount(std::string(temperatures));
  // A list without a value (a text read again after its .TEMP line went)
  // takes the default, never a bare ".TEMP".
  if (listed && items > 0) return ".TEMP " + SpaceOutCommas(std::string(temperatures));
  if (items < 1 || items > 3 || ParseOptionalNumbers(temperatures, 3) != 0) return ".TEMP 27";
  const double* v = NumberListResults.values;
  if (items == 1) return FormatText(".TEMP %g", v[0]);
  if (items == 2) return FormatText(".TEMP %g %g", v[1], v[0]);
  return TemperatureSeries(v[0], v[1], v[2]);
}

std::string WriteTempStatement(const SpiceCircuit& circuit) {
  const int kind = circuit.document.analysisKind;
  if (kind < kTransient || kind > kDc) return {};
  const auto at = static_cast<std::size_t>(kind);
  return TempStatementText(Text(circuit, kind, kTemperatureTexts[at]), TemperaturesListed(circuit, kind));
}

// Joins the variables of the rows the request takes into one statement, or gives nothing when none
// is left. It adds the number of continuation lines to `lines`, which the caller must have set.
std::optional<std::string> WritePrintPlotStatement(SpiceCircuit& circuit, const PrintPlotRequest& request,
                                                   int& lines, const SpiceNaming& naming) {
  if (request.kind < kTransient || request.kind > kDc) return std::nullopt;
  std::vector<std::string> variables;
  const CurveRow* last = nullptr;
  bool noise = false;
  for (const CurveRow& row : Kind(circuit, request.kind).curveRows) {
    if (!TakesRow(row, request)) continue;
    std::optional<std::string> variable = OutputVariableToSpice(circuit, row, request.expand, request.bracketNodes, noise, naming);
    // A row that cannot be converted is skipped before `last` is set, so the plot limits come from
    // a row that was written.
    if (!variable) continue;
    variables.push_back(std::move(*variable));
    last = &row;
  }
  if (variables.empty()) return std::nullopt;
  std::string text = request.print ? ".PRINT " : ".PLOT ";
  text += kAnalysisWords[noise ? 3 : request.kind];
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    // The 1 is the blank before the variable: at width 80, a line of 70 takes a variable of 9 but
    // not one of 10.
    if (i > 0 && text.size() - lineStart + 1 + variables[i].size() > static_cast<std::size_t>(ReportWidth)) {
      text += "\n+ ";
      // The new line is measured from its "+", so the continuation mark counts towards the width.
      lineStart = text.size() - 2;
      ++lines;
    } else if (i > 0) {
      text += ' ';
    }
    text += variables[i];
  }
  if (!request.print && last) text += PlotLimits(last->yRange);
  return text;
}

void WriteAnalysisStatements(SpiceCircuit& circuit, CircuitTextArea& text) {
  if (CurrentMessageContext().BatchRunActive()) return;
  const int kind = circuit.document.analysisKind;
  // The kind is checked before anything is removed, so a text for another kind of analysis stays
  // untouched.
  if (kind < kTransient || kind > kDc) return;
  int line = RemoveReplacedStatements(text, kind);
  if (kind == kTransient) Insert(text, line, WriteTranStatement(circuit));
  if (kind == kDc) Insert(text, line, WriteDcStatement(circuit));
  if (kind == kAc) {
    Insert(text, line, WriteAcStatement(circuit));
    if (HasNoiseCurves(circuit)) {
      // .NOISE is PSpice's: the rest is written in that dialect whatever an
      // earlier export left.
      SetNetlistExportMode(NetlistExportFlag(), kDialectPspice);
      std::string noise = WriteNoiseStatement(circuit);
      // Insert adds its own line break; leaving this one would add a blank line and push the
      // insertion point too far.
      if (noise.ends_with('\n')) noise.pop_back();
      Insert(text, line, noise);
    }
  }
  Insert(text, line, WriteTempStatement(circuit));
  int lines = 0;
  PrintPlotRequest request;
  request.kind = kind;
  request.expand = true;
  request.bracketNodes = false;
  for (char key = '1'; key <= '9'; ++key) {
    request.key = key;
    if (auto statement = WritePrintPlotStatement(circuit, request, lines)) Insert(text, line, *statement);
  }
  request.print = true;
  // Prints start at '0' to include the output rows without a plot group, which the plots above
  // never take.
  for (char key = '0'; key <= '9'; ++key) {
    request.key = key;
    if (auto statement = WritePrintPlotStatement(circuit, request, lines)) Insert(text, line, *statement);
  }
  text.MarkModified();
}
