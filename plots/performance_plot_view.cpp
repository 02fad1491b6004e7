/*
 * Turns the runs of an analysis into performance curves and into a text table of the same values.
 * PrepareData builds one graph group per plot, compiles each plot's call, then evaluates it run by
 * run, with performance.branch telling the evaluation which run to measure. WriteNumericOutput
 * depends on the groups and statuses that PrepareData leaves, compiles the calls again and goes
 * over them twice. Both work inside the same scope objects, which cover expression evaluation and
 * set the branch back to -1 at the end. Load and Store move the plots between the view and the
 * window record.
 */
#include "plots/performance_plot_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "analysis/numeric_output.h"
#include "analysis/run_layout.h"
#include "analysis/run_selection.h"
#include "analysis/run_state.h"
#include "analysis/view_expression_run.h"
#include "core/program_folders.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "expr/compile_request.h"
#include "expr/expression_evaluator.h"
#include "netlist/run_expression_circuit.h"
#include "plots/performance_plot_scales.h"
#include "plots/performance_row_state.h"
#include "plots/plot_page_base.h"
#include "plots/performance_look.h"
#include "shell/preference_values.h"

namespace {

constexpr int kIllegalPlotExpression = 15052;  // "%EIllegal plot expression found in '%s'."
// In bytes, and it includes the "Performance:" prefix.
constexpr int kTitleLimit = 360;
constexpr std::size_t kFileNameLimit = 255;
// Indexed by the analysis kind, 0 to 3, so the order of the letters matters.
constexpr char kAnalysisLetters[] = "TADF";
// Drawn, and written to the numeric output.
constexpr int kPerformanceUseFlags = kUsePlotted | kUseOutput;
// Alternative suffixes, fixed decimals, no scaling.
constexpr int kCellFlags = kFormatSecondSuffixSet | kFormatFixedDecimals | kFormatNoScaling;
// The point that gives a graph without two points a drawable curve.
constexpr double kPlaceholderX = 1e-05;

std::string Normalized(std::string_view text) {
  std::string out(text);
  NormalizeExpressionText(out);
  return out;
}

// A file name holds none of / \ : * ? " < > | and no control character.
std::string FileNameSafe(std::string text) {
  for (char& c : text)
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32) c = '_';
  return text;
}

// Cut to the limit on a character boundary, keeping the extension.
std::string LimitFileName(const std::string& stem, const std::string& extension) {
  // An extension of 4 bytes leaves 251 for the stem.
  std::size_t room = kFileNameLimit > extension.size() ? kFileNameLimit - extension.size() : 0;
  // Past this return the stem is longer than room, so stem[room] below is a valid byte. If that
  // byte continues a UTF-8 character, room moves back to the character's lead byte, and substr
  // then drops the whole character.
  if (stem.size() <= room) return stem + extension;
  while (room > 0 && (static_cast<unsigned char>(stem[room]) & 0xC0) == 0x80) --room;
  return stem.substr(0, room) + extension;
}

// Puts the analysis's performance service back to its last run on every path.
class BranchScope {
 public:
  explicit BranchScope(AnalysisView& analysis) : analysis_(analysis) {}
  // -1 stands for the last run, so evaluations made after the scope do not stay on the run
  // measured last.
  ~BranchScope() { analysis_.performance.branch = -1; }
  BranchScope(const BranchScope&) = delete;
  BranchScope& operator=(const BranchScope&) = delete;

 private:
  AnalysisView& analysis_;
};

// The compiled call of a preparation or an output, freed on every path.
struct CompiledCall {
  CompiledExpression expression;
  CompiledCall() = default;
  CompiledCall(const CompiledCall&) = delete;
  CompiledCall& operator=(const CompiledCall&) = delete;
  ~CompiledCall() { FreeCompiledExpression(expression); }
};

// Compares one run variable of two runs, exactly and without a tolerance. A variable that is
// neither temperature, case nor a step slot counts as equal, so each run then passes the test in
// Pass.
bool SameRunValue(const RunInfo& a, const RunInfo& b, int variable) {
  if (variable == kRunVariableTemperature) return a.Temperature == b.Temperature;
  if (variable == kRunVariableCase) return a.CaseNumber == b.CaseNumber;
  if (variable >= kRunVariableStepSlot && variable < kRunVariableStepSlot + kStepSlotCount) {
    const auto s = static_cast<std::size_t>(variable - kRunVariableStepSlot);
    return a.StepValue[s] == b.StepValue[s];
  }
  return true;
}

}  // namespace

