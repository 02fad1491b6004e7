/*
 * Sweeps one DC variable inside an optional second one and hands each accepted point to the host.
 * RunDcAnalysis prepares both variables and the matrix, then calls SweepFirstVariable for each
 * value of the second. That loop steps the value, clamps it, applies it, solves, and accepts the
 * point or, in an Auto sweep, may repeat it with a smaller step. The present values live in the
 * global DcSweepValue and the solver state in Engine, so the helpers work by side effect and their
 * order matters.
 */
#include "engine/dc_sweep.h"

#include <algorithm>
#include <cmath>

#include "core/analysis_kinds.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/device_passes.h"
#include "engine/digital/digital_run.h"
#include "engine/engine_state.h"
#include "engine/integration.h"
#include "engine/newton_solve.h"
#include "engine/number_lists.h"
#include "engine/run_errors.h"
#include "engine/run_helpers.h"
#include "engine/run_host.h"
#include "engine/run_keys.h"
#include "expr/run_variables.h"

namespace {

constexpr int kFailedAt = 14192;

int RangeTextIndex(int i) { return i == 0 ? kDcFirstRange : kDcSecondRange; }

double CopySign(double magnitude, double sign) { return sign < 0 ? -std::fabs(magnitude) : std::fabs(magnitude); }

// The log checks; 0 or the message number.
int CheckLogStepping(double low, double high, double step) {
  // A factor of 1 would never move the value, and log(step) is a divisor in the point count. Under
  // a positive factor a product cannot leave zero, reach zero or change sign, hence the two tests
  // on the ends.
  if (step <= 0 || step == 1.0) return kLogBadStep;
  if (low == 0 || high == 0) return kLogZeroEnd;
  if ((low < 0) != (high < 0)) return kLogDifferentSigns;
  return 0;
}

// A log factor that moves from low towards high and does not overshoot it:
// a factor pointing away from the end is inverted, so the sweep always ends.
double TowardsEndFactor(double low, double high, double step) {
  // From 100 to 1 with step 10 the ratio is 0.01 and the result max(0.1, 0.01) = 0.1; a given step
  // of 0.1 leads to the same. From 1 to 5 with step 10 the result is min(10, 5) = 5, so one step
  // lands on the end.
  double factor = std::fabs(step);
  if (factor < 1) factor = 1 / factor;
  const double ratio = high / low;
  if (std::fabs(high) < std::fabs(low)) return std::max(1 / factor, ratio);
  return std::min(factor, ratio);
}

// The ratio test of a log sweep: the end is reached within a ten-thousandth
// of a step, whatever the magnitude of the values.
bool LogAtEnd(const DcSweepVariable& var, double value) {
  // These tests keep the logarithms defined. With a factor of 10 the tolerance is 1e-4 * 2.303, so
  // a value within about 0.023 percent of high counts as the end.
  if (var.high == 0 || !(value / var.high > 0) || !(var.givenStep > 0)) return false;
  return std::fabs(std::log(value / var.high)) <= 1e-4 * std::fabs(std::log(var.givenStep));
}

// An Auto step that would pass the next multiple of the given step (counted
// from the start) ends on it instead: the points of the given step are always
// solved, so that the values at them do not depend on the steps taken
// between them and a table at the given step reads solved points only.
void LandOnGivenStep(const DcSweepVariable& var, double& value) {
  const double g = var.givenStep;
  if (g == 0) return;
  // Takes the step off again to find the last point, so var.step must still be the step that led
  // to value. With low 0, given step 1 and step 0.3, a value of 1.2 came from 0.9; next is 1 and
  // the value is pulled back to it. The 1e-9 lets a sweep standing on 1 move on towards 2 even if
  // rounding left it slightly below 1, and dividing by g makes the tests work for negative steps.
  const double previous = value - var.step;
  const double next = var.low + std::ceil((previous - var.low) / g + 1e-9) * g;
  if ((value - next) / g > 1e-9) value = next;
}

void NormalizeStep(DcSweepVariable& var) {
  if (var.method == kSweepLog) {
    var.givenStep = TowardsEndFactor(var.low, var.high, var.givenStep);
  } else {
    // Limiting the step to the span turns a step of 20 over 0 to 5 into 5, which solves both ends.
    const double span = std::fabs(var.high - var.low);
    const double magnitude = std::min(std::fabs(var.givenStep), span);
    var.givenStep = var.high <= var.low ? -magnitude : magnitude;
  }
  var.step = var.givenStep;
}

double ValueOf(std::string_view text) {
  double value = 0, rest = 0;
  if (ParseNumberPair(text, value, rest) != 0) return 0;
  return value;
}

}  // namespace

