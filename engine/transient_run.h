#pragma once
// The transient analysis: the run's time and step limits from the limit
// texts, then per case the operating point and the march through time (the
// time-step loop), with the retry policy of relaxed options.

#include <vector>

class RunHost;

// A pair of the .TR schedule: the maximum time step up to its time.
struct MaxStepEntry {
  double time = 0;
  double maxStep = 0;
};
// The schedule of the run (program-wide, filled by the .TR statement); empty
// when the circuit has none.
std::vector<MaxStepEntry>& MaxStepSchedule();

struct TransientRunValues {
  double Tmax = 0, Tmin = 0, TimeSpan = 0;
  double MinTimeStep = 0;
  int PrintPointCount = 51;
  double PrintStep = 0;
  double UserMaxStep = 0;  // the circuit's MAXTIMESTEP option; 0 when none
  int HasFrequencySources = 0;
  int FftPointCount = 0;
  double FftTimeStep = 0;
  int FftWindowDoubled = 0;
  int OperatingPointRequested = 0;
  int OperatingPointOnly = 0;
  int StateVariablesMode = 0;  // 0 Zero, 4 Read, 8 Leave
  // Retries.
  int StepRetryDone = 0;
  int OpRetryCount = 0;
  int RelaxedOptionsMode = 0;
  int GminStepped = 0;  // the adaptive GMIN stepping found the operating point
  int ConvergenceAssistPreference = 1;
  int GminSteppingPreference = 1;
  // A quiet run (transfer function, sensitivity): the operating point only,
  // nothing handed to the plots; errors still come back to the caller.
  int QuietRun = 0;
};
inline TransientRunValues TransientRun;

// Option word bits of an analysis.
inline constexpr int kOptionOperatingPoint = 0x40;
inline constexpr int kOptionOperatingPointOnly = 0x80;
inline constexpr int kDefaultOptionWord = 0x78;
// The state-variables choice of an option word (its bits 10 and 11).
inline constexpr int kStateVariablesZero = 0, kStateVariablesRead = 4, kStateVariablesLeave = 8;
inline int StateVariablesChoice(int optionWord) { return (optionWord >> 8) & 12; }

// The options that a retry relaxes, kept at the start of a run and put back
// at its end.
struct KeptOptions {
  int itl1, itl4;
  double gmin, pivrel;
  KeptOptions();
  void PutBack() const;
};

// The whole run: 0, 15055 after a reported error, 15056 stopped by Esc,
// 15002. The options relaxed to rescue an operating point are put back at
// the end of the run.
int RunTransientAnalysis(RunHost& host);

// Called just before the loop asks for a restart: ITL4 := 50 after a too
// small step; by OpRetryCount 1: ITL1 := 500; 2: PIVREL 1.0, ITL1 250, GMIN
// 1e-6.
void RelaxConvergenceOptions();

// The maximum time step a run takes from its step limit: 2 % of the time
// span when the limit is not positive, and never above the circuit's
// MAXTIMESTEP option.
double EffectiveMaxTimeStep(double maxStepLimit, double timeSpan);

// Zeroes the solution vectors and the charge and current states and gives
// TimeStep and every previous step half the maximum step (state variables
// "Leave" keeps them).
int ResetTransientState();
// The circuit's initial conditions into the solution vectors.
void ApplyInitialConditions();
