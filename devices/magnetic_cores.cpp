/*
 * Solves the magnetisation of hysteretic inductor cores and turns it into winding inductances and
 * fluxes. UpdateCoreCouplings drives an iteration: it sums the windings' ampere-turns into an
 * applied field per core, solves the core by nested Newton loops and writes the results back to
 * the windings. The states sit in one shared list, with working values beside accepted ones.
 * Hysteresis is integrated from the accepted values, so SaveRestoreCoreStates must store them when
 * a point is accepted.
 */
#include "devices/magnetic_cores.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/status_codes.h"
#include "devices/device_conventions.h"
#include "devices/inductors.h"
#include "engine/convergence_tests.h"
#include "engine/nonconvergence.h"
#include "engine/time_step_loop.h"

namespace {

constexpr double kMu0 = 1.2566370614359173e-6;
constexpr int kCoreFailed = 19;
constexpr int kCoreUnconverged = 20;
constexpr int kAnhystereticIterations = 50;

namespace core_model {
constexpr int kArea = 0, kPath = 1, kGap = 2, kMs = 3, kA = 4, kC = 5, kK = 6, kAlpha = 7;
}

// Fields ending in Accepted hold the point the hysteresis step starts from; their partners are
// overwritten by the iterations.
struct CoreState {
  const DeviceRecord* key = nullptr;  // the K part
  const double* model = nullptr;
  double man = 0, manAccepted = 0;
  double m = 0, mAccepted = 0;
  double h = 0, hAccepted = 0;
  double happ = 0, happAccepted = 0;
  double slope = 0;  // dM/dH
  double mIteration = 0;
  double averagedSlope = 0;
  bool solved = false;
};

std::vector<CoreState> cores;

// Finds the state by the K part's address or adds one. Adding may move the vector, so do not keep
// an earlier reference across a call that can add a core.
CoreState& CoreOf(const InductorRecord& winding) {
  for (CoreState& c : cores)
    if (c.key == winding.Core) return c;
  CoreState& c = cores.emplace_back();
  c.key = winding.Core;
  c.model = static_cast<const CouplingPartRecord*>(winding.Core)->CoreModelValues;
  return c;
}

double Param(const CoreState& c, int index) { return c.model[index]; }
double Area(const CoreState& c) { return Param(c, core_model::kArea) * 0.0001; }
double PathLength(const CoreState& c) { return Param(c, core_model::kPath) * 0.01; }
// The turns of a winding: its value (a core winding's value counts turns).
double Turns(const InductorRecord& l) { return l.Turns != 0 ? l.Turns : l.Value; }
double Sign(double x) { return x < 0 ? -1.0 : 1.0; }

void AddWindingField(InductorRecord* w) {
  // A winding may stand in several couplings; the flag makes its ampere-turns count once. With 100
  // turns, a path of 10 and 0.5 A it adds 100 * 100 / 10 * 0.5 = 500.
  if (!w || !w->Core || w->FieldAdded) return;
  CoreState& c = CoreOf(*w);
  c.happ += Turns(*w) * 100 / Param(c, core_model::kPath) * Engine.Solution[w->BranchRow];
  w->FieldAdded = 1;
}

// The anhysteretic magnetisation at the field by Newton; false when it
// does not converge.
bool SolveAnhysteretic(CoreState& c, double h, double tol, double& dl) {
  const double a = Param(c, core_model::kA), alpha = Param(c, core_model::kAlpha), ms = Param(c, core_model::kMs);
  // Newton starts from the man of the previous solve; the last dl goes back to SolveCore for the
  // slope.
  for (int i = 0; i < kAnhystereticIterations; ++i) {
    const double x = (h + Sign(h) * std::fabs(alpha * c.man)) / a;
    double f = 0, df = 0;
    LangevinTerms(f, df, a, alpha, ms, c.man, x, dl);
    if (df == 0) return false;
    const double step = f / df;
    c.man -= step;
    if (std::fabs(step) / std::max(std::fabs(c.man), Options.ABSTOL) < tol) return true;
  }
  return false;
}

void RecordFailure(const CoreState& c) {
  ++Engine.NonConvergenceCount;
  RecordNonConvergence(c.key, kCoreFailed, c.m);
}

void SolveCore(CoreState& c) {
  if (Engine.SetupDone == 0) return;
  const double tol = Options.RELTOL * 0.01;
  const double gap = Param(c, core_model::kGap);
  // 0 marks a core without a gap: h is then the applied field itself and one pass is enough.
  const double g = gap > 0 ? Param(c, core_model::kPath) / gap : 0;
  const double a = Param(c, core_model::kA), alpha = Param(c, core_model::kAlpha), ms = Param(c, core_model::kMs);
  const double cc = Param(c, core_model::kC), kk = Param(c, core_model::kK);
  double h = c.happ;
  double error = 1;
  int pass = 1;
  for (; error > tol && pass <= Options.ITL4; ++pass) {
    double dl = 0;
    if (!SolveAnhysteretic(c, h, tol, dl)) return RecordFailure(c);
    // Implicit derivative of man = ms * L((h + alpha * man) / a), where dl is the derivative of L.
    const double dManDh = 1 / (a / (ms * dl) - alpha);
    const double dh = h - c.hAccepted;
    const double kp = Sign(dh) * kk * (1 + cc);
    const double rev = cc * dManDh / (1 + cc);
    // Backward Euler step from the accepted point, solved for m. With kp = 10, rev = 0, dh = 10,
    // man = 100 and mAccepted = 0, m = 1000 / 20 = 50; the slope (100 - 50) / 10 = 5 times dh
    // gives 50 again.
    c.m = ((c.man + kp * rev) * dh + kp * c.mAccepted) / (kp + dh);
    // An irreversible part that would run against the field change is dropped, leaving the
    // reversible part alone.
    if ((c.man - c.m) / kp < 0) c.m = c.mAccepted + rev * dh;
    c.slope = rev + (c.man - c.m) / kp;
    if (g == 0) {
      error = 0;
      break;
    }
    // Gap balance: the applied field not used by the core, times path over gap, must equal m.
    const double residual = c.m - (c.happ - h) * g;
    const double dResidual = c.slope + g;
    if (dResidual == 0) {
      error = 0;
      break;
    }
    const double previous = h;
    h -= residual / dResidual;
    if (h == 0) {
      error = 0;
      break;
    }
    error = std::fabs(previous - h) / std::max({std::fabs(h), std::fabs(previous), Options.ABSTOL});
  }
  if (error > tol) return RecordFailure(c);
  if (Engine.IterationCount > 0 || Engine.OperatingPointPass) {
    if (Engine.InitState != InitFix && CheckVoltageConvergence(c.m, c.mIteration))
      RecordNonConvergence(c.key, kCoreUnconverged, c.mIteration);
    if (Engine.NonConvergenceCount == 0) {
      const double r = std::fabs(c.m - c.mAccepted) / ms;
      // With RELTOL 0.001 the allowance is 0.4 * 2^-3 = 0.05, so a change of 0.1 ms since the
      // accepted point asks for a factor of 0.5; the floor is 0.2.
      const double allowance = 0.4 * std::pow(2.0, std::log10(Options.RELTOL));
      if (r != 0) Engine.CoreStepFactor = std::min(Engine.CoreStepFactor, std::max(allowance / r, 0.2));
    }
  }
  c.mIteration = c.m;
  c.h = h;
}

void UpdateWinding(InductorRecord* w, double k) {
  if (!w || !w->Core || w->WindingUpdated) return;
  w->WindingUpdated = 1;
  CoreState& c = CoreOf(*w);
  const double n = Turns(*w);
  const double area = Area(c);
  const double dHapp = c.happ - c.happAccepted;
  // The chord since the accepted point is taken over the applied field, so a gap's effect is
  // included; the solved slope replaces it when the field has not moved.
  const double s = dHapp != 0 ? (c.m - c.mAccepted) / dHapp : c.slope;
  if (Engine.InitState == InitTransient && Engine.UseInitialConditions && w->IcGiven) {
    c.happ = c.happAccepted = n * 100 / Param(c, core_model::kPath) * w->IcCurrent;
    c.m = c.mAccepted = w->EffectiveValue * w->IcCurrent / (area * kMu0);
    return;
  }
  w->EffectiveValue = n * n * area * kMu0 * s / PathLength(c);
  Engine.ChargeStates[InductorFluxSlot(w->Ordinal - 1)] = k * n * area * kMu0 * c.m;
}

}  // namespace

