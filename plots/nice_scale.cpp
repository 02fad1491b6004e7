/*
 * Reduces the data to an ascending pair that is not wholly negative, fits a table step to it and
 * then undoes the mirroring and the swap. With n = 6 and data 0 to 47, five steps of 9.4 are
 * needed, the table gives 10, and the axis runs from 0 to 60.
 */
#include "plots/nice_scale.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<double, 15> kNiceSteps = {10, 12, 15, 16, 20, 25, 30, 40, 50, 60, 75, 80, 100, 120, 150};
constexpr int kAttempts = 3;

struct Fit {
  double lo = 0;
  double top = 0;
  double step = 0;
};

// The first table step, from the one at or above the scaled raw step, whose m
// steps from the rounded-down start reach b.
bool FitSteps(double a, double b, double m, Fit& fit) {
  const double raw = (b - a) / m;
  double scaled = raw;
  while (scaled < 10) scaled *= 10;
  while (scaled > 100) scaled *= 0.1;
  const double power = raw / scaled;
  for (double entry : kNiceSteps) {
    if (entry < scaled) continue;
    const double step = entry * power;
    const double lo = std::floor(a / step) * step;
    const double top = lo + m * step;
    // Rounding the start down can leave the top short of b, so larger entries are tried; those
    // above 100 serve a scaled step close to 100.
    if (top >= b) {
      fit = {lo, top, step};
      return true;
    }
  }
  return false;
}

}  // namespace

int NiceScale(int n, double a, double b, double& lo, double& hi, double& step) {
  if (!std::isfinite(a) || !std::isfinite(b)) return -1;
  const bool swapped = a > b;
  if (swapped) std::swap(a, b);
  // Equal ends would give a zero step: 0 becomes 0 to 1, and 5 becomes 5 to 5.5.
  if (a == b) b = a == 0 ? 1 : a + std::fabs(a) * 0.1;
  const bool mirrored = b <= 0;
  if (mirrored) {
    const double low = -b;
    b = -a;
    a = low;
  }
  if (n < 2) n = 2;
  const double divisions = n - 1;
  double m = divisions;
  Fit fit;
  int attempt = 0;
  while (!FitSteps(a, b, m, fit)) {
    if (++attempt == kAttempts) return -1;
    m *= 2;
  }
  // Mirrored data start at the negated top: -47 to 0 with n = 6 gives -50 to 10, the spare step
  // again at the upper end.
  const double base = mirrored ? -fit.top : fit.lo;
  // A retry fits two or four times as many steps, which are merged here so that n - 1 of them
  // cover the same span.
  step = m / divisions * fit.step;
  lo = base;
  hi = base + n * step;
  if (swapped) std::swap(lo, hi);
  return 0;
}
