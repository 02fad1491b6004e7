/*
 * Drives a branch voltage with a value captured from an input expression and held between
 * captures. A device with an empty Sample expression captures at multiples of its period;
 * otherwise it captures in every load where the trigger is nonzero. InitSampleHoldPeriods must run
 * before the events are scheduled and before a transient load, as both need a positive period.
 */
#include "devices/sample_holds.h"

#include <algorithm>
#include <cmath>

#include "core/status_codes.h"
#include "engine/breakpoints.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/expression_evaluator.h"

namespace {

constexpr int kSampleHoldCheck = 32;

bool Periodic(const SampleHoldRecord& s) { return s.Sample.IsEmpty(); }

int Evaluate(CompiledExpression& e, double& value) {
  ComplexValue result;
  const int st = EvaluateExpression(e, &result);
  // Written only on success, so a failed evaluation leaves the held value as it was.
  if (st == 0) value = result.re;
  return st;
}

// Whether a periodic device samples at the present time.
bool AtSamplingInstant(const SampleHoldRecord& s) {
  if (Engine.OperatingPointPass || TimeLoop.AcceptedPointCount == 0) return true;
  const double window = TransientRun.Tmax * Options.RELTOL * 0.001;
  const double t = Engine.CurrentTime;
  // The small offset makes a time just short of a multiple count as that multiple: a ratio of
  // 2.9995 gives r = 3.
  const double r = std::floor(t / s.Period + 0.001);
  return std::fabs(t - r * s.Period) < window || std::fabs(t - (r + 1) * s.Period) < window;
}

int LoadSampleHold(SampleHoldRecord& s) {
  if (Periodic(s)) {
    if (!s.Input.IsEmpty() && AtSamplingInstant(s)) {
      if (const int st = Evaluate(s.Input, s.Held)) return st;
      const double v = VoltageAcross(s.OutputPlus, s.OutputMinus);
      const double tolerance = Options.RELTOL * 0.001 * std::max(std::fabs(s.Held), std::fabs(v));
      // The voltage comes from the previous solution, so the first iterations always ask for
      // another pass, and later ones do until the output has followed the new sample.
      if (Engine.IterationCount < 2 || std::fabs(s.Held - v) > tolerance) {
        ++Engine.NonConvergenceCount;
        RecordNonConvergence(&s, kSampleHoldCheck, s.Held);
      }
    }
  } else {
    double trigger = 0;
    if (const int st = Evaluate(s.Sample, trigger)) return st;
    if (trigger != 0)
      if (const int st = Evaluate(s.Input, s.Held)) return st;
  }
  StampBranchSource(s.BranchRow, s.OutputPlus, s.OutputMinus, Engine.SourceFactor * s.Held);
  if (Devices.SampleHoldList.PowerRequest) {
    s.Power = -VoltageAcross(s.OutputPlus, s.OutputMinus) * Engine.Solution[s.BranchRow];
    Engine.GeneratedPower += s.Power;
  }
  return status::kOk;
}

}  // namespace

int SetupSampleHolds() {
  for (const SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>())
    if (const int st = ReserveBranchElements(s.BranchRow, s.OutputPlus, s.OutputMinus)) return st;
  return status::kOk;
}

int LoadSampleHolds() {
  for (SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>())
    if (const int st = LoadSampleHold(s)) return st;
  return status::kOk;
}

void SaveSampleHoldStates() {
  for (SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>()) s.SavedHeld = s.Held;
}

void RestoreSampleHoldStates() {
  for (SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>()) s.Held = s.SavedHeld;
}

void InitSampleHoldPeriods() {
  for (SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>()) {
    if (!(s.Period > 0)) s.Period = TransientRun.Tmax * 0.001;
    s.Held = s.SavedHeld = 0;
  }
}

int ScheduleSampleHoldEvents() {
  const double stop = TransientRun.Tmax;
  for (const SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>()) {
    if (!Periodic(s) || !(s.Period > 0)) continue;
    for (int k = 1;; ++k) {
      // Multiplied out rather than accumulated, so rounding does not build up over many periods.
      const double t = k * s.Period;
      if (t > (1 + Options.RELTOL) * stop) break;
      // Times beyond the run are dropped by the scheduling itself.
      if (const int st = ScheduleBreakpointAt(t - 10 * Options.RELTOL * s.Period, true)) return st;
      if (const int st = ScheduleBreakpointAt(t, true)) return st;
    }
  }
  return status::kOk;
}
