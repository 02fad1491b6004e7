/*
 * Changes the visible ranges of the groups that share a plot number, in place. Apart from
 * RestoreLimitRanges, the commands go through SetAxisRange, which can refuse a range, and renew
 * the tick format only after it was accepted. The two mouse commands read values from pixels
 * through the mappings in the layout, so the layout must hold the groups in the same order.
 */
#include "plots/plot_zoom.h"

#include <algorithm>

#include "plots/axis_mapping.h"
#include "plots/axis_range.h"
#include "plots/plot_hit_test.h"
#include "plots/tick_labels.h"

namespace {

constexpr double kPanShare = 0.1;
constexpr double kDecade = 10;

// The axes a zoom or box changes: X, and Y unless the curve is digital.
int LastZoomedAxis(const PlotGroup& group) { return group.Digital ? 0 : 1; }

double Span(const PlotGroup& group, int axis) {
  return group.AxisMax[static_cast<std::size_t>(axis)] - group.AxisMin[static_cast<std::size_t>(axis)];
}

// Sets the range and its tick format; false when it was refused.
bool ChangeRange(PlotGroup& group, int axis, double minimum, double maximum) {
  if (!SetAxisRange(group, axis, minimum, maximum)) return false;
  SetAxisTickFormat(group, axis);
  return true;
}

struct PanKey {
  int command;
  int axis;
  int direction;  // +1 towards larger values
};
constexpr PanKey kPanKeys[] = {
    {kPanLeft, 0, -1},
    {kPanRight, 0, 1},
    {kPanUp, 1, 1},
    {kPanDown, 1, -1},
};

double AxisValueAt(const GroupLayout& g, int axis, Point point) {
  return PixelToAxisValue(g.mapping[static_cast<std::size_t>(axis)], axis == 0 ? point.x : point.y);
}

}  // namespace

void ZoomPlot(std::span<PlotGroup> groups, int plotNumber, bool in) {
  for (PlotGroup& group : groups) {
    if (group.PlotNumber != plotNumber) continue;
    for (int axis = 0; axis <= LastZoomedAxis(group); ++axis) {
      const auto a = static_cast<std::size_t>(axis);
      // A positive change shrinks the range and a negative one widens it. From 0 ... 8, zooming in
      // gives a change of 2 and the range 2 ... 6; zooming out gives -4 and the range -4 ... 12.
      const double change = in ? Span(group, axis) / 4 : -Span(group, axis) / 2;
      // A refused X range leaves Y untouched as well, but a refused Y range comes too late to take
      // back the new X range.
      if (!ChangeRange(group, axis, group.AxisMin[a] + change, group.AxisMax[a] - change)) break;
    }
  }
}

bool PanPlot(std::span<PlotGroup> groups, int plotNumber, int command) {
  const auto key = std::find_if(std::begin(kPanKeys), std::end(kPanKeys),
                                [command](const PanKey& k) { return k.command == command; });
  if (key == std::end(kPanKeys)) return false;
  const auto a = static_cast<std::size_t>(key->axis);
  for (PlotGroup& group : groups) {
    if (group.PlotNumber != plotNumber || group.ChartType != 0) continue;
    if (group.LinearAxis[a] != 0) {
      const double shift = key->direction * kPanShare * Span(group, key->axis);
      ChangeRange(group, key->axis, group.AxisMin[a] + shift, group.AxisMax[a] + shift);
    } else {
      // Multiplying both ends keeps the number of decades: 1 ... 1000 panned up becomes 10 ...
      // 10000. Shifting by a share of the span, as on a linear axis, could take the lower end
      // below zero, which a logarithmic axis cannot show.
      const double factor = key->direction > 0 ? kDecade : 1 / kDecade;
      ChangeRange(group, key->axis, group.AxisMin[a] * factor, group.AxisMax[a] * factor);
    }
  }
  // True says that the command was a pan key, even when no group moved.
  return true;
}

