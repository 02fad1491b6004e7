// GMIN stepping: an operating point that does not converge is approached
// through solutions with large conductances from every node to ground, lowered
// step by step until the plain circuit converges from the last of them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/message_codes.h"
#include "core/status_codes.h"
#include "engine/newton_solve.h"

namespace {

constexpr double kStartMultiple = 1e10;

// Esc and out-of-memory end the stepping at once, as they end source stepping.
bool EndsAtOnce(int status) { return status == status::kStoppedByUser || status == status::kInsufficientMemory; }

// One round of steps. Returns the status of the solve without extra
// conductance (ended set), the failure of a step (ended clear: the next round
// may try), or a failed reset (ended set). summed collects the iterations.
int Round(RunFrame* frame, int steps, int& summed, bool& ended) {
  const double factor = std::pow(kStartMultiple, 1.0 / steps);
  ended = true;
  if (const int s = ResetRunState()) return s;
  ended = false;
  double g = Options.GMIN * std::pow(factor, steps);
  for (int i = 0; i <= steps; ++i) {
    Engine.NonConvergenceCount = 1;
    const int s = NewtonSolve(frame, Options.ITL1, g);
    summed += Engine.IterationCount;
    if (s) return s;
    g /= factor;
  }
  const int s = NewtonSolve(frame, Options.ITL1, 0);
  summed += Engine.IterationCount;
  ended = s != kFailedToConverge;
  return s;
}

constexpr double kAdaptiveStart = 1e-2;  // siemens
constexpr double kLargestFactor = 10;
constexpr double kSmallestFactor = 1.00005;

// The conductance steps of the adaptive stepping, each solved within ITL2
// iterations: the factor by which the conductance is lowered grows after a
// quick step and shrinks after a slow one, and a failed step goes back to the
// last solution that converged with the fourth root of the factor.
struct AdaptiveSteps {
  double factor = kLargestFactor;
  double g = kAdaptiveStart;
  double last = 0;           // the last conductance that converged
  std::vector<double> kept;  // the solution it converged to

  void Converged(int iterations) {
    if (iterations <= Options.ITL2 / 4) factor = std::min(factor * std::sqrt(factor), kLargestFactor);
    if (iterations > 3LL * Options.ITL2 / 4) factor = std::sqrt(factor);
    last = g;
    kept = Engine.Solution;
    g = std::max(g / factor, Options.GMIN);
    Engine.InitState = InitFloat;
  }
  // False when nothing converged yet or the factor has shrunk to nothing.
  bool Failed() {
    factor = std::sqrt(std::sqrt(factor));
    if (kept.empty() || factor < kSmallestFactor) return false;
    Engine.Solution = Engine.PreviousIterate = kept;
    g = last / factor;
    return true;
  }
};

// A step fails by its iteration limit or by a singular matrix; either is
// retried from the last solution with a smaller factor. The iterates of a
// long chain of high-gain stages at a conductance too low for them overflow
// the factors, which then count as singular, while a conductance a little
// higher reaches the solution.
bool StepFailed(int status) { return status == kFailedToConverge || status == kSingularMatrix; }

}  // namespace

int AdaptiveGminStepping(RunFrame* frame) {
  Engine.InitState = InitJunction;
  Engine.GminSteppingActive = 1;
  AdaptiveSteps steps;
  int status = kFailedToConverge;
  for (;;) {
    Engine.NonConvergenceCount = 1;
    status = NewtonSolve(frame, Options.ITL2, steps.g);
    Engine.TotalIterations += Engine.IterationCount;
    if (status == 0) {
      if (steps.g <= Options.GMIN * (1 + 1e-9)) break;
      steps.Converged(Engine.IterationCount);
    } else if (!StepFailed(status) || !steps.Failed()) {
      break;
    }
  }
  Engine.GminSteppingActive = 0;
  if (status != 0) return status;
  status = NewtonSolve(frame, Options.ITL1, 0);
  Engine.TotalIterations += Engine.IterationCount;
  return status;
}

int GminStepping(RunFrame* frame) {
  Engine.InitState = InitJunction;
  Engine.GminSteppingActive = 1;
  int summed = 0;
  int status = kFailedToConverge;
  for (int steps = 5; steps <= 10; steps *= 2) {
    bool ended = false;
    status = Round(frame, steps, summed, ended);
    if (ended || EndsAtOnce(status)) break;
  }
  Engine.TotalIterations += summed;
  Engine.GminSteppingActive = 0;
  return status;
}
