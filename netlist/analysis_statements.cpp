/*
 * Turns the tokens of one statement line, held by SpiceReader(), into limit texts, sweep methods
 * and curve rows of the analysis kind concerned. The statement readers walk the tokens by index,
 * and the helpers advance that index past what they took, so the next one starts where the last
 * ended. ResetAnalysisStateForText has to run before the statements, because it clears what they
 * fill. Merging has to come before the default rows, which share the same empty expressions and
 * would be merged into one. The NUMDGT format reaches only the rows that exist when it is applied.
 */
#include "netlist/analysis_statements.h"

#include <algorithm>
#include <cmath>

#include "circuit/analysis_state.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/number_format.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "engine/engine_state.h"
#include "circuit/model_type.h"
#include "netlist/options_statements.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kDistoInPrintPlot = 10911;
constexpr int kIllegalAnalysisType = 10917;

constexpr int kTransient = 0;
constexpr int kAc = 1;
constexpr int kDc = 2;

// Analysis option bits and curve-row option bits.
constexpr int kOperatingPoint = 0x40;
constexpr int kOperatingPointOnly = 0x80;
constexpr int kRowOutput = 0x20;
constexpr int kRowLinearX = 0x40;
constexpr int kRowLinearY = 0x80;

// Rows of one .PLOT statement past this number are still made, but take no limits from a pair that
// follows them.
constexpr std::size_t kRememberedPlotRows = 80;

// Limit-text positions of each kind.
enum TransientText : std::size_t { kTimeRange, kMaxStep, kTransientPoints, kTransientTemperature };
enum AcText : std::size_t { kFrequencyRange, kAcPoints, kAcTemperature, kAcMaxChange, kNoiseInput, kNoiseOutput };
// The second sweep's texts come before the first's, so kRange1 is position 2, not 0. The order is
// that of the stored limit texts and cannot be changed here alone.
enum DcText : std::size_t { kRange2, kName2, kRange1, kName1, kDcPoints, kDcTemperature };

// The temperature text of each kind.
constexpr std::size_t kTemperatureTexts[] = {kTransientTemperature, kAcTemperature, kDcTemperature};

// Callers look ahead without a bounds check and take an empty token as the end of the line.
const std::string& Token(std::size_t index) { return SpiceReader().tokens[index]; }

// A value token as the line was written. The tokens are upper case, and a
// limit text shown as "3M" would read as mega where the line said milli.
std::string WrittenToken(std::size_t index) {
  // The line is split again in its own spelling. A token is taken from it only when it equals the
  // upper-case one at the same index apart from case; otherwise the upper-case token serves.
  StringList written;
  if (written.Tokenize(SpiceReader().unfoldedLine, kTokenizeWords) != status::kOk || index >= written.UsedCount() ||
      !EqualsNoCase(written[index], Token(index)))
    return Token(index);
  return written[index];
}

AnalysisKindState& Kind(SpiceCircuit& circuit, int kind) {
  return circuit.document.analysis.kinds[static_cast<std::size_t>(kind)];
}
std::string& Text(SpiceCircuit& circuit, int kind, std::size_t index) {
  return Kind(circuit, kind).limits.texts[index];
}

double Number(std::string_view text) { return ParseNumber(text); }

// ParseNumber is called for its side effect: it leaves its verdict in NumberParseError, which has
// to be read before another parse replaces it.
bool IsNumberToken(std::string_view text) {
  if (text.empty()) return false;
  ParseNumber(text);
  return NumberParseError == 0;
}

bool BeginsWithLetter(std::string_view text) { return !text.empty() && text.front() >= 'A' && text.front() <= 'Z'; }

// Values up to a token that begins with a letter (or the end), joined with
// ",", the commas between them skipped.
std::string ValueList(std::size_t& index) {
  std::string list;
  // The tokens 1 , 2 5 VB give "1,2,5" and leave `index` on VB, where a second .DC sweep can be
  // read on. The upper-case token decides where the list ends, the written one goes into it.
  for (; !Token(index).empty() && !BeginsWithLetter(Token(index)); ++index) {
    if (Token(index) == ",") continue;
    if (!list.empty()) list += ',';
    list += WrittenToken(index);
  }
  return list;
}