void ZoomToBox(std::span<PlotGroup> groups, const PlotLayout& layout, int startGroup, Point start, Point end) {
  if (startGroup < 0 || startGroup >= static_cast<int>(groups.size()) ||
      groups.size() > layout.groups.size())
    return;
  const Rect& plot = layout.groups[static_cast<std::size_t>(startGroup)].plot;
  // Only the end is clamped; start is used as given. Equal corners after the clamping count as a
  // click without a box.
  end.x = std::clamp(end.x, plot.left, plot.right);
  end.y = std::clamp(end.y, plot.top, plot.bottom);
  if (end.x == start.x && end.y == start.y) return;
  const int plotNumber = groups[static_cast<std::size_t>(startGroup)].PlotNumber;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    PlotGroup& group = groups[i];
    if (group.PlotNumber != plotNumber) continue;
    const GroupLayout& g = layout.groups[i];
    const double x0 = AxisValueAt(g, 0, start), x1 = AxisValueAt(g, 0, end);
    const double y0 = AxisValueAt(g, 1, start), y1 = AxisValueAt(g, 1, end);
    // A box without width, or without height for an analog curve, would give an empty range. A
    // digital curve ignores the height, since its Y axis is not zoomed.
    if (x0 == x1 || (y0 == y1 && !group.Digital)) continue;
    const double from[] = {x0, y0}, to[] = {x1, y1};
    for (int axis = 0; axis <= LastZoomedAxis(group); ++axis) {
      // The orientation has to be read before SetAxisRange replaces the range. KeepAxisOrientation
      // then applies it again, so the direction in which the box was dragged does not decide which
      // way the axis runs. The tick format comes last because it depends on the final range.
      const bool ascending = AxisAscending(group, axis);
      if (!SetAxisRange(group, axis, from[axis], to[axis])) break;
      KeepAxisOrientation(ascending, group, axis);
      SetAxisTickFormat(group, axis);
    }
  }
}

bool PanByDrag(std::span<PlotGroup> groups, const PlotLayout& layout, int selected, Point previous, Point point) {
  if (groups.size() > layout.groups.size()) return false;
  const int under = PlotGroupAtPoint(groups, layout, previous, selected);
  if (under < 0 || groups[static_cast<std::size_t>(under)].ChartType != 0) return false;
  const int plotNumber = groups[static_cast<std::size_t>(under)].PlotNumber;
  bool moved = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    PlotGroup& group = groups[i];
    if (group.PlotNumber != plotNumber) continue;
    const GroupLayout& g = layout.groups[i];
    for (int axis = 0; axis <= LastZoomedAxis(group); ++axis) {
      const auto ax = static_cast<std::size_t>(axis);
      const double a = AxisValueAt(g, axis, previous), b = AxisValueAt(g, axis, point);
      if (group.LinearAxis[ax] != 0) {
        // Both ends move by the same amount, so the value a lands where b was: a drag from 2 to 3
        // turns 0 ... 10 into -1 ... 9. The |= calls ChangeRange for each axis, where || would
        // skip Y once X had moved.
        moved |= ChangeRange(group, axis, group.AxisMin[ax] - (b - a), group.AxisMax[ax] - (b - a));
      } else if (a > 0 && b > 0 && group.AxisMin[ax] / (b / a) > 0) {
        // The logarithmic drag divides by the ratio instead: from 10 to 100, the range 1 ... 1000
        // becomes 0.1 ... 100. The condition above keeps out values with no logarithm and a lower
        // end that would not stay above zero.
        moved |= ChangeRange(group, axis, group.AxisMin[ax] / (b / a), group.AxisMax[ax] / (b / a));
      }
    }
  }
  return moved;
}

bool RestoreLimitRanges(std::span<PlotGroup> groups) {
  bool changed = false;
  for (PlotGroup& group : groups) {
    for (int axis = 0; axis < 2; ++axis) {
      const auto a = static_cast<std::size_t>(axis);
      if (group.AxisMin[a] == group.LimitMin[a] && group.AxisMax[a] == group.LimitMax[a]) continue;
      // The limits, which PreparePlotGroups copies from the ranges, are written back directly, so
      // no range is refused here, and a digital curve gets its Y range back too.
      group.AxisMin[a] = group.LimitMin[a];
      group.AxisMax[a] = group.LimitMax[a];
      SetAxisTickFormat(group, axis);
      changed = true;
    }
  }
  return changed;
}
