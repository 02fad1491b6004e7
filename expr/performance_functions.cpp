// The performance functions built on Scan: times between crossings, peaks and
// valleys, period, width, extremes, levels, deltas and slope.

#include <cmath>
#include <utility>

#include "core/status_codes.h"
#include "expr/performance_functions.h"

namespace {

constexpr int kNoValue = status::kAlreadyReported;
constexpr int kPeakHalfWidth = 2;

// The state a digital level number names, in the order "0RF1XZ?".
char StateOfLevel(double level) {
  constexpr char kStates[] = "0RF1XZ?";
  const int index = static_cast<int>(level);
  return index >= 0 && index < 7 ? kStates[index] : 0;
}

}  // namespace

// The N-th crossing of the first level, then the first crossing of the second
// level from that point on; the value is the X distance.
int PerformanceCursor::TwoCrossings(int n, ScanEvent firstEvent, double firstLevel, ScanEvent secondEvent,
                                    double secondLevel) {
  if (const int status = Scan(n, 0, firstEvent, firstLevel); status != 0) return status;
  const PerformanceResult first = result;
  if (const int status = Scan(1, 0, secondEvent, secondLevel, first.firstIndex); status != 0) return status;
  SpanFound(first, result);
  return 0;
}

// The result spans from the first point that one search found to the first
// point that another found; the value is the X distance.
void PerformanceCursor::SpanFound(const PerformanceResult& from, const PerformanceResult& to) {
  const PerformanceResult a = from;
  const PerformanceResult b = to;
  result = {};
  SetPoint(a.firstIndex, a.x1, a.y1);
  SetSecondPoint(b.firstIndex, b.x1, b.y1);
  result.value = result.x2 - result.x1;
}

// The result spans between two points of the curve.
void PerformanceCursor::SpanPoints(int a, int b) {
  result = {};
  SetPoint(a, Raw(0, a), Value(1, a));
  SetSecondPoint(b, Raw(0, b), Value(1, b));
  result.value = result.x2 - result.x1;
}

// Digital rise and fall: from the N-th point in the state to the first point
// at or after it in another state.
int PerformanceCursor::DigitalSpan(int n, char state) {
  int a = 0;
  int b = 0;
  if (const int status = NthStatePoint(curve_.FirstIndex(branch_), n, state, true, a); status != 0) return status;
  if (const int status = NthStatePoint(a, 1, state, false, b); status != 0) return status;
  SpanPoints(a, b);
  return 0;
}

int PerformanceCursor::RiseTime(int n, double low, double high) {
  if (curve_.IsDigital()) return DigitalSpan(n, 'R');
  return TwoCrossings(n, ScanEvent::kRising, low, ScanEvent::kRising, high);
}

int PerformanceCursor::FallTime(int n, double low, double high) {
  if (curve_.IsDigital()) return DigitalSpan(n, 'F');
  return TwoCrossings(n, ScanEvent::kFalling, high, ScanEvent::kFalling, low);
}

// Without a peak, the first "peak" is the curve's maximum.
int PerformanceCursor::Peak(int n, bool valueIsX) {
  const int status = Scan(n, kPeakHalfWidth, ScanEvent::kPeak, 0);
  if (status == kNoValue && n == 1) return High(1, valueIsX ? 0 : 1);
  if (status == 0 && valueIsX) std::swap(result.value, result.secondValue);
  return status;
}

int PerformanceCursor::Valley(int n, bool valueIsX) {
  const int status = Scan(n, kPeakHalfWidth, ScanEvent::kValley, 0);
  if (status == kNoValue && n == 1) return Low(1, valueIsX ? 0 : 1);
  if (status == 0 && valueIsX) std::swap(result.value, result.secondValue);
  return status;
}

int PerformanceCursor::PeakValley(int n) {
  return Scan(n, kPeakHalfWidth, ScanEvent::kPeakValleyPair, 0, curve_.FirstIndex(branch_));
}

