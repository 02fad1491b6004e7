/*
 * Writes a circuit as a SPICE netlist in one of three dialects. ExportSpiceNetlist gathers the
 * models, then RunSpiceExport assigns names, adapts the models and has the lines collected,
 * sorted, wrapped and written. The steps share the state returned by SpiceExport(): writers append
 * lines tagged with a section, and nothing reaches the file until all are collected. Each run
 * replaces that state but carries its settings over, so these must be in place first; the circuit
 * pointer is set only while the run lasts.
 */
#include "netlist/spice_export.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "core/date_time.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_reporter.h"
#include "core/option_bits.h"
#include "core/parse_value.h"
#include "core/report_width.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/number_lists.h"
#include "expr/define_circuit.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "netlist/analysis_statement_writer.h"
#include "netlist/definition_sources.h"
#include "netlist/model_statement.h"
#include "netlist/netlist_build.h"
#include "engine/simulator_options.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kTransientKind = 0;
constexpr int kAcKind = 1;
constexpr int kDcKind = 2;

int Dialect() { return SpiceExport().settings.dialect; }
bool Is2G() { return Dialect() == kDialectSpice2G; }

// The dialect's bit in a simulator option's export mask.
int DialectOptionBit() {
  // A dialect other than the two named is treated as PSpice.
  switch (Dialect()) {
    case kDialectSpice2G: return kExportSpice2G;
    case kDialectSpice3: return kExportSpice3;
    default: return kExportPSpice;
  }
}

bool IsConnectorKind(const DeviceKind& row) { return row.pinNameId == kPinNamesLettered; }

void WriteHeaderLines(std::string_view title, SpiceExportHost& host) {
  ExportLine& titleLine = AddExportLine(1, "%s %s\n", CopyUpperCase(title), SpiceAnalysisTitle(SpiceExport().settings.analyses));
  // The title starts with a letter, so the sort would otherwise move it among the parts, yet SPICE
  // takes the first line of a file as its title.
  titleLine.sortable = false;
  const std::string user = host.UserName();
  const std::string company = host.CompanyName();
  if (!user.empty() || !company.empty()) AddExportLine(1, "* %s %s\n", user, company);
  const std::string stamp = DateTimeStamp(false, kOptionDateStamp | kOptionTimeStamp).substr(0, 100);
  if (!stamp.empty()) AddExportLine(1, "* %s\n", stamp);
  AddExportLine(1, "*\n");
}

void CountParts(const SpiceCircuit& circuit) {
  // The counts live in the shared device table, so those of an earlier report must be cleared
  // first.
  ClearDeviceKindPartCounts();
  for (const CircuitObject& object : circuit.document.objects)
    if (const DeviceKind* row = object.IsPart() ? FindDeviceKind(object.DeviceKindNumber()) : nullptr)
      ++row->partCount;
}

void WritePartsCount() {
  AddExportLine(1, "***  Parts Count\n");
  for (int kind = 1; kind < kDeviceKindCount; ++kind) {
    const DeviceKind& row = DeviceKinds[kind];
    if (IsConnectorKind(row) || row.partCount == 0) continue;
    AddExportLine(1, "** %-16.16s %d\n", row.name, row.partCount);
  }
}

// One warning that lists the parts the dialect could not express.
void ReportUnsupportedParts() {
  const std::vector<std::string>& parts = SpiceExport().unsupportedParts;
  if (parts.empty()) return;
  std::string list;
  for (const std::string& part : parts) list += "\n" + part;
  ReportMessage("sF", 'W', "These parts are not supported by this SPICE dialect; the netlist holds them as comments:%s",
                list);
}

