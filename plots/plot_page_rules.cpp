/*
 * Applies the Plot page's edits to copies of the plotted records and carries them to the view and
 * its curve rows. PlanPlotSheet decides the pages and may build records, so it has to run before
 * TakePlotSheetCopies. MoveToPlotGroup, SetGraphChartType and TakeProbeExpression then change a
 * copy, WritePlotPageCopy puts it into the view, and GivePlotNumbersToCurveRows passes the view's
 * result on to the rows. Copies and view records are matched by position, so their order must not
 * change while the sheet is open.
 */
#include "plots/plot_page_rules.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/curve_rows.h"
#include "core/text_search.h"
#include "engine/run_errors.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "netlist/run_expression_circuit.h"
#include "plots/tick_labels.h"

namespace {

// The records of the groups that agree enough to share one graph: the same
// chart, the same log/linear axes and the same X expression.
bool SharesGraphWith(const PlotGroup& a, const PlotGroup& b, bool chartTypes) {
  if (chartTypes && a.ChartType != b.ChartType) return false;
  return a.LinearAxis == b.LinearAxis && EqualsNoCase(a.xText, b.xText);
}

// The common flag is on only if every record of the graph had it on: flags 1, 1, 0 become 0, 0, 0.
void MakeAutoScaleCommon(std::vector<PlotGroup>& records, int group, int axis) {
  bool all = true;
  for (const PlotGroup& r : records)
    if (r.PlotNumber == group && !r.AutoScale[static_cast<std::size_t>(axis)]) all = false;
  for (PlotGroup& r : records)
    if (r.PlotNumber == group) r.AutoScale[static_cast<std::size_t>(axis)] = all ? 1 : 0;
}

}  // namespace

// A negative plottedCount gives empty copies. It must not exceed the size of plotGroups, because
// the range is taken unchecked.
void TakePlotSheetCopies(const AnalysisView& view, PlotSheetRecords& records) {
  const auto count = static_cast<std::size_t>(std::max(view.plottedCount, 0));
  records.opening.assign(view.plotGroups.begin(), view.plotGroups.begin() + static_cast<std::ptrdiff_t>(count));
  records.working = records.opening;
  records.selected = 0;
}

// The opening copy is left alone, so Cancel after an Apply still returns to the state at opening.
void RefreshWorkingCopy(const AnalysisView& view, PlotSheetRecords& records) {
  for (std::size_t i = 0; i < records.working.size() && i < view.plotGroups.size(); ++i)
    records.working[i] = view.plotGroups[i];
}

bool ChartTypesAvailable(const AnalysisView& view, bool probe) {
  return !probe && view.WindowType() == kAnalysisPlotWindow && view.analysisKind == kAcAnalysis;
}

bool MoveToPlotGroup(std::vector<PlotGroup>& records, int index, int group, bool chartTypes, bool probe,
                     bool alsoY) {
  // Every record of the target graph is checked before anything is written, which is why a refusal
  // changes nothing. An empty graph accepts any record.
  PlotGroup& moved = records[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < records.size(); ++i)
    if (static_cast<int>(i) != index && records[i].PlotNumber == group &&
        !SharesGraphWith(records[i], moved, chartTypes))
      return false;
  moved.PlotNumber = group;
  // The new graph number is already set, so the moved record's own flags count too. The graph it
  // left keeps its flags.
  if (probe) {
    MakeAutoScaleCommon(records, group, 0);
    if (alsoY) MakeAutoScaleCommon(records, group, 1);
  }
  return true;
}

void SetGraphChartType(std::vector<PlotGroup>& records, int index, int chartType) {
  const int group = records[static_cast<std::size_t>(index)].PlotNumber;
  for (PlotGroup& r : records)
    if (r.PlotNumber == group) r.ChartType = chartType;
}

// Only these fields are copied; anything else in the view's record, such as its scale flags, stays
// as it is.
void WritePlotPageCopy(AnalysisView& view, const std::vector<PlotGroup>& copy, bool chartTypes) {
  const bool rebuild = view.analysisKind == kAcAnalysis && view.WindowType() == kAnalysisPlotWindow;
  for (std::size_t i = 0; i < copy.size() && i < view.plotGroups.size(); ++i) {
    PlotGroup& target = view.plotGroups[i];
    target.PlotNumber = copy[i].PlotNumber;
    target.Hidden = copy[i].Hidden;
    if (chartTypes) target.ChartType = copy[i].ChartType;
    target.xText = copy[i].xText;
    target.yText = copy[i].yText;
    if (rebuild) RebuildChartData(view, target);
  }
}

