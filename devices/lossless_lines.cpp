/*
 * Stamps each port as an impedance in series with a source and carries the signal between the
 * ports through a per-line history. TlineElements gives the set-up and the load the same elements.
 * PruneTlineHistories stores an accepted point under its arrival time; UpdateTlineDelays later
 * interpolates that history into Delayed1 and Delayed2, which LoadTlines puts on the right-hand
 * side. Operating-point passes and the AC rows couple the ports directly in the matrix instead.
 * LimitStepByTlineDelays belongs before the time loop, since it also stores the first history
 * entry.
 */
#include "devices/lossless_lines.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "core/status_codes.h"
#include "devices/ac_stamps.h"
#include "devices/source_waveforms.h"
#include "engine/breakpoints.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/transient_run.h"

namespace {

constexpr double kMinimumImpedance = 0.001;

// The floor also catches zero and negative values, so 1 / Impedance stays finite and at most 1000.
double Impedance(const TlineRecord& line) {
  return std::max(line.ModelValues[tline_model::kZo], kMinimumImpedance);
}

double ModelDelay(const TlineRecord& line) { return line.ModelValues[tline_model::kTd]; }

double Quantity1(const TlineRecord& l) { return TlineWaveQuantity(l.Port1Plus, l.Port1Minus, l.Internal1); }
double Quantity2(const TlineRecord& l) { return TlineWaveQuantity(l.Port2Plus, l.Port2Minus, l.Internal2); }

// A port's source row: V(internal) - V(minus) = the far port's quantity;
// while the operating point is computed (dc 1) the far quantity is taken from
// the present solution through four further elements, which hold 0 otherwise.
template <class Element>
void SourceRowElements(int row, int farPlus, int farMinus, int farInternal, int internal, int minus, double dc,
                       Element& element) {
  // The far quantity equals 2 V(plus) - V(minus) - V(internal), which is why the far plus column
  // comes twice; on the left side of the row its signs are reversed.
  element(row, farPlus, -dc);
  element(row, farMinus, dc);
  element(row, farPlus, -dc);
  element(row, farInternal, dc);
  BranchElements(row, internal, minus, element);
}

// The elements of a line's stamp in reservation order, as (row, col,
// value): the conductance of the characteristic impedance at each port's
// plus node and GMIN across each port, then both source rows. The set-up
// reserves them and the load adds the values.
template <class Element>
void TlineElements(const TlineRecord& l, double g, double dc, Element&& element) {
  ConductanceElements(l.Port1Plus, l.Internal1, g, element);
  ConductanceElements(l.Port2Plus, l.Internal2, g, element);
  ConductanceElements(l.Port1Plus, l.Port1Minus, Options.GMIN, element);
  ConductanceElements(l.Port2Plus, l.Port2Minus, Options.GMIN, element);
  SourceRowElements(l.BranchRow, l.Port2Plus, l.Port2Minus, l.Internal2, l.Internal1, l.Port1Minus, dc, element);
  SourceRowElements(l.BranchRow + 1, l.Port1Plus, l.Port1Minus, l.Internal1, l.Internal2, l.Port2Minus, dc, element);
}

// The slope and curvature of a port's quantity over the last step h, and
// whether it bends by more than x (relative slope change and curvature).
bool UpdateWave(TlineWaveState& wave, double q, double h, double x, double& dq) {
  // The previous quantity and slope are read from wave before it is overwritten below; h must be
  // above zero.
  dq = q - wave.Quantity;
  const double slope = dq / h;
  double curvature = (slope - wave.Slope) / h;
  curvature = std::copysign(std::max(std::fabs(curvature), 0.001), curvature);
  // The change is taken relative to the smaller slope: slopes of 2 and 3 give r = 0.5, while
  // leaving a flat stretch gives a huge r.
  double d = std::min(std::fabs(slope), std::fabs(wave.Slope));
  if (d <= 1e-20) d = 1e-20;
  const double r = std::fabs(slope - wave.Slope) / d;
  wave = {q, slope, curvature};
  return r > x && std::fabs(curvature) > x;
}

}  // namespace

// V(plus) - V(internal) is the drop across the series impedance, hence Z0 times the port current.
// With plus at 3 V, internal at 1 V and minus at 0 V the quantity is 3 + 2 = 5.
double TlineWaveQuantity(int plus, int minus, int internal) {
  return VoltageAcross(plus, minus) + VoltageAcross(plus, internal);
}

int SetupTlines() {
  ElementReserver reserve;
  for (const TlineRecord& l : Devices.TlineList.As<TlineRecord>()) TlineElements(l, 0, 0, reserve);
  return reserve.status;
}

int LoadTlines() {
  for (TlineRecord& l : Devices.TlineList.As<TlineRecord>()) {
    const double g = 1 / Impedance(l);
    l.Delay = ModelDelay(l);
    const bool atStart = Engine.CurrentTime == TransientRun.Tmin;
    // At the run's start the delayed values come straight from the present solution, as if it had
    // already held for a whole delay. Each port takes the other port's quantity.
    if (atStart && TransientRun.StateVariablesMode != kStateVariablesLeave) {
      l.Delayed1 = Quantity2(l);
      l.Delayed2 = Quantity1(l);
    }
    // The far port's present quantity in the operating point, nothing else.
    TlineElements(l, g, Engine.OperatingPointPass ? 1.0 : 0.0, StampElement);
    // In an operating-point pass the coupling elements already carry the far quantity; a
    // right-hand side as well would count it twice.
    if (!Engine.OperatingPointPass) {
      Engine.RightHandSide[l.BranchRow] = Engine.SourceFactor * l.Delayed1;
      Engine.RightHandSide[l.BranchRow + 1] = Engine.SourceFactor * l.Delayed2;
    }
  }
  return status::kOk;
}

