// The plot groups of a run, made from the curve rows of the view's analysis
// kind: plotted rows first, then the rows that only feed the numeric output
// file; expressions expanded and compiled, styles, formats and ranges taken
// from the rows. Every error is reported as a run error, which ends the run
// before any simulation.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analysis/analysis_view.h"
#include "analysis/view_imports.h"
#include "analysis/dsp_parameters.h"
#include "analysis/probe_plot_groups.h"
#include "analysis/run_state.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "engine/device_lists.h"
#include "engine/number_lists.h"
#include "engine/run_errors.h"
#include "engine/run_helpers.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/expression_bits.h"
#include "expr/run_variables.h"
#include "netlist/run_expression_circuit.h"

namespace {

constexpr int kRowOutput = 0x20;
constexpr int kRowLinearX = 0x40;
constexpr int kRowLinearY = 0x80;
constexpr int kOptionAutoOnIllegalRange = 0x8000;
constexpr uint32_t kCurveOptionWord = 510016;
constexpr uint32_t kPlotMask = 0x10;
constexpr int kDcFirstSweepName = 3;  // the DC limit text "Variable 1 Name"

constexpr int kMustSelectExpression = 13801;
constexpr int kIllegalRange = 13803;
constexpr int kFftForX = 13810;
constexpr int kFftNeedsFOrT = 13811;
constexpr int kDigitalForX = 13813;
constexpr int kDigitalInAc = 13815;

// The digit 0 would pass as well; BuildPlotGroupsForRun blanks it before asking, so there only 1
// to 9 count as plotted.
bool IsPlotted(const CurveRow& row) { return std::isdigit(static_cast<unsigned char>(row.plotGroup)) != 0; }

CurveStyle StyleOf(const CurveRow& row) {
  CurveStyle style;
  style.textColor = row.textColour;
  style.lineColor = row.lineColour;
  style.lineWidth = row.lineWidth;
  style.linePattern = static_cast<std::uint8_t>(row.linePattern);
  style.rainbow = row.rainbow;
  return style;
}

// 'T' or 'F' when the compiled expression is the time or frequency variable alone.
int SingleVariableMark(const CompiledExpression& expression) {
  // The variable is recognized by the address its single token reads, not by its name. An
  // expression of several tokens gives 0.
  if (expression.TokenCount() != 1) return 0;
  const double* value = expression.tokens.front().operand.value.Address();
  if (value == &gRunVariables.time) return 'T';
  if (value == &gRunVariables.frequency) return 'F';
  return 0;
}

void MarkAxisAutoScale(PlotGroup& group, int axis) {
  group.AutoScale[static_cast<std::size_t>(axis)] = 1;
  group.RangeMode[static_cast<std::size_t>(axis)] = kRangeAuto;
}

}  // namespace

// Outside double quotes, spaces and tabs are dropped and letters become capitals; quoted text is
// kept as typed. For example, v( 1 ) + "a b" becomes V(1)+"a b". After an unclosed quote the rest
// stays unchanged.
void NormalizeExpressionText(std::string& text) {
  std::string result;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t')) continue;
    result += quoted ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  text = std::move(result);
}

// The text is copied to out first and expanded there in place, so without a define table out is
// simply the text.
int AnalysisView::ExpandCurveText(std::string_view text, std::string& out) {
  out.assign(text);
  if (!defines) return 0;
  return defines->Expand(out, 1, text, false) ? status::kAlreadyReported : 0;
}

std::string AnalysisView::StoredExpressionText(std::string_view text, int axis) const {
  // Only a DC analysis's X text that is exactly DCINPUT1, in any letter case, is replaced. With V1
  // swept it becomes V(V1), with I1 it becomes I(I1), while temp and PARAM names stay as they are.
  if (analysisKind != kDcAnalysis || axis != 0 || !EqualsNoCase(text, "DCINPUT1")) return std::string(text);
  const std::string& name = dc.firstSweepName;
  if (EqualsNoCase(name, "temp") || (name.size() >= 6 && EqualsNoCase(name.substr(0, 6), "PARAM "))) return name;
  // A current source is named by its letter I; every other source is a voltage.
  const char letter = name.empty() ? 'V' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return std::string(1, letter == 'I' ? 'I' : 'V') + "(" + name + ")";
}