void RebuildChartData(PlotView& view, PlotGroup& group) {
  // The extents start inverted so that the first value replaces both. A group without points keeps
  // them inverted, and the third entry is only reset.
  group.DataMax = {-1e200, -1e200, -1e200};
  group.DataMin = {1e200, 1e200, 1e200};
  for (int run = 0; run < view.RunCount(); ++run) {
    const int first = group.FirstPointOfRun(run);
    // LastPoint caps a run that is not fully stored: points 10 to 19 with LastPoint 14 read 10 to
    // 14. A negative first point skips the run.
    const int last = std::min(group.LastPointOfRun(run), group.LastPoint);
    for (int p = std::max(first, 0); first >= 0 && p <= last; ++p)
      for (std::size_t axis = 0; axis < 2; ++axis) {
        const double v = view.GetDataValue(group.Column[axis], p);
        group.DataMax[axis] = std::max(group.DataMax[axis], v);
        group.DataMin[axis] = std::min(group.DataMin[axis], v);
      }
  }
  SetAxisTickFormat(group, 0);
  SetAxisTickFormat(group, 1);
}

// The row is passed by reference into the document, so act changes it in place. Records without a
// valid row index are skipped.
void ForEachRecordRow(AnalysisView& view, const std::function<void(const PlotGroup&, CurveRow&)>& act) {
  auto& rows = view.Document().kinds[static_cast<std::size_t>(view.analysisKind)].curveRows;
  for (int i = 0; i < view.plottedCount && i < static_cast<int>(view.plotGroups.size()); ++i) {
    const PlotGroup& g = view.plotGroups[static_cast<std::size_t>(i)];
    if (g.curveRow >= 0 && g.curveRow < static_cast<int>(rows.size())) act(g, rows[static_cast<std::size_t>(g.curveRow)]);
  }
}

void GivePlotNumbersToCurveRows(AnalysisView& view, bool chartTypes) {
  ForEachRecordRow(view, [chartTypes](const PlotGroup& g, CurveRow& row) {
    // One character holds the graph, so graph 3 becomes '3' and the number has to stay a single
    // digit.
    row.plotGroup = static_cast<char>('0' + g.PlotNumber);
    if (chartTypes) row.chartType = g.ChartType;
  });
}

PlotSheetPlan PlanPlotSheet(AnalysisView& view, bool probe) {
  PlotSheetPlan plan;
  const bool analysisPlot = view.WindowType() == kAnalysisPlotWindow;
  // Taken before the build below, so records made for the sheet alone enable the Scales page but
  // not Save Waveform.
  const bool hadRecords = view.plottedCount > 0;
  if (!hadRecords && analysisPlot && !probe) {
    RunErrorShown = 0;
    if (view.BuildPlotGroupsForRun(0)) {
      plan.builtForSheet = true;
    } else {
      // A failed build may leave partial records, which must not count as plotted.
      view.plotGroups.clear();
      view.plottedCount = 0;
    }
  }
  plan.scales = view.plottedCount > 0;
  plan.header = analysisPlot && !probe;
  plan.saveWaveform = analysisPlot && hadRecords;
  return plan;
}

// Needs the plan made at opening; records that existed before the sheet are kept.
void DropSheetOnlyRecords(AnalysisView& view, const PlotSheetPlan& plan) {
  if (!plan.builtForSheet) return;
  view.plotGroups.clear();
  view.plottedCount = 0;
  view.dataReady = 0;
}

namespace {

constexpr std::size_t kMaxProbeExpression = 200;
constexpr std::uint32_t kPlotCompileBit = 0x10;
constexpr std::uint32_t kPlotCompileOptions = 510016;

bool CompilesForPlot(AnalysisView& view, std::string_view text) {
  const RunExpressionCircuitScope circuit(view.analysisKind);
  std::string expanded(text);
  // Expand works on a copy, and a true result means it failed. The compiled expression is scratch
  // too; only success or failure leaves this function.
  if (view.defines && view.defines->Expand(expanded, 0, text, false)) return false;
  FoldExpressionSigns(expanded);
  CompiledExpression scratch;
  CompileRequest request;
  // The mask joins the analysis kind's bit with the plot bit: kind 2 gives 4 | 0x10 = 0x14.
  CompileRequest::Init(request, expanded, &scratch, (1u << view.analysisKind) | kPlotCompileBit,
                       kPlotCompileOptions);
  request.keepMessage = true;
  return CompileExpression(request) == 0;
}

}  // namespace

bool TakeProbeExpression(AnalysisView& view, std::vector<PlotGroup>& records, int index, int axis,
                         std::string_view typed, bool& changed) {
  changed = false;
  // Cut before compiling, so the text tested is the text stored.
  const std::string_view text = typed.substr(0, kMaxProbeExpression);
  if (!CompilesForPlot(view, text)) return false;
  PlotGroup& record = records[static_cast<std::size_t>(index)];
  std::string& own = axis == 0 ? record.xText : record.yText;
  // A difference in case alone is accepted but keeps the old spelling and reports no change.
  if (EqualsNoCase(own, text)) return true;
  changed = true;
  own = std::string(text);
  // Records of one graph must agree in their X expression, as SharesGraphWith demands, so the
  // others follow.
  if (axis == 0)
    for (PlotGroup& g : records)
      if (g.PlotNumber == record.PlotNumber) g.xText = own;
  return true;
}