// ---- .DC ----

struct DcSweep {
  std::string name;
  std::string range;
  int method = kSweepAuto;
  double points = 0;  // 0 when the step is 0 or the sweep is a list
};

// Returns the swept variable as limit text and leaves `index` on the token after it. A parameter
// behind a model type and name is taken as three tokens, "(", the parameter and ")", and joined to
// the name without blanks.
std::string SweepVariable(std::size_t& index) {
  if (Token(index) == "PARAM") {
    index += 2;
    return "PARAM " + Token(index - 1);
  }
  if (ModelTypeByName(Token(index)) >= 0 && !Token(index + 1).empty()) {
    std::string name = Token(index) + " " + Token(index + 1);
    index += 2;
    if (Token(index) == "(") {
      name += "(" + Token(index + 1) + ")";
      index += 3;
    }
    return name;
  }
  return Token(index++);
}

// Reads one sweep starting at `index`. VIN 0 5 0.5 gives the range "5,0,0.5" and (5 - 0) / 0.5 + 1
// = 11 points. A list returns early with its values as the range and 0 points.
DcSweep ReadDcSweep(std::size_t& index) {
  DcSweep sweep;
  const std::string method = Token(index);
  double base = 0;
  if (method == "DEC" || method == "OCT") {
    sweep.method = kSweepLog;
    base = method == "DEC" ? 10.0 : 2.0;
    ++index;
  } else if (method == "LIN") {
    sweep.method = kSweepLinear;
    ++index;
  }
  sweep.name = SweepVariable(index);
  if (Token(index) == "LIST") {
    sweep.method = kSweepList;
    ++index;
    sweep.range = ValueList(index);
    return sweep;
  }
  const std::string start = WrittenToken(index);
  const std::string stop = WrittenToken(index + 1);
  const std::string step = WrittenToken(index + 2);
  const double stepValue = Number(step);
  // The number after DEC or OCT is a count per decade or octave, while the range text holds the
  // ratio of neighbouring points: DEC 10 gives 10^(1/10), about 1.2589. A count of 0 is passed on
  // as written, which avoids the division.
  const std::string third =
      base > 0 && stepValue != 0 ? FormatText("%.16g", std::pow(base, 1.0 / stepValue)) : step;
  sweep.range = stop + "," + start + "," + third;
  // The sweep's own start and stop are points of it.
  if (stepValue != 0) sweep.points = (Number(stop) - Number(start)) / stepValue + 1;
  index += 3;
  return sweep;
}

// ---- .PRINT and .PLOT ----

struct SuffixFunction {
  std::string_view suffix;
  std::string_view function;
};
constexpr SuffixFunction kOutputSuffixes[] = {
    {"R", "RE"}, {"I", "IM"}, {"M", "MAG"}, {"P", "PH"}, {"G", "GD"}, {"DB", "DB"},
};

std::string_view FunctionOfSuffix(std::string_view suffix) {
  for (const SuffixFunction& row : kOutputSuffixes) {
    if (row.suffix == suffix) return row.function;
  }
  return {};
}

// An operator, or a word the tokenizer began with one ("+V" of "V(1)+V(2)").
bool IsOperator(std::string_view token) {
  return !token.empty() && std::string_view("+-*/^").find(token.front()) != std::string_view::npos;
}

// The index of the ")" that closes the V( or I( group starting at `open`,
// when the group holds one or two names (each possibly in brackets); 0
// otherwise.
std::size_t NodeGroupEnd(std::size_t open) {
  // The closing ")" lies behind `open`, so index 0 is free to mean failure. With "(" at index 3,
  // the tokens ( 3 , 0 ) end at 7. A bracketed name takes three tokens, a plain one takes one.
  std::size_t i = open + 1;
  for (int names = 0; names < 2; ++names) {
    if (Token(i) == "[") {
      if (Token(i + 2) != "]") return 0;
      i += 3;
    } else if (!Token(i).empty() && Token(i) != ")" && Token(i) != ",") {
      ++i;
    } else {
      return 0;
    }
    if (Token(i) == ")") return i;
    if (Token(i) != ",") return 0;
    ++i;
  }
  return 0;
}

