#pragma once
// Small value helpers that the loads share. They run for every device at
// every load, so the short ones are defined here, where each load inlines
// them.

#include <cmath>

#include "engine/engine_state.h"

// Stores value into slot; true, and NonConvergenceCount raised, when it moved by
// more than RELTOL x max(|value|, |slot|) + 1e-20.
bool StoreWithConvergenceCheck(double& slot, double value);

// 0 becomes floor; 0 < |x| < floor becomes floor with the sign of x.
inline void RaiseToFloor(double& x, double floor) {
  if (x == 0) {
    x = floor;
  } else if (std::fabs(x) < floor) {
    x = std::copysign(floor, x);
  }
}

// 0 becomes RMIN; 0 < |x| < RMIN becomes RMIN with the sign of x.
inline void ClampToRmin(double& x) { RaiseToFloor(x, Options.RMIN); }
// 0 becomes +1e-20; 0 < |x| < 1e-20 becomes 1e-20 with the sign of x.
inline void AvoidZero(double& x) { RaiseToFloor(x, 1e-20); }
// A nonzero value below 1e-50 in magnitude becomes 1e-50 with its sign.
inline double RaiseTinyMagnitude(double x) {
  if (x != 0 && std::fabs(x) < 1e-50) return std::copysign(1e-50, x);
  return x;
}
// |x| limited to the bound, sign kept.
inline double LimitMagnitude(double x, double bound) { return std::fabs(x) > bound ? std::copysign(bound, x) : x; }

inline double MaxAbs(double a, double b) { return std::fmax(std::fabs(a), std::fabs(b)); }
inline double MaxDouble(double a, double b) { return a > b ? a : b; }
inline double MinDouble(double a, double b) { return a < b ? a : b; }
