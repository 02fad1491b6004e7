#include "engine/ac_analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "core/analysis_kinds.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/convergence_tests.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_run.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/matrix_reservation.h"
#include "engine/newton_solve.h"
#include "engine/noise_sources.h"
#include "engine/nonconvergence.h"
#include "engine/number_lists.h"
#include "engine/run_errors.h"
#include "engine/run_helpers.h"
#include "engine/run_host.h"
#include "engine/run_keys.h"
#include "engine/sparse_matrix.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/run_variables.h"

namespace {

constexpr int kOpFailed = 14191;
constexpr int kIllegalNodeName = 13561;
constexpr int kNoiseWithOthers = 13575;
constexpr int kLogZeroLimits = 13577;

EngineState& e = Engine;

void SetOmega() {
  Engine.AcOmega = 2 * std::numbers::pi * (Engine.AcFrequency > 0 ? Engine.AcFrequency : 1e-6);
}

int ReadRange(CAcRun& run, RunHost& host) {
  AcRunValues& ac = AcRun;
  const std::string& text = run.texts[kAcRange];
  int st = 0;
  if (ac.AcSweepMethod == 0x3000) {
    run.list = ParseNumberList(text, st);
    ac.AcPointCount = static_cast<int>(run.list.size());
    if (!run.list.empty()) {
      const auto [low, high] = std::minmax_element(run.list.begin(), run.list.end());
      ac.Fmin = *low;
      ac.Fmax = *high;
    }
  } else {
    std::string rest = text;
    const bool two = !SplitTopLevelComma(rest).empty();
    st = ParseNumberPair(text, ac.Fmax, ac.Fmin);
    if (st == 0 && ac.AcSweepMethod == 0x2000 && (ac.Fmin == 0 || ac.Fmax == 0) && two) st = kLogZeroLimits;
    if (st == 0 && !two) {
      ac.AcPointCount = 1;
      ac.Fmin = ac.Fmax;
      ac.AcSweepMethod = 0;
    } else if (st == 0) {
      double points = 0, unused = 0;
      ParseNumberPair(run.texts[kAcPoints], points, unused);
      ac.AcPointCount = static_cast<int>(points);
    }
  }
  (void)host;
  if (st) ReportLimitError(kAcRange, text, st);
  if (st) return status::kAlreadyReported;
  // FMIN and FMAX in expressions: the range, or the ends of the list.
  gRunVariables.fmin = ac.Fmin;
  gRunVariables.fmax = ac.Fmax;
  return 0;
}

// Noise curves cannot share a plot with other kinds of expression.
int DetectNoise(RunHost& host) {
  bool noise = false, other = false;
  for (unsigned classes : host.CurveVariableClasses()) {
    unsigned bits = classes & 0xb7f7ffffu & ~0x2000000u;
    if (bits & kNoiseClass) {
      noise = true;
      bits &= ~kNoiseClass;
    }
    if (bits != 0 && bits != 0x800 && bits != 0x1000 && bits != 0x2000 && bits != 0x1000000) other = true;
    if (noise && other) {
      ReportLimitError(kAcRange, "", kNoiseWithOthers);
      return status::kAlreadyReported;
    }
  }
  Engine.NoiseRequested = noise;
  return 0;
}

// The node of one name of the noise output, between 0 and the node count;
// else -1.
int NoiseNode(const std::string& name, const RunHost& host) {
  const int node = host.NoiseNodeNumber(name);
  return node <= e.NodeCount ? node : -1;
}

// "a" or "a,b", also written as a voltage: "V(a)" or "V(a,b)".
std::string NoiseOutputNodes(const std::string& text) {
  const bool voltage = text.size() > 3 && (text[0] == 'V' || text[0] == 'v') && text[1] == '(' && text.back() == ')';
  return voltage ? text.substr(2, text.size() - 3) : text;
}

int PrepareNoise(CAcRun& run, RunHost& host) {
  AcRunValues& ac = AcRun;
  NoiseInputSource input;
  if (!host.FindNoiseInputSource(run.texts[kAcNoiseInput], input)) {
    ReportLimitError(kAcNoiseInput, run.texts[kAcNoiseInput], kSourceNotFound);
    return status::kAlreadyReported;
  }
  ac.NoiseInput[0] = input.node1;
  ac.NoiseInput[1] = input.node1 == input.node2 ? 0 : input.node2;
  ac.InputSourceMagnitude = input.magnitude;
  std::string first = NoiseOutputNodes(run.texts[kAcNoiseOutput]);
  const std::string second = SplitTopLevelComma(first);
  const int a = NoiseNode(first, host);
  const int b = second.empty() ? 0 : NoiseNode(second, host);
  if (a < 0 || b < 0) {
    ReportLimitError(kAcNoiseOutput, run.texts[kAcNoiseOutput], kIllegalNodeName);
    return status::kAlreadyReported;
  }
  Engine.NoiseOutputNode = a;
  Engine.NoiseReferenceNode = a == b ? 0 : b;
  return 0;
}

int PrepareSweep(CAcRun& run, RunHost& host) {
  AcRunValues& ac = AcRun;
  ac.FrequencyTolerance = ac.Fmax * 1e-10;
  if (ac.Fmax < ac.Fmin) {
    ReportLimitError(kAcRange, run.texts[kAcRange], kLogZeroLimits);
    return status::kAlreadyReported;
  }
  const double span = ac.Fmax - ac.Fmin;
  double change = 0, unused = 0;
  ParseNumberPair(run.texts[kAcMaxChange], change, unused);
  ac.AcMaxChange = change > 0 ? change * 0.01 : 1.0;
  switch (ac.AcSweepMethod) {
    case 0:
      // A zero span steps by a part of Fmax (never by nothing).
      ac.AcAutoStep = ac.AcMaxChange * (span != 0 ? span : ac.Fmax);
      if (ac.Fmin > 0) ac.AcAutoStep = std::min(ac.AcAutoStep, 0.1 * ac.Fmin);
      break;
    // One point over a span steps across the whole span: its run is Fmin
    // and Fmax, never a frequency that does not advance.
    case 0x1000:
      if (ac.AcPointCount <= 0) ac.AcPointCount = 51;
      ac.AcStepFactor = span / std::max(ac.AcPointCount - 1, 1);
      break;
    case 0x2000:
      if (ac.AcPointCount <= 0) ac.AcPointCount = 10;
      ac.AcStepFactor = ac.Fmin == 0 ? 1.0 : std::pow(ac.Fmax / ac.Fmin, 1.0 / std::max(ac.AcPointCount - 1, 1));
      break;
    default:
      break;
  }
  return Engine.NoiseRequested ? PrepareNoise(run, host) : 0;
}

bool OpRetry(int st) {
  return (st == kFailedToConverge || st == kSingularMatrix || st == 13542) && TransientRun.OpRetryCount <= 2;
}

// The operating point of the last AC run serves again while nothing it
// depends on changed: the same single run at the same temperature, with the
// same noise request and noise input, and its complex matrix still there.
bool StoredOperatingPointServes(RunHost& host) {
  const AcRunValues& ac = AcRun;
  if (host.MultipleRuns() || !e.AcOperatingPointValid || !e.DynamicPair.Matrix) return false;
  if (std::fabs(e.RunTemperature - ac.OperatingPointTemperature) > 0.001) return false;
  if (e.NoiseRequested != ac.OperatingPointNoise) return false;
  return !e.NoiseRequested || (ac.NoiseInput[0] == ac.OperatingPointNoiseInput[0] &&
                               ac.NoiseInput[1] == ac.OperatingPointNoiseInput[1]);
}

void KeepOperatingPointConditions() {
  AcRunValues& ac = AcRun;
  e.AcOperatingPointValid = 1;
  ac.OperatingPointTemperature = e.RunTemperature;
  ac.OperatingPointNoise = e.NoiseRequested;
  ac.OperatingPointNoiseInput[0] = ac.NoiseInput[0];
  ac.OperatingPointNoiseInput[1] = ac.NoiseInput[1];
}

// Newton iterations only with the option word's operating point (an option
// word without its option bits stands for the default, which has it) or
// with lossy lines; otherwise the devices keep the state they start from.
int OperatingPointIterations(RunHost& host) {
  const int options = host.OptionWord() & ~0x3000;
  return options == 0 || (options & 0x40) || Devices.LtraList.Count() > 0 ? 1 : 0;
}

int ComputeAcOperatingPoint(RunHost& host) {
  if (StoredOperatingPointServes(host)) return 0;
  // The complex matrix is made anew after the operating point.
  DestroyMatrix(e.DynamicPair.Matrix);
  e.DynamicPair.Reservations.clear();
  TransientRun.Tmin = 0;
  TransientRun.OperatingPointOnly = 0;
  e.AcOperatingPoint = OperatingPointIterations(host);
  // The state variables Read and Leave start from the states as they are.
  const int clearStates = StateVariablesChoice(host.OptionWord()) == kStateVariablesZero ? 1 : 0;
  int st = 0;
  do {
    if ((st = InitAnalogEngine(clearStates, e.DcPair))) return st == kSingularMatrix ? ReportSingularMatrix() : st;
    e.OperatingPointPass = e.AcOperatingPoint;
    e.TimeStep = 1000.0;
    e.SetupDone = 1;
    e.LoadMode = LoadDc;
    e.DcKind = DcOperatingPoint;
    if ((st = StartDigitalSweep())) return st;
    st = TransientTimeLoop(host);
  } while (OpRetry(st));
  e.OperatingPointPass = 0;
  // From here the temperature updates leave the operating state the AC loads
  // read (MOSFET mode, overlap capacitances) as this point left it, also for
  // the later runs that take the point again.
  e.OperatingPointDone = 1;
  if (st == kFailedToConverge || st == kSingularMatrix) {
    ReportMessage("tE", std::string(), kOpFailed);
    return status::kAlreadyReported;
  }
  if (st == 0) KeepOperatingPointConditions();
  return st;
}

// The complex matrix, reserved by one small-signal load at 1000 rad/s.
int PrepareAcMatrix(RunHost& host) {
  MatrixPair& pair = e.DynamicPair;
  DestroyMatrix(pair.Matrix);
  pair.Reservations.clear();
  if (const int st = CreateMatrix(pair.Matrix, Options.PIVREL, Options.PIVTOL)) return st;
  e.ActivePair = &pair;
  e.RightHandSide.assign(e.AcSolution.size(), 0.0);
  e.SetupDone = 0;
  e.AcReservationPass = 1;
  Engine.AcOmega = 1000.0;
  e.LoadMode = LoadAc;
  const int st = host.LoadAllDevicesAc();
  e.AcReservationPass = 0;
  e.SetupDone = 1;
  return st ? st : PreorderMatrix(pair.Matrix.get());
}

// What follows a frequency's solution: the device currents the curves
// read and the noise sources.
int FinishFrequency(RunHost& host) {
  if (AcRun.AcDeviceCurrentsNeeded)
    if (const int st = host.ComputeAcDeviceCurrents()) return st;
  return BuildNoiseSources(host);
}

int SolveFrequency(RunHost& host) {
  ClearMatrixForLoad(0);
  if (const int st = host.LoadAllDevicesAc()) return st;
  if (Engine.NoiseRequested) {
    // A unit current out of the output nodes instead of the sources, whose
    // excitation the input noise needs.
    AcRun.NoiseExcitation = e.RightHandSide;
    std::fill(e.RightHandSide.begin(), e.RightHandSide.end(), 0.0);
    e.RightHandSide[2 * Engine.NoiseOutputNode] -= 1.0;
    e.RightHandSide[2 * Engine.NoiseReferenceNode] += 1.0;
    e.RightHandSide[0] = e.RightHandSide[1] = 0;
  }
  if (const int st = SolveComplexSystem(e.AcSolution)) return st;
  e.AcSolution[1] = 0;
  return FinishFrequency(host);
}

// A replayed frequency: the saved solution at the file's next frequency;
// `ended` when the file holds no further point. A noise run loads the
// devices for the input's excitation, which the input noise needs.
int RetrieveFrequency(RunHost& host, bool& ended) {
  if (const int st = host.RetrievePoint(Engine.AcFrequency, ended); st || ended) return st;
  SetOmega();
  if (Engine.NoiseRequested) {
    ClearMatrixForLoad(0);
    if (const int st = host.LoadAllDevicesAc()) return st;
    AcRun.NoiseExcitation = e.RightHandSide;
  }
  return FinishFrequency(host);
}

// The Auto step control; true when the point is to be solved again.
bool AutoRedo(RunHost& host, bool firstPoint) {
  AcRunValues& ac = AcRun;
  if (ac.AcSweepMethod != 0 || firstPoint) return false;
  const double y = host.FirstGroupY();
  const double extent = host.FirstGroupYSpan();
  const double x = Engine.AcFrequency;
  // Without a vertical extent the change cannot be measured: the step grows.
  const double rel = extent != 0 ? std::fabs(y - ac.PreviousY) / std::fabs(extent) : 0;
  double dx = x - ac.PreviousX;
  if (dx == 0) dx = 1.0;
  double angle = std::fabs(std::atan((y - ac.PreviousY) / dx) * 58.0);
  if (angle < 0.01) angle = 0;
  const double dAngle = std::fabs(angle - ac.PreviousAngle) / 90;
  ac.PreviousAngle = angle;
  if (rel < 0.4 * ac.AcMaxChange || dAngle < 0.4 * ac.AcMaxChange || ac.AutoPointCounter < 0) {
    ac.AcAutoStep *= 2;
    ac.AutoRejections = 0;
    return false;
  }
  if (rel > ac.AcMaxChange && dAngle > ac.AcMaxChange) {
    if (++ac.AutoRejections > 20) {
      ac.AutoRejections = 0;
      return false;
    }
    if (ac.AcAutoStep / (Engine.AcFrequency + 1e-6) > 1e-10) {
      ac.AcAutoStep *= 0.5;
      Engine.AcFrequency = ac.AcAcceptedFrequency;
      return true;
    }
    return false;
  }
  ac.AutoRejections = 0;
  return false;
}

// Two solves of a frequency agree at every unknown (real and imaginary part);
// the first that moved is recorded.
bool AcSolutionHolds(const std::vector<double>& previous) {
  e.NonConvergenceCount = 0;
  for (int row = 1; row <= e.UnknownCount; ++row) {
    const auto i = 2 * static_cast<std::size_t>(row);
    if (!CheckVoltageConvergence(e.AcSolution[i], previous[i]) &&
        !CheckVoltageConvergence(e.AcSolution[i + 1], previous[i + 1]))
      continue;
    ++e.NonConvergenceCount;
    RecordNodeNonConvergence(row, previous[i]);
    return false;
  }
  return true;
}

// The solve of a frequency, repeated (at most ITL4 times) while a load asks
// for it until the solution holds; 14190 when it never does. A noise pass is
// solved once: its solution is no signal the AC expressions read.
int SolveFrequencyUntilItHolds(RunHost& host) {
  for (int pass = 0; pass < std::max(Options.ITL4, 1); ++pass) {
    const std::vector<double> previous = e.AcSolution;
    if (const int st = SolveFrequency(host)) return st;
    if (!e.AcIterationRequested || e.NoiseRequested || AcSolutionHolds(previous)) return 0;
  }
  return kFailedToConverge;
}

int Sweep(CAcRun& run, RunHost& host) {
  AcRunValues& ac = AcRun;
  run.listIndex = 0;
  ac.AutoPointCounter = -2;
  ac.AutoRejections = 0;
  ac.PreviousX = 0;
  switch (ac.AcSweepMethod) {
    case 0: ac.AcAcceptedFrequency = ac.Fmin - ac.AcAutoStep; break;
    case 0x1000: ac.AcAcceptedFrequency = ac.Fmin - ac.AcStepFactor; break;
    case 0x2000: ac.AcAcceptedFrequency = ac.AcStepFactor > 0 ? ac.Fmin / ac.AcStepFactor : ac.Fmin; break;
    default: break;
  }
  bool firstPoint = true;
  int pointIndex = 0;
  double acceptedBefore = ac.AcAcceptedFrequency;
  ShowRunningPrompt(kAcAnalysis);
  do {
    NextAcFrequency(run);
    if (host.RetrievesPoints()) {
      bool ended = false;
      if (const int st = RetrieveFrequency(host, ended)) return st;
      if (ended) return 0;
    } else {
      if (const int st = SolveFrequencyUntilItHolds(host)) return st;
      ++e.TotalIterations;
      if (AutoRedo(host, firstPoint)) continue;
    }
    // The phase and group-delay curves read the point's index and the two
    // frequencies accepted before it.
    gRunVariables.acPointIndex = pointIndex;
    gRunVariables.previousFrequency = ac.AcAcceptedFrequency;
    gRunVariables.frequencyBeforePrevious = acceptedBefore;
    if (const int st = host.AcceptPoint(kAcAnalysis, Engine.AcFrequency)) return st;
    host.ShowProgress(ProgressFraction(Engine.AcFrequency - ac.Fmin, ac.Fmax - ac.Fmin));
    ac.PreviousX = Engine.AcFrequency;
    ac.PreviousY = host.FirstGroupY();
    acceptedBefore = ac.AcAcceptedFrequency;
    ac.AcAcceptedFrequency = Engine.AcFrequency;
    ++pointIndex;
    ++ac.AutoPointCounter;
    firstPoint = false;
    if (PollRunKeys(nullptr, 6) == kEscapeKey) return status::kStoppedByUser;
    ++run.listIndex;
  } while (MoreAcFrequencies(run));
  return 0;
}

}  // namespace

