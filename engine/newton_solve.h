#pragma once
// The Newton iteration that finds every analog solution, engine
// initialisation for a run, and source stepping for operating points that do
// not converge.

#include "engine/engine_state.h"

class RunFrame;

// What other subsystems provide to the iteration; each hook may be null.
struct NewtonHooks {
  int (*ComputeDigitalInitialState)() = nullptr;
  int (*ProcessDigitalTimePoint)(long long tick) = nullptr;
  int (*ResetRunState)() = nullptr;  // clears the run's histories before a new start
  bool (*StatusTextsEnabled)() = nullptr;
};
void SetNewtonHooks(const NewtonHooks& hooks);
// Sets only the two digital hooks (the run of a circuit with digital parts).
void SetDigitalNewtonHooks(int (*initialState)(), int (*timePoint)(long long tick));

// The run loop's reset of the run state through its hook; 0 without one.
int ResetRunState();

// Prepares a run on the matrix pair (created when it has no matrix): tolerance
// copies, branch numbering, the set-up pass and first load (SetupDone is set
// once it succeeded), pre-ordering. 0, 15002, or the first load's failure.
int InitAnalogEngine(int clearVectors, MatrixPair& pair);

// 0 converged (or the limit reached outside DC mode, with IterationLimitReached
// set); 14190 the limit reached in DC mode; 15051; 15056 stopped; 15002;
// 15060; a device's failure.
int NewtonSolve(RunFrame* frame, int limit, double gmin);

// Rescues a failed operating point by scaling the sources; the caller has set
// InitState to InitJunction. The last full-source Newton status, 14190 when it
// gives up (IterationLimitReached set), 15002 or 15056 at once.
int SourceStepping(RunFrame* frame, int limit);

// Rescues a failed operating point by extra conductances on every diagonal:
// rounds of n = 5 and then 10 steps from GMIN x 1e10 down to GMIN, each round
// ending with a solve without them. The status of that last solve (any result
// but 14190 ends the stepping), or the last failure; 15002 and 15056 at once.
int GminStepping(RunFrame* frame);

// Rescues a failed operating point as the published SPICE3 design does when
// plain GMIN stepping fails: extra conductances on every diagonal from 1e-2 S
// down to GMIN, each step within ITL2 iterations, by a factor that adapts to
// how quickly each step converged (up to 10; after a failed step the last
// converged solution is taken up again with the fourth root of the factor,
// until it falls to 1.00005), then a solve without them within ITL1. The
// status of that solve, or 14190 when the steps give up (the first one
// included); any other failure of a step at once.
int AdaptiveGminStepping(RunFrame* frame);

// Factors the active matrix (adding gmin to the diagonal while GMIN stepping
// is active) and solves into the vector; vector[0] := 0. The factor status;
// 0 without a matrix.
int SolveRealSystem(std::vector<double>& vector, double gmin);
int SolveComplexSystem(std::vector<double>& vector);
