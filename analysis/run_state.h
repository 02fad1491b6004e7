#pragma once
// The program-wide state of the analysis run: whether a run goes on or
// waits at a data point, the temperatures of the run sequence, the run
// counter, and whether temperatures, Monte Carlo cases or stepped
// parameters change from run to run. One analysis runs at a time.

#include <cstdint>
#include <vector>

struct AnalysisRunState {
  int Running = 0;
  int Paused = 0;  // the running analysis waits at a data point
  int CloseWhilePaused = 0;
  int CloseAfterRun = 0;
  int DynamicDcMode = 0;  // the operating point shown on the schematic

  // Temperatures in degrees Celsius: the range of the sequence, its step and
  // the temperature of the present run; TemperatureChanges is set when more
  // than one temperature is run.
  double TemperatureLow = 27, TemperatureHigh = 27, TemperatureStep = 0;
  double Temperature = 27;
  int TemperatureChanges = 0;

  int RunCounter = 0;  // 0 before the first run of a sequence, then 1, 2, ...
  int CaseNumber = 0;  // the Monte Carlo case of the present run
  int MonteCarloActive = 0;
  int MonteCarloRuns = 0;
  int SteppingActive = 0;
  int StepCaseCount = 1;  // stepping cases of the sequence

  // Animate's copy of the digital node states, taken at every wait; empty
  // until the first wait of a run takes it.
  std::vector<std::int16_t> PreviousDigitalStates;

  int StopRequested = 0;
  int PendingPreparation = 0;
  int NumericOutputRequested = 0;

  // Live values come from the run itself rather than from the run records.
  bool Live() const { return Running && !Paused; }
};

inline AnalysisRunState AnalysisRun;
