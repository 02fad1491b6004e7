#pragma once
// Quiet analysis: how the transfer-function and sensitivity computations
// borrow analysis mode of a circuit. The circuit enters transient analysis
// mode with dynamic DC mode on (only the operating point is computed, no
// limits window, no numeric output file), with the stepping, Monte Carlo and
// save settings of its transient analysis switched off until the quiet
// analysis ends. Errors are reported as usual and their status returned.

#include <array>
#include <functional>

#include "circuit/analysis_state.h"
#include "engine/quiet_runs.h"

class AnalysisView;
class CircuitAnalysis;
class ModelCircuit;

// The analysis settings a quiet analysis (of the transient kind) or an
// optimizer search (of its view's kind) switches off: the flag word of each
// step slot, the Monte Carlo word and the save mode.
class ViewSteppingSuspension : public SteppingSettings {
 public:
  explicit ViewSteppingSuspension(AnalysisView& view, int kind = 0) : view_(&view), kind_(kind) {}
  void SuspendStepping() override;
  void RestoreStepping() override;

 private:
  AnalysisKindState& Kind();

  AnalysisView* view_;
  int kind_;
  std::array<int, kStepSlotCount> slotFlags_{};
  int monteCarlo_ = 0;
  int saveMode_ = 0;
};

struct QuietRunRecord {
  QuietRunRecord(ModelCircuit& modelCircuit, CircuitAnalysis& circuitAnalysis, AnalysisView& analysisView)
      : circuit(&modelCircuit), analysis(&circuitAnalysis), view(&analysisView), snapshot(analysisView) {}

  int netlistOnly = 0;  // set while a netlist-only entry runs
  ModelCircuit* circuit;
  CircuitAnalysis* analysis;
  AnalysisView* view;
  int raise = 0;  // the next run raises the computation's input
  ViewSteppingSuspension snapshot;
  int savedDynamicDc = 0;
  bool savedBatchRun = false;
  bool entered = false;
  // Called before each run while `raise` is set (the owner's run hook).
  std::function<int()> runHook;
};

// Enters analysis mode quietly: mode 1 builds the netlist only, 0 prepares
// the operating point run. Every call is followed by one EndQuietAnalysis.
// 0, or the reported failure of the entry (no analysis is current then).
int RunQuietAnalysis(QuietRunRecord& record, int mode);
// One run of the operating point: the owner's hook first while the raise
// flag is set, then the models' prepared values made anew from their
// working values, models and devices brought to 27 degrees, and the
// transient analysis of the current circuit. The run's status.
int RunQuietOperatingPoint(QuietRunRecord& record);
// Leaves analysis mode when it is current and puts back what the entry
// switched off.
void EndQuietAnalysis(QuietRunRecord& record);
// An analysis is current (the entry worked and was not ended).
bool QuietAnalysisCurrent();