int WriteSpiceNetlist(SpiceCircuit& circuit, SpiceExportHost& host, std::string_view path,
                      std::string_view title) {
  // Parameter levels 0 and 1 both land in section 1, ahead of the parts. After a step fails, the
  // later ones are skipped, so a file from a failed run has no .END line.
  WriteHeaderLines(title, host);
  WriteExportParams(0);
  WriteExportParams(1);
  int result = WriteExportParts(1);
  if (result == status::kOk) {
    AddExportLine(1, "*\n");
    result = WriteExportModels(1);
  }
  if (result == status::kOk) result = WriteExportSubcircuits();
  if (result == status::kOk) {
    WriteExportControlLines(SpiceExport().settings.options);
    if (!Is2G()) AddExportLine(1, ".PROBE\n");
    if (SpiceExport().settings.report) {
      CountParts(circuit);
      WritePartsCount();
    }
    AddExportLine(1, ".END\n");
  }
  // Runs after a failure too: the lines collected so far are still written, and the list is
  // emptied either way. The earlier error is the one returned.
  SortExportLines();
  const int written = WriteExportFile(path, host);
  SpiceExport().lines.clear();
  if (result == status::kOk && written == status::kOk) ReportUnsupportedParts();
  return result ? result : written;
}

// Decides whether a .NOISE statement goes with the AC analysis: it does when a curve's Y
// expression contains ONOISE or INOISE in any case.
bool NoiseCurveRow(const SpiceCircuit& circuit) {
  for (const CurveRow& row : circuit.document.analysis.kinds[kAcKind].curveRows) {
    const std::string y = CopyUpperCase(row.yExpression);
    if (y.find("ONOISE") != std::string::npos || y.find("INOISE") != std::string::npos) return true;
  }
  return false;
}

void AddStatement(const std::string& text) {
  if (!text.empty()) AddExportLine(1, "%s\n", text);
}

// Per selected analysis (transient, AC, DC): the .TEMP of the first one, the
// analysis statement and the .PRINT and .PLOT lines of the ten output keys.
void WriteAnalysisLines(SpiceCircuit& circuit, int analyses) {
  const SpiceNaming& naming = ExportSpiceNaming();
  bool first = true;
  for (int kind = kTransientKind; kind <= kDcKind; ++kind) {
    // The analysis number is the bit number, so a mask of 5 selects transient (bit 0) and DC (bit
    // 2).
    if ((analyses & (1 << kind)) == 0) continue;
    if (first)
      AddStatement(TempStatementText(circuit.document.analysis.LimitText(kind, "Temp"), TemperaturesListed(circuit, kind)));
    first = false;
    if (kind == kTransientKind) AddStatement(WriteTranStatement(circuit));
    if (kind == kAcKind) {
      AddStatement(WriteAcStatement(circuit));
      if (NoiseCurveRow(circuit)) AddStatement(WriteNoiseStatement(circuit, naming));
    }
    if (kind == kDcKind) AddStatement(WriteDcStatement(circuit, naming));
    for (char key = '0'; key <= '9'; ++key) {
      // The print form of a key comes before its plot form; a request that yields no text adds no
      // line.
      for (const bool print : {true, false}) {
        int lines = 0;
        const PrintPlotRequest request{kind, false, true, print, key};
        if (const std::optional<std::string> text = WritePrintPlotStatement(circuit, request, lines, naming))
          AddStatement(*text);
      }
    }
  }
}

}  // namespace

// One instance for the whole program, separate from the copy that SpiceExport() holds for the
// current run.
SpiceExportSettings& SpiceExportSettingsState() {
  static SpiceExportSettings settings;
  return settings;
}

SpiceExportState& SpiceExport() {
  static SpiceExportState state;
  return state;
}

int SpiceExportHost::GatherCircuitModels(SpiceCircuit& circuit, int flags) {
  // A drawn circuit is numbered and its models found without a build, in
  // export mode: its macros keep their own nodes for their subcircuits and
  // their instances carry their parameters. A text circuit is built, which
  // reads its parts, evaluates their values and numbers their nodes.
  if (!circuit.text) {
    SetNetlistExportMode(true, SpiceExport().settings.dialect);
    return ::GatherCircuitModels(circuit, nullptr, flags);
  }
  NetlistBuildSettings settings;
  settings.checkDcPath = false;
  settings.quietRun = true;
  return BuildNetlist(circuit, settings);
}

