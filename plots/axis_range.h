#pragma once
// Setting a plot axis's range from a scale command. A range is refused, and
// the axis left as it was, when an end is not finite, when an end's magnitude
// is 1e50 or more or 1e-50 or less (an end of exactly 0 on a linear axis
// excepted) and, on a logarithmic axis, when an end is not above 0. A zoom
// box keeps each axis's direction: an ascending axis stays ascending and a
// reversed one reversed, whichever corner the box was dragged from.

#include "analysis/plot_group.h"

// Sets the axis's ends after validation; false when refused (the caller
// stops for this group).
bool SetAxisRange(PlotGroup& group, int axis, double minimum, double maximum);

// Swaps the axis's ends when their order differs from wasAscending.
void KeepAxisOrientation(bool wasAscending, PlotGroup& group, int axis);

inline bool AxisAscending(const PlotGroup& group, int axis) {
  return group.AxisMax[static_cast<std::size_t>(axis)] >= group.AxisMin[static_cast<std::size_t>(axis)];
}
