/*
 * Brackets an operating-point run: RunQuietAnalysis leaves stepping suspended even when the run
 * fails, so EndQuietAnalysis must follow whatever the status.
 */
#include "engine/quiet_runs.h"

#include "engine/transient_run.h"

int RunQuietAnalysis(TfRun& run, RunHost& host, int mode) {
  run.mode = mode;
  if (run.settings) run.settings->SuspendStepping();
  run.running = true;
  // Restoring the earlier flag keeps an enclosing quiet run quiet.
  const int wasQuiet = TransientRun.QuietRun;
  TransientRun.QuietRun = 1;
  const int status = RunTransientAnalysis(host);
  TransientRun.QuietRun = wasQuiet;
  run.mode = 0;
  return status;
}

void EndQuietAnalysis(TfRun& run) {
  if (!run.running) return;
  run.running = false;
  if (run.settings) run.settings->RestoreStepping();
}
