#pragma once
// The search of a plot view's stored run data for the place where one curve
// reaches a level, with the other curve's value there. The numeric output
// tables, the plot cursors and the FFT walk their runs with it.

class PlotView;

// logFlags bits: interpolate in log10 of the magnitudes of the searched curve
// (and the level), of the result curve.
inline constexpr int kLevelLogX = 1;
inline constexpr int kLevelLogY = 2;

// From `startIndex` the first segment (i, i+1), i+1 <= lastIndex, whose
// xColumn values enclose the level (both ends inclusive, either direction).
// Without one: for column 0 (the run's own X) and a level not above the last
// value read, the first segment extrapolates; otherwise the last point is
// taken. An exact hit on the upper end gives that point; otherwise y is the
// yColumn value interpolated at the level, or the lower point's value without
// interpolation or at the last point. Returns the lower point of the segment
// (or the exact hit). Only points startIndex..lastIndex are read; a
// lastIndex below 0 reads nothing and returns -1 with y = 0.
int FindLevelCrossing(PlotView& view, double& y, double level, bool noInterpolation, int xColumn, int yColumn,
                      int lastIndex, int startIndex, int logFlags);