void UpdateTlineDelays() {
  const double t = Engine.CurrentTime;
  for (TlineRecord& l : Devices.TlineList.As<TlineRecord>()) {
    const auto& h = l.History;
    const auto next = std::find_if(h.begin(), h.end(), [t](const TlineHistoryEntry& e) { return e.Arrival >= t; });
    // With no entry at or after t, or none before it, there is no pair to interpolate between and
    // the delayed values stay as they were.
    if (next == h.end() || next == h.begin()) continue;
    const TlineHistoryEntry& a = *(next - 1);
    const TlineHistoryEntry& b = *next;
    double width = b.Arrival - a.Arrival;
    ClampTinyMagnitude(width);
    // Arrivals of 10 and 14 ns at t = 11 ns give f = 0.25, a quarter of the way from a to b.
    const double f = width == 0 ? 0.5 : (t - a.Arrival) / width;
    l.Delayed1 = a.Quantity2 + f * (b.Quantity2 - a.Quantity2);
    l.Delayed2 = a.Quantity1 + f * (b.Quantity1 - a.Quantity1);
  }
}

int AddTlineHistoryPoint(TlineRecord& l, double arrival) {
  const double tmin = TransientRun.Tmin;
  const bool first = arrival == tmin;
  // UpdateTlineDelays needs strictly rising arrivals, so a point that would break the order is
  // dropped without an error. Only the start point is exempt.
  if (!first && (arrival <= tmin || (!l.History.empty() && arrival <= l.History.back().Arrival))) return 0;
  const double h = l.History.empty() ? 0 : arrival - l.History.back().Arrival;
  TlineHistoryEntry entry{arrival, Quantity1(l), Quantity2(l)};
  ClampTinyMagnitude(entry.Quantity1);
  ClampTinyMagnitude(entry.Quantity2);
  l.History.push_back(entry);
  // Without a positive interval no slope can be formed, so the wave states start flat.
  if (h <= 0) {
    l.Wave1 = {entry.Quantity1, 0, 0};
    l.Wave2 = {entry.Quantity2, 0, 0};
    return 0;
  }
  const double x = Options.RELTOL * 100000 / TransientRun.Tmax;
  double dq1 = 0, dq2 = 0;
  const bool bend1 = UpdateWave(l.Wave1, entry.Quantity1, h, x, dq1);
  const bool bend2 = UpdateWave(l.Wave2, entry.Quantity2, h, x, dq2);
  const bool moved = std::fabs(dq1) > Options.VNTOL || std::fabs(dq2) > Options.VNTOL;
  // h is the gap between two arrivals, normally the last step, so CurrentTime - h is the point
  // where the bend began. Points at 4 and 5 ns with a delay of 10 ns arrive at 14 and 15 ns and
  // give a breakpoint at 14 ns.
  if (moved && (bend1 || bend2)) return ScheduleBreakpointAt(Engine.CurrentTime - h + l.Delay, false);
  return 0;
}

int LimitStepByTlineDelays(double& maxStep) {
  for (TlineRecord& l : Devices.TlineList.As<TlineRecord>()) {
    // The newest arrival is the last accepted time plus the delay, so steps of at most half the
    // delay keep it ahead of the next time point.
    maxStep = std::min(maxStep, ModelDelay(l) * 0.5);
    if (const int st = AddTlineHistoryPoint(l, TransientRun.Tmin)) return st;
  }
  return 0;
}

int PruneTlineHistories() {
  const double t = Engine.CurrentTime;
  for (TlineRecord& l : Devices.TlineList.As<TlineRecord>()) {
    const auto past = std::count_if(l.History.begin(), l.History.end(),
                                    [t](const TlineHistoryEntry& e) { return e.Arrival < t; });
    // Dropping only from three on leaves two entries older than t, so the interpolation keeps its
    // left neighbour.
    if (past >= 3) l.History.pop_front();
    if (const int st = AddTlineHistoryPoint(l, t + l.Delay)) return st;
  }
  return 0;
}

void ClearTlineHistories() {
  for (TlineRecord& l : Devices.TlineList.As<TlineRecord>()) l.History.clear();
}

int LoadLosslessLinesAc() {
  for (const TlineRecord& l : Devices.TlineList.As<TlineRecord>()) {
    const double g0 = 1 / Impedance(l);
    // A pure phase turn of magnitude 1: at zero frequency g is 1 and couples the ports as in the
    // operating point; at w TD = pi / 2 it is -j.
    const std::complex<double> g = std::polar(1.0, -Engine.AcOmega * ModelDelay(l));
    if (const int st = StampAcConductance(l.Port1Plus, l.Internal1, g0)) return st;
    if (const int st = StampAcConductance(l.Port2Plus, l.Internal2, g0)) return st;
    // Row k: V(internal) - V(minus) - g (2 V(far plus) - V(far minus) - V(far internal)) = 0.
    const auto row = [&g](int k, int farPlus, int farMinus, int farInternal, int internal, int minus) {
      for (auto [col, y] : {std::pair{farPlus, -2.0 * g}, {farMinus, g}, {farInternal, g}})
        if (const int st = StampAcAdmittance(k, col, y)) return st;
      return StampAcVoltageBranch(k, internal, minus);
    };
    if (const int st = row(l.BranchRow, l.Port2Plus, l.Port2Minus, l.Internal2, l.Internal1, l.Port1Minus)) return st;
    if (const int st = row(l.BranchRow + 1, l.Port1Plus, l.Port1Minus, l.Internal1, l.Internal2, l.Port2Minus))
      return st;
  }
  return status::kOk;
}