// VDB(3) becomes DB(V(3)): the suffix cut off and made the function around
// the plain variable.
std::string RewrittenVariable(std::size_t& index) {
  // An empty result leaves `index` where it was, and the caller goes on token by token. IG is
  // excluded by name, because its G would otherwise match the suffix that becomes GD.
  const std::string& token = Token(index);
  if (token.size() < 2 || (token[0] != 'V' && token[0] != 'I') || token == "IG" || Token(index + 1) != "(") return {};
  const std::size_t close = NodeGroupEnd(index + 1);
  if (close == 0) return {};
  const std::string_view suffix = token.ends_with("DB") ? std::string_view("DB") : std::string_view(token).substr(1);
  // Refuses a name with more than the suffix behind its first letter: VXDB ends with DB, but what
  // follows the V is XDB.
  if (std::string_view(token).substr(1) != suffix) return {};
  const std::string_view function = FunctionOfSuffix(suffix);
  if (function.empty()) return {};
  std::string text = std::string(function) + "(" + token[0];
  for (std::size_t i = index + 1; i <= close; ++i) {
    if (Token(i) != "[" && Token(i) != "]") text += Token(i);
  }
  index = close + 1;
  return text + ")";
}

// A limit pair whose low limit carries its sign ("-0.2,1.2", as lines
// written without parentheses hold it): no operator that continues the
// variable before it, since no expression holds a comma outside
// parentheses.
bool SignedLimitPairAt(std::size_t index) {
  // OperatorFollows tests IsOperator first, so the token is not empty when front() is taken.
  const std::string& low = Token(index);
  return (low.front() == '-' || low.front() == '+') && IsNumberToken(low) && Token(index + 1) == "," &&
         IsNumberToken(Token(index + 2));
}

// The variable goes on with the operator the next token begins with.
bool OperatorFollows(std::size_t index) { return IsOperator(Token(index)) && !SignedLimitPairAt(index); }

// Joins tokens without blanks until the variable is complete: outside parentheses, with no
// operator before or after and no call to open. V ( 1 ) +V ( 2 ) becomes "V(1)+V(2)", since "+V"
// begins with an operator. The noise names are turned round instead: INOISE(DB) becomes
// "DB(INOISE)".
std::string ReadOutputVariable(std::size_t& index) {
  if ((Token(index) == "INOISE" || Token(index) == "ONOISE") && Token(index + 1) == "(") {
    std::string text = Token(index + 2) + "(" + Token(index) + ")";
    index += 4;
    return text;
  }
  std::string text;
  int depth = 0;
  int importDepth = -1;  // the depth outside an IMPORT(...) group, -1 none
  while (!Token(index).empty()) {
    // What stands inside IMPORT(...) is copied without the suffix rewriting. The group is over
    // when a ")" brings `depth` back to the value it had at the word IMPORT.
    if (importDepth < 0) {
      const std::string rewritten = RewrittenVariable(index);
      if (!rewritten.empty()) {
        text += rewritten;
        if (depth > 0 || OperatorFollows(index)) continue;
        break;
      }
    }
    const std::string& token = Token(index);
    if (token == "IMPORT") importDepth = depth;
    if (token == "(") ++depth;
    if (token == ")" && --depth == importDepth) importDepth = -1;
    if (token != "[" && token != "]") text += token;
    ++index;
    // A "(" after a name opens its arguments, but after a ")" it may open a limit pair: in V(1)
    // (0,5) the variable ends before the second "(".
    const bool callFollows = Token(index) == "(" && token != ")";
    if (depth > 0 || IsOperator(token) || callFollows) continue;
    if (!OperatorFollows(index)) break;
  }
  return text;
}

// A row the text makes takes the colours of its position.
void TakePositionColours(CurveRow& row, std::size_t position) {
  row.lineColour = row.textColour = DefaultCurveColors[position % DefaultCurveColors.size()];
}

