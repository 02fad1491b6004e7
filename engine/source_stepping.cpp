// Source stepping: an operating point that does not converge is approached by
// scaling every independent source (SourceFactor), lowering the fraction until
// one converges and then raising it back to full sources.

#include <cmath>

#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/newton_solve.h"

namespace {

constexpr double kStartFraction = 0.0625;
constexpr double kLowestFraction = 1.0 / 512;

void ShowFraction(const char* format, double fraction) {
  ShowStatusText(FormatText(format, 100 * fraction));
}

// Esc and out-of-memory end source stepping at once.
bool EndsAtOnce(int status) { return status == status::kStoppedByUser || status == status::kInsufficientMemory; }

struct Stepper {
  RunFrame* frame;
  int limit;
  double fraction = kStartFraction;
  double kept = kStartFraction;

  int Solve(int initState) {
    Engine.SourceFactor = fraction;
    Engine.InitState = initState;
    return NewtonSolve(frame, limit, Options.GMIN);
  }

  // Lowering after a failed operating point while the fractions reach their
  // iteration limit: 0 when one ends otherwise (converged, or singular: the
  // raising then goes on from it), 14190 when none down to 1/256 did, or a
  // status that ends at once.
  int Lower() {
    int tries = 0;
    for (;;) {
      fraction /= 2;
      if (fraction <= kLowestFraction || fraction > 1) return kFailedToConverge;
      ShowFraction("   Lowering sources to %g%%.", fraction);
      const int status = Solve(InitJunction);
      if (EndsAtOnce(status)) return status;
      if (status != kFailedToConverge) return 0;
      Engine.TotalIterations += Engine.IterationCount;
      if (++tries > Options.ITL1 || !Engine.IterationLimitReached) return 0;
    }
  }

  // Raising to full sources; the status of the last call at full sources.
  // A fraction fails only by reaching its iteration limit: a singular matrix
  // counts as a try and the raising goes on, so that a circuit singular at
  // every fraction ends with the singular status of its full sources.
  int Raise() {
    double factor = 2.0;
    int tries = 0;
    int status = 0;
    bool converged = false;  // a lower fraction of this raising converged
    for (;;) {
      if (!Engine.IterationLimitReached) {
        kept = fraction;
        Engine.AcceptedSolution = Engine.Solution;
        fraction = std::fmin(fraction * factor, 1.0);
        ShowFraction("Raising sources to %g%%.", fraction);
        status = Solve(InitFix);
        if (EndsAtOnce(status)) return status;
        Engine.TotalIterations += Engine.IterationCount;
        ++tries;
        if (tries <= Options.ITL1 && !Engine.IterationLimitReached) {
          if (std::fabs(fraction - 1) < 0.001) return FullSources(status, converged);
          converged = converged || status == 0;
          continue;
        }
      }
      factor = std::sqrt(factor);
      fraction = kept;
      Engine.Solution = Engine.PreviousIterate = Engine.AcceptedSolution;
      if (factor <= 1.0001) return kFailedToConverge;
      Engine.IterationLimitReached = 0;
      tries = 0;
    }
  }

  // The step to full sources went singular although a lower fraction
  // converged: the Newton iterates of a long chain of high-gain stages
  // overflow the factors there, and more calls at full sources from that
  // step (ITL1 of them, ITL1 iterations each) do not converge either. The
  // singular status goes to the next rescue at once.
  int FullSources(int status, bool converged) {
    if (converged && status == kSingularMatrix) return status;
    return SolveAtFullSources(status);
  }

  int SolveAtFullSources(int status) {
    fraction = 1.0;
    for (int call = 0; call < Options.ITL1; ++call) {
      status = Solve(Engine.InitState);
      if (!Engine.IterationLimitReached) break;
    }
    return status;
  }
};

}  // namespace

int SourceStepping(RunFrame* frame, int limit) {
  Stepper stepper{frame, limit};
  Engine.SourceFactor = kStartFraction;
  Engine.InitState = InitJunction;
  Engine.SourceSteppingActive = 1;
  int status = 0;
  if (Engine.IterationLimitReached) status = stepper.Lower();
  if (status == 0) status = stepper.Raise();
  if (status == kFailedToConverge) Engine.IterationLimitReached = 1;
  Engine.InitState = InitJunction;
  Engine.SourceFactor = 1.0;
  return status;
}
