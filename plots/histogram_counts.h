#pragma once
// The arithmetic of a Monte Carlo histogram: which interval a value falls in,
// the percentage scale of the vertical axis and the displayed range that the
// Low and High edits choose.

#include <string>
#include <vector>

#include "analysis/monte_carlo_statistics.h"

// A new window's interval count, and the counts an edit or a file may set.
inline constexpr int kHistogramInitialIntervals = 11;
inline constexpr int kHistogramMinIntervals = 2;
inline constexpr int kHistogramMaxIntervals = 200;

bool IsHistogramIntervalCount(int count);

// The width of one of k intervals over [low, high]: the last interval starts
// at high, so the axis spans [low, high + width].
double HistogramIntervalWidth(double low, double high, int intervals);

// The number of values in each of the k intervals [low + j w, low + (j+1) w).
// A value counts in interval floor(t + 1e-9) for t = (value - low) / w, so a
// value on an interval's start counts there whatever the rounding of t;
// values more than 0.01 intervals outside the axis count nowhere.
std::vector<int> CountHistogramIntervals(const std::vector<double>& values, double low, double width, int intervals);

// The axis top in tenths of all runs: the multiple of 10 % that leaves 4 % to
// 14 % of headroom over the highest bar. 0 without values.
int HistogramAxisTop(int largestCount, int valueCount);
// The percentage between two of the six labels of that axis (its top in five steps).
int HistogramLabelStep(int axisTop);

// The displayed range from the edit texts: a text that differs (without
// regard to case) from the formatted statistic and reads as a number gives
// that end, else the stored end stays; the ends are put in order and kept
// within the values' low and high. Fresh data takes the values' range.
struct HistogramRangeInput {
  MonteCarloStatistics statistics;
  bool fresh = false;
  std::string lowText, highText;              // the edits
  std::string formattedLow, formattedHigh;    // the statistics as the edits would show them
  double storedLow = 0, storedHigh = 0;
};
struct HistogramRange {
  double low = 0, high = 0;
};
HistogramRange ResolveHistogramRange(const HistogramRangeInput& input);
