/*
 * Finds the group under a point by testing the plot rectangles and chart circles that the layout
 * has stored. Digital groups are asked first, and their answer ends the search before the selected
 * group is considered. Groups of one area share a rectangle, so a hit on the first of them stands
 * for the area and the selection then decides between its members.
 */
#include "plots/plot_hit_test.h"

#include <cstdlib>

namespace {

constexpr int kFarAway = 30000;

bool InRect(const Rect& r, Point p, int margin) {
  // The right and bottom edges are outside: a plot from 100 to 300 holds 299 but not 300 at margin
  // 0.
  return p.x >= r.left - margin && p.x < r.right + margin && p.y >= r.top - margin && p.y < r.bottom + margin;
}

bool InChart(const GroupLayout& g, Point p, int margin) {
  const double radius = g.chartRadius + margin;
  // A negative margin can use up the radius; squaring a negative one below would make it count as
  // a circle again.
  if (radius <= 0) return false;
  const double dx = p.x - g.chartCentre.x;
  const double dy = p.y - g.chartCentre.y;
  return dx * dx + dy * dy <= radius * radius;
}

// The digital answer: the group whose row holds y, or the first analog
// group of the area nearest to y, or that digital group itself; -1 when no
// digital plot holds the point.
int DigitalGroupAt(std::span<const PlotGroup> groups, const PlotLayout& layout, Point point) {
  int nearest = -1;
  int distance = kFarAway;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const GroupLayout& g = layout.groups[i];
    if (groups[i].Digital == 0 || !InRect(g.plot, point, 0)) continue;
    if (point.y >= g.digitalRowTop && point.y < g.digitalRowBottom) return static_cast<int>(i);
    const int d = std::min(std::abs(point.y - g.digitalRowTop), std::abs(point.y - g.digitalRowBottom));
    // On equal distances the earlier group stays.
    if (d < distance) {
      distance = d;
      nearest = static_cast<int>(i);
    }
  }
  if (nearest < 0) return -1;
  const int number = groups[static_cast<std::size_t>(nearest)].PlotNumber;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i].Digital == 0 && groups[i].PlotNumber == number) return static_cast<int>(i);
  return nearest;
}

}  // namespace

bool IsPointInPlot(const PlotGroup& group, const GroupLayout& g, Point point, int margin) {
  return group.ChartType != 0 ? InChart(g, point, margin) : InRect(g.plot, point, margin);
}

int PlotGroupAtPoint(std::span<const PlotGroup> groups, const PlotLayout& layout, Point point, int selected) {
  // Without a matching layout no group can be hit.
  if (layout.groups.size() != groups.size()) return -1;
  if (const int digital = DigitalGroupAt(groups, layout, point); digital >= 0) return digital;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!IsPointInPlot(groups[i], layout.groups[i], point, 0)) continue;
    // The selection may be -1 or past the end, so its range is checked before it is used as an
    // index. With groups 0 and 1 in one area and 1 selected, a hit on 0 returns 1.
    const bool selectedShares = selected >= 0 && selected < static_cast<int>(groups.size()) &&
                                groups[static_cast<std::size_t>(selected)].PlotNumber == groups[i].PlotNumber;
    return selectedShares ? selected : static_cast<int>(i);
  }
  return -1;
}
