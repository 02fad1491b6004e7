#pragma once
// One transient case of the time-step loop: the operating point (with source
// stepping, GMIN stepping and the relaxed-options retry) and the march
// through time with breakpoints, truncation-error step control and step
// rejection.

class RunHost;

struct TimeLoopCounts {
  int AcceptedPointCount = 0;
  int RejectedPointCount = 0;
  double StepBeforeCut = 0;
  int LoopStopRequested = 0;
  // The points the present case handed to the host.
  int CasePointCount = 0;
  // Half the shortest delay of the lossless lines (1e30 without lines).
  double LineStepBound = 1e30;
};
inline TimeLoopCounts TimeLoop;

// 0; 13542 asks the caller to restart the case; 14190 and 15051 from the
// operating point ask for a retry with relaxed options; 15055 after a
// reported failure; any other failure of a solve.
int TransientTimeLoop(RunHost& host);

// Cuts TimeStep to end exactly on the head entry of the event list when it
// would end within 1% beyond it.
void ApproachNextEvent();
// The maximum step of the .TR schedule at the present time, then the step at
// most MaxTimeStep.
void ClampTimeStep(double& step);
// Reports "Matrix is singular." naming the node or branch at fault; 15055.
int ReportSingularMatrix();
