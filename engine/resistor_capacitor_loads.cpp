// Resistors and capacitors: conductance stamps, capacitor charges integrated
// into companion currents.

#include <cmath>

#include "engine/integration.h"
#include "engine/linear_devices.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"
#include "engine/run_errors.h"
#include "engine/value_helpers.h"
#include "expr/expression_evaluator.h"

namespace {

constexpr int kResistorRecordKind = 26;
constexpr int kCapacitorRecordKind = 27;

template <class Record>
int ReserveTwoTerminals(const DeviceList& list) {
  for (const Record& device : list.As<Record>())
    if (const int s = ReserveConductanceElements(device.NodePlus, device.NodeMinus)) return s;
  return 0;
}

// The working value: the expression's result when the value is an expression
// that no stepping slot drives (passed through the guard and stored as the
// nominal value), else Value.
bool ExpressionDriven(const TwoTerminalRecord& device) {
  return !device.ValueExpression.IsEmpty() && !device.ValueStepped;
}

// The guard differs by caller: resistors pass ClampToRmin because they are divided by, capacitors
// AvoidZero. On failure Value and NominalValue keep their old contents, and the caller leaves its
// loop with the later devices not loaded.
template <class Guard>
int RefreshValue(TwoTerminalRecord& device, Guard guard) {
  if (!ExpressionDriven(device)) return 0;
  ComplexValue result;
  if (const int s = EvaluateExpression(device.ValueExpression, &result)) return ReportPartValueError(device.Part, s);
  double value = result.re;
  guard(value);
  device.NominalValue = device.Value = value;
  return 0;
}

// 1.0 is neutral for a multiplier only; the voltage coefficients in LoadCapacitors fall back to 0
// instead.
double ModelValue(const TwoTerminalRecord& device, int index) {
  return device.ModelValues ? device.ModelValues[index] : 1.0;
}

void CheckExpressionValue(TwoTerminalRecord& device, double value, int recordKind) {
  if (device.ValueExpression.IsEmpty()) return;
  if (StoreWithConvergenceCheck(device.LastEffectiveValue, value))
    RecordNonConvergence(&device, recordKind, device.LastEffectiveValue);
}

// The integral of C(v) = C0*(1 + vc1*v + vc2*v^2) from 0 to v, so it must change together with the
// capacitance formula in LoadCapacitors. With vc1 = 0.1, vc2 = 0 and v = 2 the capacitance is
// 1.2*C0 and the charge 2*(1 + 2*0.05) = 2.2*C0.
double CapacitorCharge(const CapacitorRecord& c, double v, double vc1, double vc2) {
  return v * (1 + v * (vc1 / 2 + vc2 * v / 3)) * c.Value * c.TemperatureFactor * ModelValue(c, linear_model::kCapacitorC);
}

}  // namespace

int SetupResistors() { return ReserveTwoTerminals<ResistorRecord>(Devices.ResistorList); }
int SetupCapacitors() { return ReserveTwoTerminals<CapacitorRecord>(Devices.CapacitorList); }

int LoadResistors() {
  for (ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>()) {
    if (const int s = RefreshValue(r, ClampToRmin)) return s;
    if (!ExpressionDriven(r)) ClampToRmin(r.Value);
    double resistance = r.Value * r.TemperatureFactor;
    if (r.ModelValues) {
      resistance *= r.ModelValues[linear_model::kResistorR];
      // The model multiplier can bring a clamped value back below the limit, so the product is
      // clamped again before the division.
      ClampToRmin(resistance);
    }
    r.EffectiveValue = resistance;
    StampConductance(r.NodePlus, r.NodeMinus, 1.0 / resistance);
    CheckExpressionValue(r, resistance, kResistorRecordKind);
    // No floor on |V|: a resistor without voltage carries no current and
    // dissipates nothing (a floor of 1e-50 V reported 1e-103 W through 1k).
    const double v = std::fabs(VoltageAcross(r.NodePlus, r.NodeMinus));
    // The current is a magnitude, since v is absolute: 2 V or -2 V across 1k gives 2 mA and 4 mW.
    r.Current = v / resistance;
    r.Power = v * v / resistance;
    Engine.DissipatedPower += r.Power;
  }
  return 0;
}

