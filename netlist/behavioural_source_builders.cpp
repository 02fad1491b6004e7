/*
 * Turns behavioural source parts into device records in two stages. The build functions expand a
 * part's attributes, read tables into numbers, take the pin nodes from the build state and
 * register the record; expressions stay in it as text. CompileBehaviouralExpressions later
 * compiles those texts, and BuildFunctionDerivatives then differentiates the compiled values of
 * the function sources, so it has to run after it. Attribute, table and compile errors are
 * reported against the part where they are found and travel up as kAlreadyReported, which tells
 * callers not to report again.
 */
#include "netlist/behavioural_source_builders.h"

#include <algorithm>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "core/analysis_kinds.h"
#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "engine/behavioural_devices.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/derivative.h"
#include "expr/expression_bits.h"
#include "expr/opcodes.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"
#include "netlist/run_expression_circuit.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kTableSyntax = 10833;
constexpr int kUnknownKeyword = 10844;
constexpr int kTwoMagnitudeKeywords = 10845;
constexpr int kTwoPhaseKeywords = 10846;
constexpr int kMixedRealImaginary = 10850;
constexpr int kTableBracket = 10857;
constexpr int kSampleOrPeriod = 10864;
constexpr int kTableNeedsBraces = 10868;
constexpr int kLaplaceNeedsS = 10869;
constexpr int kLaplaceMixesS = 10870;
constexpr std::uint32_t kAnalogOptionWord = 0x800;
// A gain with a flag outside this mask is refused by CheckLaplaceVariables, even when it also
// reads S.
constexpr std::uint32_t kLaplaceAllowedFlags =
    expr_flags::kComplexFrequency | expr_flags::kFrequency | 0x40000000u;

// Lets a caller report and leave in one return statement; the result says that the message is
// already out.
int Fail(const CircuitObject& part, int code) {
  ReportMessage("NE", &part, code);
  return status::kAlreadyReported;
}

// The text inside one pair of enclosing braces, else the text.
std::string_view Unbraced(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // One pair is taken off, so "{{X}}" gives "{X}", and blanks inside the braces stay. The result
  // is a view into the caller's text and must be copied before that text goes away.
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return text.substr(1, text.size() - 2);
  return text;
}

// The pins are read after TakeFourPinNodes: the output pair comes first (0 and 1), the input pair
// second (2 and 3). Type is the offset from the family's first kind, so Laplace, table and Laplace
// table sources share one set of type numbers, which the circuit checks rely on.
void TakeFourTerminals(FourTerminalSourceRecord& record, int kind, int firstKind) {
  TakeFourPinNodes();
  const int* pins = NetlistBuild().pinNodes;
  record.Kind = kind;
  record.Type = kind - firstKind;
  record.InputPlus = pins[2];
  record.InputMinus = pins[3];
  record.OutputPlus = pins[0];
  record.OutputMinus = pins[1];
}

// Kinds keep their main text in different attributes, so the kind table is asked; a kind without a
// row falls back to the VALUE attribute.
int FirstAttribute(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row ? row->attributeSlots[0] : kAttrValue;
}

// The table text checked and read into entries of `width` values; the
// errors reported for the part.
int ReadCheckedTable(CircuitObject& part, const std::string& text, int width, std::vector<double>& values) {
  // The bracket and character check runs before the reader, which counts braces without testing
  // that they match.
  std::string_view what;
  char bracket = 0;
  if (const int code = CheckTableText(text, what, bracket)) {
    if (code == kTableBracket) ReportMessage("NE", &part, code, what, bracket);
    else ReportMessage("NE", &part, code);
    return status::kAlreadyReported;
  }
  if (const int code = ReadTableEntries(text, width, values)) {
    ReportMessage("NtE", &part, text, code);
    return status::kAlreadyReported;
  }
  // A text of nothing but blanks, commas or empty parentheses reads without error and gives no
  // values. Without this test WithSentinels would make two rows of zeros from it and the table
  // would look valid.
  if (values.empty()) return Fail(part, kTableSyntax);
  return status::kOk;
}

