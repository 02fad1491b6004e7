/*
 * Tests a source's new values against those the caller keeps between iterations, with failures
 * gathered in the engine's shared non-convergence count.
 */
#include "devices/controlled_output_check.h"

#include <algorithm>
#include <cmath>

#include "engine/behavioural_devices.h"
#include "engine/engine_state.h"

namespace {

bool CurrentTolerance(int type) { return type == kIofV || type == kIofI || type == kFunctionCurrentKind; }

}  // namespace

int CheckControlledOutput(int type, double& previous, double value) {
  const double tolerance = Options.RELTOL * std::max(std::fabs(value), std::fabs(previous)) +
                           (CurrentTolerance(type) ? Options.ABSTOL : Options.VNTOL);
  const bool changed = std::fabs(value - previous) > tolerance;
  // Stored even when the test fails, so the next iteration is measured against this one.
  previous = value;
  if (!changed) return 0;
  ++Engine.NonConvergenceCount;
  return 1;
}

int CheckControlledSource(int type, double& previousOutput, double output, double input, double& previousInput) {
  // Both tests run before the results are combined, so a failed output cannot skip storing the
  // input; two failures raise the count by 2.
  const int outputChanged = CheckControlledOutput(type, previousOutput, output);
  const int inputChanged = CheckControlledOutput(type, previousInput, input);
  return outputChanged || inputChanged ? 1 : 0;
}