// Called after a failed export as well, so it must cope with data that was only partly gathered.
void SpiceExportHost::FinishExport(SpiceCircuit& circuit) {
  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kNameIndexes | run_arrays::kNodeTable | run_arrays::kExpansion);
}

// The reference stays valid while more lines are appended, because a deque does not move its
// elements on push_back; clearing the list ends it. Lines start out sortable, and a caller that
// needs a fixed place resets the flag.
ExportLine& NewExportLine(int section) {
  SpiceExport().lines.push_back({std::string(), section, true});
  return SpiceExport().lines.back();
}

// Matches exactly one analysis; a combination, and also an empty mask, gets the general title.
std::string_view SpiceAnalysisTitle(int analyses) {
  switch (analyses) {
    case kExportTransient: return "Transient Analysis";
    case kExportAc: return "AC Analysis";
    case kExportDc: return "DC Analysis";
    case kExportTransferFunction: return "Transfer Function";
    case kExportSensitivity: return "Sensitivity Analysis";
    default: return "Multiple Analysis";
  }
}

// An empty path or a declined overwrite returns kOk with nothing written, so success does not
// prove that a file exists.
int ExportSpiceNetlist(SpiceCircuit& circuit, SpiceExportHost& host, const SpiceExportSettings& settings,
                       std::string_view path, std::string_view title) {
  if (path.empty()) return status::kOk;
  if (std::filesystem::exists(std::string(path)) && !host.ConfirmOverwrite(path)) return status::kOk;
  // Must come before the gathering, which reads the dialect from this state for a drawn circuit.
  SpiceExport().settings = settings;
  // The gathering builds the netlist, which evaluates the parameters; the
  // export mode (names inside braces kept) begins with the writing.
  SetModelTextMode(true);
  int result = host.GatherCircuitModels(circuit, settings.expandSubcircuits ? 15 : 7);
  if (result == status::kOk) result = RunSpiceExport(circuit, host, settings.analyses, path, title);
  // The clean-up and the two mode resets run whatever the result, so that a failed export does not
  // leave the program in export mode.
  host.FinishExport(circuit);
  SetModelTextMode(false);
  SetNetlistExportMode(false, settings.dialect);
  return result;
}

// Keeps the proposal from naming the circuit file itself: "amp.cir" gives "amp.CKT", but "amp.ckt"
// differs only in case, so the four characters ".CKT" are cut and the result is "amp_spice.CKT".
std::string ProposedSpiceNetlistPath(std::string_view circuitPath) {
  std::string path(circuitPath);
  ReplaceExtension(path, "CKT");
  if (!EqualsNoCase(path, circuitPath)) return path;
  path.resize(path.size() - 4);
  return path + "_spice.CKT";
}

int RunSpiceExport(SpiceCircuit& circuit, SpiceExportHost& host, int analyses, std::string_view path,
                   std::string_view title) {
  SpiceExportState& state = SpiceExport();
  // Copied by value because the next line replaces the whole state, settings included.
  const SpiceExportSettings settings = state.settings;
  state = SpiceExportState();
  state.settings = settings;
  state.settings.analyses = analyses;
  state.circuit = &circuit;
  SetNetlistExportMode(true, settings.dialect);
  // The previous define circuit is put back below on success and on failure alike; a return added
  // in between would skip that.
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  AssignSpiceNames(circuit);
  int result = AdaptModelsForDialect(circuit);
  if (result == status::kOk) result = WriteSpiceNetlist(circuit, host, path, title);
  SetActiveDefineCircuit(previous);
  // Codes not yet shown are reported here, and the caller then gets kAlreadyReported for any
  // failure, so it must not report again.
  if (result != status::kOk && result != status::kAlreadyReported) ReportMessage("E", result);
  state.circuit = nullptr;
  return result == status::kOk ? status::kOk : status::kAlreadyReported;
}