// Gives the next row the statements have not filled yet, reusing one that exists and appending one
// otherwise. Appending can move the rows in memory, so a reference from an earlier call must not
// be kept.
CurveRow& NextRow(SpiceCircuit& circuit, int kind) {
  std::vector<CurveRow>& rows = Kind(circuit, kind).curveRows;
  int& filled = SpiceReader().printPlotCounters[static_cast<std::size_t>(kind)];
  if (static_cast<int>(rows.size()) <= filled) {
    CurveRow row;
    if (kind != kAc) row.options = kRowLinearX | kRowLinearY;
    rows.resize(static_cast<std::size_t>(filled) + 1, row);
    TakePositionColours(rows.back(), static_cast<std::size_t>(filled));
  }
  return rows[static_cast<std::size_t>(filled++)];
}

// A limit pair after a PLOT variable: "(" low "," high ")" with the
// parentheses and the comma optional. 1 when none follows.
int ReadLimitPair(std::size_t& index, std::string& range) {
  // Reads ahead on a copy, so `index` moves only when a whole pair was taken. Once a first number
  // is there the pair is binding: a missing second number, or a missing ")" after a "(", is
  // reported as an error.
  std::size_t i = index;
  const bool open = Token(i) == "(";
  if (open) ++i;
  if (!IsNumberToken(Token(i))) return 1;
  const std::string low = Token(i++);
  if (Token(i) == ",") ++i;
  if (!IsNumberToken(Token(i))) {
    ReportMessage("E", kExpectingToFollow, "<limit value>", low);
    return status::kAlreadyReported;
  }
  const std::string high = Token(i++);
  if (open) {
    if (Token(i) != ")") {
      ReportMessage("E", kExpectingToFollow, ")", high);
      return status::kAlreadyReported;
    }
    ++i;
  }
  index = i;
  // Range texts hold the high value first, so (0,5) becomes "5,0".
  range = high + "," + low;
  return status::kOk;
}

int ReadPlotRows(SpiceCircuit& circuit, int kind, bool plot) {
  SpiceReaderState& reader = SpiceReader();
  const int count = reader.printPlotStatementCount;
  // The count is shared by .PLOT and .PRINT: a .PLOT followed by a .PRINT gives the groups '1' and
  // 'B'. The letters last until MergeDuplicateCurveRows replaces them. Later statements stay at
  // '9' or 'Z'.
  const char group = plot ? static_cast<char>(std::min('1' + count, static_cast<int>('9')))
                          : static_cast<char>(std::min('A' + count, static_cast<int>('Z')));
  // Positions, not references, because NextRow may reallocate the rows.
  std::vector<std::size_t> remembered;
  std::size_t index = 2;
  while (!Token(index).empty()) {
    const std::string expression = ReadOutputVariable(index);
    CurveRow& row = NextRow(circuit, kind);
    row.yExpression = expression;
    row.plotGroup = group;
    if (!plot) {
      row.options |= kRowOutput;
      continue;
    }
    if (remembered.size() < kRememberedPlotRows) {
      remembered.push_back(static_cast<std::size_t>(reader.printPlotCounters[static_cast<std::size_t>(kind)] - 1));
    }
    std::string range;
    const int code = ReadLimitPair(index, range);
    if (code == status::kAlreadyReported) return code;
    if (code != status::kOk) continue;
    // A pair applies to the variables before it in the statement, too: V(1) V(2) (0,5) V(3) gives
    // the first two rows "5,0" and leaves the third without a range. A later pair replaces the
    // ranges set by an earlier one.
    for (std::size_t slot : remembered) Kind(circuit, kind).curveRows[slot].yRange = range;
  }
  return status::kOk;
}

bool SameOrEmpty(const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; }

}  // namespace

int AnalysisKindOfWord(std::string_view word) {
  if (word == "TRAN") return kTransient;
  if (word == "AC" || word == "NOISE") return kAc;
  if (word == "DC") return kDc;
  return -1;
}