int PerformanceCursor::MeanOfBranch(double& mean) {
  double sum = 0;
  int count = 0;
  for (int i = curve_.FirstIndex(branch_); i <= curve_.LastIndex(branch_); ++i) {
    bool counts = true;
    if (const int status = CheckPoint(i, counts); status != 0) return status;
    if (!counts) continue;
    sum += Value(1, i);
    ++count;
  }
  if (count == 0) return kNoValue;
  mean = sum / count;
  return 0;
}

int PerformanceCursor::PeriodAtLevel(int n, ScanEvent event, double level) {
  return TwoCrossings(n, event, level, event, level);
}

// From the first '1' over the next '0' to the '1' after it.
int PerformanceCursor::DigitalPeriod() {
  int a = 0;
  int b = 0;
  int c = 0;
  const int first = curve_.FirstIndex(branch_);
  if (const int status = NthStatePoint(first, 1, '1', true, a); status != 0) return status;
  if (const int status = NthStatePoint(a, 1, '0', true, b); status != 0) return status;
  if (const int status = NthStatePoint(b, 1, '1', true, c); status != 0) return status;
  SpanPoints(a, c);
  return 0;
}

int PerformanceCursor::Period(int n) {
  if (curve_.IsDigital()) return DigitalPeriod();
  double mean = 0;
  if (const int status = MeanOfBranch(mean); status != 0) return status;
  return PeriodAtLevel(n, ScanEvent::kRising, mean);
}

int PerformanceCursor::Frequency(int n) {
  const int status = Period(n);
  if (status == 0 && result.value != 0) result.value = 1 / result.value;
  return status;
}

// From the N-th '1' to the first '0' at or after it; without a later '0' the
// width is unknown and there is no value.
int PerformanceCursor::DigitalWidth(int n) {
  int a = 0;
  int b = 0;
  if (const int status = NthStatePoint(curve_.FirstIndex(branch_), n, '1', true, a); status != 0) return status;
  if (const int status = NthStatePoint(a, 1, '0', true, b); status != 0) return status;
  SpanPoints(a, b);
  return 0;
}

int PerformanceCursor::Width(int n, double level) {
  if (curve_.IsDigital()) return DigitalWidth(n);
  const int status = TwoCrossings(n, ScanEvent::kRising, level, ScanEvent::kFalling, level);
  if (status != kNoValue) return status;
  return TwoCrossings(n, ScanEvent::kFalling, level, ScanEvent::kRising, level);
}

// Ties keep the first point. A branch where no point counts has no extreme.
int PerformanceCursor::Extreme(int byColumn, int valueColumn, bool largest) {
  result = {};
  int best = -1;
  double bestValue = 0;
  for (int i = curve_.FirstIndex(branch_); i <= curve_.LastIndex(branch_); ++i) {
    bool counts = true;
    if (const int status = CheckPoint(i, counts); status != 0) return status;
    if (!counts) continue;
    const double v = Value(byColumn, i);
    if (best >= 0 && (largest ? !(v > bestValue) : !(v < bestValue))) continue;
    best = i;
    bestValue = v;
  }
  if (best < 0) return kNoValue;
  SetPoint(best, Raw(0, best), Value(1, best));
  SetSecondPoint(best, result.x1, result.y1);
  result.value = valueColumn == 0 ? result.x1 : result.y1;
  return 0;
}

int PerformanceCursor::XLevel(int n, double yLevel) {
  if (!curve_.IsDigital()) return Scan(n, 0, ScanEvent::kEither, yLevel);
  int found = 0;
  const char state = StateOfLevel(yLevel);
  if (state == 0) return kNoValue;
  if (const int status = NthStatePoint(curve_.FirstIndex(branch_), n, state, true, found); status != 0)
    return status;
  result = {};
  SetPoint(found, Raw(0, found), Value(1, found));
  SetSecondPoint(found, result.x1, result.y1);
  result.value = result.x1;
  result.secondValue = yLevel;
  return 0;
}

