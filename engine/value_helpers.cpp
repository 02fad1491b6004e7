/*
 * Stores a new value and counts it while it still moves beyond the tolerance.
 */
#include "engine/value_helpers.h"

bool StoreWithConvergenceCheck(double& slot, double value) {
  const bool moved = std::fabs(value - slot) > Options.RELTOL * MaxAbs(value, slot) + 1e-20;
  if (moved) ++Engine.NonConvergenceCount;
  slot = value;
  return moved;
}
