#include "engine/newton_solve.h"

#include <algorithm>
#include <cmath>

#include "core/analysis_kinds.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/convergence_tests.h"
#include "engine/device_lists.h"
#include "engine/device_passes.h"
#include "engine/integration.h"
#include "engine/nonconvergence.h"
#include "engine/run_keys.h"
#include "expr/math_errors.h"

namespace {


NewtonHooks hooks;

void Zero(std::vector<double>& v) { std::fill(v.begin(), v.end(), 0.0); }

bool StatusTexts() { return hooks.StatusTextsEnabled ? hooks.StatusTextsEnabled() : true; }

// The iteration text changes every load; it is shown at the first load of a
// call and then at most ten times a second, so the status bar does not cost
// more than the iteration it reports.
void ShowIterationText(int iteration) {
  constexpr double kInterval = 0.1;
  static double lastShown = -1.0;
  const double now = SecondsNow();
  if (iteration != 0 && now - lastShown < kInterval) return;
  lastShown = now;
  ShowStatusText(FormatText("Calculating operating point, iteration %d", iteration));
}

int DigitalInitialState() { return hooks.ComputeDigitalInitialState ? hooks.ComputeDigitalInitialState() : 0; }

bool Stopped(RunFrame* frame) {
  if (PollRunKeys(frame, 6) != kEscapeKey && !Engine.StopRequested) return false;
  Engine.StopRequested = 1;
  return true;
}

bool AnyCouplingFlag() {
  return Engine.AdcConvertPending || Engine.DacInputChanged || Engine.AtodCrossing || Engine.DtoaStateChanged;
}

void ClearCouplingFlags() {
  Engine.AdcConvertPending = Engine.DacInputChanged = Engine.AtodCrossing = Engine.DtoaStateChanged = 0;
}

// True when a node of the new solution moved beyond tolerance from the
// previous iterate; the first such node is counted and recorded.
bool NodeMoved() {
  for (int node = 1; node <= Engine.NodeCount; ++node) {
    if (CheckVoltageConvergence(Engine.Solution[node], Engine.PreviousIterate[node])) {
      RecordNodeNonConvergence(node, Engine.PreviousIterate[node]);
      return true;
    }
  }
  return false;
}

// The node test after a solve, made only when the load before it counted
// nothing.
void NodeTest() {
  const int counted = Engine.NonConvergenceCount;
  Engine.NonConvergenceCount = 0;
  if (counted == 0 && Engine.IterationCount != 1) NodeMoved();
}

// The solve after a load that passed every test: the solution reported is
// the one of the linearisation at that converged iterate, as in the
// published SPICE3 design, so that it carries the last Newton step's
// (quadratic) gain in accuracy. It is accepted when no node moved beyond
// tolerance from the iterate; otherwise the iteration goes on from it. 0 or
// the factor status; accepted is set when the solution stands.
int ConvergedSolve(double gmin, bool& accepted) {
  if (const int s = SolveRealSystem(Engine.Solution, gmin)) return s;
  accepted = !NodeMoved();
  Engine.PreviousIterate = Engine.Solution;
  return 0;
}

// The state check after a load; true when the iteration has converged.
bool AdvanceInitState(bool& extraPass) {
  EngineState& e = Engine;
  switch (e.InitState) {
    case InitFloat:
      if (e.LoadMode == LoadDc && e.HasNodesets && extraPass) {
        e.NonConvergenceCount = 1;
        extraPass = false;
      }
      return e.NonConvergenceCount == 0 &&
             (e.LoadMode == LoadTransient || e.DcKind == DcSweepPoint || e.IterationCount > 2);
    case InitJunction:
      extraPass = true;
      e.InitState = e.NonConvergenceCount > 0 ? InitFix : InitFloat;
      return false;
    case InitFix:
      if (e.NonConvergenceCount == 0) e.InitState = InitFloat;
      extraPass = true;
      return false;
    default:
      e.InitState = InitFloat;
      return false;
  }
}

// One Newton solve: a digital-only circuit, one without unknowns, or a
// digital phase without analog work returns at once; otherwise the devices
// are loaded and the matrix solved until the solution converges, the limit is
// reached or a device or the matrix fails.
int Iterate(RunFrame* frame, int limit, double gmin) {
  EngineState& e = Engine;
  if (e.DigitalOnly) {
    if (e.DigitalInitPending)
      if (const int s = DigitalInitialState()) return s;
    return Stopped(frame) ? status::kStoppedByUser : 0;
  }
  // Parts that all lie between ground and ground leave no unknown: there is
  // nothing to solve.
  if (e.UnknownCount == 0) return Stopped(frame) ? status::kStoppedByUser : 0;
  if (e.DigitalPhase != 0 && e.DigitalPhase != 2 && !e.OperatingPointPass) return 0;
  e.IterationCount = 0;
  e.IterationLimitReached = 0;
  e.NonConvergenceCount = 0;
  e.NonConvergenceRecordCount = 0;
  bool extraPass = false;
  for (;;) {
    if (Stopped(frame)) return status::kStoppedByUser;
    if (const int s = LoadAllDevices()) return s;
    if (e.OperatingPointPass) {
      if (!e.SourceSteppingActive && StatusTexts() && e.CurrentAnalysisKind != kDcAnalysis)
        ShowIterationText(e.IterationCount);
      if (const int s = DigitalInitialState()) return s;
    }
    if (e.LoadMode == LoadDc && e.DcKind == DcTransientOp && e.UseInitialConditions) return 0;
    ++e.IterationCount;
    if (AdvanceInitState(extraPass)) {
      bool accepted = false;
      if (const int s = ConvergedSolve(gmin, accepted)) return s;
      if (accepted) return 0;
      continue;
    }
    if (e.CurrentAnalysisKind == kAcAnalysis && !e.AcOperatingPoint) return 0;
    if (e.IterationCount >= limit) {
      e.IterationLimitReached = 1;
      return e.LoadMode == LoadDc ? kFailedToConverge : 0;
    }
    if (const int s = SolveRealSystem(e.Solution, gmin)) return s;
    NodeTest();
    e.PreviousIterate = e.Solution;
  }
}

}  // namespace

