/*
 * Copies the settings of each plotted record into the probe curves whose id equals the record's
 * alias id. The search does not stop at the first match, so curves sharing an id all receive them.
 */
#include "plots/probe_sheet_rules.h"

#include "analysis/analysis_view.h"
#include "analysis/probe_curve.h"

void GiveRecordsToProbeCurves(AnalysisView& view, const std::vector<PlotGroup>& opening) {
  for (int i = 0; i < view.plottedCount && i < static_cast<int>(view.plotGroups.size()); ++i) {
    const PlotGroup& g = view.plotGroups[static_cast<std::size_t>(i)];
    // Records are paired by index; one beyond the opening list has nothing to compare with, so its
    // texts are not copied.
    const PlotGroup* before = i < static_cast<int>(opening.size()) ? &opening[static_cast<std::size_t>(i)] : nullptr;
    for (ProbeCurve& curve : ProbeCurves()) {
      if (curve.id != g.AliasID) continue;
      curve.plotGroup = g.PlotNumber;
      curve.style = g.style;
      curve.formats = g.formats;
      curve.linearX = g.LinearAxis[0];
      curve.linearY = g.LinearAxis[1];
      curve.autoX = g.AutoScale[0];
      curve.autoY = g.AutoScale[1];
      curve.ranges[kLowX] = g.AxisMin[0];
      curve.ranges[kLowY] = g.AxisMin[1];
      curve.ranges[kHighX] = g.AxisMax[0];
      curve.ranges[kHighY] = g.AxisMax[1];
      curve.ranges[kGridX] = g.GridStep[0];
      curve.ranges[kGridY] = g.GridStep[1];
      curve.ranges[kBoldGridX] = g.BoldGridStep[0];
      curve.ranges[kBoldGridY] = g.BoldGridStep[1];
      // An unchanged text is skipped, so the curve keeps the expression it already holds.
      if (before && before->xText != g.xText) curve.userX = g.xText;
      if (before && before->yText != g.yText) curve.userY = g.yText;
    }
  }
}