void NextAcFrequency(CAcRun& run) {
  AcRunValues& ac = AcRun;
  switch (ac.AcSweepMethod) {
    case 0: Engine.AcFrequency = ac.AcAcceptedFrequency + ac.AcAutoStep; break;
    case 0x1000: Engine.AcFrequency = ac.AcAcceptedFrequency + ac.AcStepFactor; break;
    case 0x3000:
      if (run.listIndex < static_cast<int>(run.list.size())) Engine.AcFrequency = run.list[run.listIndex];
      break;
    default: {
      double f = ac.AcStepFactor;
      for (double corner : ac.FilterCornerFrequencies) {
        if (corner == 0) continue;
        const double ratio = Engine.AcFrequency / corner;
        if (ratio > 0.99 && ratio < 1.01) f = std::min(f, ac.Fmin == 0 ? ac.AcStepFactor : std::pow(ac.Fmax / ac.Fmin, 0.0002));
      }
      Engine.AcFrequency = ac.AcAcceptedFrequency * f;
      break;
    }
  }
  if (ac.AcSweepMethod != 0x3000 && Engine.AcFrequency > ac.Fmax) Engine.AcFrequency = ac.Fmax;
  SetOmega();
}

bool MoreAcFrequencies(const CAcRun& run) {
  if (AcRun.AcSweepMethod == 0x3000) return run.listIndex < static_cast<int>(run.list.size());
  return std::fabs(Engine.AcFrequency - AcRun.Fmax) > AcRun.FrequencyTolerance;
}

