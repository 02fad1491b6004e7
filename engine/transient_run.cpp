#include "engine/transient_run.h"
#include "core/analysis_kinds.h"
#include "core/message_codes.h"
#include "engine/transient_device_hooks.h"

#include <algorithm>
#include <cmath>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/breakpoints.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_run.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/integration.h"
#include "engine/newton_solve.h"
#include "engine/number_lists.h"
#include "engine/run_errors.h"
#include "engine/run_helpers.h"
#include "engine/run_host.h"
#include "engine/run_keys.h"
#include "engine/sparse_matrix.h"
#include "engine/time_step_loop.h"
#include "expr/run_variables.h"

namespace {

constexpr int kDigitalTmin = 13540;
constexpr int kIllegalTemperature = 13541;
constexpr int kIllegalTimeRange = 13545;
constexpr int kManySteps = 13546;

enum TransientLimit : int { kTimeRange = 0, kMaxStep = 1, kPoints = 2, kTemperature = 3 };

EngineState& e = Engine;

double FirstValue(const std::string& text, int& status) {
  double a = 0, b = 0;
  status = ParseNumberPair(text, a, b);
  return a;
}

int FftPoints(double timeSpan, double maxStep) {
  const double exponent = std::log10(1 / Options.RELTOL) + (TransientRun.FftWindowDoubled ? 6 : 5);
  double n = std::trunc(std::pow(2.0, exponent) + 0.01);
  const double m = std::min(std::trunc(timeSpan / maxStep), 262144.0);
  n = std::max(n, m);
  n = std::pow(2.0, std::ceil(std::log2(n)));
  return static_cast<int>(std::clamp(n, 128.0, 262144.0));
}

// The limits of the run; 0, a reported error (15055) or 1 when the user
// declined the run (it ends with 0).
int ReadLimits(RunHost& host) {
  TransientRunValues& run = TransientRun;
  const std::string range = host.LimitText(kTimeRange);
  int st = ParseNumberPair(range, run.Tmax, run.Tmin);
  if (st) {
    ReportLimitError(kTimeRange, range, st);
    return status::kAlreadyReported;
  }
  // TMIN and TMAX in expressions (PWL repeats, AVG and RMS, curves) read the
  // run's range.
  gRunVariables.tmin = run.Tmin;
  gRunVariables.tmax = run.Tmax;
  SetDigitalTimeBase(run.Tmin, run.Tmax);
  if (run.Tmin > 0 && host.HasDigitalParts()) {
    ReportLimitError(kTimeRange, range, kDigitalTmin);
    return status::kAlreadyReported;
  }
  if (!(run.Tmax > 0 && run.Tmin >= 0 && run.Tmin < run.Tmax)) {
    ReportLimitError(kTimeRange, range, kIllegalTimeRange);
    return status::kAlreadyReported;
  }
  TimeBase.StartTick = static_cast<uint32_t>(run.Tmin / TickSeconds());
  run.TimeSpan = run.Tmax - run.Tmin;
  e.Tmax = run.Tmax;
  e.MaxTimeStep = EffectiveMaxTimeStep(FirstValue(host.LimitText(kMaxStep), st), run.TimeSpan);
  if (run.Tmax / e.MaxTimeStep >= 1e7 && host.Ask(kManySteps, "") != kAnswerYes) return 1;
  run.HasFrequencySources = !Devices.LaplaceSourceList.Empty() || !Devices.LaplaceTableList.Empty();
  // The frequency-domain sources sample their responses over twice the run.
  run.FftWindowDoubled = run.HasFrequencySources;
  run.FftPointCount = FftPoints(run.TimeSpan, e.MaxTimeStep);
  run.FftTimeStep = (run.FftWindowDoubled ? 2 * run.Tmax : run.Tmax) / run.FftPointCount;
  e.FftTimeStep = run.FftTimeStep;
  if (run.HasFrequencySources && e.MaxTimeStep > run.FftTimeStep) e.MaxTimeStep = run.FftTimeStep;
  const std::string pointsText = host.LimitText(kPoints);
  const double points = pointsText.empty() ? 51 : FirstValue(pointsText, st);
  run.PrintPointCount = std::max(5, static_cast<int>(points));
  run.PrintStep = run.TimeSpan / (run.PrintPointCount - 1);
  // The temperature text is only checked here: the host has set the run's
  // temperature from it (a list or range gives each run its own).
  const std::string temperatureText = host.LimitText(kTemperature);
  if (!temperatureText.empty()) {
    const double t = FirstValue(temperatureText, st);
    if (st || t < -10000 || t > 10000) {
      ReportLimitError(kTemperature, temperatureText, kIllegalTemperature);
      return status::kAlreadyReported;
    }
  }
  return 0;
}

void ReadRunOptions(RunHost& host) {
  TransientRunValues& run = TransientRun;
  // A word never set takes the default of a prepared run.
  const int word = host.OptionWord() ? host.OptionWord() : kDefaultOptionWord;
  run.StateVariablesMode = StateVariablesChoice(word);
  run.OperatingPointRequested = (word & (kOptionOperatingPoint | kOptionOperatingPointOnly)) != 0;
  run.OperatingPointOnly = (word & kOptionOperatingPointOnly) != 0;
  if (run.QuietRun) run.OperatingPointRequested = run.OperatingPointOnly = 1;
}

int CaseResetRunState(RunHost& host) {
  if (const int st = ResetTransientState()) return st;
  ApplyInitialConditions();
  return TransientRun.StateVariablesMode == kStateVariablesRead ? host.ReadStateVariables() : 0;
}

// A circuit without analog nodes never gets a matrix, so the engine is
// initialised again at every case; the case's choice of an operating point
// (which then only settles the digital side) outlives that.
int EnsurePair(MatrixPair& pair) {
  if (!pair.Matrix) {
    e.SetupDone = 0;
    const double time = e.CurrentTime;
    const int operatingPointPass = e.OperatingPointPass;
    if (const int st = InitAnalogEngine(0, pair)) return st;
    e.CurrentTime = time;
    e.OperatingPointPass = operatingPointPass;
  }
  e.ActivePair = &pair;
  e.SetupDone = 1;
  return 0;
}

// Dropped after a failed operating point, so that the retry orders anew.
void FreeOperatingPointMatrix() {
  DestroyMatrix(e.DcPair.Matrix);
  e.DcPair.Reservations.clear();
  if (e.ActivePair == &e.DcPair) e.ElementCursor = nullptr;
}

enum class CaseEnd { kDone, kRestart };

// One case from its start; kRestart when the loop asked for it.
int RunCase(RunHost& host, CaseEnd& end) {
  TransientRunValues& run = TransientRun;
  end = CaseEnd::kDone;
  TimeLoop.CasePointCount = 0;
  TimeLoop.LineStepBound = 1e30;
  e.OperatingPointPass = run.OperatingPointRequested;
  if (e.StateGroupCount == 0 && Devices.LtraList.Empty()) e.MaxTimeStep = std::min(e.MaxTimeStep, run.PrintStep);
  e.MaxTimeStep = std::min(e.MaxTimeStep, host.MaxStepFromSources());
  run.MinTimeStep = e.MaxTimeStep * 1e-18;
  e.CurrentTime = run.Tmin;
  if (const int st = ScheduleRunBreakpoints(host)) return st;
  if (const int st = StartDigitalCase(run.Tmin, run.Tmax)) return st;
  TimeLoop.LoopStopRequested = 0;
  ClampTimeStep(e.TimeStep);
  std::fill(std::begin(e.PreviousSteps), std::end(e.PreviousSteps), e.MaxTimeStep);
  e.IterationLimitReached = 0;
  e.UseInitialConditions = e.OperatingPointPass ? 0 : 1;
  e.LoadMode = LoadDc;
  e.DcKind = DcTransientOp;
  if (const int st = CaseResetRunState(host)) return st;
  PollRunKeys(nullptr, 6);
  if (const int st = EnsurePair(e.DcPair)) return st == kSingularMatrix ? ReportSingularMatrix() : st;
  int st = TransientTimeLoop(host);
  if (st == kStepTooSmall || st == kFailedToConverge || st == kSingularMatrix) {
    // The loop relaxed the options: a fresh ordering for the retry.
    if (st != kStepTooSmall) FreeOperatingPointMatrix();
    end = CaseEnd::kRestart;
    return 0;
  }
  if (st) return st;
  host.WriteNumericOutput(e.OperatingPointPass != 0);
  if (run.OperatingPointOnly) return 0;
  e.OperatingPointPass = 0;
  e.LoadMode = LoadTransient;
  if ((st = EnsurePair(e.DynamicPair))) return st;
  ShowRunningPrompt(kTransientAnalysis);
  st = TransientTimeLoop(host);
  if (st == kStepTooSmall) end = CaseEnd::kRestart;
  return st == kStepTooSmall ? 0 : st;
}

}  // namespace

