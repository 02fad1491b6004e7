/*
 * Computes where an axis gets grid lines and labels. Linear axes either walk the multiples of a
 * step, found by MultiplesWithin, or divide the range equally; log axes go through WalkLogAxis,
 * which hands values and their decades to a callback that decides what to keep. Positions come
 * from divisions and sums of doubles, so comparisons with range ends and multiples allow a small
 * tolerance.
 */
#include "plots/tick_sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "expr/real_math.h"

namespace {

constexpr int kMaxGridLines = 20000;
constexpr int kLinesPerPixel = 10;
constexpr std::size_t kMeasuredLabels = 101;
constexpr double kMultipleTolerance = 1e-9;
constexpr double kLogTolerance = 1.000001;

// The first multiple of step not below minimum - 1e-9 step, and how many
// steps after it still lie within maximum; count -1 when there are too many.
struct StepRun {
  double start = 0;
  int count = -1;
};

StepRun MultiplesWithin(double minimum, double maximum, double step, int lengthPixels) {
  StepRun run;
  // With 0.3 to 1.0 in steps of 0.25, 0.3 / 0.25 is 1.2, which rounds up to 2: start is 0.5 and
  // two further steps reach 1.0. The tolerance keeps a minimum that lies a rounding error above a
  // multiple from losing that line.
  run.start = std::ceil(minimum / step - kMultipleTolerance) * step;
  const double count = std::floor((maximum - run.start) / step + kMultipleTolerance);
  // Tested while still a double, because converting a count beyond the int range would be
  // undefined.
  if (count > static_cast<double>(kLinesPerPixel) * lengthPixels) return run;
  run.count = static_cast<int>(std::min(count, static_cast<double>(kMaxGridLines)));
  return run;
}

bool IsMultiple(double value, double step) {
  const double ratio = value / step;
  return std::fabs(ratio - std::round(ratio)) < kMultipleTolerance * std::max(1.0, std::fabs(ratio));
}

bool OnBoldStep(double value, double step, double boldStep) {
  if (boldStep == 0) return false;
  // The small addition lifts a value just below a multiple over it; otherwise fmod would return
  // nearly a whole boldStep and the line would miss its bold mark.
  return std::fmod(std::fabs(value) + step * 1e-14, std::fabs(boldStep)) < step * 1e-13;
}

// Walks a log axis decade by decade: each value adds the decade of the
// current one. visit(value, step) is called for every value within range.
template <class Visit>
void WalkLogAxis(double minimum, double maximum, Visit visit) {
  if (minimum <= 0 || maximum <= 0) return;
  if (minimum > maximum) std::swap(minimum, maximum);
  for (double value = DecadeOf(minimum); value <= maximum * kLogTolerance;) {
    const double step = DecadeOf(value);
    // The walk begins at the decade, so an axis from 20 passes 10 without visiting it.
    if (value >= minimum / kLogTolerance) visit(value, step);
    value += step;
  }
}

}  // namespace

bool IsNewDecadeStep(double step, double previous, double value, double maximum) {
  const double larger = std::max(std::fabs(step), std::fabs(previous));
  return std::fabs(step - previous) > 1e-6 * larger || maximum * kLogTolerance < value + step;
}

std::vector<AxisTick> LinearGridTicks(double minimum, double maximum, double step, int divisions, double boldStep,
                                      int lengthPixels) {
  if (minimum > maximum) std::swap(minimum, maximum);
  std::vector<AxisTick> ticks;
  double start = minimum;
  int count = std::max(divisions, 1);
  if (step > 0) {
    const StepRun run = MultiplesWithin(minimum, maximum, step, lengthPixels);
    // Also negative when no multiple falls inside the range: 0.3 to 0.4 with step 0.25 starts at
    // 0.5 and counts -1.
    if (run.count < 0) return ticks;
    start = run.start;
    count = run.count;
  } else {
    step = (maximum - minimum) / count;
  }
  ticks.reserve(count + 1);
  for (int n = 0; n <= count; ++n) {
    const double value = start + n * step;
    ticks.push_back({value, OnBoldStep(value, step, boldStep), false});
  }
  return ticks;
}

std::vector<AxisTick> LogGridTicks(double minimum, double maximum, bool minor) {
  std::vector<AxisTick> ticks;
  double previous = 0;
  WalkLogAxis(minimum, maximum, [&](double value, double step) {
    // previous starts at 0, so the first value counts as a decade start. For 20 to 300 without
    // minor lines the ticks are 20, 100 and 300.
    const bool decade = IsNewDecadeStep(step, previous, value, std::max(minimum, maximum));
    if (decade || ticks.empty() || minor) ticks.push_back({value, false, decade});
    previous = step;
  });
  return ticks;
}

std::vector<double> LinearLabelValues(double minimum, double maximum, double step, int divisions, int lengthPixels,
                                      bool measureOnly) {
  if (minimum > maximum) std::swap(minimum, maximum);
  std::vector<double> values;
  if (step <= 0) {
    const int count = std::max(divisions, 1);
    const double span = maximum - minimum;
    for (int n = 0; n <= count; ++n) {
      const double value = minimum + span * n / count;
      values.push_back(std::fabs(value) < 1e-10 * span ? 0.0 : value);
    }
    return values;
  }
  if (!IsMultiple(minimum, step)) values.push_back(minimum);
  const StepRun run = MultiplesWithin(minimum, maximum, step, lengthPixels);
  if (run.count < 0) return values;
  for (int n = 0; n <= run.count; ++n) {
    if (measureOnly && values.size() >= kMeasuredLabels) return values;
    const double value = run.start + n * step;
    values.push_back(std::fabs(value) < kMultipleTolerance * step ? 0.0 : value);
  }
  if (!IsMultiple(maximum, step)) values.push_back(maximum);
  return values;
}

std::vector<AxisTick> LogLabelTicks(double minimum, double maximum) {
  std::vector<AxisTick> ticks;
  double previous = 0;
  WalkLogAxis(minimum, maximum, [&](double value, double step) {
    // Unlike in the grid, a value that merely closes the axis gets no label: 20 to 300 gives 20
    // and 100.
    const bool decade = std::fabs(step - previous) > 1e-6 * std::max(step, previous);
    if (decade || ticks.empty()) ticks.push_back({value, false, decade});
    previous = step;
  });
  // Also reached when an end is zero or negative, since the walk then visits nothing.
  if (ticks.size() < 2) ticks = {{std::min(minimum, maximum), false, true}, {std::max(minimum, maximum), false, true}};
  return ticks;
}