// Compiles one axis of a group and derives from the tokens what later steps read. X has to be set
// before Y, because the waveform check on Y reads the variable mark that X left. The compiled text
// is the expanded one, while the group stores the row's own text. Texts that import waveforms
// leave for CompileImportingCurve at once, and its result is returned as it is.
int AnalysisView::SetCurveExpression(std::string compileText, std::string_view text, PlotGroup& group, int axis,
                                     int mode) {
  FoldExpressionSigns(compileText);
  if (HasImportReference(compileText)) return CompileImportingCurve(*this, group, axis, compileText, text, mode);
  const auto a = static_cast<std::size_t>(axis);
  (axis == 0 ? group.xText : group.yText) = StoredExpressionText(text, axis);
  CompiledExpression& target = axis == 0 ? group.xExpression : group.yExpression;
  CompileRequest request;
  CompileRequest::Init(request, compileText, &target, (1u << analysisKind) | kPlotMask, kCurveOptionWord);
  request.keepMessage = true;
  request.waveformForms = true;
  if (group.imports) request.imports = &(*group.imports)[a].values;
  if (const int st = CompileExpression(request)) {
    // Mode 2 lets a failed compile pass without a report; the text is stored by then, but the
    // marks below keep their former values.
    if (mode == 2) return 0;
    ReportRunError(2, group.curveRow, axis + 1, {}, st);
    return status::kAlreadyReported;
  }
  group.AxisVariable[a] = SingleVariableMark(target);
  if (axis == 1) group.dspOperands.Prepare(target);
  if (axis == 1) group.Digital = (target.flags & expr_flags::kDigital) ? 1 : 0;
  int refusal = 0;
  if (target.flags & expr_flags::kDigital) {
    if (axis == 1) group.busWidth = MaxBusIndexArgument(target);
    if (axis == 0) refusal = kDigitalForX;
    // A later refusal replaces an earlier one, so a digital X expression in AC is reported as
    // digital in AC.
    if (analysisKind == kAcAnalysis) refusal = kDigitalInAc;
  }
  if (target.flags & expr_flags::kWaveform) {
    if (axis == 0) refusal = kFftForX;
    if (axis == 1 && group.AxisVariable[0] != 'F' && group.AxisVariable[0] != 'T') refusal = kFftNeedsFOrT;
  }
  if (!refusal) return 0;
  ReportRunError(2, group.curveRow, 1, {}, refusal);
  return status::kAlreadyReported;
}

// Fills the grid steps and limits of both axes. LinearAxis and Digital must be set beforehand,
// since they decide whether zero or negative limits are allowed and whether Y has a range at all.
int AnalysisView::ParsePlotGroupRanges(PlotGroup& group, int rowIndex) {
  CurveRow& row = Document().kinds[static_cast<std::size_t>(analysisKind)].curveRows[static_cast<std::size_t>(rowIndex)];
  const bool autoOnIllegal = KindState().limits.options & kOptionAutoOnIllegalRange;
  for (int i = 0; i < 2; ++i) {
    const auto a = static_cast<std::size_t>(i);
    std::string& range = i == 0 ? row.xRange : row.yRange;
    if (i == 1 && group.Digital) {
      // This writes into the document's own row, which is why the row is not taken as const here.
      range = "N/A";
      continue;
    }
    int error = 0;
    const std::string& grid = i == 0 ? row.rangeGridX : row.rangeGridY;
    group.GridStep[a] = grid.empty() ? 0 : ParseValueOrExpression(grid, error);
    const std::string& bold = i == 0 ? row.rangeBoldX : row.rangeBoldY;
    // A bad grid text shares the path of a bad range: its error skips the remaining parsing, even
    // for an Auto range, and the axis is then either auto-scaled or reported.
    if (!error) group.BoldGridStep[a] = bold.empty() ? 0 : ParseValueOrExpression(bold, error);
    if (!error && EqualsNoCase(range, "Auto")) {
      MarkAxisAutoScale(group, i);
      continue;
    }
    // With the option set, a valid range gets the auto mode too, but AutoScale is not touched and
    // the parsed limits are still stored.
    if (autoOnIllegal) group.RangeMode[a] = kRangeAuto;
    double high = 0, low = 0;
    if (!error) error = ParseNumberPair(range, high, low);
    if (error) {
      if (autoOnIllegal) {
        MarkAxisAutoScale(group, i);
        continue;
      }
      // Fields are numbered 1 and 2 for the X and Y expressions, 3 and 4 for their ranges.
      ReportRunErrorText(2, rowIndex, i + 3, range, error, range, {});
      return status::kAlreadyReported;
    }
    group.AxisMax[a] = high;
    group.AxisMin[a] = low;
    // A given step is raised to at least a hundredth of the range: over 0 to 10, a step of 0.001
    // becomes 0.1, and a negative one does too. Zero stays, as it means automatic.
    if (group.GridStep[a] != 0) group.GridStep[a] = std::max(group.GridStep[a], 0.01 * std::fabs(high - low));
    // A logarithmic axis needs both limits above zero, and no axis may have equal limits. High
    // below low passes.
    if ((!group.LinearAxis[a] && (high <= 0 || low <= 0)) || high == low) {
      if (autoOnIllegal) {
        MarkAxisAutoScale(group, i);
        continue;
      }
      ReportRunError(2, rowIndex, i + 3, range, kIllegalRange);
      return status::kAlreadyReported;
    }
  }
  return 0;
}