std::vector<MaxStepEntry>& MaxStepSchedule() {
  static std::vector<MaxStepEntry> schedule;
  return schedule;
}

double EffectiveMaxTimeStep(double maxStepLimit, double timeSpan) {
  double step = maxStepLimit;
  const double option = TransientRun.UserMaxStep;
  if (option != 0 && option < step) step = option;
  return step > 0 ? step : 0.02 * timeSpan;
}

KeptOptions::KeptOptions() : itl1(Options.ITL1), itl4(Options.ITL4), gmin(Options.GMIN), pivrel(Options.PIVREL) {}

void KeptOptions::PutBack() const {
  Options.ITL1 = itl1;
  Options.ITL4 = itl4;
  Options.GMIN = gmin;
  Options.PIVREL = pivrel;
  TransientRun.RelaxedOptionsMode = 0;
}

void RelaxConvergenceOptions() {
  TransientRunValues& run = TransientRun;
  if (run.StepRetryDone) Options.ITL4 = 50;
  if (run.OpRetryCount == 1) {
    Options.ITL1 = 500;
    run.RelaxedOptionsMode = 1;
  } else if (run.OpRetryCount == 2) {
    Options.PIVREL = 1.0;
    Options.ITL1 = 250;
    Options.GMIN = 1e-6;
    run.RelaxedOptionsMode = 2;
  }
}

