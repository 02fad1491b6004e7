/*
 * Connects the scale commands to the functions that change the plotted groups' ranges, then
 * redraws. Commands that can be undone save the ranges before changing them, as a later save would
 * hold the new ranges. Zoom and Pan act on the plot number of the selected curve.
 */
#include "plots/plot_scale_tools.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "plots/auto_scale.h"
#include "plots/plot_zoom.h"
#include "plots/scale_undo.h"

// The clamp covers a selection left over from a longer list: index 5 with 3 groups gives the last
// one. The result is -1 without groups, which callers have to test.
int PlotScaleTools::SelectedPlotNumber() {
  const std::span<PlotGroup> groups = PlottedGroups(view_);
  if (groups.empty()) return -1;
  const int selected = std::clamp(display_.state.selectedGroup, 0, static_cast<int>(groups.size()) - 1);
  return groups[static_cast<std::size_t>(selected)].PlotNumber;
}

void PlotScaleTools::SaveScaleUndo() { ::SaveScaleUndo(undo_, PlottedGroups(view_)); }

void PlotScaleTools::ZoomToBox(int startGroup, Point start, Point end) {
  SaveScaleUndo();
  ::ZoomToBox(PlottedGroups(view_), display_.Layout(), startGroup, start, end);
  display_.Redraw(view_);
}

// Saves no undo step itself, so SaveScaleUndo has to be called before the drag moves anything.
bool PlotScaleTools::PanByDrag(Point previous, Point point) {
  if (!::PanByDrag(PlottedGroups(view_), display_.Layout(), display_.state.selectedGroup, previous, point)) return false;
  display_.Redraw(view_);
  return true;
}

void PlotScaleTools::Zoom(bool in) {
  const int plotNumber = SelectedPlotNumber();
  if (plotNumber < 0) return;
  SaveScaleUndo();
  ZoomPlot(PlottedGroups(view_), plotNumber, in);
  display_.Redraw(view_);
}

void PlotScaleTools::Pan(int command) {
  const int plotNumber = SelectedPlotNumber();
  if (plotNumber >= 0 && PanPlot(PlottedGroups(view_), plotNumber, command)) display_.Redraw(view_);
}

void PlotScaleTools::RestoreLimits() {
  if (RestoreLimitRanges(PlottedGroups(view_))) display_.Redraw(view_);
}

void PlotScaleTools::ToggleCommonYScale() {
  display_.commonYScale = !display_.commonYScale;
  // The document's window settings get the flag too, so both have to change together.
  view_.Document().window.sameYScales = display_.commonYScale ? 1 : 0;
  AssignYScales(PlottedGroups(view_), display_.commonYScale);
  display_.Redraw(view_);
}

bool PlotScaleTools::UndoScale(UndoStep& step) {
  if (!::UndoScale(step, PlottedGroups(view_))) return false;
  display_.Redraw(view_);
  return true;
}