int LoadCapacitors() {
  // What the pass asks of every capacitor, read once: no capacitor load
  // changes it.
  EngineState& e = Engine;
  const bool predict = e.InitState == InitPredict;
  const bool initTransient = e.InitState == InitTransient;
  const bool fromIc = initTransient && e.UseInitialConditions;
  const bool nodeVoltages = e.UseNodeVoltages;
  const bool power = Devices.CapacitorList.PowerRequest;
  double* const q = e.ChargeStates.data();
  double* const current = e.CurrentStates.data();
  double* const rhs = e.RightHandSide.data();
  int k = 0;  // capacitors hold the first state slots
  for (CapacitorRecord& c : Devices.CapacitorList.As<CapacitorRecord>()) {
    if (const int s = RefreshValue(c, AvoidZero)) return s;
    double capacitance = c.Value * c.TemperatureFactor * ModelValue(c, linear_model::kCapacitorC);
    const double vc = nodeVoltages ? RaiseTinyMagnitude(VoltageAcross(c.NodePlus, c.NodeMinus)) : c.IcVoltage;
    const double vc1 = c.ModelValues ? c.ModelValues[linear_model::kCapacitorVc1] : 0.0;
    const double vc2 = c.ModelValues ? c.ModelValues[linear_model::kCapacitorVc2] : 0.0;
    if (!c.IsLinear) capacitance *= 1 + vc * (vc1 + vc2 * vc);
    c.EffectiveValue = capacitance;

    // Prediction starts from the charge in slot k+1. When a transient starts without initial
    // conditions, a linear capacitor keeps the charge already in slot k, while a nonlinear one
    // recomputes it from vc.
    if (predict) {
      q[k] = q[k + 1];
    } else if (c.IsLinear) {
      if (fromIc) q[k] = c.IcVoltage * capacitance;
      else if (!initTransient) q[k] = vc * capacitance;
    } else {
      q[k] = CapacitorCharge(c, fromIc ? c.IcVoltage : vc, vc1, vc2);
    }
    // Both charge slots must agree before IntegrateCharge runs, so that the first step sees no
    // change of charge.
    if (initTransient) q[k + 1] = q[k];

    double geq = 0;
    double ceq = 0;
    IntegrateCharge(geq, ceq, capacitance, k);
    // The companion source carries what is left of the current at vc once geq*vc is taken out.
    // Where geq is Ag0*C and the charge is C*vc, the two added terms cancel, so the linear case
    // needs no correction.
    if (!c.IsLinear) ceq = ceq - geq * vc + e.Ag0 * q[k];
    ceq = LimitMagnitude(ceq, 1e50);
    if (initTransient) current[k + 1] = current[k];
    rhs[c.NodePlus] -= ceq;
    rhs[c.NodeMinus] += ceq;
    CheckExpressionValue(c, capacitance, kCapacitorRecordKind);
    StampConductance(c.NodePlus, c.NodeMinus, geq);
    if (power) {
      c.Power = vc * current[k];
      e.StoredPower += c.Power;
    }
    // Each capacitor owns four state slots and its place in the list decides k, so the list order
    // must stay fixed during a run.
    k += 4;
  }
  return 0;
}

// Undoes what was written to Value alone, such as the clamp of a plain resistor; an expression
// result sits in both fields and is kept.
void ResetToNominalValues() {
  for (DeviceList* list : {&Devices.CapacitorList, &Devices.InductorList, &Devices.ResistorList})
    for (TwoTerminalRecord& device : list->As<TwoTerminalRecord>()) device.Value = device.NominalValue;
}