// .PARAM and .FUNC lines of a define level.

bool NeedsBraces(std::string_view text) {
  // Tells a plain number from an expression: "10k" leaves "k" after the digits and needs no
  // braces, "2*R" leaves "*R" and does. A text with a brace at either end is left as it is.
  if (text.starts_with('{') || text.ends_with('}')) return false;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t numberStart = i;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  // No digit or point after the optional sign means a name or an expression; an empty text ends
  // here too and gets braces.
  if (i == numberStart) return true;
  // Skips the exponent with its sign, so that the '-' in "1e-3" is not taken for an operator.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  }
  return text.substr(i).find_first_of(" ,=()[]<>{}^~*/+-='!|&") != std::string_view::npos;
}

void WriteExportParams(int level) {
  DefineTable* table = SpiceExport().circuit->Defines();
  if (!table) return;
  for (const DefineEntry& entry : table->Level(level)) {
    const int kind = entry.bracedKind;
    // Entries of kind kEverywhere are left out at levels 0 and 1 but written at deeper levels.
    if ((kind == define_braced::kEverywhere && level <= 1) || kind == define_braced::kExportParameter) continue;
    const std::string value = ExportNodeNamesInText(entry.value.value_or(std::string()), level, false);
    // The global include file's definitions go with the circuit's.
    const int section = std::max(level, 1);
    if (entry.IsFunctionLike()) {
      // A body that already starts with a brace must not get a second pair.
      AddExportLine(section, value.starts_with('{') ? ".FUNC %s %s\n" : ".FUNC %s {%s}\n", entry.signature, value);
    } else {
      AddExportLine(section, NeedsBraces(value) ? ".PARAM %s={%s}\n" : ".PARAM %s=%s\n", entry.name, value);
    }
  }
}

// Control lines.

void WriteExportOptions() {
  std::string line = ".OPTIONS ACCT LIST OPTS";
  const auto rows = SimulatorOptionsTable();
  // The index also selects the typed text in GlobalSettingTexts, so that array must keep the order
  // of the option table.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SimulatorOption& row = rows[i];
    if ((row.exportMask & DialectOptionBit()) == 0) continue;
    if (row.type == kOptionReal) {
      const double value = *row.realValue;
      // Zero default areas are left out of the statement; other zero values are written.
      if ((row.name == "DEFAD" || row.name == "DEFAS") && value == 0) continue;
      const std::string& text = GlobalSettingTexts[i];
      // The text as typed is kept only while it still parses to the current value. A text "5"
      // beside a value of 5 is written as typed, but once the value is 7 the number itself is
      // printed.
      if (text.empty() || value != ParseValue(text))
        line += FormatText(" %s=%g", row.name, value);
      else
        line += FormatText(" %s=%s", row.name, text);
    } else if (row.type == kOptionOnOff) {
      // An on/off option is written by its bare name, and one that is off does not appear.
      if (*row.intValue) line += FormatText(" %s", row.name);
    } else {
      line += FormatText(" %s=%d", row.name, *row.intValue);
    }
  }
  if (Dialect() == kDialectSpice3) line += FormatText(" METHOD=%s", Options.METHOD == MethodTrapezoidal ? "TRAP" : "GEAR");
  AddExportLine(1, "%s\n*\n", line);
}