void LangevinTerms(double& f, double& df, double a, double alpha, double ms, double man, double x, double& dl) {
  double l = 0;
  // Near zero, coth x and 1/x are large and nearly cancel (about 100.0033 and 100 at 0.01), so the
  // series term x/3 is used there.
  if (std::fabs(x) >= 0.01) {
    double h = std::clamp(x, -100.0, 100.0);
    if (h == 0) h = 1e-50;
    const double e = std::exp(h);
    double difference = e - 1 / e;
    if (difference == 0) difference = 1e-50;
    const double coth = (e + 1 / e) / difference;
    l = coth - 1 / (x == 0 ? 1e-50 : x);
    double sh = difference / 2;
    if (sh == 0) sh = 1e-50;
    dl = 1 / (h * h) - 1 / (sh * sh);
  } else {
    x = std::copysign(std::max(std::fabs(x), 1e-50), x);
    l = x * 0.333333333;
    dl = 0.333333333;
  }
  // SolveCore divides by ms * dl, so dl must not be zero.
  if (dl == 0) dl = 1e-50;
  f = man - ms * l;
  df = 1 - ms * alpha * dl / a;
}

int UpdateCoreCouplings() {
  DeviceList& couplings = Devices.TransformerList;
  for (InductorCouplingRecord& c : couplings.As<InductorCouplingRecord>()) {
    if (!c.First || !c.First->Core) continue;
    for (InductorRecord* w : {c.First, c.Second})
      if (w) w->FieldAdded = w->WindingUpdated = 0;
    CoreState& core = CoreOf(*c.First);
    core.happ = 0;
    core.solved = false;
    if (c.Second && c.Second->Core) CoreOf(*c.Second).solved = false;
  }
  // Fields are summed over all couplings before a core is solved, since its windings can be spread
  // over several of them.
  for (InductorCouplingRecord& c : couplings.As<InductorCouplingRecord>()) {
    AddWindingField(c.First);
    AddWindingField(c.Second);
  }
  for (InductorCouplingRecord& c : couplings.As<InductorCouplingRecord>()) {
    if (!c.First || !c.First->Core) continue;
    CoreState& core = CoreOf(*c.First);
    if (!core.solved) {
      SolveCore(core);
      core.solved = true;
    }
    double k = 0;
    if (const int st = CouplingCoefficient(c, k)) return st;
    UpdateWinding(c.First, k);
    UpdateWinding(c.Second, k);
  }
  return status::kOk;
}