// Appends the record of a row, or, when the row already has one, only adds the use flag. A row
// that is both plotted and printed thus has a single record. On success index names the last
// record; on failure the record is removed and index stepped back, so the two stay in step.
int AnalysisView::AddCurveToPlotGroup(int rowIndex, int flags, bool& added, int& index) {
  if (added) {
    plotGroups[static_cast<std::size_t>(index)].useFlags |= flags;
    return 0;
  }
  const CurveRow& row = KindState().curveRows[static_cast<std::size_t>(rowIndex)];
  ++index;
  plotGroups.resize(static_cast<std::size_t>(index) + 1);
  PlotGroup& group = plotGroups.back();
  group.ChartType = row.chartType;
  group.curveRow = rowIndex;
  group.useFlags |= flags;
  for (int e = 0; e < 2 && !RunErrorShown; ++e) {
    const std::string& text = e == 0 ? row.xExpression : row.yExpression;
    std::string expanded;
    int st = ExpandCurveText(text, expanded);
    if (st == 0) st = SetCurveExpression(std::move(expanded), text, group, e, 0);
    if (st) {
      plotGroups.pop_back();
      --index;
      // kCurveLeftOut is handed on unchanged so that the caller can skip the row without ending
      // the run.
      return st == kCurveLeftOut ? kCurveLeftOut : status::kAlreadyReported;
    }
  }
  if (IsPlotted(row) || (row.options & kRowOutput)) {
    group.AliasID = row.aliasId;
    if (IsPlotted(row)) group.PlotNumber = row.plotGroup - '0';
    group.formats[0].Set(row.valueFormatX);
    group.formats[1].Set(row.valueFormatY);
    group.formats[2].Set(row.scaleFormatX);
    group.formats[3].Set(row.scaleFormatY);
    group.slopeMethod = row.slope;
  }
  added = true;
  const bool marked = (group.xExpression.flags | group.yExpression.flags) & expr_flags::kHistory;
  group.markedPoint = marked ? group.yExpression.pointIndex : 0;
  return 0;
}

// Linear axes, style and ranges of the record a row produced or updated.
int AnalysisView::FinishRowRecord(PlotGroup& group, int rowIndex) {
  const CurveRow& row = KindState().curveRows[static_cast<std::size_t>(rowIndex)];
  const bool chart = group.ChartType != 0;
  // Polar and Smith charts are linear on both axes whatever the row says. This must come before
  // the ranges are parsed, which read LinearAxis.
  group.LinearAxis = {chart || (row.options & kRowLinearX) ? 1 : 0, chart || (row.options & kRowLinearY) ? 1 : 0};
  group.style = StyleOf(row);
  if (group.IsOutput()) group.printColumn = {1, 1};
  return ParsePlotGroupRanges(group, rowIndex);
}

