/*
 * Real helpers that bound their arguments before calling the library, or return a fixed limit
 * where the exact result would be infinite or undefined. Logarithms raise their argument to a
 * small positive floor, and powers of ten limit the exponent. Conversions to int share one
 * saturating helper. AcoshClamped and SnapTiny also change the caller's variable.
 */
#include "expr/real_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/checked_math.h"

double PowGuarded(double x, double y) {
  if (x == 0.0 && y == 0.0) return 1.0;
  if (x == 0.0 && y < 0.0) return guard::kBig;
  return CheckedPow(x, y);
}

double DecadeOf(double x) {
  // The factor lifts a value just under a power of ten into that decade: 999.9995 becomes about
  // 1000.0005 and gives 1000, not 100.
  const double scaled = x * guard::kDecadeFactor;
  if (scaled == 0.0) return 1.0;
  return PowGuarded(10.0, std::floor(std::log10(std::fabs(scaled))));
}

double Log10Clamped(double x) { return std::log10(std::max(x, guard::kTiny)); }

double LogClamped(int natural, double x) {
  const double clamped = std::max(x, guard::kTiny);
  return natural != 0 ? std::log(clamped) : std::log10(clamped);
}

double ClampExponent(double x) {
  return std::clamp(x, -guard::kExponentLimit, guard::kExponentLimit);
}

// The limit applies after the factor ln 10, so results level off near 1e152 for x above about 152.
double Pow10Clamped(double x) { return std::exp(ClampExponent(x * guard::kLn10)); }

namespace {

// Truncates toward zero, saturating at the ends of the int range (NaN gives
// 0), so that a huge or undefined value never makes an undefined conversion.
int SaturatingTruncate(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

}  // namespace

int RoundToNearest(double x) { return SaturatingTruncate(x >= 0.0 ? x + 0.5 : x - 0.5); }

int CeilToInt(double x) { return SaturatingTruncate(std::ceil(x)); }

double SignOf(double x) { return x < 0.0 ? -1.0 : 1.0; }

double SignOrZero(double x) {
  if (x == 0.0) return 0.0;
  return SignOf(x);
}

double GuardedReciprocal(double x) {
  const double sign = SignOf(x);
  const double magnitude = std::fabs(x);
  if (magnitude < guard::kTiny) return sign * guard::kBig;
  if (magnitude > guard::kBig) return sign * guard::kTiny;
  return 1.0 / x;
}

double AcoshClamped(double& x) {
  // Below 1 the square root would take a negative argument and give NaN.
  if (x < 1.0) x = 1.0;
  return std::log(std::max(x + std::sqrt(x * x - 1.0), guard::kTiny));
}

void SnapTiny(double& v) {
  if (v > -guard::kSnap && v < guard::kSnap) v = 0.0;
}