CurveStyle PerformancePlot::Style() const {
  CurveStyle style;
  style.lineColor = record.lineColour;
  style.textColor = record.textColour;
  style.lineWidth = record.lineWidth;
  style.linePattern = record.pattern;
  return style;
}

void PerformancePlot::SetStyle(const CurveStyle& style) {
  record.lineColour = style.lineColor;
  record.textColour = style.textColor;
  record.lineWidth = style.lineWidth;
  record.pattern = style.linePattern;
}

// Takes the text up to the first comma or closing parenthesis outside nested parentheses. For
// "F(V(1,2),3)" the comma after 1 is passed over at depth 1, the next ')' brings the depth back to
// 0, and the comma after it ends the result "V(1,2)". Unclosed text gives an empty string.
std::string PerformanceCallCurve(std::string_view call) {
  const std::size_t open = call.find('(');
  if (open == std::string_view::npos) return {};
  int depth = 0;
  for (std::size_t i = open + 1; i < call.size(); ++i) {
    const char c = call[i];
    if (c == '(') ++depth;
    // Tested before the depth is lowered, so the ')' of a nested call does not end the argument.
    if ((c == ',' || c == ')') && depth == 0) return std::string(call.substr(open + 1, i - open - 1));
    if (c == ')') --depth;
  }
  return {};
}

int FindPerformanceCurve(const AnalysisView& analysis, std::string_view call) {
  const std::string curve = Normalized(PerformanceCallCurve(call));
  // Without this, a text that is no call would match a group whose Y text is empty.
  if (curve.empty()) return -1;
  // With the same Y text in several groups, the first one wins.
  for (std::size_t g = 0; g < analysis.plotGroups.size(); ++g)
    if (Normalized(analysis.plotGroups[g].yText) == curve) return static_cast<int>(g);
  return -1;
}

int NextFreeWaveformId(const std::vector<PerformancePlot>& saved, const std::vector<PerformancePlot>& working) {
  const auto used = [](const std::vector<PerformancePlot>& plots, int id) {
    return std::any_of(plots.begin(), plots.end(), [id](const PerformancePlot& p) { return p.Id() == id; });
  };
  // Tries 1, 2, 3 and so on against both lists: with 1 and 2 saved and 4 in the working list, the
  // result is 3.
  int id = 1;
  while (used(saved, id) || used(working, id)) ++id;
  return id;
}

PerformancePlotView::PerformancePlotView(AnalysisView& analysis)
    : AnalysisView(analysis.Document(), kPerformancePlotWindow, "graph6p.tmp"), analysis_(&analysis) {
  // The settings are copied here and again at the start of each PrepareData, so later changes in
  // the analysis reach this view only with the next preparation.
  CopyAnalysisSettings();
  LoadPerformanceDefaults(settings);
}

void PerformancePlotView::CopyAnalysisSettings() {
  analysisKind = analysis_->analysisKind;
  stepValues = analysis_->stepValues;
  temperatureList = analysis_->temperatureList;
  circuitName = analysis_->circuitName;
  documentPath = analysis_->documentPath;
  defines = analysis_->defines;
  expandGlobalMacros = analysis_->expandGlobalMacros;
  dc = analysis_->dc;
}

// The run flags come from the global AnalysisRun and not from the analysis passed in, which
// supplies just the curves.
bool HasRunsToCompare(const AnalysisView& analysis) {
  const bool runs = AnalysisRun.TemperatureChanges || AnalysisRun.SteppingActive || AnalysisRun.MonteCarloActive;
  return runs && !analysis.plotGroups.empty();
}

