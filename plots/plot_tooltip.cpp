/*
 * Turns a mouse position into read-out text by finding the plot group under it, inverting that
 * group's own axis mappings and formatting the values. The scene's groups and the layout's groups
 * run in parallel, so one index serves both. Only a digital curve reads its stored points; an
 * analog one reports the Y under the mouse, not the value of the curve there.
 */
#include "plots/plot_tooltip.h"

#include "plots/axis_value_text.h"
#include "plots/plot_hit_test.h"

namespace {

// The Y of the last run's point at x, or of the last point before it (the
// run's first point when none lies before).
double HeldValue(const PlotGroup& group, const PointReader& read, double x) {
  const int run = static_cast<int>(group.RunLastPoint.size()) - 1;
  const int first = group.FirstPointOfRun(run);
  const int last = group.LastPointOfRun(run);
  if (first < 0 || last < first) return 0;
  int held = first;
  // The scan stops at the first point beyond x, so it relies on X not decreasing within the run.
  // With points at 0, 5 and 9, x = 7 gives the Y stored at 5.
  for (int p = first; p <= last && read(group.Column[kAxisX], p) <= x; ++p) held = p;
  return read(group.Column[kAxisY], held);
}

}  // namespace

std::string PlotTooltipText(const PlotScene& scene, int selected, Point point, const PointReader& read) {
  if (scene.layout == nullptr) return {};
  const int index = PlotGroupAtPoint(scene.groups, *scene.layout, point, selected);
  if (index < 0) return {};
  const PlotGroup& group = scene.groups[static_cast<std::size_t>(index)];
  const GroupLayout& g = scene.layout->groups[static_cast<std::size_t>(index)];
  const double x = PixelToAxisValue(g.mapping[kAxisX], point.x);
  const double y = PixelToAxisValue(g.mapping[kAxisY], point.y);
  if (group.ChartType != 0) return FormatComplexValue(group, x, y, true);
  const double shown = group.Digital ? HeldValue(group, read, x) : y;
  return FormatAxisValue(group, kAxisX, x) + "," + FormatAxisValue(group, kAxisY, shown);
}
