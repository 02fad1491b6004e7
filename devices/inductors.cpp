/*
 * Models inductors as branch equations whose flux is integrated over time, with couplings between
 * pairs. LoadInductors refreshes inductances and fluxes from the present solution, adds the flux
 * of coupled partners, lets the cores update, and then integrates and stamps. The steps share
 * EffectiveValue and FluxCopy in the records and the flux slots in Engine.ChargeStates, so each
 * relies on those before it. Setup reserves matrix elements through the same element templates
 * that the load stamps with.
 */
#include "devices/inductors.h"

#include <algorithm>
#include <cmath>

#include "devices/magnetic_cores.h"
#include "engine/convergence_tests.h"
#include "engine/integration.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"
#include "engine/run_errors.h"
#include "engine/value_helpers.h"
#include "expr/expression_evaluator.h"

namespace {

// These codes tell RecordNonConvergence which quantity of the inductor failed to settle.
constexpr int kWindingVoltageRecord = 21;
constexpr int kInductanceRecord = 22;

// Without a model the fallbacks, 0 for IL1 and IL2 and 1 for the multiplier, leave a plain
// inductance.
double ModelValue(const InductorRecord& l, int index, double fallback) {
  return l.ModelValues ? l.ModelValues[index] : fallback;
}

double Il1(const InductorRecord& l) { return ModelValue(l, inductor_model::kIl1, 0); }
double Il2(const InductorRecord& l) { return ModelValue(l, inductor_model::kIl2, 0); }

// L x the temperature factor x the model's multiplier.
double ScaledInductance(const InductorRecord& l) {
  return l.TemperatureFactor * l.Value * ModelValue(l, inductor_model::kL, 1);
}

// Ordinal counts from 1 and slot positions from 0.
int FluxSlot(const InductorRecord& l) { return InductorFluxSlot(l.Ordinal - 1); }

bool OnCore(const InductorRecord& l) { return l.Core != nullptr; }
bool FirstPointWithUic() { return Engine.InitState == InitTransient && Engine.UseInitialConditions; }
bool OperatingPointPhase() { return Engine.LoadMode == LoadDc; }

int RefreshInductance(InductorRecord& l) {
  // A stepped value takes precedence; evaluating the expression would overwrite it.
  if (l.ValueExpression.IsEmpty() || l.ValueStepped) return 0;
  ComplexValue result;
  if (const int s = EvaluateExpression(l.ValueExpression, &result)) return ReportPartValueError(l.Part, s);
  l.Value = result.re;
  return 0;
}

int UpdateInductorValues() {
  for (InductorRecord& l : Devices.InductorList.As<InductorRecord>()) {
    const int slot = FluxSlot(l);
    double& flux = Engine.ChargeStates[slot];
    const double i = Engine.Solution[l.BranchRow];
    // A winding on a core gets no inductance here. Its voltage is checked against the last
    // iteration instead, and an initial current sets its flux from the EffectiveValue already in
    // the record.
    if (OnCore(l)) {
      const double v = VoltageAcross(l.NodePlus, l.NodeMinus);
      if (CheckVoltageConvergence(v, l.TerminalVoltage)) RecordNonConvergence(&l, kWindingVoltageRecord, l.TerminalVoltage);
      l.TerminalVoltage = v;
      if (FirstPointWithUic() && l.IcGiven) {
        flux = l.IcCurrent * l.EffectiveValue;
        l.FluxCopy = flux;
      }
      continue;
    }
    if (const int s = RefreshInductance(l)) return s;
    double leff = ScaledInductance(l);
    // This is the slope of the flux by the current, while the flux below is its integral, hence
    // the factors 1/2 and 1/3. With L = 1, IL1 = 0.2, IL2 = 0 and i = 2, leff is 1.4 and the flux
    // is 2.4.
    if (!l.ConstantInductance) leff *= 1 + (Il1(l) + Il2(l) * i) * i;
    l.EffectiveValue = leff;
    if (FirstPointWithUic() && l.IcGiven)
      flux = l.IcCurrent * leff;
    else if (!l.ConstantInductance)
      flux = ScaledInductance(l) * i * (1 + (Il1(l) * 0.5 + Il2(l) * i * (1.0 / 3)) * i);
    else
      flux = leff * i;
    // Keeps the inductor's own flux apart, because AddLinearCouplingFlux changes the state slot.
    l.FluxCopy = flux;
    if (!l.ValueExpression.IsEmpty() && StoreWithConvergenceCheck(l.LastEffectiveValue, leff))
      RecordNonConvergence(&l, kInductanceRecord, leff);
  }
  return 0;
}

// Keeps the sign but holds the magnitude at 1e-30 or more, so the ratios under the square roots do
// not divide by zero.
double AwayFromZero(double l) { return std::copysign(std::max(std::fabs(l), 1e-30), l); }

bool Linked(const InductorCouplingRecord& c) { return c.First && c.Second; }

// Adds M times the partner's current, written through the partner's flux. With inductances 4 and
// 1, k = 0.5 and a second current of 3, the first gains 2 x 0.5 x 3 = 3, which equals M = 1 times
// 3. Reading FluxCopy keeps flux already added by this or another coupling from being passed on
// again.
int AddLinearCouplingFlux() {
  for (InductorCouplingRecord& c : Devices.TransformerList.As<InductorCouplingRecord>()) {
    if (!Linked(c) || OnCore(*c.First) || OnCore(*c.Second)) continue;
    const double l1 = AwayFromZero(c.First->EffectiveValue);
    const double l2 = AwayFromZero(c.Second->EffectiveValue);
    double k = 0;
    if (const int s = CouplingCoefficient(c, k)) return s;
    Engine.ChargeStates[FluxSlot(*c.First)] += std::sqrt(l1 / l2) * k * c.Second->FluxCopy;
    Engine.ChargeStates[FluxSlot(*c.Second)] += std::sqrt(l2 / l1) * k * c.First->FluxCopy;
  }
  return 0;
}

// The values of an inductor's branch elements: the branch current's own
// term and the terms of the two node voltages in the branch equation.
struct BranchTerms {
  double current, plus, minus;
};

// The elements of an inductor's stamp in reservation order, as (row, col,
// value): the branch equation's current term, the branch current into the
// plus node, the node voltages in the branch equation, the branch current out
// of the minus node. The set-up reserves them and the load adds the values.
template <class Element>
void InductorElements(const InductorRecord& l, const BranchTerms& t, Element&& element) {
  const int b = l.BranchRow;
  element(b, b, t.current);
  element(l.NodePlus, b, 1.0);
  element(b, l.NodePlus, t.plus);
  element(b, l.NodeMinus, t.minus);
  element(l.NodeMinus, b, -1.0);
}

// The two elements of a coupling between the branches of its inductors.
template <class Element>
void CouplingElements(const InductorCouplingRecord& c, double m, Element&& element) {
  element(c.First->BranchRow, c.Second->BranchRow, -m);
  element(c.Second->BranchRow, c.First->BranchRow, -m);
}

// The branch equation of an inductor whose initial current is given holds
// that current during the operating point, so the branch is never left empty.
void StampFixedCurrent(const InductorRecord& l) {
  Engine.RightHandSide[l.BranchRow] += l.IcCurrent;
  InductorElements(l, {1, 0, 0}, StampElement);
}

// In the operating point req and veq stay 0, so the row demands equal node voltages and the
// inductor acts as a short. Otherwise the row reads: voltage minus req times current equals veq.
void IntegrateInductors() {
  for (InductorRecord& l : Devices.InductorList.As<InductorRecord>()) {
    const int slot = FluxSlot(l);
    if (OperatingPointPhase() && l.IcGiven) {
      StampFixedCurrent(l);
      continue;
    }
    const double i = Engine.Solution[l.BranchRow];
    double req = 0;
    double veq = 0;
    if (!OperatingPointPhase()) {
      std::vector<double>& flux = Engine.ChargeStates;
      // The slot above holds the flux of the previous time point. A prediction starts from it,
      // replacing the flux just computed; the first transient point copies the other way, so the
      // flux has no change to integrate.
      if (Engine.InitState == InitPredict) flux[slot] = flux[slot + 1];
      if (Engine.InitState == InitTransient) flux[slot + 1] = flux[slot];
      IntegrateCharge(req, veq, l.EffectiveValue, slot);
      // Relinearizes around the present current, since the flux is not simply inductance times
      // current. With req 1400, i 2, Ag0 1000 and flux 2.4, veq moves by 2400 - 2800 = -400.
      if (!l.ConstantInductance || OnCore(l)) veq = veq - req * i + Engine.Ag0 * flux[slot];
      // Has to follow IntegrateCharge, so that the history takes the slot as the integration left
      // it.
      if (Engine.InitState == InitTransient) Engine.CurrentStates[slot + 1] = Engine.CurrentStates[slot];
    }
    Engine.RightHandSide[l.BranchRow] += veq;
    InductorElements(l, {-req, 1, -1}, StampElement);
    if (Devices.InductorList.PowerRequest) {
      l.Power = VoltageAcross(l.NodePlus, l.NodeMinus) * i;
      Engine.StoredPower += l.Power;
    }
  }
}

// Here m is k times the root of both inductances times Ag0: 4, 1, k = 0.5 and Ag0 = 1000 give
// 1000. Windings on cores are included, so EffectiveValue must be up to date for them as well.
int StampCouplings() {
  for (InductorCouplingRecord& c : Devices.TransformerList.As<InductorCouplingRecord>()) {
    if (!Linked(c)) continue;
    double k = 0;
    if (const int s = CouplingCoefficient(c, k)) return s;
    const double m = std::sqrt(c.Second->EffectiveValue * c.First->EffectiveValue) * Engine.Ag0 * k;
    CouplingElements(c, m, StampElement);
    double term = 0;
    MutualCurrentTerm(term, *c.Second, m);
    Engine.RightHandSide[c.First->BranchRow] -= term;
    MutualCurrentTerm(term, *c.First, m);
    Engine.RightHandSide[c.Second->BranchRow] -= term;
  }
  return 0;
}

}  // namespace