int ReadDcSweepRange(CDcRun& run, int i) {
  DcSweepVariable& var = run.var[i];
  const std::string& text = run.texts[RangeTextIndex(i)];
  int status = 0;
  if (var.method == kSweepList) {
    var.list = ParseNumberList(text, status);
    var.listCount = static_cast<int>(var.list.size());
  } else {
    // The numbers give the end first: 10, 0, 0.1 mean high 10, low 0, step 0.1. They arrive in the
    // shared NumberListResults and are copied at once.
    status = ParseOptionalNumbers(text, 3);
    var.high = status ? 0 : NumberListResults.values[0];
    var.low = status ? 0 : NumberListResults.values[1];
    var.givenStep = status ? 0 : NumberListResults.values[2];
  }
  if (status) ReportLimitError(RangeTextIndex(i), text, status);
  return status ? status::kAlreadyReported : 0;
}

int PrepareDcSweepVariable(CDcRun& run, int i) {
  DcSweepVariable& var = run.var[i];
  if (var.method == kSweepList) return 0;
  // A step of 0 asks for the default: a fiftieth of the range for the first variable, a tenth for
  // the second, and for Log the tenth root of the ratio, about 1.995 from 1 to 1000. Log ends that
  // allow no root leave 0, which the log check rejects.
  if (var.givenStep == 0) {
    if (var.method == kSweepLog)
      var.givenStep = var.low != 0 && var.high / var.low > 0 ? std::pow(var.high / var.low, 0.1) : 0;
    else
      var.givenStep = (var.high - var.low) * (i == 0 ? 0.02 : 0.1);
  }
  var.step = var.givenStep;
  if (var.method == kSweepLog) {
    if (const int message = CheckLogStepping(var.low, var.high, var.givenStep)) {
      ReportLimitError(RangeTextIndex(i), run.texts[RangeTextIndex(i)], message);
      return status::kAlreadyReported;
    }
  }
  if (var.method == kSweepLinear || var.method == kSweepLog) NormalizeStep(var);
  return 0;
}

// The count ends List sweeps only; MoreDcSweepValues ends the other methods by value. Linear 0 to
// 1 by 0.3 counts floor(3.33) + 1 = 4, while the sweep also solves the clamped end and makes 5
// points.
void CountDcSweepPoints(CDcRun& run, int i) {
  DcSweepVariable& var = run.var[i];
  switch (var.method) {
    case kSweepAuto:
      var.listCount = 1;
      break;
    case kSweepLinear:
      var.listCount = var.step == 0 ? 1 : static_cast<int>(std::floor(std::fabs((var.high - var.low) / var.step))) + 1;
      break;
    case kSweepLog:
      if (var.step > 0 && var.step != 1.0 && var.low != 0 && var.high / var.low > 0)
        var.listCount = static_cast<int>(std::log(var.high / var.low) / std::log(var.step)) + 2;
      break;
    default:
      break;
  }
  // This overwrites the negative step of a falling Linear sweep, so RestoreDcStep has to bring
  // givenStep back before the first point; PrepareSweep ends with that.
  if (!(var.step > 0)) var.step = 1.0;
}

void RestoreDcStep(CDcRun& run, int i) { run.var[i].step = run.var[i].givenStep; }

// Linear, Auto and Log start one step before low because NextDcSweepValue runs ahead of each
// point: low 0 with step 1 starts at -1, low 1 with factor 10 at 0.1. Auto opens with a hundredth
// of the given step. A list needs no offset, as its values are read by listIndex, which the
// callers reset to 0.
void InitDcSweepValue(CDcRun& run, int i) {
  DcSweepVariable& var = run.var[i];
  double& value = DcSweepValue[i];
  switch (var.method) {
    case kSweepAuto:
      var.step = var.givenStep * 0.01;
      value = var.low - var.step;
      break;
    case kSweepLinear:
      value = var.low - var.step;
      break;
    case kSweepLog:
      value = var.low / var.step;
      break;
    default:
      var.step = var.givenStep;
      value = var.list.empty() ? var.low : var.list.front();
      break;
  }
}

void NextDcSweepValue(CDcRun& run, int i) {
  DcSweepVariable& var = run.var[i];
  double& value = DcSweepValue[i];
  if (var.method == kSweepLog) {
    value *= var.step;
  } else if (var.method == kSweepList) {
    if (var.listIndex < static_cast<int>(var.list.size())) value = var.list[var.listIndex];
  } else {
    value += var.step;
  }
}

