/*
 * Copies the look of a plot between its saved settings and a live view, fills a new document from
 * the preferences, and keeps the small rules for cursor jumps, pen styles and group selection.
 * TakeSavedPlot and StoreSavedPlot mirror each other field by field, so a field added to only one
 * of them is lost between windows.
 */
#include "plots/plot_view_state.h"

#include <array>

#include "analysis/curve_rows.h"
#include "circuit/analysis_state.h"
#include "shell/preference_values.h"

void TakeSavedPlot(const PlotSettings& saved, PlotViewState& state) {
  state.title = saved.title;
  state.autoTitle = saved.autoTitle;
  state.gridWidth = saved.gridWeight;
  state.gridPattern = saved.gridPattern;
}

void StoreSavedPlot(const PlotViewState& state, PlotSettings& saved) {
  saved.title = state.title;
  saved.autoTitle = state.autoTitle;
  saved.gridWeight = state.gridWidth;
  saved.gridPattern = state.gridPattern;
}

void TakeNewDocumentDefaults(AnalysisState& analysis) {
  for (PlotSettings& plot : analysis.plots) {
    plot.gridWeight = Prefs().g2d.gridWeight;
    plot.gridPattern = Prefs().g2d.gridPattern;
  }
  analysis.window.sameYScales = Prefs().g2d.sameYScales;
  analysis.watchFormat.Set(Prefs().watchFormat);
  InitNewDocumentCurveRows(analysis);
}

void ResetCursorJump(PlotViewState& state) {
  state.jumpMode = kJumpNextDataPoint;
  state.lastCursorKey = kCursorKeyRight;
  state.lastMovedCursor = 0;
}

PenStyle PenStyleOfPattern(int pattern) {
  constexpr std::array<PenStyle, 5> kStyles = {PenStyle::kSolid, PenStyle::kDash, PenStyle::kDot, PenStyle::kDashDot,
                                               PenStyle::kDashDotDot};
  // The range is tested before the cast, because a negative pattern would turn into a huge index.
  return pattern >= 0 && pattern < static_cast<int>(kStyles.size()) ? kStyles[static_cast<std::size_t>(pattern)]
                                                                      : PenStyle::kSolid;
}

bool SelectPlotGroup(PlotViewState& state, int index, int count) {
  if (count <= 0) return false;
  // The remainder keeps the sign of index, so count is added before the second one: with 3 groups,
  // -1 becomes 2 and 3 becomes 0.
  const int wrapped = ((index % count) + count) % count;
  if (wrapped == state.selectedGroup) return false;
  state.selectedGroup = wrapped;
  return true;
}
