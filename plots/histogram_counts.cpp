/*
 * Sorts values into equal intervals and works out the scale and range they are shown with.
 * ResolveHistogramRange settles the two ends first; the width follows from them, then the counts,
 * and the largest count fixes the axis top and its label step.
 */
#include "plots/histogram_counts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/parse_number.h"
#include "core/text_compare.h"
#include "core/text_edits.h"

namespace {

// How far outside the axis (in intervals) a value still counts at its ends.
constexpr double kEdgeSlack = 0.01;
// Lifts a value lying on an interval's start over the rounding of t.
constexpr double kStartSlack = 1e-9;

// An untouched text gives no value, so the stored end keeps its full precision instead of being
// rounded to the digits shown.
std::optional<double> TypedEnd(const std::string& text, const std::string& formatted) {
  std::string trimmed = text;
  std::string shown = formatted;
  if (SameTextNoCase(TrimWhiteSpace(trimmed), TrimWhiteSpace(shown))) return std::nullopt;
  const double value = ParseNumber(trimmed);
  if (NumberParseError != 0) return std::nullopt;
  return value;
}

}  // namespace

bool IsHistogramIntervalCount(int count) {
  return count >= kHistogramMinIntervals && count <= kHistogramMaxIntervals;
}

// Needs at least two intervals. From 0 to 10 with 11 intervals the width is 1 and the last
// interval runs from 10 to 11.
double HistogramIntervalWidth(double low, double high, int intervals) {
  return (high - low) / static_cast<double>(intervals - 1);
}

std::vector<int> CountHistogramIntervals(const std::vector<double>& values, double low, double width, int intervals) {
  std::vector<int> counts(static_cast<std::size_t>(intervals), 0);
  const double last = static_cast<double>(intervals - 1);
  for (double x : values) {
    const double t = (x - low) / width;
    // Written as a negated test so that a NaN is skipped too.
    if (!(t >= -kEdgeSlack && t <= last + kEdgeSlack)) continue;
    // The clamp brings a value just below the axis into the first interval: t = -0.005 has floor
    // -1 and counts in 0.
    const int j = std::clamp(static_cast<int>(std::floor(t + kStartSlack)), 0, intervals - 1);
    ++counts[static_cast<std::size_t>(j)];
  }
  return counts;
}

int HistogramAxisTop(int largestCount, int valueCount) {
  if (valueCount <= 0) return 0;
  const double share = static_cast<double>(largestCount) / static_cast<double>(valueCount);
  // A largest share of 0.32 gives 4.1, rounded to 4: an axis up to 40 %.
  return static_cast<int>(std::round((share + 0.09) * 10.0));
}

// The small addend keeps the truncation from losing a whole percent: a top of 4 gives 8.00002,
// hence 8.
int HistogramLabelStep(int axisTop) { return static_cast<int>((axisTop * 10 + 0.0001) * 0.2); }

HistogramRange ResolveHistogramRange(const HistogramRangeInput& input) {
  const MonteCarloStatistics& s = input.statistics;
  if (input.fresh) return {s.low, s.high};
  HistogramRange range{TypedEnd(input.lowText, input.formattedLow).value_or(input.storedLow),
                       TypedEnd(input.highText, input.formattedHigh).value_or(input.storedHigh)};
  // Ordered before the clamp, so ends typed the wrong way round still give a range.
  if (range.low > range.high) std::swap(range.low, range.high);
  range.low = std::clamp(range.low, s.low, s.high);
  range.high = std::clamp(range.high, s.low, s.high);
  return range;
}