double NoiseInputGain() {
  const double magnitude = AcRun.InputSourceMagnitude != 0 ? AcRun.InputSourceMagnitude : 1.0;
  return NoiseTransferSum(AcRun.NoiseExcitation) / magnitude;
}

int RunAcAnalysis(CAcRun& run, RunHost& host) {
  RunErrorShown = 0;
  e.CurrentTime = 0;
  e.CurrentAnalysisKind = kAcAnalysis;
  AcRun.AcSweepMethod = host.OptionWord() & 0x3000;
  Engine.NoiseRequested = 0;
  TransientRun.OpRetryCount = 0;
  const KeptOptions kept;
  int st = ReadRange(run, host);
  if (st == 0) st = DetectNoise(host);
  if (st == 0) st = PrepareSweep(run, host);
  const std::vector<double> realRhs = e.RightHandSide;
  if (st == 0) {
    Engine.AcFrequency = 1e-6;
    SetOmega();
    st = ComputeAcOperatingPoint(host);
    if (st == 0) host.WriteNumericOutput(true);
  }
  if (st == 0) st = e.DynamicPair.Matrix ? 0 : PrepareAcMatrix(host);
  if (st == 0) {
    e.ActivePair = &e.DynamicPair;
    e.RightHandSide.assign(e.AcSolution.size(), 0.0);
    e.LoadMode = LoadAc;
    st = Sweep(run, host);
  }
  // A failed sweep leaves the matrix and the devices in doubt.
  if (st) e.AcOperatingPointValid = 0;
  e.AcOperatingPoint = 0;
  e.RightHandSide.assign(realRhs.size(), 0.0);
  e.LoadMode = LoadDc;
  Events.Clear();
  kept.PutBack();
  if (RunErrorShown && st == 0) st = status::kAlreadyReported;
  return st;
}