// The states hold pointers to the K parts and their model values, so clear them before those
// records go.
void ForgetCoreStates() { cores.clear(); }

void SaveRestoreCoreStates(int mode) {
  if (mode == 0) return ForgetCoreStates();
  for (CoreState& c : cores) {
    if (mode == 1) {
      c.hAccepted = c.h;
      c.happAccepted = c.happ;
      c.mAccepted = c.mIteration = c.m;
      c.manAccepted = c.man;
      // The running mean of the slope over the accepted points.
      const double n = std::max(TimeLoop.AcceptedPointCount, 1);
      c.averagedSlope += (c.slope - c.averagedSlope) / n;
    } else {
      c.h = c.hAccepted;
      c.happ = c.happAccepted;
      c.m = c.mAccepted;
      c.man = c.manAccepted;
      // The mean slope replaces that of the abandoned iterate.
      c.slope = c.averagedSlope;
    }
  }
}

int ExchangeCoreStateVariables(std::vector<double>& values, int mode) {
  // Every core made first, so that the list below stays valid.
  for (InductorRecord& w : Devices.InductorList.As<InductorRecord>())
    if (w.Core) CoreOf(w);
  std::vector<CoreState*> list;
  for (InductorRecord& w : Devices.InductorList.As<InductorRecord>())
    if (w.Core && std::find(list.begin(), list.end(), &CoreOf(w)) == list.end()) list.push_back(&CoreOf(w));
  if (mode == 0) values.clear();
  // Each core takes five values; a shorter list leaves the accepted and working values unchanged,
  // yet the count is still returned.
  if (mode == 1 && values.size() < 5 * list.size()) return static_cast<int>(list.size());
  std::size_t at = 0;
  for (CoreState* c : list) {
    double* fields[5] = {&c->manAccepted, &c->happAccepted, &c->hAccepted, &c->mAccepted, &c->averagedSlope};
    for (double* field : fields) {
      if (mode == 0) values.push_back(*field);
      if (mode == 1) *field = values[at++];
    }
    if (mode != 1) continue;
    c->man = c->manAccepted;
    c->happ = c->happAccepted;
    c->h = c->hAccepted;
    c->m = c->mIteration = c->mAccepted;
    c->slope = c->averagedSlope;
  }
  return static_cast<int>(list.size());
}

double CoreMagnetisation(const DeviceRecord& part) {
  for (const CoreState& c : cores)
    if (c.key == &part) return c.m;
  return 0;
}

// Unlike m, which changes in each pass, h is stored by a solve only when it succeeds.
double CoreField(const DeviceRecord& part) {
  for (const CoreState& c : cores)
    if (c.key == &part) return c.h;
  return 0;
}