void SetNewtonHooks(const NewtonHooks& newHooks) { hooks = newHooks; }

void SetDigitalNewtonHooks(int (*initialState)(), int (*timePoint)(long long tick)) {
  hooks.ComputeDigitalInitialState = initialState;
  hooks.ProcessDigitalTimePoint = timePoint;
}

int ResetRunState() { return hooks.ResetRunState ? hooks.ResetRunState() : 0; }

int SolveRealSystem(std::vector<double>& vector, double gmin) {
  SparseMatrix* matrix = ActiveMatrix();
  if (!matrix) return 0;
  const int s = FactorRealMatrix(matrix, Engine.GminSteppingActive ? gmin : 0.0);
  if (s == 0) SolveMatrix(matrix, Engine.RightHandSide.data(), vector.data());
  vector[0] = 0;
  return s;
}

int SolveComplexSystem(std::vector<double>& vector) {
  SparseMatrix* matrix = ActiveMatrix();
  if (!matrix) return 0;
  const int s = FactorComplexMatrix(matrix);
  if (s == 0) SolveMatrix(matrix, Engine.RightHandSide.data(), vector.data());
  vector[0] = 0;
  return s;
}

int InitAnalogEngine(int clearVectors, MatrixPair& pair) {
  EngineState& e = Engine;
  e.CoreTolerance = 0.4 * std::pow(2.0, std::log10(Options.RELTOL));
  e.AbsTolCopy = Options.ABSTOL;
  e.RelTolCopy = Options.RELTOL;
  e.VnTolCopy = Options.VNTOL;
  e.RelTolMilli = Options.RELTOL * 0.001;
  e.OperatingPointDone = 0;
  e.AcOperatingPointValid = 0;
  e.AtodStepCut = e.AtodCrossing = 0;
  e.CoreStepFactor = e.DigitalStepFactor = 1e30;
  for (double* value : {&e.TickLength, &e.FftTimeStep, &e.PreviousSteps[1], &e.Tmax})
    if (!(*value > 0)) *value = 1.0;
  e.StepRatio = 1.0;
  e.StepRatioPlusOne = 2.0;
  e.CurrentTime = 0;
  e.InitState = InitTransient;
  e.UnknownCount = NumberBranchEquations();
  e.SimpleStateSlots = 4 * (Devices.CapacitorList.Count() + Devices.InductorList.Count() +
                            Devices.DiodeList.Count() + 2 * Devices.JfetList.Count() +
                            3 * Devices.GaAsFetList.Count());
  // The vectors must hold every unknown the numbering gave out.
  if (e.Solution.size() < static_cast<std::size_t>(e.UnknownCount) + 3) AllocateEngineVectors(e.UnknownCount);
  e.ActivePair = &pair;
  if (e.TimeStep == 0) e.TimeStep = 1.0;
  if (e.NodeCount == 0) {
    e.OperatingPointPass = 0;
    return 0;
  }
  if (!pair.Matrix)
    if (const int s = CreateMatrix(pair.Matrix, Options.PIVREL, Options.PIVTOL)) return s;
  if (clearVectors) {
    for (std::vector<double>* v : {&e.Solution, &e.AcceptedSolution, &e.OlderAcceptedSolution, &e.PreviousIterate})
      Zero(*v);
    if (const int s = ResetRunState()) return s;
  }
  // The first load runs the set-up pass and builds the matrix structure; the
  // families see SetupDone 0 throughout it. Later loads only stamp. The DC
  // pair serves the DC loads, so its set-up runs in their mode even when a
  // transient ran before (a family whose elements differ by mode, the lossy
  // line, would otherwise reserve the transient's and every later stamp of
  // the operating point would miss its element).
  e.SetupDone = 0;
  const int mode = e.LoadMode;
  if (&pair == &e.DcPair) e.LoadMode = LoadDc;
  const int loadStatus = LoadAllDevices();
  e.LoadMode = mode;
  if (loadStatus != 0) return loadStatus;
  e.SetupDone = 1;
  return PreorderMatrix(ActiveMatrix());
}

int NewtonSolve(RunFrame* frame, int limit, double gmin) {
  EngineState& e = Engine;
  if (e.OperatingPointPass && e.CurrentAnalysisKind != kDcAnalysis) MarkAllDeviceOutputs();
  e.BypassAllowed = e.InitState != InitPredict && (e.OperatingPointPass || e.IterationCount >= 2);
  int result = 0;
  for (;;) {
    result = Iterate(frame, limit, gmin);
    // A failed iteration ends the solve before the digital time point runs,
    // whose status would take the failure's place.
    if (result != 0 || e.DigitalPhase != 1) break;
    ClearCouplingFlags();
    result = hooks.ProcessDigitalTimePoint ? hooks.ProcessDigitalTimePoint(e.CurrentTick) : 0;
    if (result) return result;
    if (!AnyCouplingFlag()) break;
    // The analog states are those of the last accepted point, which digital
    // event times without analog work may lie well after: the analog solve
    // integrates over the whole interval since then.
    e.TimeStep = e.PreviousSteps[0] = e.CurrentTime - e.LastAcceptedTime;
    ComputeIntegrationCoefficients();
    e.DigitalPhase = 2;
  }
  if (e.OperatingPointPass && e.CurrentAnalysisKind != kDcAnalysis) MarkAllDeviceOutputs();
  return result == 0 ? TakeMathError() : result;
}
