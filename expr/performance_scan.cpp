// The search under every performance function: the N-th event of a kind on
// one branch of a curve, with crossings interpolated on linear or logarithmic
// axes.

#include <algorithm>
#include <cmath>

#include "core/status_codes.h"
#include "expr/performance_functions.h"
#include "expr/real_math.h"

namespace {

constexpr int kNoValue = status::kAlreadyReported;

// A logarithmic axis interpolates in decades: log10 of the magnitude, 0 for 0.
double AxisValue(bool logarithmic, double v) {
  // Zero is tested first because log10(0) is minus infinity, which would spoil the interpolation.
  if (!logarithmic || v == 0) return logarithmic ? 0 : v;
  return std::log10(std::fabs(v));
}

bool IsCrossingEvent(ScanEvent event) {
  return event == ScanEvent::kRising || event == ScanEvent::kFalling || event == ScanEvent::kEither ||
         event == ScanEvent::kEitherBand;
}

bool Between(double a, double v, double b) { return a <= v && v <= b; }

}  // namespace

// Both axes and the level are converted before the straight-line formula, and the result goes back
// through Pow10Clamped on a logarithmic X axis. With kLogX alone, x from 10 to 1000, y from 0 to 4
// and level 1, the ends become 1 and 3, the formula gives 1.5 and the result is about 31.6. A
// segment flat in y returns its start x, which avoids a division by zero.
double InterpolateCrossing(int flags, double level, double x0, double x1, double y0, double y1) {
  const bool logX = flags & kLogX;
  const bool logY = flags & kLogY;
  x0 = AxisValue(logX, x0);
  x1 = AxisValue(logX, x1);
  y0 = AxisValue(logY, y0);
  y1 = AxisValue(logY, y1);
  level = AxisValue(logY, level);
  const double x = y0 != y1 ? x0 + (x1 - x0) * (level - y0) / (y1 - y0) : x0;
  return logX ? Pow10Clamped(x) : x;
}

// Finds y at an x level by exchanging the axes. The flags must be exchanged with them, or the
// logarithm would be applied to the wrong coordinate.
double InterpolateCrossingSwapped(int flags, double level, double x0, double x1, double y0, double y1) {
  const int swapped = ((flags & kLogX) ? kLogY : 0) | ((flags & kLogY) ? kLogX : 0);
  return InterpolateCrossing(swapped, level, y0, y1, x0, x1);
}

// Gives digital states a numeric height so that the level tests in Scan work on them too. A
// changing state, R or F, lies at 50, halfway between 0 and 100. Column 0 is read unchanged.
double PerformancePointValue(const PerformanceCurve& curve, int column, int index) {
  if (column == 0 || !curve.IsDigital()) return curve.ColumnValue(column, index);
  switch (curve.StateChar(index)) {
    case '0':
      return 0;
    case '1':
      return 100;
    case 'R':
    case 'F':
      return 50;
    default:
      return 1;
  }
}

double PerformanceCursor::Value(int column, int index) const { return PerformancePointValue(curve_, column, index); }

void PerformanceCursor::SetPoint(int index, double x, double y) {
  result.firstIndex = index;
  result.x1 = x;
  result.y1 = y;
}

void PerformanceCursor::SetSecondPoint(int index, double x, double y) {
  result.secondIndex = index;
  result.x2 = x;
  result.y2 = y;
}

// Without a condition every point counts. A nonzero status is an error that ends the caller's
// search, whereas `counts` set to false merely skips the point.
int PerformanceCursor::CheckPoint(int index, bool& counts) {
  counts = true;
  return condition_ == nullptr ? 0 : condition_->Evaluate(index, counts);
}

// A peak (valley) at i: each of the halfWidth points on either side lies
// strictly below (above) it, all of them after the first index and none past
// the last.
bool PerformanceCursor::IsExtremum(int i, int halfWidth, int first, int last, bool peak) const {
  // Checked before the neighbours are read, so that no index leaves the range. With first 0, last
  // 10 and halfWidth 2, only i from 3 to 8 can qualify.
  if (i >= last || i - halfWidth <= first || i + halfWidth > last) return false;
  const double y = Value(1, i);
  for (int k = 1; k <= halfWidth; ++k) {
    for (const int j : {i - k, i + k}) {
      const double v = Value(1, j);
      // The negated comparisons also reject a NaN neighbour, and equal neighbours fail, so a
      // plateau is no extremum.
      if (peak ? !(v < y) : !(v > y)) return false;
    }
  }
  return true;
}

struct PerformanceCursor::Segment {
  double x0, x1, y0, y1;
};