int ResetTransientState() {
  if (TransientRun.StateVariablesMode == kStateVariablesLeave) return 0;
  for (std::vector<double>* v : {&e.Solution, &e.AcceptedSolution, &e.OlderAcceptedSolution, &e.PreviousIterate})
    std::fill(v->begin(), v->end(), 0.0);
  ClearStateVectors();
  e.TimeStep = 0.5 * e.MaxTimeStep;
  std::fill(std::begin(e.PreviousSteps), std::end(e.PreviousSteps), e.TimeStep);
  return 0;
}

namespace {

void ApplyNodeVoltage(const InitialConditionEntry& ic) {
  if (ic.FromNodeset || ic.Node1 <= 0 || ic.Node1 > e.NodeCount) return;
  for (std::vector<double>* v : {&e.Solution, &e.AcceptedSolution, &e.OlderAcceptedSolution, &e.PreviousIterate})
    (*v)[ic.Node1] = ic.Value + (ic.Node2 > 0 ? (*v)[ic.Node2] : 0.0);
}

constexpr int kStrongestStrength = 63;

// A digital node starts at the entry's level with the strongest strength.
void ApplyDigitalState(const InitialConditionEntry& ic) {
  if (ic.Node1 <= 0 || ic.Node1 > Digital.NodeCount) return;
  const auto state = static_cast<int16_t>(MakeState(ic.State, kStrongestStrength));
  for (std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
    if (static_cast<std::size_t>(ic.Node1) < v->size()) (*v)[static_cast<std::size_t>(ic.Node1)] = state;
}

}  // namespace

void ApplyInitialConditions() {
  for (const InitialConditionEntry& ic : e.InitialConditionTable) {
    if (ic.Kind == 'V') ApplyNodeVoltage(ic);
    if (ic.Kind == 'D') ApplyDigitalState(ic);
  }
}

int RunTransientAnalysis(RunHost& host) {
  TransientRunValues& run = TransientRun;
  const KeptOptions kept;
  run.StepRetryDone = 0;
  run.OpRetryCount = 0;
  run.RelaxedOptionsMode = 0;
  run.GminStepped = 0;
  RunErrorShown = 0;
  e.CurrentAnalysisKind = kTransientAnalysis;
  std::fill(e.RightHandSide.begin(), e.RightHandSide.end(), 0.0);
  ReadRunOptions(host);
  int st = ReadLimits(host);
  if (st == 1) return 0;
  if (TransientHooks().RunStarted) TransientHooks().RunStarted();
  if (st == 0) st = ResetTransientState();
  CaseEnd end = CaseEnd::kRestart;
  while (st == 0 && end == CaseEnd::kRestart) {
    // An operating point that failed after its retries is reported by the
    // loop, so a restart is only ever asked for with retries left.
    st = RunCase(host, end);
    // A restart goes on from the case's first point.
    if (st == 0 && end == CaseEnd::kRestart) host.DropCasePoints(TimeLoop.CasePointCount);
  }
  RunKeys.LastRunKey = 0;
  // The relaxed options rescue this run only; the output says so.
  if (run.RelaxedOptionsMode || run.StepRetryDone || run.GminStepped)
    host.NoteRelaxedOptions({run.StepRetryDone != 0, run.RelaxedOptionsMode, Options.ITL1, Options.ITL4, Options.PIVREL,
                             Options.GMIN, run.GminStepped != 0});
  kept.PutBack();
  if (TransientHooks().RunEnded) TransientHooks().RunEnded();
  if (RunErrorShown && st == 0) st = status::kAlreadyReported;
  // A time point that failed to converge after the operating point (a digital
  // settling that never ends) is reported with its time.
  if (st == kFailedToConverge) {
    ReportMessage("E", kFailedToConverge, e.CurrentTime);
    st = status::kAlreadyReported;
  }
  return st;
}