// The entries with the first and last repeated as sentinels.
template <std::size_t N>
std::vector<std::array<double, N>> WithSentinels(const std::vector<double>& values) {
  // Two rows more than the entries. With N = 2 the values 0 0 1 5 give 4 / 2 + 2 = 4 rows: {0,0}
  // {0,0} {1,5} {1,5}. At least one entry is needed for the copies below to mean anything.
  std::vector<std::array<double, N>> rows(values.size() / N + 2);
  for (std::size_t i = 0; i < values.size() / N; ++i)
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(i * N), N, rows[i + 1].begin());
  rows.front() = rows[1];
  rows.back() = rows[rows.size() - 2];
  return rows;
}

// Letters, digits, "_" and "." are not in the set, so a Z next to one of them is part of a longer
// name and is left alone.
bool IsZDelimiter(char c) { return std::string_view(" ,=()[]<>{}^~*/+-='!|&").find(c) != std::string_view::npos; }

// Laplace table keywords: MAG 0, DB 1, DEG 2, RAD 3, R_I 4.
int LaplaceTableKeyword(std::string_view word) {
  // The position in this list is the number stored in the record, so the order must not change.
  // The comparison is case-sensitive.
  static constexpr std::string_view kKeywords[] = {"MAG", "DB", "DEG", "RAD", "R_I"};
  for (int i = 0; i < 5; ++i)
    if (word == kKeywords[i]) return i;
  return -1;
}

int ReadLaplaceTableKeywords(CircuitObject& part, const std::string& text, LaplaceTableRecord& record) {
  // R_I counts as a magnitude keyword here, so "MAG R_I" gives 10845 just as "MAG DB" does.
  // Keywords may come in any order; a format that is not named keeps the value the new record came
  // with.
  bool magnitude = false;
  bool phase = false;
  std::size_t at = 0;
  while (at < text.size()) {
    if (HasCharClass(text[at], CC_BLANK | CC_COMMA)) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !HasCharClass(text[end], CC_BLANK | CC_COMMA)) ++end;
    const std::string word = text.substr(at, end - at);
    at = end;
    const int keyword = LaplaceTableKeyword(word);
    if (keyword < 0) {
      ReportMessage("NE", &part, kUnknownKeyword, word);
      return status::kAlreadyReported;
    }
    const bool isPhase = keyword == kPhaseDegrees || keyword == kPhaseRadians;
    if (isPhase && phase) return Fail(part, kTwoPhaseKeywords);
    if (!isPhase && magnitude) return Fail(part, kTwoMagnitudeKeywords);
    (isPhase ? phase : magnitude) = true;
    (isPhase ? record.PhaseFormat : record.MagnitudeFormat) = keyword;
  }
  // Tested after the loop because the phase keyword may stand before or after R_I.
  if (record.MagnitudeFormat == kRealImaginary && phase) return Fail(part, kMixedRealImaginary);
  return status::kOk;
}

// The analysis the device expressions read the solution for: DC sweeps
// their own, every other run the transient form (AC reads the operating
// point's values).
int DeviceAnalysisKind() { return Engine.CurrentAnalysisKind == kDcAnalysis ? kDcAnalysis : kTransientAnalysis; }
// The analysis kind is used as a bit number. As a default argument this is evaluated anew at each
// call, so it follows the current analysis.
std::uint32_t DeviceAnalysisMask() { return 1u << DeviceAnalysisKind(); }

// Compiles the text into the target for the part; an empty text compiles nothing.
int CompileDeviceExpression(std::string& text, CompiledExpression& target, const CircuitObject& part,
                            std::uint32_t analysisMask = DeviceAnalysisMask()) {
  if (text.empty()) return status::kOk;
  FoldExpressionSigns(text);
  CompileRequest request;
  CompileRequest::Init(request, text, &target, analysisMask, kAnalogOptionWord);
  request.part = &part;
  request.scope = part.scope;
  // A failure already reported by the compiler passes through unchanged; another code gets its
  // message here, so the user sees one message per error.
  const int st = CompileExpression(request);
  if (st == status::kOk || st == status::kAlreadyReported) return st;
  ReportMessage("NE", &part, st);
  return status::kAlreadyReported;
}