void WriteExportControlLines(bool options) {
  SpiceCircuit& circuit = *SpiceExport().circuit;
  for (const GridText& text : circuit.document.gridTexts) {
    const std::string upper = CopyUpperCase(text.text);
    // Other statements of the drawing are not copied here; the analysis lines below are generated
    // from the circuit's settings.
    if (!upper.starts_with(".IC") && !upper.starts_with(".NODESET")) continue;
    if (const std::optional<std::string> converted = ConvertStatementToSpice(circuit, text, ExportSpiceNaming()))
      AddExportLine(1, "%s\n", *converted);
  }
  if (options) WriteExportOptions();
  if (!Is2G()) {
    // SPICE3 reads no library of ours (they name libraries by .LIB without
    // sections, and op-amp models): with the subcircuits expanded everything
    // the circuit uses is in the file already, so no library is included.
    const bool include = Dialect() != kDialectSpice3 || !SpiceExport().settings.expandSubcircuits;
    for (const LibraryEntry& library : circuit.libraries[0]) {
      // An entry with the circuit's own title as its file name is left out, whatever the case of
      // its letters.
      if (!include || EqualsNoCase(library.fileName, circuit.title)) continue;
      AddExportLine(1, Dialect() == kDialectSpice3 ? ".INCLUDE \"%s\"\n" : ".LIB \"%s\"\n", library.fileName);
    }
    AddExportLine(1, "*\n");
  }
  WriteAnalysisLines(circuit, SpiceExport().settings.analyses);
  const int analyses = SpiceExport().settings.analyses;
  const TransferFunctionSettings& tf = circuit.document.analysis.transferFunction;
  // The statement needs both an output and an input source, and only the first output is used.
  if ((analyses & kExportTransferFunction) && !tf.outputs[0].empty() && !tf.inputSource.empty())
    AddExportLine(1, ".TF %s %s\n", tf.outputs[0], tf.inputSource);
  if (analyses & kExportSensitivity) {
    std::string names;
    // Empty slots may lie between used ones, so the blank is added only once a name is already in
    // the list.
    for (const std::string& name : circuit.sensitivityOutputs)
      if (!name.empty()) names += (names.empty() ? "" : " ") + name;
    if (!names.empty()) AddExportLine(1, ".SENS %s\n", names);
  }
}

// Sorting and writing.

void SortExportLines() {
  std::deque<ExportLine>& lines = SpiceExport().lines;
  // Only lines that start with a letter take part, which leaves '*' comments and '.' statements
  // where they were written.
  const auto eligible = [](const ExportLine& line) {
    return line.sortable && !line.text.empty() && ((line.text[0] >= 'A' && line.text[0] <= 'Z') ||
                                                    (line.text[0] >= 'a' && line.text[0] <= 'z'));
  };
  // Sorted texts go back into the places the eligible lines held: "R2", "* note", "C1" becomes
  // "C1", "* note", "R2". Only the text moves, and an entry of several physical lines moves as
  // one.
  for (int section = 0; section <= SpiceExport().lastSection; ++section) {
    std::vector<std::size_t> places;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].section != section || !eligible(lines[i])) continue;
      places.push_back(i);
      texts.push_back(lines[i].text);
    }
    // A stable sort keeps lines that compare equal in the order they were written.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return CompareNumberedNames(a, b) < 0; });
    for (std::size_t k = 0; k < places.size(); ++k) lines[places[k]].text = std::move(texts[k]);
  }
}

