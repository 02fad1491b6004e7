/*
 * Computes the charge and capacitance of a pn junction and pulls back trial voltages that move too
 * far in one Newton step. JunctionCharge sums a transit-time part and a depletion part, the latter
 * from DepletionPart below the threshold and from a linear extension above it, and leaves the
 * charge in the shared Engine.ChargeStates. The limiters keep no state of their own: the caller
 * passes in the previous voltage.
 */
#include "engine/junction_helpers.h"

#include <cmath>

#include "core/physical_constants.h"
#include "engine/engine_state.h"

namespace {

// Below this distance from 1 the grading coefficient counts as 1, where the
// power form of the depletion charge divides by zero and its limit, the
// logarithm, takes over.
constexpr double kUnitGradingTolerance = 1e-6;

void DepletionPart(double vd, double vj, double m, double cj0, double& q, double& c) {
  double arg = 1 - vd / vj;
  // At vd = vj the argument reaches zero; the tiny positive value keeps the logarithm and the
  // power finite.
  if (arg <= 0) arg = 1e-100;
  if (std::fabs(1 - m) < kUnitGradingTolerance) {
    q += -cj0 * vj * std::log(arg);
    c += cj0 / arg;
    return;
  }
  const double s = m == 0 ? 1.0 : m == 0.5 ? 1.0 / std::sqrt(arg) : std::pow(arg, -m);
  // With vj = 1, m = 0.5 and vd = 0.75, arg is 0.25 and s is 2, so q grows by cj0 and c by 2 cj0.
  q += cj0 * vj * (1 - arg * s) / (1 - m);
  c += cj0 * s;
}

}  // namespace

void JunctionCharge(const double* coeffs, int depCapIndex, int f1Index, int k, double vd, double vj, double m,
                    double tt, double id, double cj0, double gd, double& cap, int accumulate) {
  double q = tt > 0 ? tt * id : 0.0;
  double c = tt > 0 ? tt * gd : 0.0;
  if (cj0 > 0) {
    if (vd < coeffs[depCapIndex]) {
      DepletionPart(vd, vj, m, cj0, q, c);
    } else {
      const double f1 = coeffs[f1Index];
      const double f2 = coeffs[f1Index + 1];
      const double f3 = coeffs[f1Index + 2];
      c += cj0 * (f1 + f2 * vd);
      // This is the integral of the capacitance above over vd, with f3 as its constant; change
      // both together.
      q += cj0 * (f3 + vd * (f1 + f2 * vd / 2));
    }
  }
  double& slot = Engine.ChargeStates[k];
  if (accumulate) {
    slot += q;
    cap += c;
  } else {
    slot = q;
    cap = c;
  }
}

void LimitJunctionVoltage(double& vnew, int& limitedFlag, double vold, double vt, double vcrit) {
  if (!(vnew > vcrit && std::fabs(vnew - vold) > 2 * vt)) {
    limitedFlag = 0;
    return;
  }
  if (vold > 0) {
    const double arg = 1 + (vnew - vold) / vt;
    // A fall of more than 2 vt makes arg negative and ends at vcrit. With vt = 0.025, a rise from
    // 0.7 to 0.95 gives arg = 11 and about 0.76.
    vnew = arg > 0 ? vold + vt * std::log(arg) : vcrit;
  } else {
    vnew = vt * std::log(vnew / vt);
  }
}

double LimitJunctionVoltageFlagged(int& limitedFlag, double vnew, double vold, double vt, double vcrit) {
  limitedFlag = 1;
  LimitJunctionVoltage(vnew, limitedFlag, vold, vt, vcrit);
  return vnew;
}

double LimitFetVoltage(double vnew, double vold, double vto) {
  const double vtox = vto + 3.5;
  const double delv = vnew - vold;
  const double hi = std::fabs(2 * (vold - vto)) + 2;
  const double lo = hi / 2 + 2;
  if (vold >= vto) {
    // With vto = 1 and vold = 5, a rise stops at 15 and a fall below vtox = 4.5 stops at 3.
    if (vold >= vtox) {
      if (delv > 0) return delv >= hi ? vold + hi : vnew;
      if (vnew >= vtox) return -delv > lo ? vold - lo : vnew;
      return std::fmax(vnew, vto + 2);
    }
    return delv > 0 ? std::fmin(vnew, vto + 4) : std::fmax(vnew, vto - 0.5);
  }
  if (delv <= 0) return -delv > hi ? vold - hi : vnew;
  if (vnew > vto + 0.5) return vto + 0.5;
  return delv > lo ? vold + lo : vnew;
}

void LimitFetVoltageInPlace(double& vnew, double vold, double vto) { vnew = LimitFetVoltage(vnew, vold, vto); }

double LimitDrainSourceVoltage(double vnew, double vold) {
  const bool rising = vnew > vold;
  if (vold >= 3.5) {
    // From vold = 4 a rise stops at 14.
    if (rising) return std::fmin(vnew, 3 * vold + 2);
    return vnew < 3.5 ? std::fmax(vnew, 2.0) : vnew;
  }
  return rising ? std::fmin(vnew, 4.0) : std::fmax(vnew, -0.5);
}

double CriticalVoltage(double vt, double is) {
  if (is <= 0) is = 1e-6;
  const double arg = vt / (is * kFloatRootTwo);
  return arg <= 1 ? 0.1 : vt * std::log(arg);
}