// A Laplace gain must read S and nothing but the frequency.
int CheckLaplaceVariables(const CompiledExpression& gain, const CircuitObject& part) {
  // An empty gain compiled nothing and has no flags to judge, so it passes. For the rest, a gain
  // without S gets 10869 whatever else it reads, and a gain with S plus a flag outside the mask
  // gets 10870.
  if (gain.IsEmpty()) return status::kOk;
  const bool usesS = (gain.flags & expr_flags::kComplexFrequency) != 0;
  if (usesS && (gain.flags & ~kLaplaceAllowedFlags) == 0) return status::kOk;
  ReportMessage("NE", &part, usesS ? kLaplaceMixesS : kLaplaceNeedsS);
  return status::kAlreadyReported;
}

// The history functions (delays, integrals, running functions) whose tokens
// make a function source keep history.
bool ReadsHistory(const CompiledExpression& e) { return (e.flags & expr_flags::kHistory) != 0; }

// The solution rows the expression's value tokens read, in row order.
std::vector<int> RowsRead(const CompiledExpression& e) {
  // Value tokens count when they point into Engine.Solution itself and at a row from 1 to
  // UnknownCount; row 0 gets no derivative.
  std::vector<int> rows;
  for (const ExpressionToken& token : e.tokens) {
    const RealValueRef& v = token.operand.value;
    if (token.opcode != opcode::kRealValue || v.Vector() != &Engine.Solution) continue;
    if (v.Index() > 0 && v.Index() <= Engine.UnknownCount) rows.push_back(v.Index());
  }
  // A variable read several times must give one term: rows 5, 3, 5 become 3, 5. std::unique drops
  // only neighbouring duplicates, so the sort has to come first.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Makes one term per solution row that the expression reads. Old terms are dropped first, so a
// repeated call does not pile them up; on an error the terms made so far remain and the status
// goes back unreported.
int DerivativeTerms(const CompiledExpression& e, std::vector<FunctionDerivative>& terms) {
  terms.clear();
  if (e.IsEmpty()) return status::kOk;
  for (const int row : RowsRead(e)) {
    // The reference holds until the next emplace_back, which may move the vector, so each term is
    // finished within its own pass.
    FunctionDerivative& term = terms.emplace_back();
    term.Row = row;
    // The variable is named by the address of its solution entry, the same storage that RowsRead
    // matches the tokens against.
    if (const int st = DerivativeOfExpression(e, term.Expression, &Engine.Solution[row], false)) return st;
    const auto& tokens = term.Expression.tokens;
    // A derivative that comes out as a lone constant, say 2, is stored as the number in Value and
    // Copy and its expression is freed. HasExpression is set just for terms that must still be
    // evaluated.
    if (tokens.size() == 1 && tokens[0].opcode == opcode::kConstant) {
      term.Value = term.Copy = tokens[0].operand.constant;
      FreeCompiledExpression(term.Expression);
    } else {
      term.HasExpression = 1;
    }
  }
  return status::kOk;
}

}  // namespace