bool MoreDcSweepValues(const CDcRun& run, int i) {
  const DcSweepVariable& var = run.var[i];
  const double value = DcSweepValue[i];
  switch (var.method) {
    case kSweepList:
      return var.listIndex < var.listCount;
    case kSweepLog: {
      if (LogAtEnd(var, value)) return false;
      return std::fabs(var.high) > std::fabs(var.low) ? std::fabs(value / var.high) < 1 : std::fabs(value / var.high) > 1;
    }
    default: {
      // Repeated addition rounds: ten steps of 0.1 from 0 stop just under 1. Without this
      // allowance the end would be solved a second time after clamping.
      const bool atEnd =
          std::max(std::fabs(value), std::fabs(var.high)) != 0 && std::fabs(var.givenStep) * 1e-4 >= std::fabs(value - var.high);
      if (atEnd) return false;
      return var.high > var.low ? value < var.high : value > var.high;
    }
  }
}

void ClampDcSweepValue(CDcRun& run, int i) {
  const DcSweepVariable& var = run.var[i];
  if (var.method == kSweepList) return;
  double& value = DcSweepValue[i];
  if (var.method == kSweepLog && LogAtEnd(var, value)) value = var.high;
  // Landing comes before the end test, so high wins when a multiple of the given step lies beyond
  // it. The clamp also makes the end itself a point when the step does not divide the range.
  if (var.method == kSweepAuto) LandOnGivenStep(var, value);
  if (var.high > var.low ? value >= var.high : value <= var.high) value = var.high;
}

