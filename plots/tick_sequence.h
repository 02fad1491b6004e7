#pragma once
// The values at which an axis gets grid lines and tick labels.

#include <vector>

struct AxisTick {
  double value = 0;
  bool bold = false;   // on a bold-grid step (linear grids)
  bool decade = false;  // starts a new decade or closes the axis (log axes)
};

// Linear grid values of the range (ends in either order). With a step g > 0
// they start at the smallest multiple of g not below the minimum less 1e-9 g
// and run to the maximum (at most 20000 lines); a grid of more lines than
// 10 x lengthPixels gives none at all. Without a step: divisions + 1 values
// from the minimum, equally spaced. A value is bold when it lies on a
// multiple of boldStep (0: none).
std::vector<AxisTick> LinearGridTicks(double minimum, double maximum, double step, int divisions, double boldStep,
                                      int lengthPixels);

// Log grid values from the minimum's decade up to the maximum: every value of
// the 1-2-...-9 sequence when minor is set, else the decade starts, the first
// value and the last before the maximum.
std::vector<AxisTick> LogGridTicks(double minimum, double maximum, bool minor);

// Tick label values of a linear axis. With a step g > 0: the minimum itself
// when it is no multiple of g, the multiples of g within the range, and the
// maximum when it is no multiple; 101 values at most with measureOnly. Without
// a step: divisions + 1 values from the minimum, those below 1e-10 of the span
// exactly 0.
std::vector<double> LinearLabelValues(double minimum, double maximum, double step, int divisions, int lengthPixels,
                                      bool measureOnly);

// Tick label values of a log axis: the decade starts and the first value, or
// the two ends when that gives fewer than two.
std::vector<AxisTick> LogLabelTicks(double minimum, double maximum);

// True when step differs from previous by more than 1e-6 of the larger of the
// two, or when value is the last before maximum.
bool IsNewDecadeStep(double step, double previous, double value, double maximum);