// Works in two passes: the first matches brackets with a stack, the second looks at the characters
// outside braces. "1)" gives Extra ")", while "(1,2" and "(1}" both give Missing ")".
int CheckTableText(std::string_view text, std::string_view& what, char& bracket) {
  std::string open;
  const auto fault = [&](std::string_view w, char b) {
    what = w;
    bracket = b;
    return kTableBracket;
  };
  for (const char c : text) {
    if (c == '(' || c == '{') open.push_back(c);
    if (c != ')' && c != '}') continue;
    if (open.empty()) return fault("Extra", c);
    const char top = open.back();
    open.pop_back();
    if (c == ')' && top == '{') return fault("Missing", '}');
    if (c == '}' && top == '(') return fault("Missing", ')');
  }
  if (!open.empty()) return fault("Missing", open.back() == '(' ? ')' : '}');
  // Only braces count as depth here. Inside them stands an expression where any character may
  // appear; parentheses merely group an entry, so the text in them is still checked.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (depth > 0 || c == '{' || c == '}' || c == '(' || c == ')') continue;
    if (HasCharClass(c, CC_IDENT) || c == ' ' || c == ',' || c == '.') continue;
    const char before = i > 0 ? text[i - 1] : ' ';
    // In "1E-3" the "-" follows an E that has a digit before it, so it belongs to the number. In
    // "RE-3" the character before the E is a letter, so the text counts as an expression and needs
    // braces.
    const bool exponentSign = (before == 'E' || before == 'e') && i > 1 &&
                              (HasCharClass(text[i - 2], CC_DIGIT) || text[i - 2] == '.');
    const bool sign = (c == '+' || c == '-') && (i == 0 || before == ' ' || before == ',' || before == '(' ||
                                                 exponentSign);
    // A sign that does not begin a number is an operator: "1+2" stops here with 10868, while
    // "{1+2}" passes.
    if (!sign) return kTableNeedsBraces;
  }
  return status::kOk;
}

// Parentheses outside braces become blanks, so "(1,2) (3,4)" and "1,2 3,4" both read as 1 2 3 4
// for a width of 2. Those inside braces stay, as they belong to an expression.
int ReadTableEntries(std::string_view text, int width, std::vector<double>& values) {
  values.clear();
  std::string plain(text);
  int depth = 0;
  for (char& c : plain) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (depth == 0 && (c == '(' || c == ')')) c = ' ';
  }
  std::size_t at = 0;
  const auto skip = [&](std::string_view set) {
    while (at < plain.size() && set.find(plain[at]) != std::string_view::npos) ++at;
  };
  for (;;) {
    skip(" ,");
    if (at >= plain.size()) return status::kOk;
    for (int k = 0; k < width; ++k) {
      const bool last = k == width - 1;
      skip(" ");
      const std::size_t start = at;
      int braces = 0;
      while (at < plain.size()) {
        const char c = plain[at];
        if (c == '{') ++braces;
        if (c == '}') --braces;
        // The last value of an entry ends at a blank or a comma, the earlier ones at a comma
        // alone. So "1 ,2" is a good pair, but "1 2" runs to the end of the text without its comma
        // and gives 10833. Commas inside braces do not split: "{MAX(1,2)},3" is one pair.
        if (braces == 0 && (last ? c == ' ' || c == ',' : c == ',')) break;
        ++at;
      }
      const std::string_view value = Unbraced(std::string_view(plain).substr(start, at - start));
      // A value due before a ',' that runs to the end leaves the entry short.
      if (value.empty() || (!last && at >= plain.size())) return kTableSyntax;
      // Steps over the comma between two values; the one after an entry is left to the skip at the
      // top of the loop.
      if (!last) ++at;
      int error = 0;
      // The value is stored before the error is looked at, so after a failure the vector must not
      // be used.
      values.push_back(ParseValueOrExpression(value, error));
      if (error) return error;
    }
  }
}

std::string ReplaceZWithExponential(std::string_view text, std::string_view clock) {
  // The inner parentheses keep a clock such as "A+B" together as one divisor, the outer ones keep
  // the whole an operand of the text around it. "1-1/Z" with the clock 10k becomes
  // "1-1/(EXP(S/(10k)))".
  const std::string replacement = FormatText("(EXP(S/(%s)))", std::string(clock));
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool alone = (text[i] == 'Z' || text[i] == 'z') && (i == 0 || IsZDelimiter(text[i - 1])) &&
                       (i + 1 == text.size() || IsZDelimiter(text[i + 1]));
    if (alone) out += replacement;
    else out += text[i];
  }
  return out;
}