int ReadAcStatement(SpiceCircuit& circuit, std::string_view) {
  if (circuit.keepLimits) return status::kOk;
  const std::string& method = Token(1);
  std::size_t index = 1;
  // Without a method word the sweep is logarithmic and its three numbers begin at token 1.
  int sweep = kSweepLog;
  if (method == "DEC" || method == "OCT" || method == "LIN") {
    index = 2;
    if (method == "LIN") sweep = kSweepLinear;
  }
  const double n = Number(Token(index));
  const double start = Number(Token(index + 1));
  const double stop = Number(Token(index + 2));
  // A linear sweep counts its points, from a start of 0 as well: LIN 1 is
  // one frequency and LIN N gives N distinct ones.
  if (method == "LIN") {
    Text(circuit, kAc, kAcPoints) = FormatText("%g", n);
  } else if (start != 0) {
    double points = n + 1;
    // N per decade over the decades covered, plus the starting point: DEC 10 from 1 to 1000 gives
    // 10 * 3 + 1 = 31. A start of 0 never gets here, since it would be divided by.
    if (method == "DEC") points = std::round(n * std::log10(stop / start) + 1);
    if (method == "OCT") points = std::round(n * std::log2(stop / start) + 1);
    Text(circuit, kAc, kAcPoints) = FormatText("%g", points);
  }
  Text(circuit, kAc, kFrequencyRange) = WrittenToken(index + 2) + "," + WrittenToken(index + 1);
  Kind(circuit, kAc).limits.sweep1Type = sweep;
  return status::kOk;
}

int ReadDcStatement(SpiceCircuit& circuit, std::string_view) {
  if (circuit.keepLimits) return status::kOk;
  std::size_t index = 1;
  const DcSweep first = ReadDcSweep(index);
  AnalysisLimits& limits = Kind(circuit, kDc).limits;
  Text(circuit, kDc, kName1) = first.name;
  Text(circuit, kDc, kRange1) = first.range;
  limits.sweep1Type = first.method;
  if (first.points != 0) Text(circuit, kDc, kDcPoints) = FormatText("%g", first.points);
  if (Token(index).empty()) return status::kOk;
  const DcSweep second = ReadDcSweep(index);
  Text(circuit, kDc, kName2) = second.name;
  Text(circuit, kDc, kRange2) = second.range;
  // kSweepAuto in sweep2Type is the reset state that means no second sweep, so a second sweep
  // without a method word has to be stored as linear.
  limits.sweep2Type = second.method == kSweepAuto ? kSweepLinear : second.method;
  return status::kOk;
}

int ReadTranStatement(SpiceCircuit& circuit, std::string_view) {
  SpiceReaderState& reader = SpiceReader();
  // Noted before the keepLimits test, so a run being prepared learns of the transient analysis
  // although its limits stay as they are.
  reader.transientSeen = true;
  if (circuit.keepLimits) return status::kOk;
  const std::string& step = Token(1);
  const std::string stop = WrittenToken(2);
  // A step of 1U and a stop of 100U give 100 + 1 = 101 points, both ends counted. A step of 0
  // leaves the text alone.
  if (Number(step) != 0) Text(circuit, kTransient, kTransientPoints) = FormatText("%g", Number(stop) / Number(step) + 1);
  // The start time and the maximum step are optional, so UIC can stand in place of either and must
  // not be taken for a value.
  const bool hasStart = !Token(3).empty() && Token(3) != "UIC";
  Text(circuit, kTransient, kTimeRange) = hasStart ? stop + "," + WrittenToken(3) : stop;
  Text(circuit, kTransient, kMaxStep) = Token(4) == "UIC" ? std::string() : WrittenToken(4);
  if (Token(3) == "UIC" || Token(4) == "UIC" || Token(5) == "UIC") {
    reader.useInitialConditions = true;
    // With UIC the run starts from the given initial conditions, so both operating point options
    // go off, including the one the reset switched on.
    Kind(circuit, kTransient).limits.options &= ~(kOperatingPoint | kOperatingPointOnly);
  }
  return status::kOk;
}