std::string WrapExportLine(std::string_view input, int width) {
  std::string text(input);
  if (Is2G()) text = CopyUpperCase(text);
  bool tooLong = false;
  std::size_t lineStart = 0;
  // Runs one step past the end so that the last line is measured as well. With a width of 80, a
  // first line of 79 characters passes and one of 80 does not.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    if (static_cast<int>(i - lineStart) >= width) tooLong = true;
    lineStart = i;  // the line break counts as the next line's first character
  }
  if (!tooLong) return text;
  // A wrapped comment must continue as a comment; other text uses the SPICE continuation mark '+'.
  const char mark = text.starts_with('*') ? '*' : '+';
  const std::string prefix = std::string("\n") + mark + " ";
  std::string out;
  bool cut = false;
  bool noBreak = false;  // after a ';' comment nothing is broken
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t column = 0;
    std::size_t lastBlank = std::string::npos;
    std::size_t lastOperator = std::string::npos;
    bool quoted = false;
    bool quoteClosed = false;  // the width was reached on a closing quote
    std::size_t i = start;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      quoteClosed = c == '"' && quoted;
      // The text already breaks here, so the column restarts and break points from the earlier
      // line no longer count.
      if (c == '\n') {
        column = 0;
        lastBlank = lastOperator = std::string::npos;
        continue;
      }
      if (c == '"') quoted = !quoted;
      if (c == ';') noBreak = true;
      if (!quoted && !noBreak) {
        // An operator right after 'E' is no break point, which keeps the exponent of "1E-3" whole.
        const char before = i > start ? text[i - 1] : ' ';
        if (c == ' ')
          lastBlank = i;
        else if (std::string_view("+-*/=,()^<>{}").find(c) != std::string_view::npos && before != 'E' &&
                 !(c == '*' && before == '*'))
          lastOperator = i + 1;
      }
      // Inside quotes or after a ';' the scan runs on past the width, so such a line may stay
      // longer than asked.
      if (++column >= static_cast<std::size_t>(width) && !quoted && !noBreak) break;
    }
    if (i >= text.size()) break;
    // A blank is the preferred place to cut, then the spot after an operator, then just past a
    // closing quote; failing these, the cut falls at the column itself.
    const std::size_t end = lastBlank != std::string::npos ? lastBlank
                            : lastOperator != std::string::npos ? lastOperator
                            : quoteClosed                       ? i + 1
                                                                : i;
    // A cut at the start would make no progress and loop forever, so the rest is then appended
    // uncut.
    if (end <= start) break;
    if (cut) out += prefix;
    out += text.substr(start, end - start);
    cut = true;
    start = end;
    bool skippedBreak = false;
    // The prefix brings its own line break and mark, so blanks, breaks and existing continuation
    // marks at the cut are swallowed; otherwise they would appear twice.
    while (start < text.size() && (text[start] == ' ' || text[start] == '\n')) {
      if (text[start] == '\n') {
        skippedBreak = true;
        if (start + 1 < text.size() && text[start + 1] == mark) ++start;
      }
      ++start;
    }
    if (start >= text.size()) {
      // Puts back the final line break that the skipping took, so that the next entry starts on a
      // new line.
      if (skippedBreak) out += "\n";
      return out;
    }
  }
  if (cut) out += prefix;
  out += text.substr(start);
  return out;
}

int WriteExportFile(std::string_view path, SpiceExportHost& host) {
  std::string fullPath(path);
  ExpandToFullPath(fullPath);
  TextStream file;
  if (const int code = file.OpenReplace(fullPath)) {
    ReportMessage("EM", code, "File:", fullPath);
    return status::kAlreadyReported;
  }
  const std::deque<ExportLine>& lines = SpiceExport().lines;
  // The title goes out first and unwrapped, so the POWER definition follows it and does not take
  // the title's place on the first line.
  file.WriteText(lines.empty() ? std::string_view("\n***") : std::string_view(lines.front().text));
  if (SpiceExport().powerFunctionUsed) file.WriteText(".func POWER(x,y) {{x}**{y}}\n");
  // Sections listed here bypass WrapExportLine, so they are neither wrapped nor upper-cased for
  // SPICE2G.
  const std::vector<int>& raw = SpiceExport().rawSections;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const ExportLine& line = lines[i];
    if (line.text.empty())
      file.WriteText("---- **** ERROR NULL string ----\n");
    else if (std::find(raw.begin(), raw.end(), line.section) != raw.end())
      file.WriteText(line.text);
    else
      file.WriteText(WrapExportLine(line.text, ReportWidth));
  }
  if (const int code = file.Close()) {
    ReportMessage("EM", code, "File:", fullPath);
    return status::kAlreadyReported;
  }
  // Reached only after the file has closed without an error, so the host opens a complete file.
  host.ShowTextFile(fullPath);
  return status::kOk;
}