int BuildFunctionSource(CircuitObject& part, int kind) {
  auto* record = Devices.FunctionSourceList.AddNew<FunctionSourceRecord>();
  record->Kind = kind;
  // The local hides the namespace of the same name, yet status::kOk still resolves, since lookup
  // before "::" skips variables.
  int status = status::kOk;
  record->ValueText = Unbraced(ExpandedAttribute(part, kAttrValue, status));
  if (status) return status;
  // Outside AC the noise and frequency texts stay empty, and the compile step passes over empty
  // texts.
  if (Engine.CurrentAnalysisKind == kAcAnalysis) {
    record->NoiseText = ExpandedAttribute(part, kAttrNoiseExpression, status);
    if (status) return status;
    record->FrequencyText = Unbraced(ExpandedAttribute(part, kAttrFreq, status));
    if (status) return status;
  }
  TakeTwoPinNodes();
  record->OutputPlus = NetlistBuild().pinNodes[0];
  record->OutputMinus = NetlistBuild().pinNodes[1];
  return RegisterNetlistPart(record, kind, nullptr, nullptr, part);
}

int BuildTableSource(CircuitObject& part, int kind) {
  auto* record = Devices.TableSourceList.AddNew<TableSourceRecord>();
  TakeFourTerminals(*record, kind, kFirstTableKind);
  int status = status::kOk;
  const std::string text = ExpandedAttribute(part, kAttrTable, status);
  if (status) return status;
  std::vector<double> values;
  // Two values per entry, the input and the output.
  if (const int st = ReadCheckedTable(part, text, 2, values)) return st;
  record->Points = WithSentinels<2>(values);
  return RegisterNetlistPart(record, kind, nullptr, nullptr, part);
}

int BuildLaplaceSource(CircuitObject& part, int kind) {
  const bool zForm = kind >= kFirstZLaplaceKind;
  // The Z kinds follow the order of the S kinds, so the offset carries over: the third Z kind
  // becomes the third S kind.
  const int laplaceKind = zForm ? kind - kFirstZLaplaceKind + kFirstLaplaceKind : kind;
  auto* record = Devices.LaplaceSourceList.AddNew<LaplaceSourceRecord>();
  int status = status::kOk;
  // The attribute is looked up by the part's own kind, not the mapped one, because the slots
  // belong to the kind table row of the part.
  std::string text(Unbraced(ExpandedAttribute(part, FirstAttribute(kind), status)));
  if (status) return status;
  if (zForm) {
    const std::string clock = ExpandedAttribute(part, kAttrClockFrequency, status);
    if (status) return status;
    text = ReplaceZWithExponential(text, clock);
  }
  record->GainText = std::move(text);
  // The record is stored and registered under the S kind: after the replacement a Z source is an
  // ordinary Laplace source and is compiled and checked like one.
  TakeFourTerminals(*record, laplaceKind, kFirstLaplaceKind);
  return RegisterNetlistPart(record, laplaceKind, nullptr, nullptr, part);
}

int BuildLaplaceTable(CircuitObject& part, int kind) {
  int status = status::kOk;
  const std::string keywords = ExpandedAttribute(part, kAttrKeyword, status);
  if (status) return status;
  // The table stands in the FREQ attribute, where a function source keeps its AC expression.
  const std::string text = ExpandedAttribute(part, kAttrFreq, status);
  if (status) return status;
  auto* record = Devices.LaplaceTableList.AddNew<LaplaceTableRecord>();
  if (const int st = ReadLaplaceTableKeywords(part, keywords, *record)) return st;
  // No phase keyword can accompany R_I, so the format the record came with is replaced by -1,
  // which is none of the keyword numbers.
  if (record->MagnitudeFormat == kRealImaginary) record->PhaseFormat = -1;
  TakeFourTerminals(*record, kind, kFirstLaplaceTableKind);
  std::vector<double> values;
  if (const int st = ReadCheckedTable(part, text, 3, values)) return st;
  record->Rows = WithSentinels<3>(values);
  return RegisterNetlistPart(record, kind, nullptr, nullptr, part);
}