bool AnalysisView::BuildPlotGroupsForRun(int allocate) {
  dataReady = 0;
  MarkAllDeviceOutputs();
  const auto k = static_cast<std::size_t>(analysisKind);
  // Intervals below 1 are raised to 1, which keeps every point.
  plotInterval[k] = std::max(plotInterval[k], 1);
  saveInterval[k] = std::max(saveInterval[k], 1);
  plotGroups.clear();
  plottedCount = 0;
  AnalysisRun.NumericOutputRequested = 0;
  if (probeState != kProbeNone) return BuildProbeRunGroups(allocate);
  std::vector<CurveRow>& rows = Document().kinds[k].curveRows;
  bool anyPlotted = false;
  for (CurveRow& row : rows) {
    if (row.plotGroup == '0') row.plotGroup = ' ';
    anyPlotted = anyPlotted || IsPlotted(row);
    if (row.options & kRowOutput) AnalysisRun.NumericOutputRequested = 1;
  }
  // A row that only feeds the numeric output is not enough; at least one must be plotted.
  if (!anyPlotted) ReportRunError(2, -1, 1, {}, kMustSelectExpression);

  // Read before any row is handled, since StoredExpressionText builds the X text from this name.
  if (analysisKind == kDcAnalysis) dc.firstSweepName = LimitText(kDcFirstSweepName);
  const RunExpressionCircuitScope circuit(analysisKind);
  int index = -1;
  // Two passes put the plotted records first, so that indexes below plottedCount are the plotted
  // ones, as the performance functions' curve search expects. If rows 0 and 2 are plotted and row
  // 1 is output only, the records come from rows 0, 2, 1 and plottedCount is 2.
  for (int pass = 0; pass < 2 && !RunErrorShown; ++pass) {
    for (int r = 0; r < static_cast<int>(rows.size()) && !RunErrorShown; ++r) {
      const CurveRow& row = rows[static_cast<std::size_t>(r)];
      const bool output = row.options & kRowOutput;
      if (pass == 0 ? !IsPlotted(row) : (IsPlotted(row) || !output)) continue;
      bool added = false;
      int st = 0;
      if (pass == 0) {
        ++plottedCount;
        st = AddCurveToPlotGroup(r, kUsePlotted, added, index);
      }
      if (st == kCurveLeftOut) {
        // Takes back the count made before the attempt, as no record remains for this row.
        plottedCount -= pass == 0;
        continue;
      }
      // In the first pass this only adds the output flag to the row's record; in the second it
      // creates the record. FinishRowRecord follows because it reads that flag.
      if (st == 0 && output) st = AddCurveToPlotGroup(r, kUseOutput, added, index);
      if (st == kCurveLeftOut) continue;
      if (st == 0 && added) st = FinishRowRecord(plotGroups[static_cast<std::size_t>(index)], r);
      if (st) ReportRunError(2, r, 1, {}, st);  // shown already; marks the run as failed
    }
  }
  if (RunErrorShown) return false;
  if (allocate) AllocateRunData();
  if (CheckDspPointCount(*this)) {
    RunErrorShown = 1;
    return false;
  }
  // A waveform function on Y needs the run's points without gaps, so both intervals drop to 1 and
  // no point is skipped.
  if (HasFftPlotGroup()) plotInterval[k] = saveInterval[k] = 1;
  return true;
}

// Probe mode plots its curve list instead of the curve rows, and writes no
// numeric output.
bool AnalysisView::BuildProbeRunGroups(int allocate) {
  const RunExpressionCircuitScope circuit(analysisKind);
  if (BuildProbePlotGroups(*this, true) || RunErrorShown) return false;
  if (allocate) AllocateRunData();
  return true;
}

// Looking at Y is enough, since SetCurveExpression refuses waveform functions on X.
bool AnalysisView::HasFftPlotGroup() const {
  for (const PlotGroup& group : plotGroups)
    if (group.yExpression.flags & expr_flags::kWaveform) return true;
  return false;
}