int PerformancePlotView::AddPlot() {
  PerformancePlot plot;
  plot.row.Init(*analysis_);
  const int position = static_cast<int>(plots.size());
  // Styles repeat after kCurveStyleCount plots, by position in the list.
  plot.SetStyle(Prefs().pfmCurves[static_cast<std::size_t>(position % kCurveStyleCount)]);
  PerformanceWaveform& r = plot.record;
  r.plotNumber = 1;
  // Chosen before the plot joins the list; the one list holds all ids to avoid here, so the second
  // is empty.
  r.aliasId = NextFreeWaveformId(plots, {});
  for (std::size_t a = 0; a < 2; ++a) {
    r.valueFormat[a].Set(Prefs().pfm.value[a]);
    r.scaleFormat[a].Set(Prefs().pfm.scale[a]);
  }
  // The Y range starts from the axis limits of the measured curve. When the call names no curve,
  // the record keeps its default range.
  const int curve = FindPerformanceCurve(*analysis_, plot.row.text);
  if (curve >= 0) {
    const PlotGroup& source = analysis_->plotGroups[static_cast<std::size_t>(curve)];
    r.rangeMin[1] = source.AxisMin[1];
    r.rangeMax[1] = source.AxisMax[1];
  }
  int first = 0, last = 0, step = 1;
  GetRowStateRunRange(*analysis_, plot.row, first, last, step, true);
  // Without runs the X range stays at the record's defaults, as RunValue would give 0 for both
  // ends.
  if (analysis_->RunCount() > 0) {
    // Uses the X variable at the first and last run of the selection, so a sweep that steps
    // downwards gives a minimum above the maximum.
    r.rangeMin[0] = RunValue(first, plot.row.xVariable);
    r.rangeMax[0] = RunValue(std::max(last, first), plot.row.xVariable);
  }
  // The record's expression is filled from the row state, which has to be complete by now.
  StoreRowState(plot.row, r.expression);
  plots.push_back(std::move(plot));
  return position;
}

// The value of the X variable at a run: the step value of its slot, the case number, or the
// temperature for any variable outside those ranges. A run index out of range gives 0.
double PerformancePlotView::RunValue(int run, int xVariable) const {
  if (run < 0 || run >= analysis_->RunCount()) return 0;
  const RunInfo& info = analysis_->runInfo[static_cast<std::size_t>(run)];
  if (xVariable >= kRunVariableStepSlot && xVariable < kRunVariableStepSlot + kStepSlotCount)
    return info.StepValue[static_cast<std::size_t>(xVariable - kRunVariableStepSlot)];
  if (xVariable >= kRunVariableCase && xVariable < kRunVariableStepSlot) return info.CaseNumber;
  return info.Temperature;
}

// Sets the group's fields before any point is stored. It may also change the plot's X variable, so
// code that uses plot.row.xVariable for points or titles has to run after it.
int PerformancePlotView::InitPerformancePlotGroup(PlotGroup& group, PerformancePlot& plot) {
  const PerformanceWaveform& r = plot.record;
  group.Hidden = plot.Hidden() ? 1 : 0;
  group.ChartType = 0;
  group.PlotNumber = std::clamp(r.plotNumber, 1, 9);
  group.style = plot.Style();
  group.useFlags = kPerformanceUseFlags;
  group.curveRow = -1;
  int status = 0;
  int curve = FindPerformanceCurve(*analysis_, plot.row.text);
  if (curve < 0) {
    // A hidden plot gets the failure status too, but without a message.
    if (!plot.Hidden()) ReportMessage("E", kIllegalPlotExpression, plot.row.text);
    status = status::kAlreadyReported;
    // Lets the group take its axis kinds from the first analysis curve, although the status
    // already keeps the plot from being compiled.
    curve = 0;
  }
  const PlotGroup* source =
      analysis_->plotGroups.empty() ? nullptr : &analysis_->plotGroups[static_cast<std::size_t>(curve)];
  int xVariable = plot.row.xVariable;
  // A plot may refer to a step slot that is no longer enabled. The first enabled slot takes its
  // place in the plot's own row, so the X values, the axis name and the title agree. With no slot
  // enabled, the variable stays as it is.
  if (xVariable >= kRunVariableStepSlot && !analysis_->SlotEnabled(xVariable - kRunVariableStepSlot)) {
    if (const int slot = FirstEnabledSlot(*analysis_); slot >= 0) plot.row.xVariable = xVariable = kRunVariableStepSlot + slot;
  }
  // Linear unless the slot steps logarithmically, or the plot uses the curve's own X and that axis
  // is not linear.
  int linearX = 1;
  if (xVariable >= kRunVariableStepSlot)
    linearX = (analysis_->Slot(xVariable - kRunVariableStepSlot).flags & kStepLog) == 0 ? 1 : 0;
  else if (xVariable == kRunVariableOwnX && source != nullptr)
    linearX = source->LinearAxis[0];
  group.LinearAxis[0] = linearX;
  group.LinearAxis[1] = source != nullptr ? source->LinearAxis[1] : 1;
  // Comes after the axis kinds are set, because a record without a stored kind keeps those values.
  LoadPlotScales(group, r);
  for (std::size_t a = 0; a < 2; ++a) {
    // The extremes start reversed, so the first stored point sets both the minimum and the
    // maximum.
    group.DataMax[a] = -1e200;
    group.DataMin[a] = 1e200;
  }
  group.xText = GetRunVariableName(*analysis_, xVariable);
  group.yText = plot.row.text;
  group.AliasID = r.aliasId;
  return status;
}

