#include "engine/value_helpers.h"

#include <cmath>

#include "engine/engine_state.h"

bool StoreWithConvergenceCheck(double& slot, double value) {
  const bool moved = std::fabs(value - slot) > Options.RELTOL * MaxAbs(value, slot) + 1e-20;
  if (moved) ++Engine.NonConvergenceCount;
  slot = value;
  return moved;
}

namespace {
void RaiseToFloor(double& x, double floor) {
  if (x == 0) {
    x = floor;
  } else if (std::fabs(x) < floor) {
    x = std::copysign(floor, x);
  }
}
}  // namespace

void ClampToRmin(double& x) { RaiseToFloor(x, Options.RMIN); }

void AvoidZero(double& x) { RaiseToFloor(x, 1e-20); }

double RaiseTinyMagnitude(double x) {
  if (x != 0 && std::fabs(x) < 1e-50) return std::copysign(1e-50, x);
  return x;
}

double LimitMagnitude(double x, double bound) { return std::fabs(x) > bound ? std::copysign(bound, x) : x; }

double MaxAbs(double a, double b) { return std::fmax(std::fabs(a), std::fabs(b)); }
double MaxDouble(double a, double b) { return a > b ? a : b; }
double MinDouble(double a, double b) { return a < b ? a : b; }
