/*
 * Tests two values against a relative plus absolute tolerance; the Check functions also add each
 * failure to Engine.NonConvergenceCount.
 */
#include "engine/convergence_tests.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/value_helpers.h"

namespace {
double Tolerance(double a, double b, double absolute) { return Options.RELTOL * MaxAbs(a, b) + absolute; }

// True means not converged, the reverse of the Within tests.
bool Check(double a, double b, double absolute) {
  // A NaN difference is counted as a failure; one equal to the tolerance passes, unlike below.
  if (std::fabs(a - b) <= Tolerance(a, b, absolute)) return false;
  ++Engine.NonConvergenceCount;
  return true;
}
}  // namespace

bool WithinCurrentTolerance(double a, double b) { return std::fabs(a - b) < Tolerance(a, b, Options.ABSTOL); }
bool WithinVoltageTolerance(double a, double b) { return std::fabs(a - b) < Tolerance(a, b, Options.VNTOL); }
// A positive resolution loosens only the absolute part.
bool CheckCurrentConvergence(double a, double b, double resolution) {
  return Check(a, b, Options.ABSTOL + resolution);
}
bool CheckVoltageConvergence(double a, double b) { return Check(a, b, Options.VNTOL); }