void PerformancePlotView::StorePoint(PlotGroup& group, double x, double y) {
  // When no further point can be taken, the value is dropped and the extremes stay as they are, so
  // they describe stored points only.
  if (!NextPointIndex(group)) return;
  SetDataValue(group.Column[0], group.LastPoint, x);
  SetDataValue(group.Column[1], group.LastPoint, y);
  group.DataMax[0] = std::max(group.DataMax[0], x);
  group.DataMin[0] = std::min(group.DataMin[0], x);
  group.DataMax[1] = std::max(group.DataMax[1], y);
  group.DataMin[1] = std::min(group.DataMin[1], y);
}

// Adds one point for each run in the plot's selection, both ends included. A plot that failed to
// prepare adds none and is left to the placeholder points.
void PerformancePlotView::PlotRuns(PlotGroup& group, PerformancePlot& plot, CompiledExpression& compiled) {
  int first = 0, last = 0, step = 1;
  GetRowStateRunRange(*analysis_, plot.row, first, last, step, true);
  // A step of 0 would keep the loop from ending.
  step = std::max(step, 1);
  for (int r = first; r <= last; r += step) {
    const double x = RunValue(r, plot.row.xVariable);
    if (plot.status != 0) continue;
    // Has to be set before the evaluation, which measures the run that branch names.
    analysis_->performance.branch = r;
    ComplexValue value;
    // A run whose measurement fails or is not finite is left out, and the curve goes on with the
    // next run. Only the real part is plotted.
    if (EvaluateExpression(compiled, &value) != 0 || !std::isfinite(value.re)) continue;
    if (analysis_->probeState != kProbeAnalysis) StorePoint(group, x, value.re);
  }
}

// At most twice, and never once the store takes no more points.
void PerformancePlotView::AddPlaceholderPoints(PlotGroup& group) {
  // LastPoint is an index, so 1 means two points. An empty group gets two placeholders, and a
  // group with one real point gets one.
  for (int added = 0; added < 2 && group.LastPoint < 1; ++added) {
    const int before = group.LastPoint;
    StorePoint(group, kPlaceholderX, 0);
    // An unchanged index means that the point was refused, and another try would fare no better.
    if (group.LastPoint == before) return;
  }
}

// Works in a fixed order: groups and compiled calls first, then the data storage, then the points.
// A plot that fails keeps its status and does not stop the others.
void PerformancePlotView::PrepareData() {
  plotGroups.clear();
  plottedCount = 0;
  CopyAnalysisSettings();
  // The groups are already cleared, so nothing old stays on show. This return also makes plots[0]
  // below valid.
  if (!HasRunsToCompare(*analysis_) || plots.empty()) {
    if (autoTitle) plotTitle = PlotTitleText();
    return;
  }
  plotGroups.resize(plots.size());
  plottedCount = static_cast<int>(plots.size());
  // Locals are destroyed in reverse order, so the compiled calls are freed first, while the scopes
  // declared before them still hold.
  ViewExpressionRunScope run(*analysis_, analysis_->analysisKind);
  const RunExpressionCircuitScope names(analysis_->analysisKind);
  BranchScope branch(*analysis_);
  std::vector<CompiledCall> compiled(plots.size());
  for (std::size_t i = 0; i < plots.size(); ++i) {
    PerformancePlot& plot = plots[i];
    plot.status = InitPerformancePlotGroup(plotGroups[i], plot);
    if (!plot.Hidden() && plot.status == 0)
      plot.status = CompileDefinedExpression(compiled[i].expression, plot.row.text, this);
  }
  AllocateRunData();
  ResetRunDataStore();
  RecordRunStart();
  // The first plot's row decides the run selection and the number of curves for all plots.
  ApplyRunSelection(*analysis_, *this, plots[0].row);
  int curveVariable = -1;
  // At least one pass is made, also when no run variable separates the curves.
  const int curves = std::max(plots[0].row.GetCurveVariable(*analysis_, curveVariable), 1);
  for (int h = 0; h < curves; ++h) {
    if (h > 0) RecordRunStart();
    for (std::size_t m = 0; m < plots.size(); ++m) {
      PerformancePlot& plot = plots[m];
      // Set for this curve and reset after its points are stored, so the plot's row does not keep
      // the curve's selection.
      if (curveVariable >= 0) SetCurveVariableValue(*analysis_, *this, plot.row, h, curveVariable);
      if (!plot.Hidden()) PlotRuns(plotGroups[m], plot, compiled[m].expression);
      if (curveVariable >= 0) plot.row.ResetCurveVariable(curveVariable);
      AddPlaceholderPoints(plotGroups[m]);
    }
  }
  // Made last, since preparation can change the X variable that the title names.
  if (autoTitle) plotTitle = PlotTitleText();
}

