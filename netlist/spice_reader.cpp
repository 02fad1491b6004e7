/*
 * Turns a text circuit into parts, statements and collected subcircuit definitions. ReadSpiceText
 * opens the text, and ReadLines takes logical lines from the innermost include stream until the
 * text ends or a top-level .END stops it. ReadOneLine tracks .SUBCKT nesting and passes lines
 * outside definitions through the shared token list to DispatchSpiceLine. Steps that need the
 * whole text, such as polarity and default curves, run after the loop. BeginSpiceReading and
 * EndSpiceReading bracket a series of readings, because the state behind SpiceReader outlives a
 * single one.
 */
#include "netlist/spice_reader.h"

#include <algorithm>

#include "core/error_location.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "netlist/analysis_statements.h"
#include "netlist/device_line.h"
#include "netlist/library_list.h"
#include "netlist/max_step_schedule.h"
#include "netlist/dot_command.h"
#include "netlist/include_stack.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_lines.h"
#include "netlist/status_progress.h"

namespace {

constexpr int kOperatingPointOnlyOption = 0x80;

// The blank in the second test keeps longer words such as ".ENDSX" from closing a definition.
bool IsEndsLine(std::string_view line) { return line == ".ENDS" || line.starts_with(".ENDS "); }

// The upper-cased name after ".SUBCKT ".
std::string SubcircuitName(std::string_view header) {
  // The caller has matched ".SUBCKT ", which is 8 characters, so substr cannot throw. ".SUBCKT
  // AMP 1 2" gives "AMP", the extra blank being dropped.
  std::string_view rest = header.substr(8);
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  return std::string(rest.substr(0, rest.find(' ')));
}

struct Reading {
  explicit Reading(SpiceCircuit& target) : circuit(target) {}

  SpiceCircuit& circuit;
  std::string line;
  int nesting = 0;
  // Indexes stay valid when the list grows; the innermost open definition is last.
  std::vector<std::size_t> openDefinitions;  // indexes into circuit.subcircuits
};

void BeginDefinition(Reading& reading, TextStream& stream) {
  const IncludeStack& stack = SpiceIncludeStack();
  SubcircuitDefinition definition;
  definition.name = SubcircuitName(reading.line);
  definition.header = reading.line;
  definition.sourceName = stack.InnermostName();
  // The line counter before the statement, so it counts from 0.
  definition.headerLine = stream.LogicalLineStart();
  definition.bodyStart = stream.Tell();
  // ReadOneLine has already counted this header, so an outermost definition gets 0 and one
  // directly inside it gets 1.
  definition.nesting = reading.nesting - 1;
  // The size before push_back is the index the new definition is about to get.
  reading.openDefinitions.push_back(reading.circuit.subcircuits.size());
  reading.circuit.subcircuits.push_back(std::move(definition));
}

void EndDefinition(Reading& reading, TextStream& stream) {
  if (reading.openDefinitions.empty()) return;
  // The .ENDS line has been read by now, so the range from bodyStart includes it.
  reading.circuit.subcircuits[reading.openDefinitions.back()].bodyEnd = stream.Tell();
  reading.openDefinitions.pop_back();
}

// One logical line of the loop; 1 asks to stop reading without an error.
int ReadOneLine(Reading& reading) {
  IncludeStack& stack = SpiceIncludeStack();
  TextStream& stream = stack.Innermost();
  if (const int code = ReadLogicalLine(stream, reading.line, 0, &SpiceReader().unfoldedLine)) {
    // The end of one stream is no error here; NextLineAvailable decides in ReadLines whether
    // reading goes on.
    return code == status::kEndOfFile ? 0 : code;
  }
  const std::string& line = reading.line;
  if (line.starts_with(".SUBCKT ")) {
    ++reading.nesting;
    BeginDefinition(reading, stream);
  } else if (IsEndsLine(line)) {
    if (--reading.nesting < 0) return ReportLineError(kEndsOutsideSubckt, line);
    EndDefinition(reading, stream);
  } else if (line == ".END") {
    // Depth 0 is the main text, where .END finishes the reading; in an include it ends only that
    // file.
    if (stack.depth == 0) return 1;
    PopIncludeStream();
  }
  // Tested after the count has changed: the .ENDS that closes an outermost definition is
  // dispatched, while its .SUBCKT header is not.
  if (reading.nesting != 0 || line.empty()) return status::kOk;
  SpiceReaderState& reader = SpiceReader();
  if (const int code = reader.tokens.Tokenize(line, kTokenizeWords)) return code;
  return DispatchSpiceLine(reading.circuit, line);
}

// "Processing SPICE Line i of N (p%)" while the text's own lines are read
// (not its includes); the status bar's earlier text comes back at the end.
void ShowLineProgress(StatusProgress& progress, const IncludeStack& stack) {
  if (stack.depth != 0) return;
  const int line = stack.streams[0].Line();
  if (!progress.Due(line)) return;
  const int percent = static_cast<int>((line + 1.0) / progress.Total() * 100);
  progress.Show(FormatText("Processing SPICE Line %d of %d (%d%%)", line, progress.Total(), percent));
}

int ReadLines(Reading& reading) {
  // Drops the title. An empty text reports its end here, which is not a failure.
  if (const int code = ReadStatementLine(SpiceIncludeStack().Innermost(), reading.line)) {
    if (code != status::kEndOfFile) return code;
  }
  StatusProgress progress(SpiceIncludeStack().streams[0].DocumentLineCount(), true);
  while (NextLineAvailable()) {
    ShowLineProgress(progress, SpiceIncludeStack());
    const int code = ReadOneLine(reading);
    if (code == 1) break;
    if (code != status::kOk) return code;
  }
  return status::kOk;
}

}  // namespace