// Tests each segment by the point that ends it and returns 0 at the n-th match, with `result`
// filled. A negative start means the first point of the branch. A status from the condition is
// passed on, and running out of points gives kNoValue.
int PerformanceCursor::Scan(int n, int halfWidth, ScanEvent event, double level, int start) {
  const int last = curve_.LastIndex(branch_);
  const int first = start >= 0 ? start : curve_.FirstIndex(branch_);
  // Cleared before the search so that a failure does not leave the values of an earlier call
  // behind.
  result = {};
  // A branch of one point still gets one step, which reuses that point.
  const int end = first == last ? last + 1 : last;
  if (event == ScanEvent::kPeakValleyPair) return ScanPair(n, halfWidth, first, end, last);
  const int flags = (curve_.LinearX() ? 0 : kLogX) | (curve_.LinearY() ? 0 : kLogY);
  int count = 0;
  for (int i = first + 1; i <= end; ++i) {
    const int at = std::min(i, last);
    bool counts = true;
    if (const int status = CheckPoint(at, counts); status != 0) return status;
    // Refused points are left out before the event test, so they do not use up any of the n.
    if (!counts) continue;
    const Segment s{Raw(0, i - 1), Raw(0, at), Value(1, i - 1), Value(1, at)};
    bool found = false;
    switch (event) {
      case ScanEvent::kRising:
        // The start is compared strictly so that a sample exactly on the level counts once: for y
        // of 3, 5, 7 at level 5, the segment 3 to 5 matches and 5 to 7 does not.
        found = s.y0 < level && level <= s.y1;
        break;
      case ScanEvent::kFalling:
        found = s.y0 > level && level >= s.y1;
        break;
      case ScanEvent::kPeak:
      case ScanEvent::kValley:
        found = IsExtremum(at, halfWidth, first, last, event == ScanEvent::kPeak);
        break;
      case ScanEvent::kXCrossing:
        found = Between(s.x0, level, s.x1) || Between(s.x1, level, s.x0);
        break;
      case ScanEvent::kEither:
        found = Between(s.y0, level, s.y1) || (s.y1 < level && level <= s.y0);
        break;
      case ScanEvent::kEitherBand:
        // Unlike kEither, this also accepts a falling segment that ends exactly on the level, such
        // as 7 to 5 at level 5.
        found = Between(s.y1, level, s.y0) || Between(s.y0, level, s.y1);
        break;
      case ScanEvent::kPeakValleyPair:
        break;
    }
    if (!found || ++count < n) continue;
    if (IsCrossingEvent(event)) {
      const double x = InterpolateCrossing(flags, level, s.x0, s.x1, s.y0, s.y1);
      result.value = x;
      result.secondValue = level;
      SetPoint(at, x, level);
    } else if (event == ScanEvent::kXCrossing) {
      const double y = InterpolateCrossingSwapped(flags, level, s.x0, s.x1, s.y0, s.y1);
      result.value = y;
      result.secondValue = level;
      // On a digital curve a level short of the segment's end reports the earlier point: between x
      // 10 and 20, level 15 gives i - 1 and level 20 gives `at`.
      SetPoint(curve_.IsDigital() && level < s.x1 ? i - 1 : at, level, y);
    } else {
      // A peak or valley is reported at its sample, without interpolation. Here the main value is
      // y and the second is x.
      result.value = s.y1;
      result.secondValue = s.x1;
      SetPoint(at, s.x1, s.y1);
    }
    // A single event fills both points alike, so the second never holds stale data.
    SetSecondPoint(result.firstIndex, result.x1, result.y1);
    return 0;
  }
  return kNoValue;
}

// Each peak found takes the first point, each valley the second; the pairs
// are counted once both exist.
int PerformanceCursor::ScanPair(int n, int halfWidth, int first, int end, int last) {
  // Relies on Scan having cleared `result`. Once both kinds exist, each further extremum counts as
  // a new pair with the latest of the other kind: peak, valley, peak gives 1 at the valley and 2
  // at the second peak.
  bool havePeak = false;
  bool haveValley = false;
  int count = 0;
  for (int i = first + 1; i <= end && count < n; ++i) {
    const int at = std::min(i, last);
    bool counts = true;
    if (const int status = CheckPoint(at, counts); status != 0) return status;
    if (!counts) continue;
    for (const bool peak : {true, false}) {
      // Testing the count again here keeps a valley from overwriting the second point once a peak
      // at the same index has completed the last pair.
      if (count >= n || !IsExtremum(at, halfWidth, first, last, peak)) continue;
      if (peak) {
        SetPoint(at, Raw(0, at), Value(1, at));
        havePeak = true;
      } else {
        SetSecondPoint(at, Raw(0, at), Value(1, at));
        haveValley = true;
      }
      if (havePeak && haveValley) ++count;
    }
  }
  // Points already stored stay in `result` on this failure, so callers must go by the status.
  if (count < n || result.firstIndex == result.secondIndex) return kNoValue;
  result.value = std::fabs(result.y2 - result.y1);
  return 0;
}

// The n-th point at or after `from` within the branch whose state is (equal)
// or is not (!equal) the given one.
int PerformanceCursor::NthStatePoint(int from, int n, char state, bool equal, int& found) {
  const int last = curve_.LastIndex(branch_);
  int count = 0;
  for (int i = from; i <= last; ++i) {
    bool counts = true;
    if (const int status = CheckPoint(i, counts); status != 0) return status;
    // The comparison with `equal` inverts the test when it is false. XRange uses both forms: first
    // the n-th 'R', then from there the first point that is not 'R'.
    if (!counts || (curve_.StateChar(i) == state) != equal) continue;
    if (++count >= n) {
      found = i;
      return 0;
    }
  }
  return kNoValue;
}