// The noise statement names its output, its input and optionally the
// interval of its summaries: the frequencies are the AC analysis's. A sweep
// written after the input (the form with a sweep of its own) is not taken,
// and the run says so on the line.
int ReadNoiseStatement(SpiceCircuit& circuit, std::string_view line) {
  if (circuit.keepLimits || Token(1) != "V" || Token(2) != "(") return status::kOk;
  std::string output;
  std::size_t index = 1;
  for (; !Token(index).empty(); ++index) {
    output += Token(index);
    if (Token(index) == ")") break;
  }
  // Takes the brackets off a single node name: "V([OUT])" has 8 characters, and the 8 - 5 = 3 from
  // position 3 on give "V(OUT)".
  if (output.size() > 4 && output[2] == '[' && output[output.size() - 2] == ']') {
    output = "V(" + output.substr(3, output.size() - 5) + ")";
  }
  Text(circuit, kAc, kNoiseOutput) = output;
  ++index;
  // The input is either a bare name or a name in parentheses behind a letter. The first takes one
  // token, the second four, and only the name is stored.
  const bool bracketed = Token(index + 1) == "(";
  Text(circuit, kAc, kNoiseInput) = bracketed ? Token(index + 2) : Token(index);
  for (int k = bracketed ? 4 : 1; k > 0 && !Token(index).empty(); --k) ++index;
  // A single number at the end is the summary interval. It is accepted without a message and not
  // stored.
  if (Token(index + 1).empty() && IsNumberToken(Token(index))) return status::kOk;
  std::string rest;
  for (; !Token(index).empty(); ++index) rest += (rest.empty() ? "" : " ") + Token(index);
  if (!rest.empty()) ReportLineError(kExtraTextWarning, line, rest);
  return status::kOk;
}

int ReadPrintPlotStatement(SpiceCircuit& circuit, std::string_view) {
  if (circuit.keepLimits) return status::kOk;
  const std::string& word = Token(1);
  // DISTO is reported but does not fail the statement, whereas an unknown word returns an error
  // status.
  if (word == "DISTO") {
    ReportMessage("E", kDistoInPrintPlot);
    PointJumpTargetAtLine();
    return status::kOk;
  }
  const int kind = AnalysisKindOfWord(word);
  if (kind < 0) {
    ReportMessage("E", kIllegalAnalysisType, word);
    return status::kAlreadyReported;
  }
  if (kind != circuit.document.analysisKind) return status::kOk;
  const bool plot = Token(0) == ".PLOT";
  const int code = ReadPlotRows(circuit, kind, plot);
  // Raised after the rows are read, because their plot group is made from the old count.
  // Statements of another analysis kind return earlier and use up no group.
  ++SpiceReader().printPlotStatementCount;
  return code;
}

int ReadTempStatement(SpiceCircuit& circuit, std::string_view) {
  std::size_t index = 1;
  const std::string temperatures = ValueList(index);
  Text(circuit, kTransient, kTransientTemperature) = temperatures;
  Text(circuit, kAc, kAcTemperature) = temperatures;
  Text(circuit, kDc, kDcTemperature) = temperatures;
  circuit.temperatureFromStatement.fill(true);
  // A .TEMP statement names the temperatures to run at, not a High,Low,Step range.
  for (int kind = kTransient; kind <= kDc; ++kind) Kind(circuit, kind).limits.temperatureList = 1;
  return status::kOk;
}