SpiceReaderState& SpiceReader() {
  static SpiceReaderState state;
  return state;
}

void ClearComponentCache() { SpiceReader().componentCache.fill(nullptr); }

int BeginSpiceReading() {
  SpiceReaderState& reader = SpiceReader();
  reader.printPlotCounters.fill(0);
  reader.printPlotStatementCount = 0;
  ClearComponentCache();
  reader.temporaryComponentCounter = 1;
  reader.initialConditionStatements.clear();
  reader.loadOperatingPoint = false;
  ClearMaxStepSchedule();
  IncludeStack& stack = SpiceIncludeStack();
  for (TextStream& stream : stack.streams) stream.Close();
  // -1 means that no stream is open, since 0 already stands for the main text.
  stack.depth = -1;
  reader.tokens.Init();
  return status::kOk;
}

void EndSpiceReading() {
  SpiceReader().tokens.ShrinkLong();
  PopAllIncludeStreams();
  ClearComponentCache();
}

int ReadSpiceText(SpiceCircuit& circuit) {
  SpiceReaderState& reader = SpiceReader();
  // Every part and subcircuit of a text circuit comes from its text, so a
  // reading starts without those of an earlier one.
  circuit.document.objects.Clear();
  circuit.subcircuits.clear();
  circuit.polarityPending = false;
  circuit.sensitivityOutputs = {};
  // These flags belong to one text. loadOperatingPoint and the initial condition statements are
  // cleared in BeginSpiceReading instead and last for the series.
  reader.transientSeen = false;
  reader.operatingPointSeen = false;
  reader.useInitialConditions = false;
  OpenMainText(circuit.text, circuit.title);
  ResetAnalysisStateForText(circuit);
  Reading reading(circuit);
  int code = ReadLines(reading);
  if (code == status::kOk && circuit.polarityPending) code = ResolveDevicePolarity(circuit, 1, nullptr);
  if (code == status::kOk) MergeDuplicateCurveRows(circuit);
  // Comes before the test of code so that a failed reading leaves no stream open either.
  PopAllIncludeStreams();
  if (code != status::kOk) return code;
  if (circuit.document.analysisKind >= 0) {
    // Decided only now because the statements that set the two flags may stand in either order in
    // the text.
    if (reader.operatingPointSeen && !reader.transientSeen) {
      circuit.document.analysis.kinds[0].limits.options |= kOperatingPointOnlyOption;
    }
    AddDefaultCurveRows(circuit);
  }
  FindLibraryInList(circuit.libraries, "", 0, false);
  return status::kOk;
}

int DispatchSpiceLine(SpiceCircuit& circuit, std::string_view line) {
  SpiceReaderState& reader = SpiceReader();
  // Keeps a line from being linked to the part of the line before it.
  reader.currentPart = nullptr;
  const std::string& first = reader.tokens[0];
  if (first.empty() || first.front() == '*') return status::kOk;
  if (first.front() == '.') return DispatchDotCommand(circuit, line);
  if (first.front() >= 'A' && first.front() <= 'Z') {
    // This reader is the device function and hides the state above. A letter without a function
    // falls through to the unknown command message.
    if (DeviceLineReader reader = FindDeviceLineReader(first.front())) return reader(circuit);
  }
  ReportMessage("LtE", circuit.LastScopeIndex(), first, kUnknownCommand);
  PointJumpTargetAtLine();
  return status::kAlreadyReported;
}

void SetStatementJumpTarget(std::string_view fileName, int line) { SetTextFileLineLocation(fileName, line); }

void PointJumpTargetAtLine() {
  IncludeStack& stack = SpiceIncludeStack();
  SetStatementJumpTarget(stack.InnermostName(), stack.Innermost().LogicalLineStart());
}

int ReportLineError(int code, std::string_view line, std::string_view value) {
  IncludeStack& stack = SpiceIncludeStack();
  const std::string_view text = line.substr(0, line.find('\n'));
  // Messages count lines from 1, while the jump target set below keeps the count from 0.
  const std::string lineNumber = std::to_string(stack.Innermost().LogicalLineStart() + 1);
  ReportMessage("nMMtE", "File:", stack.InnermostName(), "Line:", lineNumber, text, code, value);
  PointJumpTargetAtLine();
  return status::kAlreadyReported;
}