int PerformanceCursor::YLevel(int n, double xLevel) {
  const int status = Scan(n, 0, ScanEvent::kXCrossing, xLevel);
  if (status != 0 || !curve_.IsDigital()) return status;
  result.value = Raw(1, result.firstIndex);
  return 0;
}

int PerformanceCursor::XDelta(int n, double yLow, double yHigh) {
  if (curve_.IsDigital()) return DigitalSpan(n, 'R');
  const int start = curve_.FirstIndex(branch_);
  if (const int status = Scan(n, 0, ScanEvent::kEitherBand, yLow, start); status != 0) return status;
  const PerformanceResult low = result;
  if (const int status = Scan(n, 0, ScanEvent::kEitherBand, yHigh, start); status != 0) return status;
  SpanFound(low, result);
  return 0;
}

int PerformanceCursor::YDelta(int n, double xLow, double xHigh) {
  if (curve_.IsDigital()) return kNoValue;
  if (const int status = YLevel(n, xLow); status != 0) return status;
  const PerformanceResult low = result;
  if (const int status = YLevel(n, xHigh); status != 0) return status;
  const PerformanceResult high = result;
  result = {};
  SetPoint(low.firstIndex, xLow, low.value);
  SetSecondPoint(high.firstIndex, xHigh, high.value);
  result.value = std::fabs(result.y2 - result.y1);
  return 0;
}

// A crossing at the branch's last point has no point after it to take the
// slope over, so it gives no value.
int PerformanceCursor::Slope(int n, double xValue) {
  if (const int status = YLevel(n, xValue); status != 0 || curve_.IsDigital()) return status;
  const int i = result.firstIndex;
  if (i >= curve_.LastIndex(branch_)) return kNoValue;
  const double dx = Raw(0, i + 1) - Raw(0, i - 1);
  if (dx == 0) return kNoValue;
  result = {};
  SetPoint(i - 1, Raw(0, i - 1), Raw(1, i - 1));
  SetSecondPoint(i + 1, Raw(0, i + 1), Raw(1, i + 1));
  result.value = (result.y2 - result.y1) / dx;
  result.secondValue = result.value;
  return 0;
}

int EvaluatePerformanceFunction(PerformanceCursor& cursor, int kind, const std::array<double, 3>& arguments) {
  cursor.result = {};
  const int n = static_cast<int>(arguments[0]);
  const double a = arguments[1];
  const double b = arguments[2];
  switch (kind) {
    case kRiseTime:
      return cursor.RiseTime(n, a, b);
    case kFallTime:
      return cursor.FallTime(n, a, b);
    case kPeakX:
    case kPeakY:
      return cursor.Peak(n, kind == kPeakX);
    case kValleyX:
      return cursor.ValleyX(n);
    case kValleyY:
      return cursor.ValleyY(n);
    case kPeakValley:
      return cursor.PeakValley(n);
    case kPeriod:
      return cursor.Period(n);
    case kFrequency:
      return cursor.Frequency(n);
    case kWidth:
      return cursor.Width(n, a);
    case kHighX:
    case kHighY:
      return cursor.High(1, kind == kHighX ? 0 : 1);
    case kLowX:
    case kLowY:
      return cursor.Low(1, kind == kLowX ? 0 : 1);
    case kXLevel:
      return cursor.XLevel(n, a);
    case kYLevel:
      return cursor.YLevel(n, a);
    case kXDelta:
      return cursor.XDelta(n, a, b);
    case kYDelta:
      return cursor.YDelta(n, a, b);
    case kXRange:
      return cursor.XRange(n, a, b);
    case kYRange:
      return cursor.YRange(n, a, b);
    case kSlope:
      return cursor.Slope(n, a);
    case kPhaseMargin:
      return cursor.PhaseMargin();
    default:
      return kNoValue;
  }
}