int ReadTfStatement(SpiceCircuit& circuit, std::string_view line) {
  // Skips the three characters of ".TF"; min() keeps substr from throwing on a shorter line.
  std::string_view rest = line.substr(std::min<std::size_t>(3, line.size()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // The last word is the input source and everything before it the output: "V(5) VIN" gives the
  // source VIN and the output V(5). With one word only, the list of outputs stays as it is.
  const std::size_t blank = rest.rfind(' ');
  TransferFunctionSettings& settings = circuit.document.analysis.transferFunction;
  settings.inputSource = std::string(blank == std::string_view::npos ? rest : rest.substr(blank + 1)).substr(0, 50);
  if (blank == std::string_view::npos) return status::kOk;
  std::string_view output = rest.substr(0, blank);
  while (!output.empty() && output.back() == ' ') output.remove_suffix(1);
  auto& outputs = settings.outputs;
  // Keeps the outputs with the latest first. From A, B, C, naming B gives B, A, C, while a new D
  // pushes out the last entry and gives D, A, B.
  auto last = std::find(outputs.begin(), outputs.end(), output);
  if (last == outputs.end()) --last;
  std::move_backward(outputs.begin(), last, last + 1);
  outputs.front() = output;
  return status::kOk;
}

int ReadSensStatement(SpiceCircuit& circuit, std::string_view) {
  for (std::size_t index = 1; !Token(index).empty(); ++index) {
    const auto empty = std::find(circuit.sensitivityOutputs.begin(), circuit.sensitivityOutputs.end(), "");
    // No empty entry is left, so the remaining tokens are dropped.
    if (empty == circuit.sensitivityOutputs.end()) break;
    *empty = Token(index);
  }
  return status::kOk;
}

void ResetAnalysisStateForText(SpiceCircuit& circuit) {
  if (circuit.keepLimits) return;
  for (int kind = kTransient; kind <= kDc; ++kind) {
    AnalysisKindState& state = Kind(circuit, kind);
    state.curveRows.clear();
    for (std::string& text : state.limits.texts) text.clear();
  }
  Kind(circuit, kDc).limits.sweep2Type = kSweepAuto;
  circuit.temperatureFromStatement.fill(false);
  Kind(circuit, kTransient).limits.options |= kOperatingPoint;
  Kind(circuit, kAc).limits.options |= kOperatingPoint;
}

void MergeDuplicateCurveRows(SpiceCircuit& circuit) {
  const int current = circuit.document.analysisKind;
  if (circuit.keepLimits || current < kTransient || current > kDc) return;
  std::vector<CurveRow>& rows = Kind(circuit, current).curveRows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size();) {
      CurveRow& a = rows[i];
      const CurveRow& b = rows[j];
      // Two ranges agree when they are equal or one is empty, so a row with limits can absorb the
      // same curve without them. After an erase `j` stays, since the next row has moved into its
      // place.
      if (a.xExpression != b.xExpression || a.yExpression != b.yExpression || !SameOrEmpty(a.xRange, b.xRange) ||
          !SameOrEmpty(a.yRange, b.yRange)) {
        ++j;
        continue;
      }
      // The earlier row survives with the options of both: V(1) in a .PLOT and then in a .PRINT
      // keeps plot group '1' and gains the output option.
      a.options |= b.options;
      if (a.plotGroup == 0) a.plotGroup = b.plotGroup;
      if (a.xRange.empty()) a.xRange = b.xRange;
      if (a.yRange.empty()) a.yRange = b.yRange;
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
  // Letters mark rows that came from .PRINT alone. If any row has a digit group, they lose their
  // group; otherwise the letter becomes a digit, 'A' (65) - 16 = '1' (49).
  const bool anyDigit = std::any_of(rows.begin(), rows.end(), [](const CurveRow& row) {
    return row.plotGroup >= '0' && row.plotGroup <= '9';
  });
  for (CurveRow& row : rows) {
    if (row.plotGroup < 'A' || row.plotGroup > 'Z') continue;
    row.plotGroup = anyDigit ? 0 : static_cast<char>(row.plotGroup - 16);
  }
  for (CurveRow& row : Kind(circuit, kAc).curveRows) {
    row.options = (row.options & ~kRowLinearX) | kRowLinearY;
  }
}

void AddDefaultCurveRows(SpiceCircuit& circuit) {
  const int current = circuit.document.analysisKind;
  if (circuit.keepLimits || current < kTransient || current > kDc) return;
  std::vector<CurveRow>& rows = Kind(circuit, current).curveRows;
  if (!rows.empty()) return;
  CurveRow row;
  row.plotGroup = '1';
  row.options = kRowLinearY | (current == kAc ? 0 : kRowLinearX);
  // Rows without expressions, all in plot group '1'; only their colours differ.
  rows.assign(3, row);
  for (std::size_t i = 0; i < rows.size(); ++i) TakePositionColours(rows[i], i);
}

void SetDefaultTemperatureText(SpiceCircuit& circuit) {
  const int current = circuit.document.analysisKind;
  if (current < kTransient || current > kDc) return;
  // The temperature stands at a different position for each kind (3, 2 and 5), hence the table.
  std::string& text = Text(circuit, current, kTemperatureTexts[static_cast<std::size_t>(current)]);
  if (text.empty()) text = FormatText("%g", Options.TNOM);
}

void ApplyNumdgtToCurveRows(SpiceCircuit& circuit) {
  const int current = circuit.document.analysisKind;
  const int digits = RunOptionValues().numdgt;
  if (circuit.keepLimits || digits <= 0 || current < kTransient || current > kDc) return;
  NumberFormat format;
  format.Set(FormatText("%de", digits));
  for (CurveRow& row : Kind(circuit, current).curveRows) row.valueFormatX = row.valueFormatY = format.SpecText();
}
