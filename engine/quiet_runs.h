#pragma once
// Quiet runs for the transfer function and sensitivity: the circuit's
// transient analysis once, for its operating point only, with stepping, Monte
// Carlo runs and the save file of the analysis switched off for the duration
// and nothing handed to the plots. Errors are still reported and returned to
// the caller (a quiet run never routes them to a batch log).

class RunHost;

// What a quiet run switches off in the analysis and puts back afterwards;
// analysis control implements it over the analysis view.
class SteppingSettings {
 public:
  virtual ~SteppingSettings() = default;
  // Saves and clears the "Show Slider" preference, the flag words of the
  // transient step slots, the Monte Carlo option word and the save mode.
  virtual void SuspendStepping() = 0;
  virtual void RestoreStepping() = 0;
};

struct TfRun {
  int mode = 0;  // 1 while the transfer-function dialog initialises, 0 for Calculate
  SteppingSettings* settings = nullptr;
  bool running = false;
};

// Suspends stepping and runs the operating point; the circuit stays prepared
// until EndQuietAnalysis. The run's status.
int RunQuietAnalysis(TfRun& run, RunHost& host, int mode);
// Puts the suspended settings back (exactly once per RunQuietAnalysis).
void EndQuietAnalysis(TfRun& run);
