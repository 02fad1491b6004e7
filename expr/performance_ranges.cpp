// X_Range and Y_Range: the extent of the part of a curve that lies within a
// band of levels, between two ends found by crossings.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/status_codes.h"
#include "expr/interpolate_linear.h"
#include "expr/performance_functions.h"

namespace {

constexpr int kNoValue = status::kAlreadyReported;

bool Encloses(double a, double v, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

}  // namespace

struct PerformanceCursor::BandPoint {
  int index = -1;
  std::array<double, 2> xy{};  // column 0 X, column 1 Y
};

// The two ends of the span: the N-th crossing of each level, or with N = 1 and
// no crossing the point of the smallest and of the largest value. X_Range
// finds crossings of Y levels (byColumn 1), Y_Range the Y at X levels (0).
int PerformanceCursor::RangeEnds(int n, double low, double high, int byColumn, int& a, int& b) {
  const int start = curve_.FirstIndex(branch_);
  for (const bool upper : {false, true}) {
    const double level = upper ? high : low;
    int status = byColumn == 1 ? Scan(n, 0, ScanEvent::kEitherBand, level, start) : YLevel(n, level);
    if (status == kNoValue && n == 1) status = upper ? High(byColumn, byColumn) : Low(byColumn, byColumn);
    if (status != 0) return status;
    (upper ? b : a) = result.firstIndex;
  }
  return 0;
}

// Orders the ends and widens the span by one point on each side that stays
// within the same run.
int PerformanceCursor::OrderedSpan(int a, int b, int& lo, int& hi) const {
  lo = std::min(a, b);
  hi = std::max(a, b);
  const int run = curve_.FindRunIndexOfPoint(lo);
  if (run >= 0 && lo > 0 && curve_.FindRunIndexOfPoint(lo - 1) == run) --lo;
  const int upperRun = curve_.FindRunIndexOfPoint(hi);
  if (upperRun >= 0 && curve_.FindRunIndexOfPoint(hi + 1) == upperRun) ++hi;
  return lo < hi ? 0 : kNoValue;
}

// Each segment of the span between the ends a and b gives one point: its start, moved to where the
// segment reaches the low level and then the high level of column
// `levelColumn`. Of the points within the band, the ones with the smallest and
// the largest value of the other column are kept, ties keeping the earlier.
int PerformanceCursor::BandPass(int a, int b, int levelColumn, double low, double high, BandPoint& smallest,
                                BandPoint& largest) {
  int lo = 0;
  int hi = 0;
  if (const int status = OrderedSpan(a, b, lo, hi); status != 0) return status;
  const int other = 1 - levelColumn;
  smallest = {};
  largest = {};
  for (int i = lo; i < hi; ++i) {
    const std::array<double, 2> p0{Raw(0, i), Raw(1, i)};
    const std::array<double, 2> p1{Raw(0, i + 1), Raw(1, i + 1)};
    BandPoint p{i, p0};
    for (const double level : {low, high}) {
      if (!Encloses(p0[levelColumn], level, p1[levelColumn])) continue;
      p.xy[other] = InterpolateLinear(p0[other], p1[other], level, p0[levelColumn], p1[levelColumn]);
      p.xy[levelColumn] = level;
    }
    if (!Encloses(low, p.xy[levelColumn], high)) continue;
    if (smallest.index < 0 || p.xy[other] < smallest.xy[other]) smallest = p;
    if (largest.index < 0 || p.xy[other] > largest.xy[other]) largest = p;
  }
  return smallest.index < 0 ? kNoValue : 0;
}

int PerformanceCursor::XRange(int n, double yLow, double yHigh) {
  int a = 0;
  int b = 0;
  if (curve_.IsDigital()) {
    if (const int status = NthStatePoint(curve_.FirstIndex(branch_), n, 'R', true, a); status != 0) return status;
    if (const int status = NthStatePoint(a, 1, 'R', false, b); status != 0) return status;
  } else if (const int status = RangeEnds(n, yLow, yHigh, 1, a, b); status != 0) {
    return status;
  }
  BandPoint smallest;
  BandPoint largest;
  if (const int status = BandPass(a, b, 1, yLow, yHigh, smallest, largest); status != 0) return status;
  result = {};
  SetPoint(smallest.index, smallest.xy[0], smallest.xy[1]);
  SetSecondPoint(largest.index, largest.xy[0], largest.xy[1]);
  result.value = std::fabs(largest.xy[0] - smallest.xy[0]);
  return 0;
}

// The cursor points are stored with their coordinates exchanged (X1 and X2
// hold Y values): the plot cursors place Y_Range results by Y.
int PerformanceCursor::YRange(int n, double xLow, double xHigh) {
  if (curve_.IsDigital()) return kNoValue;
  int a = 0;
  int b = 0;
  if (const int status = RangeEnds(n, xLow, xHigh, 0, a, b); status != 0) return status;
  BandPoint smallest;
  BandPoint largest;
  if (const int status = BandPass(a, b, 0, xLow, xHigh, smallest, largest); status != 0) return status;
  if (largest.index < smallest.index) std::swap(smallest, largest);
  result = {};
  SetPoint(smallest.index, smallest.xy[1], smallest.xy[0]);
  SetSecondPoint(largest.index, largest.xy[1], largest.xy[0]);
  result.value = std::fabs(largest.xy[1] - smallest.xy[1]);
  return 0;
}
