// GMIN stepping: an operating point that does not converge is approached
// through solutions with large conductances from every node to ground, lowered
// step by step until the plain circuit converges from the last of them.

#include <cmath>

#include "core/status_codes.h"
#include "engine/newton_solve.h"

namespace {

constexpr int kFailedToConverge = 14190;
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

}  // namespace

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
