/*
 * Turns complex values from an AC sweep into continuous phase and into delay. GroupDelay calls
 * PhaseDegrees for the present point, then divides the phase change by the frequency step read
 * from the shared gRunVariables.
 */
#include "expr/history_functions.h"

#include <cmath>
#include <initializer_list>

#include "core/physical_constants.h"
#include "expr/complex_math.h"
#include "expr/run_variables.h"

namespace {
constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr int kMaxTurns = 160;  // +-57600 degrees
}  // namespace

ComplexValue PhaseDegrees(const ComplexValue& value, double previous, bool unwrap) {
  const double p = ComplexArg(value) * kDegreesPerRadian;
  double offset = 0;
  // With previous 170 and p -175 the gap is 345, so adding 360 gives 185, 15 away. A gap of 180 or
  // less needs no turn.
  if (unwrap && std::fabs(p - previous) > 180) {
    double best = 1e30;
    for (int n = 1; n <= kMaxTurns; ++n) {
      for (double d : {360.0 * n, -360.0 * n}) {
        const double distance = std::fabs(p + d - previous);
        if (distance < best) {
          best = distance;
          offset = d;
        }
      }
    }
  }
  return {p + offset, 0.0};
}

double GroupDelay(const ComplexValue& value, double previousPhase, double delay1, double delay2, double* phase) {
  const RunVariables& v = gRunVariables;
  const double deltaF = v.frequency - v.previousFrequency;
  const double present = PhaseDegrees(value, previousPhase, v.acPointIndex != 0).re;
  if (phase != nullptr) *phase = present;
  // Avoids dividing by zero; the phase has already been stored for the caller.
  if (deltaF == 0) return 1e-50;
  const double g = -(present - previousPhase) * kRadiansPerDegree * kInverseTwoPi / deltaF;
  const double m = std::min(std::fabs(g), std::fabs(delay1));
  if (m == 0 || v.acPointIndex <= 2) return g;
  const double ratio = std::fabs(g / m);
  if (ratio >= 0.2 && ratio <= 5) return g;
  const double previousStep = v.previousFrequency - v.frequencyBeforePrevious;
  if (previousStep == 0) return g;
  // Delays 2 then 3 over equal steps give 4.
  return delay1 + (delay1 - delay2) * deltaF / previousStep;
}