namespace {

struct SweepRun {
  CDcRun& run;
  RunHost& host;
  double maxChange = 0;
  bool stop = false;
};

void ShowSweepProgress(SweepRun& s) {
  const DcSweepVariable& var = s.run.var[0];
  s.host.ShowProgress(ProgressFraction(DcSweepValue[0] - var.low, var.high - var.low));
}

// A replayed point: the next saved solution, handed over at its saved X.
// The end of the file stops the run.
int RetrieveSweepPoint(SweepRun& s) {
  bool ended = false;
  if (const int st = s.host.RetrievePoint(DcSweepValue[0], ended)) return st;
  if (ended) {
    s.stop = true;
    return 0;
  }
  if (const int st = s.host.AcceptPoint(kDcAnalysis, DcSweepValue[0])) return st;
  ShowSweepProgress(s);
  s.run.firstPoint = 0;
  return 0;
}

// The Auto step control after a solved point: true when the point is to be
// solved again with a smaller step.
bool AutoStepRedo(SweepRun& s, int accepted, int plotted, int& retries, double previousValue, double previousY,
                  double scaledMax, double tol) {
  DcSweepVariable& var = s.run.var[0];
  // Without a vertical extent the change cannot be measured: no control.
  if (accepted < 2 || scaledMax == 0) return false;
  const double y = s.host.FirstGroupY();
  double dy = y - previousY;
  if (std::fabs(dy) < 1e-20) dy = CopySign(1e-20, var.givenStep);
  // r is the allowed change over the change found. With scaledMax 0.1 a change of 0.4 gives 0.25
  // and the step shrinks to a quarter; a change of 0.02 gives 5, cut to 2, so the step at most
  // doubles. Between 0.8 and 1.2 it stays.
  double r = std::fabs(scaledMax / dy + 1e-20);
  const bool shrink = r < 0.8;
  const bool grow = r > 1.2;
  r = std::clamp(r, 0.01, 2.0);
  // At most ten retries are made, with the step held at tol or above; after that the point is
  // accepted as it stands. Going back restores the swept value, which the loop steps again, and
  // the last accepted solution as the starting point.
  if (shrink && retries < 10 && std::fabs(var.step) >= tol) {
    ++retries;
    DcSweepValue[0] = previousValue;
    var.step *= r;
    if (std::fabs(var.step) < tol) var.step = CopySign(tol, var.givenStep);
    Engine.Solution = Engine.AcceptedSolution;
    Engine.PreviousIterate = Engine.AcceptedSolution;
    return true;
  }
  if (grow && plotted > 2) {
    var.step *= r;
    if (std::fabs(var.step) > std::fabs(var.givenStep)) var.step = var.givenStep;
  }
  return false;
}

void ShiftPreviousSteps(double step) {
  for (int i = 6; i >= 1; --i) Engine.PreviousSteps[i] = Engine.PreviousSteps[i - 1];
  Engine.TimeStep = Engine.PreviousSteps[0] = step;
}

// One point's solution: 0 solved, 1 skipped (no convergence), or a failure.
int SolvePoint() {
  // Source stepping is tried just after a failure to converge; other errors go straight back and
  // end the sweep. Its own failure becomes 1, so kFailedToConverge never leaves this function.
  int st = NewtonSolve(nullptr, Options.ITL2, Options.GMIN);
  if (st == kFailedToConverge) {
    Engine.InitState = InitJunction;
    st = SourceStepping(nullptr, Options.ITL2);
    if (st == kFailedToConverge) return 1;
  }
  return st;
}

// The matrix of the sweep points; a preparation of the netlist drops it.
int EnsureDcMatrix() {
  if (!Engine.DcPair.Matrix) {
    Engine.SetupDone = 0;
    if (const int st = InitAnalogEngine(1, Engine.DcPair)) return st;
  }
  Engine.ActivePair = &Engine.DcPair;
  Engine.SetupDone = 1;
  return 0;
}

// One sweep of the first variable for the present value of the second.
int SweepFirstVariable(SweepRun& s) {
  CDcRun& run = s.run;
  DcSweepVariable& var = run.var[0];
  NextDcSweepValue(run, 1);
  ClampDcSweepValue(run, 1);
  if (run.var[1].method != kSweepAuto)
    if (const int st = s.host.StartSecondSweepValue(run.var[1].listIndex, DcSweepValue[1])) return st;
  if (const int st = s.host.UpdateSourceValues()) return st;
  // The sign must be right before InitDcSweepValue derives the opening Auto step from givenStep: 5
  // to 0 with step 1 gives -1 and an opening step of -0.01.
  if (var.method == kSweepAuto || var.method == kSweepLinear)
    if (var.low > var.high || var.method == kSweepAuto)
      var.givenStep = var.low > var.high ? -std::fabs(var.givenStep) : std::fabs(var.givenStep);
  InitDcSweepValue(run, 0);
  const double tol = std::fabs(var.step * 1e-9);
  Engine.OperatingPointPass = 1;
  Engine.DigitalInitPending = Engine.DigitalOnly;
  const double scaledMax = std::fabs(s.host.FirstGroupYSpan()) * s.maxChange;
  Engine.InitState = InitJunction;
  // Equal ends give a zero step; 1.0 takes its place here because the step history serves as a
  // divisor in StepRatio.
  Engine.TimeStep = var.step == 0 ? 1.0 : var.step;
  std::fill(std::begin(Engine.PreviousSteps), std::end(Engine.PreviousSteps), Engine.TimeStep);
  Engine.Tmax = 1.0;
  if (const int st = ResetRunState()) return st;
  if (const int st = StartDigitalSweep()) return st;
  if (run.var[1].kind == DcVarTemp) Engine.RunTemperature = DcSweepValue[1];
  run.firstPoint = 1;
  var.listIndex = 0;
  int accepted = 0, plotted = 0, retries = 0;
  double previousY = 0;
  bool redo = false;
  int st = 0;
  if (RunKeys.LastRunKey == kEscapeKey) return 0;
  do {
    const double previousValue = DcSweepValue[0];
    Engine.SourceFactor = 1.0;
    NextDcSweepValue(run, 0);
    if (s.host.RetrievesPoints()) {
      st = RetrieveSweepPoint(s);
      ++var.listIndex;
      continue;
    }
    ClampDcSweepValue(run, 0);
    // The order matters: applying the values may prepare the netlist again and so drop the matrix,
    // which must exist again before the solve.
    if ((st = ApplyDcSweepValues(run, s.host))) break;
    if (run.reprepare && (st = EnsureDcMatrix())) break;
    if ((st = s.host.UpdateSourceValues())) break;
    if (Engine.InitState != InitJunction) Engine.InitState = InitPredict;
    Engine.StepRatio = Engine.PreviousSteps[1] == 0 ? 1.0 : Engine.TimeStep / Engine.PreviousSteps[1];
    Engine.StepRatioPlusOne = Engine.StepRatio + 1;
    Engine.NonConvergenceRecordCount = 0;
    st = SolvePoint();
    if (st == 1) {
      // Not solved even by source stepping: the point is left out.
      st = 0;
      // A true left from the pass before would bypass the end test in the loop condition.
      redo = false;
    } else if (st == 0) {
      Engine.TotalIterations += Engine.IterationCount;
      PollRunKeys(nullptr, 6);
      redo = var.method == kSweepAuto &&
             AutoStepRedo(s, accepted, plotted, retries, previousValue, previousY, scaledMax, tol);
      if (!redo) {
        ++accepted;
        retries = 0;
        AcceptSolution();
        ShiftMosfetHistory();
        if ((st = s.host.AcceptPoint(kDcAnalysis, DcSweepValue[0]))) break;
        ShowSweepProgress(s);
        ++plotted;
        previousY = s.host.FirstGroupY();
        run.firstPoint = 0;
        // AutoStepRedo may have enlarged var.step, so this records the step towards the next
        // point; growth from 0.01 to 0.02 makes StepRatio 2.
        ShiftPreviousSteps(var.step);
      }
    }
    // Skipped points count too; otherwise a List sweep would try the same value again without end.
    ++var.listIndex;
  } while (st == 0 && !s.stop && (redo || MoreDcSweepValues(run, 0)) && RunKeys.LastRunKey != kEscapeKey);
  // stop carries Esc to the outer loop, since the key itself is cleared here.
  if (RunKeys.LastRunKey == kEscapeKey) s.stop = true;
  RunKeys.LastRunKey = 0;
  return st;
}

// The start and end of the first variable's sweep, which AVG and RMS read in
// expressions: its low and high values, or the ends of its list.
void PublishSweepEnds(const DcSweepVariable& var) {
  const bool list = var.method == kSweepList && !var.list.empty();
  gRunVariables.dcStart = list ? var.list.front() : var.low;
  gRunVariables.dcEnd = list ? var.list.back() : var.high;
}

// Limits, both variables and the engine modes of the run; 0 or 15055.
int PrepareSweep(SweepRun& s) {
  CDcRun& run = s.run;
  run.var[0].target = ParseDcSweepVariable(run, s.host, kDcFirstName, 1);
  if (!RunErrorShown) ReadDcSweepRange(run, 0);
  if (!RunErrorShown) PrepareDcSweepVariable(run, 0);
  if (RunErrorShown) return status::kAlreadyReported;
  CountDcSweepPoints(run, 0);
  PublishSweepEnds(run.var[0]);
  DcSweepValue[0] = DcSweepValue[1] = 1.0;
  DcSweepVariable& second = run.var[1];
  if (second.method == kSweepAuto) {
    second = DcSweepVariable();
    second.step = 1.0;
  } else if (!RunErrorShown) {
    second.target = ParseDcSweepVariable(run, s.host, kDcSecondName, 1);
    if (!RunErrorShown) ReadDcSweepRange(run, 1);
    if (!RunErrorShown) PrepareDcSweepVariable(run, 1);
  }
  CountDcSweepPoints(run, 1);
  if (RunErrorShown) return status::kAlreadyReported;
  run.tempSwept = run.var[0].kind == DcVarTemp || second.kind == DcVarTemp;
  run.reprepare = 0;
  for (const DcSweepVariable& var : run.var)
    if (var.kind == DcVarParam || var.kind == DcVarTemp || var.kind == DcVarModelParam) run.reprepare = 1;
  s.maxChange = ValueOf(run.texts[kDcMaxChange]) * 0.01;
  Engine.CurrentTime = 0;
  Engine.IntegrationOrder = 1;
  Engine.LoadMode = LoadDc;
  Engine.DcKind = DcSweepPoint;
  Engine.UseInitialConditions = 0;
  Engine.TimeStep = 1.0;
  if (const int st = s.host.PrepareSources()) return st;
  if (const int st = s.host.UpdateSourceValues()) return st;
  ComputeIntegrationCoefficients();
  Engine.Ag0 = 0;
  RestoreDcStep(run, 0);
  RestoreDcStep(run, 1);
  return 0;
}

}  // namespace

// The second variable is initialised here but stepped inside SweepFirstVariable, so the outer loop
// just advances listIndex. Being a do-while, it makes one sweep even without a second variable.
int RunDcAnalysis(CDcRun& run, RunHost& host) {
  RunErrorShown = 0;
  Engine.CurrentAnalysisKind = kDcAnalysis;
  SweepRun s{run, host};
  int st = PrepareSweep(s);
  if (st == 0) st = EnsureDcMatrix();
  if (st == 0) {
    ShowRunningPrompt(kDcAnalysis);
    InitDcSweepValue(run, 1);
    run.var[1].listIndex = 0;
    do {
      st = SweepFirstVariable(s);
      if (st == 0) host.WriteNumericOutput(false);
      ++run.var[1].listIndex;
    } while (st == 0 && !s.stop && MoreDcSweepValues(run, 1));
  }
  if (st == kFailedToConverge) {
    ReportMessage("tE", std::string(), kFailedAt, DcSweepValue[0]);
    st = status::kAlreadyReported;
  }
  if (RunErrorShown) st = status::kAlreadyReported;
  return st;
}