std::string PerformancePlotView::AutomaticTitle(const PerformancePlot& plot, bool ranges) const {
  std::string title = FormatText("%s vs %s", plot.row.text, GetRunVariableName(*analysis_, plot.row.xVariable));
  AppendLegendSeparator(title, FormatRunLegend(*analysis_, *this, plot.row, ranges));
  return title;
}

std::string PerformancePlotView::PlotTitleText() const {
  if (!autoTitle) return ExpandVariables(plotTitle, 1);
  return plots.empty() ? "Blank" : AutomaticTitle(plots[0], true);
}

std::string PerformancePlotView::FrameTitle() const {
  std::string title = "Performance:" + (autoTitle ? PlotTitleText() : ExpandVariables(plotTitle, 1));
  // The cut counts bytes of the finished caption, after macros are expanded.
  if (title.size() > kTitleLimit) title.resize(kTitleLimit);
  return title;
}

std::string PerformancePlotView::NumericOutputPath() const {
  // The file name alone, with its extension; the circuit name serves when the document has no
  // path.
  const std::string circuit = std::filesystem::path(documentPath.empty() ? circuitName : documentPath).filename().string();
  // Kind 1 gives 'A' and so the extension ".ANO". Kinds outside 0 to 3 use the nearest letter.
  const char letter = kAnalysisLetters[std::clamp(analysisKind, 0, 3)];
  // Characters are replaced before the cut, so a ':' from the title's legend becomes '_' and only
  // then counts towards the length.
  const std::string name = LimitFileName(FileNameSafe(circuit + " " + PlotTitleText()), FormatText(".%cNO", letter));
  // In the first data folder, else beside the circuit.
  const std::filesystem::path folder = GetFolderList(kDataFolders).empty()
                                           ? std::filesystem::path(documentPath).parent_path()
                                           : std::filesystem::path(GetFirstFolder(kDataFolders));
  return (folder / name).string();
}

namespace {

// The two passes of the numeric output: the first measures the columns,
// the second writes.
class PerformanceTableWriter {
 public:
  PerformanceTableWriter(PerformancePlotView& view, TextStream& out)
      : view_(view), analysis_(view.Analysis()), out_(out),
        separator_(static_cast<char>(view.Document().window.numOutDelimiter)) {}

  // Both passes run the same code and evaluate every call again; only Print and Cell behave
  // differently. The measuring pass has to come first.
  void Pass(bool writing) {
    writing_ = writing;
    for (std::size_t i = 0; i < view_.plots.size(); ++i) {
      PerformancePlot& plot = view_.plots[i];
      // Plots added since the last preparation have no group yet and are skipped, as are hidden
      // and failed ones.
      if (plot.Hidden() || plot.status != 0 || i >= view_.plotGroups.size()) continue;
      PlotGroup& group = view_.plotGroups[i];
      Print(FormatText(" %s\n", view_.AutomaticTitle(plot, false)));
      CompiledCall compiled;
      if (CompileDefinedExpression(compiled.expression, plot.row.text, &view_) != 0) continue;
      const RunInfo first = analysis_.runInfo.empty() ? RunInfo() : analysis_.runInfo[0];
      // Each run that shares the X value of run 0 starts one table. With X as temperature, two
      // temperatures and three step values, three of the six runs have the first temperature,
      // which gives three tables of two rows each.
      for (int k = 0; k < analysis_.RunCount(); ++k)
        if (SameRunValue(analysis_.runInfo[static_cast<std::size_t>(k)], first, plot.row.xVariable))
          Table(group, plot, k, compiled.expression);
      Print("\n");
    }
  }