int BuildSampleHold(CircuitObject& part) {
  auto* record = Devices.SampleHoldList.AddNew<SampleHoldRecord>();
  record->Kind = kSampleHoldKind;
  int status = status::kOk;
  record->InputText = Unbraced(ExpandedAttribute(part, kAttrInputExpr, status));
  if (status) return status;
  record->SampleText = Unbraced(ExpandedAttribute(part, kAttrSampleExpr, status));
  if (status) return status;
  const std::string period = ExpandedAttribute(part, kAttrPeriod, status);
  if (status) return status;
  // The period is evaluated to a number at once, while the input and sample texts wait for the
  // compile step. The message quotes the text as given, with its braces.
  if (!period.empty()) {
    int error = 0;
    record->Period = ParseValueOrExpression(Unbraced(period), error);
    if (error) {
      ReportMessage("NtE", &part, period, error);
      return status::kAlreadyReported;
    }
  }
  TakeTwoPinNodes();
  record->OutputPlus = NetlistBuild().pinNodes[0];
  record->OutputMinus = NetlistBuild().pinNodes[1];
  // Either one is enough, and both may be given. The test is on the text of the period, so a
  // period written as 0 counts as given.
  if (record->SampleText.empty() && period.empty()) return Fail(part, kSampleOrPeriod);
  return RegisterNetlistPart(record, kSampleHoldKind, nullptr, nullptr, part);
}

int CompileBehaviouralExpressions() {
  // Stays in force until the function returns, early returns included, so the compiles below all
  // run under it.
  RunExpressionCircuitScope circuit(DeviceAnalysisKind());
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>()) {
    if (const int st = CompileDeviceExpression(s.ValueText, s.ValueExpression, *s.Part)) return st;
    // Only an AC build gives a noise text.
    if (const int st = CompileDeviceExpression(s.NoiseText, s.NoiseExpression, *s.Part)) return st;
    // Set after the compile, which fills in the flags; history in the noise expression does not
    // count.
    s.HasHistory = ReadsHistory(s.ValueExpression) ? 1 : 0;
  }
  for (LaplaceSourceRecord& s : Devices.LaplaceSourceList.As<LaplaceSourceRecord>()) {
    if (const int st = CompileDeviceExpression(s.GainText, s.Gain, *s.Part)) return st;
    // Needs the flags of the compiled gain, so it cannot run before the compile.
    if (const int st = CheckLaplaceVariables(s.Gain, *s.Part)) return st;
  }
  for (SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>()) {
    if (const int st = CompileDeviceExpression(s.InputText, s.Input, *s.Part)) return st;
    if (const int st = CompileDeviceExpression(s.SampleText, s.Sample, *s.Part)) return st;
  }
  // The AC expressions (FREQ, only an AC build has them) read the complex
  // AC solution.
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>())
    if (const int st = CompileDeviceExpression(s.FrequencyText, s.FrequencyExpression, *s.Part, analysis_bits::kAc))
      return st;
  // The test for an empty text comes before the call, although the callee makes it too, because
  // the call itself dereferences d.Part.
  for (DeviceList* list : {&Devices.ResistorList, &Devices.CapacitorList, &Devices.InductorList})
    for (TwoTerminalRecord& d : list->As<TwoTerminalRecord>()) {
      if (d.FrequencyText.empty()) continue;  // the parts the builders add have none
      if (const int st = CompileDeviceExpression(d.FrequencyText, d.FrequencyExpression, *d.Part, analysis_bits::kAc))
        return st;
    }
  return status::kOk;
}

// Needs the value expressions compiled: an empty expression gives no terms and no error. The
// circuit scope is opened for the same analysis kind as in the compile.
int BuildFunctionDerivatives() {
  RunExpressionCircuitScope circuit(DeviceAnalysisKind());
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>()) {
    if (const int st = DerivativeTerms(s.ValueExpression, s.Derivatives)) return st;
  }
  return status::kOk;
}
