/*
 * Checks and stores the ends of a plot axis, and restores their order after a zoom. SetAxisRange
 * tests both ends before writing either, so a refusal never leaves half a range.
 */
#include "plots/axis_range.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kLargestEnd = 1e50;
constexpr double kSmallestEnd = 1e-50;

bool EndAllowed(double end, bool linear) {
  if (!std::isfinite(end)) return false;
  if (!linear && end <= 0) return false;
  // Zero must pass before the magnitude test, which would refuse it as too small.
  if (linear && end == 0) return true;
  const double magnitude = std::fabs(end);
  return magnitude < kLargestEnd && magnitude > kSmallestEnd;
}

}  // namespace

bool SetAxisRange(PlotGroup& group, int axis, double minimum, double maximum) {
  const auto a = static_cast<std::size_t>(axis);
  const bool linear = group.LinearAxis[a] != 0;
  if (!EndAllowed(minimum, linear) || !EndAllowed(maximum, linear)) return false;
  group.AxisMin[a] = minimum;
  group.AxisMax[a] = maximum;
  return true;
}

// wasAscending has to be read before the new ends are stored. A reversed axis given 2 ... 6 ends
// up as 6 ... 2.
void KeepAxisOrientation(bool wasAscending, PlotGroup& group, int axis) {
  const auto a = static_cast<std::size_t>(axis);
  if (AxisAscending(group, axis) != wasAscending) std::swap(group.AxisMin[a], group.AxisMax[a]);
}