 private:
  void Print(const std::string& text) {
    if (writing_) out_.WriteText(text);
  }

  // While measuring, widens the column to the longest text plus extra; while writing, pads to that
  // width. The widths belong to the group, so all tables of a plot line up.
  void Cell(PlotGroup& group, int column, const std::string& text, int extra) {
    int& width = group.columnWidth[static_cast<std::size_t>(column)];
    if (!writing_) {
      width = std::max(width, static_cast<int>(text.size()) + extra);
      return;
    }
    // The first column starts with a blank, the second with the chosen delimiter. The text is
    // aligned to the right.
    out_.Printf("%c%*s", column == 0 ? ' ' : separator_, width, text);
  }

  static std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  }

  static std::string ScaleCell(const NumberFormat& format) {
    if (!format.commonSuffix) return {};
    // The suffix M is written as MEG, giving "(MEG)"; any other suffix stands as its single
    // character.
    return "(" + (format.commonSuffix == 'M' ? std::string("MEG") : std::string(1, format.commonSuffix)) + ")";
  }

  // The row state with the indices of run k, which every other run of its
  // table shares.
  PlotRowState RowOfRun(const PlotRowState& row, int k) const {
    PlotRowState copy = row;
    const int perTemperature = std::max(GetRunsPerTemperature(analysis_), 1);
    const RunInfo& run = analysis_.runInfo[static_cast<std::size_t>(k)];
    int t = 0;
    // Runs of one temperature lie together, so the first run of each block is enough to compare.
    // With six runs, three per temperature, run 4 differs from run 0 and t becomes 1; the case
    // index is then 4 - 3 = 1. The search stops at the last block even without a match.
    while ((t + 1) * perTemperature < analysis_.RunCount() &&
           analysis_.runInfo[static_cast<std::size_t>(t * perTemperature)].Temperature != run.Temperature)
      ++t;
    copy.temperatureIndex = t;
    copy.caseIndex = k - perTemperature * t;
    for (int s = 0; s < kStepSlotCount; ++s) {
      if (!analysis_.SlotEnabled(s)) continue;
      const int stride = std::max(GetStepStride(analysis_, s), 1);
      const int count = GetStepValueCount(analysis_, s);
      const auto slot = static_cast<std::size_t>(s);
      // Run j * stride has value j of this slot. With a stride of 2 and three values, runs 0, 2
      // and 4 are compared. Without a match the index of the plot's row stays.
      for (int j = 0; j < count && j * stride < analysis_.RunCount(); ++j)
        if (analysis_.runInfo[static_cast<std::size_t>(j * stride)].StepValue[slot] == run.StepValue[slot]) {
          copy.stepIndex[slot] = j;
          break;
        }
    }
    return copy;
  }

  void Table(PlotGroup& group, const PerformancePlot& plot, int k, CompiledExpression& compiled) {
    // The legend reads the view's current run record.
    if (view_.CurrentRunInfo() == nullptr) view_.RecordRunStart();
    RunInfo& current = *view_.CurrentRunInfo();
    // The view's run record is borrowed for the legend and put back at the end, so writing the
    // output leaves it unchanged.
    const RunInfo saved = current;
    const RunInfo& run = analysis_.runInfo[static_cast<std::size_t>(k)];
    current.Temperature = run.Temperature;
    current.CaseNumber = run.CaseNumber;
    current.StepValue = run.StepValue;
    current.StepListIndex = run.StepListIndex;
    const PlotRowState row = RowOfRun(plot.row, k);
    Print(FormatText(" %s\n", TrimmedLegend(row)));
    Header(group, [&](int c) { return WithoutBlanks(c == 0 ? group.xText : group.yText); });
    Header(group, [&](int c) { return ScaleCell(group.formats[static_cast<std::size_t>(c)]); });
    int first = 0, last = 0, step = 1;
    GetRowStateRunRange(analysis_, row, first, last, step, true);
    // Covers the runs of the X variable with the other indices fixed by RowOfRun.
    for (int r = first; r <= last; r += std::max(step, 1)) Row(group, row, r, compiled);
    Print("\n");
    current = saved;
  }

