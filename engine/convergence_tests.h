#pragma once
// The tolerance tests of the Newton iteration and the semiconductor loads.
// The "within" tests are strict and change nothing; the "check" tests count a
// non-convergence (NonConvergenceCount + 1) only strictly beyond the tolerance.
// They run for every node and device at every iteration, so they are defined
// here, where the callers inline them.

#include <cmath>

#include "engine/engine_state.h"
#include "engine/value_helpers.h"

namespace convergence_detail {
inline double Tolerance(double a, double b, double absolute) { return Options.RELTOL * MaxAbs(a, b) + absolute; }

inline bool Check(double a, double b, double absolute) {
  if (std::fabs(a - b) <= Tolerance(a, b, absolute)) return false;
  ++Engine.NonConvergenceCount;
  return true;
}
}  // namespace convergence_detail

inline bool WithinCurrentTolerance(double a, double b) {
  return std::fabs(a - b) < convergence_detail::Tolerance(a, b, Options.ABSTOL);
}
inline bool WithinVoltageTolerance(double a, double b) {
  return std::fabs(a - b) < convergence_detail::Tolerance(a, b, Options.VNTOL);
}
// A current test's tolerance is widened by resolution, the part of the
// current that the arithmetic cannot resolve (ChargeCurrentResolution).
inline bool CheckCurrentConvergence(double a, double b, double resolution = 0) {
  return convergence_detail::Check(a, b, Options.ABSTOL + resolution);
}
inline bool CheckVoltageConvergence(double a, double b) { return convergence_detail::Check(a, b, Options.VNTOL); }
