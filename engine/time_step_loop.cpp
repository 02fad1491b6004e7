#include "engine/time_step_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/analysis_kinds.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/breakpoints.h"
#include "engine/device_lists.h"
#include "engine/device_passes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_run.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/integration.h"
#include "engine/matrix_reservation.h"
#include "engine/newton_solve.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/run_keys.h"
#include "engine/sparse_matrix.h"
#include "engine/transient_device_hooks.h"
#include "engine/transient_run.h"
#include "expr/run_variables.h"

namespace {


EngineState& e = Engine;

bool OpFailed(int st) { return st == kFailedToConverge || st == kSingularMatrix; }

bool Near(long long a, long long b) { return a - b <= 1 && b - a <= 1; }

double HeadTime() { return Events.Head()->Tick * TickSeconds(); }

// "node 3" or "branch 5": the unknown at which the matrix went singular.
std::string SingularUnknown() {
  const int row = DescribeMatrix(ActiveMatrix()).singularAtRow;
  if (row > e.NodeCount) return "branch " + std::to_string(row - e.NodeCount);
  return "node " + std::to_string(row);
}

int StorePoint(RunHost& host) {
  if (TransientRun.QuietRun) return 0;
  ++TimeLoop.CasePointCount;
  // DT in the point's expressions: the step that reached it.
  gRunVariables.timeStep = e.TimeStep;
  if (const int st = host.AcceptPoint(kTransientAnalysis, e.CurrentTime)) return st;
  host.ShowProgress(ProgressFraction(e.CurrentTime - TransientRun.Tmin, TransientRun.TimeSpan));
  return 0;
}

int StorePointThrough(void* host) { return StorePoint(*static_cast<RunHost*>(host)); }

int GminRounds(int (*stepping)(RunFrame*)) {
  if (const int st = ResetRunState()) return st;
  e.InitState = InitJunction;
  return stepping(nullptr);
}

// The adaptive GMIN stepping after every other rescue failed; the run's
// output says when it found the operating point.
int AdaptiveGminRescue() {
  const int st = GminRounds(AdaptiveGminStepping);
  if (st == 0) TransientRun.GminStepped = 1;
  return st;
}

// One load at the operating point found, with every bypass barred: each
// device is evaluated at the reported solution, so that the currents,
// conductances and capacitances that the small-signal pass, the reports and
// the first transient point read belong to it and not to the iterate before
// it (the solution is one Newton step past the last load) or to an older one
// that a bypass kept. The load's convergence tests and records are dropped:
// the point has converged.
int LoadAtSolution() {
  const int records = e.NonConvergenceRecordCount;
  e.InitState = InitFloat;
  e.BypassBarred = 1;
  const int st = LoadAllDevices();
  e.BypassBarred = 0;
  e.NonConvergenceCount = 0;
  e.NonConvergenceRecordCount = records;
  return st;
}

// A .LOADOP statement, or an AC run whose state-variables choice is Read.
bool StartsFromSavedOperatingPoint(const RunHost& host) {
  return host.LoadsOperatingPoint() ||
         (e.CurrentAnalysisKind == kAcAnalysis && StateVariablesChoice(host.OptionWord()) == kStateVariablesRead);
}

// Algorithm of the operating point: Newton, source stepping, GMIN stepping,
// then a retry with relaxed options through the caller.
int OperatingPoint(RunHost& host) {
  TransientRunValues& run = TransientRun;
  e.CurrentTime = e.CurrentAnalysisKind == kTransientAnalysis ? run.Tmin : 0;
  e.CurrentTick = 0;
  e.Ag0 = e.Ag1 = 0;
  if (const int st = host.PrepareSources()) return st;
  if (const int st = host.UpdateSourceValues()) return st;
  const int kept = run.StateVariablesMode;
  e.InitState = kept == kStateVariablesRead || kept == kStateVariablesLeave ? InitFloat : InitJunction;
  if (StartsFromSavedOperatingPoint(host)) {
    e.InitState = InitFloat;
    if (const int st = host.ReadStateVariables()) return st;
  }
  int st = NewtonSolve(nullptr, Options.ITL1, Options.GMIN);
  e.TotalIterations = e.IterationCount;
  if (OpFailed(st)) {
    st = ResetRunState();
    if (st == 0) {
      e.InitState = InitJunction;
      st = SourceStepping(nullptr, Options.ITL1);
    }
  }
  if (OpFailed(st) && run.GminSteppingPreference) st = GminRounds(GminStepping);
  if (OpFailed(st) && run.GminSteppingPreference) st = AdaptiveGminRescue();
  if (OpFailed(st) && run.ConvergenceAssistPreference) {
    // More iterations do not help a matrix that went singular: its retry
    // takes the relaxed pivoting at once.
    if (st == kSingularMatrix && run.OpRetryCount == 0) run.OpRetryCount = 1;
    if (++run.OpRetryCount <= 2) {
      RelaxConvergenceOptions();
      return st;
    }
  }
  if (st == kFailedToConverge) {
    ReportMessage("tE", std::string(), kFailedToConverge, e.CurrentTime);
    return status::kAlreadyReported;
  }
  // Still singular after every retry: the case ends here.
  if (st == kSingularMatrix) return ReportSingularMatrix();
  if (st == 0 && e.OperatingPointPass && e.LoadMode == LoadDc) {
    MarkAllDeviceOutputs();
    if (!e.TransientOpWithUic)
      if ((st = LoadAtSolution())) return st;
    e.InitState = InitSmallSignal;
    st = LoadAllDevices();
    MarkAllDeviceOutputs();
  }
  if (run.OperatingPointOnly && e.CurrentAnalysisKind == kTransientAnalysis) {
    StorePoint(host);
    StorePoint(host);
  }
  return st;
}

struct March {
  RunHost& host;
  double savedStep = 0;
  double nextStep = 0;
  double attemptTime = 0;
  bool redo = false;
  int rejections = -1;
};

bool DigitalStep() { return e.DigitalPhase == 1; }

void ShiftPreviousSteps(double newest) {
  for (int i = 6; i >= 1; --i) e.PreviousSteps[i] = e.PreviousSteps[i - 1];
  e.PreviousSteps[0] = newest;
}

// A digital event time between analog points is no accepted analog point:
// the march goes on from the last one, and the families keep their
// histories as they are. 0 or a failure of a family.
int AcceptPoint(March& m) {
  ClampTimeStep(m.nextStep);
  if (DigitalStep()) {
    e.TimeStep = m.nextStep;
    return 0;
  }
  if (e.UnknownCount > 0) {
    AcceptSolution();
    ShiftStateHistory();
    ShiftPreviousSteps(m.nextStep);
  }
  e.LastAcceptedTime = e.CurrentTime;
  m.savedStep = m.nextStep;
  e.TimeStep = m.nextStep;
  return TransientHooks().PointAccepted ? TransientHooks().PointAccepted() : 0;
}

// The output of a point: nothing at a digital event time, else the digital
// changes since the last output at their own times, then the point.
int OutputPoint(RunHost& host, bool done) {
  if (DigitalStep() && !done) return 0;
  if (!TransientRun.QuietRun)
    if (const int st = OutputDigitalChanges(StorePointThrough, &host)) return st;
  return StorePoint(host);
}

bool RunDone() {
  const long long endTick = TimeBase.EndTick;
  return Events.Empty() || Near(e.CurrentTick, endTick) || e.CurrentTick >= endTick - TimeBase.StartTick;
}

// After a breakpoint: order 1 and a small first step. False when the run ends.
bool AfterBreakpoint(March& m) {
  if (!DigitalStep()) e.IntegrationOrder = 1;
  // The entries of the tick the point landed on; a digital step took its
  // own entries already, and analog ones of its tick stay until an analog
  // point lands on them.
  if (!e.OperatingPointPass && !Events.Empty() && !DigitalStep()) {
    while (!Events.Empty() && Events.Head()->Tick == e.CurrentTick) Events.PopEvent();
    if (Events.Empty()) return false;
  }
  // The tick is handled (as popping its entries would say).
  Events.BreakpointReached = false;
  if (Events.Empty() || Near(e.CurrentTick, TimeBase.EndTick)) return false;
  // The first step after an analog breakpoint is measured to the next analog
  // entry: digital events pending in between leave the analog march alone.
  uint32_t analogTick = 0;
  if (!DigitalStep() && Events.FirstAnalogTick(analogTick)) {
    const double d = analogTick * TickSeconds() - (e.CurrentTime - TransientRun.Tmin);
    double cut = 0.1 * std::min(TimeLoop.StepBeforeCut, d);
    if (cut >= e.MaxTimeStep) cut = e.MaxTimeStep;
    if (e.TimeStep > cut) e.TimeStep = cut <= TransientRun.MinTimeStep ? TransientRun.MinTimeStep : cut;
    if (TimeLoop.AcceptedPointCount == 0) e.TimeStep *= 0.1;
    ClampTimeStep(e.TimeStep);
    e.PreviousSteps[0] = m.savedStep = e.TimeStep;
  }
  return true;
}

void SetStepRatio() {
  if (e.PreviousSteps[1] == 0) e.PreviousSteps[1] = e.TimeStep;
  e.StepRatio = e.TimeStep / e.PreviousSteps[1];
  e.StepRatioPlusOne = e.StepRatio + 1;
  ClampTimeStep(e.TimeStep);
}

// The attempt's time: the saved step from the last accepted point, shortened
// to the next event unless the attempt repeats a failed one; a breakpoint
// with digital events due starts the digital phase.
int PhaseAtBreakpoint() { return Events.BreakpointReached && !Events.Empty() && DigitalDueAtHead() ? 1 : 0; }

void PlaceAttempt(March& m) {
  if (e.CurrentTime + e.TimeStep > e.LastAcceptedTime + m.savedStep) {
    Events.BreakpointReached = false;
    e.DigitalPhase = 0;
  } else {
    e.DigitalPhase = PhaseAtBreakpoint();
  }
  if (!m.redo && e.DigitalPhase == 0) {
    e.TimeStep = m.savedStep;
    e.CurrentTime = e.LastAcceptedTime;
    ApproachNextEvent();
    e.DigitalPhase = PhaseAtBreakpoint();
    e.PreviousSteps[0] = e.TimeStep;
  }
  e.CurrentTime += e.TimeStep;
  m.attemptTime = e.CurrentTime;
  // The tick of the end stands for the stop time itself.
  if (Events.BreakpointReached && e.CurrentTick == LastRunTick()) e.CurrentTime = TransientRun.Tmax;
  if (!Events.BreakpointReached) {
    // A step far past the end (a huge maximum step) is held to a tick that
    // still converts: the run then ends there.
    constexpr double kTickLimit = 0x1p62;
    const double ticks = std::ceil((e.CurrentTime - TimeBase.TickOrigin) / TickSeconds());
    e.CurrentTick = static_cast<long long>(ticks < kTickLimit ? std::max(ticks, -kTickLimit) : kTickLimit);
  }
}

enum class Verdict { kAccept, kReject };

Verdict Judge(March& m) {
  e.TotalIterations += e.IterationCount;
  ++TimeLoop.AcceptedPointCount;
  if (TimeLoop.AcceptedPointCount == 1) FillStateHistory();
  // With frequency-domain sources the order is 2 again after every solve
  // from the second point on: only the point just after a breakpoint is
  // solved at order 1, and its step is judged at order 2.
  if (TransientRun.HasFrequencySources && TimeLoop.AcceptedPointCount > 1) e.IntegrationOrder = 2;
  m.redo = true;
  if (e.IterationLimitReached) {
    e.IntegrationOrder = 1;
    e.IterationLimitReached = 0;
    e.CurrentTime = e.LastAcceptedTime;
    e.TimeStep *= TransientRun.HasFrequencySources ? 0.5 : 0.125;
    return Verdict::kReject;
  }
  if (TimeLoop.AcceptedPointCount == 1) return Verdict::kAccept;
  // An AtoD input that moved far past a state edge: the point is solved
  // again with the steps the crossing proposes, twice at most.
  const bool special = e.AtodStepCut != 0;
  const double newStep = e.AtodCrossing && !special ? TruncationErrorStepUnbounded() : TruncationErrorStep();
  m.nextStep = std::min({newStep, e.CoreStepFactor * e.TimeStep, e.DigitalStepFactor * e.TimeStep});
  if (TransientHooks().LimitNextStep) TransientHooks().LimitNextStep(m.nextStep);
  if (special) {
    m.rejections = std::min(m.rejections + 1, 10);
    if (m.rejections >= 2) return Verdict::kAccept;
    e.CurrentTime = e.LastAcceptedTime;
    e.TimeStep = m.nextStep;
    return Verdict::kReject;
  }
  if (m.nextStep >= 0.9 * e.TimeStep) return Verdict::kAccept;
  m.rejections = std::min(m.rejections + 1, 10);
  e.CurrentTime = e.LastAcceptedTime;
  e.TimeStep = m.nextStep;
  return Verdict::kReject;
}

void Accepted(March& m) {
  m.rejections = -1;
  m.redo = false;
  if (e.IntegrationOrder == 1 && TimeLoop.AcceptedPointCount > 1) {
    e.IntegrationOrder = 2;
    m.nextStep = TruncationErrorStep();
    if (m.nextStep <= 1.05 * e.TimeStep) e.IntegrationOrder = 1;
  }
}

// A rejected attempt: back to the accepted point. False when the step is too
// small to go on.
bool Rejected(March& m) {
  if (TransientHooks().StepRejected) TransientHooks().StepRejected();
  ++TimeLoop.RejectedPointCount;
  --TimeLoop.AcceptedPointCount;
  e.PreviousSteps[0] = e.TimeStep;
  Events.BreakpointReached = false;
  // Every digital change since the last accepted analog point is undone.
  if (DigitalRunActive()) {
    RejectDigitalPoint(m.attemptTime);
    ForgetDigitalJournal();
  }
  e.Solution = e.AcceptedSolution;
  e.PreviousIterate = e.AcceptedSolution;
  ApproachNextEvent();
  m.savedStep = e.TimeStep;
  return e.TimeStep >= TransientRun.MinTimeStep;
}

int StepTooSmall() {
  TransientRunValues& run = TransientRun;
  e.CurrentTime = e.LastAcceptedTime = e.CurrentTime + e.TimeStep;
  if (run.ConvergenceAssistPreference && !run.StepRetryDone) {
    run.StepRetryDone = 1;
    RelaxConvergenceOptions();
    return kStepTooSmall;
  }
  ReportMessage("tE", std::string(), kStepTooSmall);
  TimeLoop.LoopStopRequested = 1;
  return status::kAlreadyReported;
}

// The attempts of one time point, until one is accepted. 0, or the loop's
// result (1 means: exit with 0).
int SolvePoint(March& m) {
  for (;;) {
    SetStepRatio();
    PlaceAttempt(m);
    if (TransientHooks().BeforeStep) TransientHooks().BeforeStep();
    if (const int st = m.host.UpdateSourceValues()) return st;
    if (TimeLoop.LoopStopRequested) return 1;
    if (e.UnknownCount > 0 || DigitalRunActive()) {
      if (e.UnknownCount > 0 && e.DigitalPhase == 0) ComputeIntegrationCoefficients();
      if (e.InitState != InitTransient) e.InitState = InitPredict;
      int limit = TimeLoop.AcceptedPointCount == 0 && e.UseInitialConditions ? Options.ITL1 : Options.ITL4;
      if (e.UnknownCount == 0) limit = 1;
      if (const int st = NewtonSolve(nullptr, limit, Options.GMIN)) return st;
    }
    if (RunKeys.LastRunKey == kEscapeKey) return 1;
    m.nextStep = e.TimeStep;
    // A digital event time whose step left the analog side alone.
    if (DigitalStep()) {
      m.redo = false;
      return 0;
    }
    if (e.UnknownCount == 0) {
      ++TimeLoop.AcceptedPointCount;
      m.nextStep = std::max(std::min(2 * e.TimeStep, e.MaxTimeStep), e.TimeStep);
      m.redo = false;
      return 0;
    }
    if (Judge(m) == Verdict::kAccept) {
      Accepted(m);
      return 0;
    }
    if (!Rejected(m)) return StepTooSmall();
  }
}

int StartStepping(March& m) {
  e.InitState = InitSmallSignal;
  if (const int st = LoadAllDevices()) return st;
  TransientRunValues& run = TransientRun;
  e.TimeStep = m.savedStep = e.MaxTimeStep;
  e.InitState = InitTransient;
  e.IntegrationOrder = 1;
  Events.BreakpointReached = true;
  ClampTimeStep(e.TimeStep);
  std::fill(std::begin(e.PreviousSteps), std::end(e.PreviousSteps), e.TimeStep);
  TimeLoop.AcceptedPointCount = 0;
  m.nextStep = e.TimeStep;
  TimeLoop.StepBeforeCut = e.MaxTimeStep;
  e.LastAcceptedTime = run.Tmin;
  TimeLoop.RejectedPointCount = 0;
  e.TotalIterations = 0;
  e.CurrentTime = run.Tmin;
  e.CurrentTick = 0;
  return 0;
}

// The digital bookkeeping of an accepted analog point, the approach of the
// next event and the DtoA transitions' bound.
int BetweenPoints(March& m) {
  if (const int st = AcceptAnalogPointDigitally(StorePointThrough, &m.host)) {
    TimeLoop.LoopStopRequested = 1;
    return st;
  }
  if (!Events.Empty()) ApproachNextEvent();
  if (e.DigitalPhase == 2) e.DigitalPhase = 0;
  double limit = 1e30;
  if (const int st = PrepareDigitalTimePoint(limit)) return st;
  if (limit < e.TimeStep) {
    // The step no longer ends on the event it was cut to.
    e.TimeStep = e.PreviousSteps[0] = m.savedStep = limit;
    Events.BreakpointReached = false;
  }
  return 0;
}

int Stepping(RunHost& host) {
  March m{host};
  if (TransientHooks().BeforeTimeLoop)
    if (const int st = TransientHooks().BeforeTimeLoop(TimeLoop.LineStepBound)) return st;
  e.MaxTimeStep = std::min(e.MaxTimeStep, TimeLoop.LineStepBound);
  if (const int st = StartStepping(m)) return st;
  for (;;) {
    const bool done = RunDone();
    if (TimeLoop.AcceptedPointCount > 0 || e.UseInitialConditions == 0)
      if (const int st = OutputPoint(host, done)) return st;
    if (const int st = AcceptPoint(m)) return st;
    if (done) return 0;
    if (Events.BreakpointReached) {
      if (const int st = ScheduleNextPulsePeriods(e.CurrentTick)) return st;
      if (!AfterBreakpoint(m)) return 0;
    }
    if (const int st = BetweenPoints(m)) return st;
    const int st = SolvePoint(m);
    if (st == 1) return 0;
    if (st) return st;
  }
}

}  // namespace