// Each inductor owns four consecutive state slots, so position 2 starts 8 slots after the family's
// first.
int InductorFluxSlot(int position) { return FirstStateSlot(StateFamily::Inductors) + 4 * position; }

int ReserveInductorElements() {
  ElementReserver reserve;
  // Passing reserve by name lets the template bind a reference, so the status gathers in this
  // object.
  for (const InductorRecord& l : Devices.InductorList.As<InductorRecord>()) InductorElements(l, {}, reserve);
  return reserve.status;
}

int SetupInductors() {
  if (const int s = ReserveInductorElements()) return s;
  ElementReserver reserve;
  for (const InductorCouplingRecord& c : Devices.TransformerList.As<InductorCouplingRecord>())
    if (Linked(c)) CouplingElements(c, 0, reserve);
  return reserve.status;
}

int CouplingCoefficient(const InductorCouplingRecord& c, double& k) {
  k = c.Factor;
  return 0;
}

// A constant inductance off a core gives no term. For the others it is m times the current the
// iteration stands at, or the given initial current at the first transient point, matching the
// flux set in UpdateInductorValues.
void MutualCurrentTerm(double& term, const InductorRecord& l, double m) {
  term = 0;
  if (l.ConstantInductance && !OnCore(l)) return;
  term = FirstPointWithUic() && l.IcGiven ? m * l.IcCurrent : m * Engine.Solution[l.BranchRow];
}

int LoadInductors() {
  // Reset at each load, so that no factor from an earlier load stays in force.
  Engine.CoreStepFactor = 1e30;
  if (const int s = UpdateInductorValues()) return s;
  if (const int s = AddLinearCouplingFlux()) return s;
  if (const int s = UpdateCoreCouplings()) return s;
  IntegrateInductors();
  return StampCouplings();
}