  std::string TrimmedLegend(const PlotRowState& row) const {
    std::string legend = FormatRunLegend(analysis_, view_, row, false);
    const std::size_t begin = legend.find_first_not_of(' ');
    // An empty or blank legend has no first character to cut from.
    if (begin == std::string::npos) return {};
    return legend.substr(begin, legend.find_last_not_of(' ') - begin + 1);
  }

  template <class CellText>
  void Header(PlotGroup& group, CellText text) {
    Print(" ");
    // Headings add no extra width, while value cells in Row ask for one more character.
    for (int c = 0; c < 2; ++c) Cell(group, c, text(c), 0);
    Print("\n");
  }

  // Writes one line for run r, which has to be a valid index. X comes straight from the run's
  // record, Y from evaluating the call on that run.
  void Row(PlotGroup& group, const PlotRowState& row, int r, CompiledExpression& compiled) {
    const RunInfo& info = analysis_.runInfo[static_cast<std::size_t>(r)];
    double x = info.Temperature;
    if (row.xVariable >= kRunVariableStepSlot)
      x = info.StepValue[static_cast<std::size_t>(row.xVariable - kRunVariableStepSlot)];
    else if (row.xVariable >= kRunVariableCase)
      x = info.CaseNumber;
    analysis_.performance.branch = r;
    ComplexValue value;
    if (EvaluateExpression(compiled, &value) != 0) {
      // A failed evaluation still takes a line, so the table shows which run gave no value.
      Print("Bad\n");
      return;
    }
    Print(" ");
    const double cells[2] = {x, value.re};
    for (int c = 0; c < 2; ++c) {
      const NumberFormat& format = group.formats[static_cast<std::size_t>(c)];
      std::string text;
      // The common multiplier is applied here because the flags turn scaling off in the
      // formatting.
      FormatNumberKeepingDigits(text, cells[c] * format.commonMultiplier, format.digits, format.style, kCellFlags);
      Cell(group, c, text, 1);
    }
    Print("\n");
  }

  PerformancePlotView& view_;
  AnalysisView& analysis_;
  TextStream& out_;
  char separator_;
  bool writing_ = false;
};

}  // namespace

int PerformancePlotView::WriteNumericOutput(const std::string& path) {
  // Before any preparation, or without runs to compare, no file is opened and the result is 0.
  if (plotGroups.empty()) return 0;
  // Widths only grow while measuring, so those of an earlier output have to be cleared.
  for (PlotGroup& group : plotGroups) group.columnWidth = {0, 0};
  TextStream out;
  if (const int st = out.OpenWrite(path); st != 0) {
    ReportMessage("EM", st, "File:", path);
    return status::kAlreadyReported;
  }
  WriteAnalysisPageHeader(*this, out);
  out.PrintfCentered("%s\n\n", PlotTitleText());
  // The writer compiles and evaluates the calls itself and needs the same scopes as PrepareData.
  ViewExpressionRunScope run(*analysis_, analysis_->analysisKind);
  const RunExpressionCircuitScope names(analysis_->analysisKind);
  BranchScope branch(*analysis_);
  PerformanceTableWriter writer(*this, out);
  writer.Pass(false);
  writer.Pass(true);
  return out.Close();
}

void PerformancePlotView::Load(const PerformancePlotWindow& record) {
  settings = record;
  // The plots hold the waveforms from here on; a second copy in settings would go stale.
  settings.waveforms.clear();
  plotTitle = record.head.title;
  autoTitle = record.head.autoTitle;
  plots.clear();
  for (const PerformanceWaveform& waveform : record.waveforms) {
    PerformancePlot plot;
    plot.record = waveform;
    plot.row = RowStateOf(waveform.expression);
    plots.push_back(std::move(plot));
  }
}

void PerformancePlotView::Store(PerformancePlotWindow& record) const {
  // Saved before settings overwrites the record, so the window placement already in the record
  // survives.
  const AnalysisPlotWindowHead head = record.head;
  record = settings;
  record.head.placement = head.placement;
  record.head.kind = analysisKind;
  record.head.title = plotTitle;
  record.head.autoTitle = autoTitle;
  record.waveforms.clear();
  for (const PerformancePlot& plot : plots) {
    PerformanceWaveform waveform = plot.record;
    // The row may have changed since loading, for instance its X variable, so it is written over
    // the copied expression.
    StoreRowState(plot.row, waveform.expression);
    record.waveforms.push_back(std::move(waveform));
  }
}