int ReportSingularMatrix() {
  ReportMessage("tE", SingularUnknown(), kSingularMatrix);
  return status::kAlreadyReported;
}

namespace {

// The step of the schedule's first pair whose time is not before the present
// time becomes the maximum (after the last pair the maximum stays), within
// half the lossless lines' delays and, with frequency-domain sources, their
// sampling step.
void ApplyMaxStepSchedule() {
  const std::vector<MaxStepEntry>& schedule = MaxStepSchedule();
  const auto pair = std::find_if(schedule.begin(), schedule.end(),
                                 [](const MaxStepEntry& entry) { return entry.time >= e.CurrentTime; });
  if (pair == schedule.end()) return;
  e.MaxTimeStep = std::min(pair->maxStep, TimeLoop.LineStepBound);
  if (TransientRun.HasFrequencySources) e.MaxTimeStep = std::min(e.MaxTimeStep, TransientRun.FftTimeStep);
}

}  // namespace

void ClampTimeStep(double& step) {
  ApplyMaxStepSchedule();
  step = std::min(step, e.MaxTimeStep);
}

void ApproachNextEvent() {
  ClampTimeStep(e.TimeStep);
  if (Events.Empty()) return;
  const double d = HeadTime() - (e.CurrentTime - TransientRun.Tmin);
  if (!(1.01 * e.TimeStep > d && d > TransientRun.MinTimeStep)) return;
  e.CurrentTick = Events.Head()->Tick;
  TimeLoop.StepBeforeCut = e.TimeStep;
  Events.BreakpointReached = true;
  e.TimeStep = d;
  if (!Events.Head()->IsDigital) e.PreviousSteps[0] = d;
}

int TransientTimeLoop(RunHost& host) {
  if (TransientHooks().TimeLoopEntered) TransientHooks().TimeLoopEntered();
  e.IntegrationOrder = 1;
  e.StepRatio = e.StepRatioPlusOne = 1.0;
  e.DigitalPhase = 0;
  e.DigitalInitPending = e.OperatingPointPass && e.DigitalOnly ? 1 : 0;
  if (DigitalRunActive()) ForgetDigitalJournal();
  TimeLoop.AcceptedPointCount = TimeLoop.RejectedPointCount = 0;
  e.TotalIterations = 0;
  e.SourceFactor = 1.0;
  const int st = e.LoadMode == LoadTransient ? Stepping(host) : OperatingPoint(host);
  if (!OpFailed(st)) e.NonConvergenceRecordCount = 0;
  return st;
}
