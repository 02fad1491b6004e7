/*
 * Stamps the linearised circuit at one frequency and, after a solution, works out the device
 * currents from it. Both passes walk the table kAcFamilies and hand each row a mode: kAcStamp adds
 * matrix elements and excitations, kAcCurrents stores currents in the device records. Later loads
 * find their matrix elements by order alone, so families, devices and stamps must come in the same
 * sequence on every load of a run. A non-zero status ends the pass at once.
 */
#include "devices/ac_loads.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>
#include <vector>

#include "core/physical_constants.h"
#include "devices/ac_expressions.h"
#include "devices/ac_stamps.h"
#include "devices/bjt.h"
#include "devices/dac_outputs.h"
#include "devices/diode.h"
#include "devices/function_sources.h"
#include "devices/gaasfet.h"
#include "devices/independent_sources.h"
#include "devices/inductors.h"
#include "devices/jfet.h"
#include "devices/laplace_sources.h"
#include "devices/lossless_lines.h"
#include "devices/lossy_lines.h"
#include "devices/mosfet_level1_3.h"
#include "devices/mosfet_level4_5.h"
#include "devices/mosfet_level8.h"
#include "devices/poly_sources.h"
#include "devices/table_sources.h"
#include "engine/matrix_reservation.h"
#include "engine/value_helpers.h"

namespace {

using Complex = std::complex<double>;

enum ControlledKind { kVccs = 0, kCccs = 1, kVcvs = 2, kCcvs = 3 };

// A part with an AC expression (its FREQ attribute) takes the expression's
// value at the present frequency as its effective value, without temperature
// factor or model scale, unless a stepping slot drives the part's value. The
// part's own value stays for the large-signal loads of later runs.
template <class Guard>
int ApplyFrequencyValue(TwoTerminalRecord& device, Guard guard) {
  if (device.FrequencyExpression.IsEmpty() || device.ValueStepped) return 0;
  ComplexValue result;
  if (const int s = EvaluateAtAcFrequency(device.FrequencyExpression, result)) return s;
  // The imaginary part of the expression's result is dropped; the guard may then change the value
  // in place.
  double value = result.re;
  guard(value);
  device.EffectiveValue = value;
  return 0;
}

// Guard for inductors, whose value is only multiplied into the stamp, so that zero needs no
// handling.
void NoBound(double&) {}

int LoadCapacitorsAc(int mode) {
  for (CapacitorRecord& c : Devices.CapacitorList.As<CapacitorRecord>()) {
    // The stamp pass has already put a frequency-dependent value into EffectiveValue, so the
    // current uses the capacitance the solution was made with. At AcOmega 1000, 1e-6 F and 1 V
    // across the part give the current j 0.001.
    if (mode == kAcCurrents) {
      const Complex susceptance(0, Engine.AcOmega * c.EffectiveValue);
      c.AcCurrent = ToComplexValue(susceptance * AcVoltageAcross(c.NodePlus, c.NodeMinus));
      continue;
    }
    if (const int s = ApplyFrequencyValue(c, AvoidZero)) return s;
    const double b = Engine.AcOmega * c.EffectiveValue;
    for (auto [row, col, x] : {std::tuple{c.NodePlus, c.NodePlus, b}, {c.NodeMinus, c.NodeMinus, b},
                               {c.NodePlus, c.NodeMinus, -b}, {c.NodeMinus, c.NodePlus, -b}})
      if (const int s = StampAcImaginary(row, col, x)) return s;
  }
  return 0;
}

int LoadInductorsAc() {
  for (InductorRecord& l : Devices.InductorList.As<InductorRecord>()) {
    if (const int s = ApplyFrequencyValue(l, NoBound)) return s;
    const int k = l.BranchRow;
    for (auto [row, col, x] : {std::tuple{l.NodePlus, k, 1.0}, {k, l.NodePlus, 1.0}, {k, l.NodeMinus, -1.0},
                               {l.NodeMinus, k, -1.0}})
      if (const int s = StampAcReal(row, col, x)) return s;
    if (const int s = StampAcImaginary(k, k, -Engine.AcOmega * l.EffectiveValue)) return s;
  }
  return 0;
}

// Reads the effective inductances that LoadInductorsAc has just set, so it must run after it;
// otherwise a frequency-dependent inductance would enter the mutual term with its value of the
// previous frequency.
int LoadCouplingsAc() {
  for (const InductorCouplingRecord& c : Devices.TransformerList.As<InductorCouplingRecord>()) {
    // A coupling that lacks one of its inductors takes no matrix element, so these pointers must
    // not change between the loads of a run.
    if (!c.First || !c.Second) continue;
    double k = 0;
    if (const int s = CouplingCoefficient(c, k)) return s;
    // The mutual term has the sign of the inductors' own term: 1e-3 H and 4e-3 H with k = 0.5 give
    // 0.5 x 2e-3 = 1e-3 H, stamped as -omega x 1e-3 in both branch rows.
    const double m = -std::sqrt(c.First->EffectiveValue * c.Second->EffectiveValue) * Engine.AcOmega * k;
    if (const int s = StampAcImaginary(c.First->BranchRow, c.Second->BranchRow, m)) return s;
    if (const int s = StampAcImaginary(c.Second->BranchRow, c.First->BranchRow, m)) return s;
  }
  return 0;
}

int LoadResistorsAc() {
  for (ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>()) {
    if (const int s = ApplyFrequencyValue(r, ClampToRmin)) return s;
    double resistance = r.EffectiveValue;
    // Clamped again on a copy, because ApplyFrequencyValue leaves a resistor without an expression
    // as it is and the value is divided by next.
    ClampToRmin(resistance);
    if (const int s = StampAcConductance(r.NodePlus, r.NodeMinus, 1 / resistance)) return s;
  }
  return 0;
}

// The switches count with the resistance already in their records; it is not worked out anew here.
int LoadSwitchesAc() {
  for (const RangeSwitchRecord& w : Devices.SwitchList.As<RangeSwitchRecord>())
    if (const int s = StampAcConductance(w.OutputPlus, w.OutputMinus, 1 / w.Resistance)) return s;
  for (const DeviceList* list : {&Devices.VoltageSwitchList, &Devices.CurrentSwitchList})
    for (const SmoothSwitchRecord& w : list->As<SmoothSwitchRecord>())
      if (const int s = StampAcConductance(w.OutputPlus, w.OutputMinus, 1 / w.Resistance)) return s;
  return 0;
}

int LoadLinearControlledSourcesAc(int mode) {
  for (ControlledSourceRecord& c : Devices.ControlledSourceList.As<ControlledSourceRecord>()) {
    const int k = c.BranchRow;
    // SourceKind 26 to 29 become the kinds 0 to 3 of ControlledKind; 29 gives 3, a CCVS.
    const int kind = c.SourceKind - 26;
    if (mode == kAcCurrents) {
      c.AcCurrent = ToComplexValue(AcControlledCurrent(kind, k, c.ControlPlus, c.ControlMinus, c.Gain));
      continue;
    }
    // Branch k + 1 matters only to a CCVS, which needs an output branch besides its sensing branch
    // k.
    if (const int s = StampAcControlledSource(1, 1, kind, k, k + 1, c.ControlPlus, c.ControlMinus, c.OutputPlus,
                                              c.OutputMinus, c.Gain))
      return s;
  }
  return 0;
}

// A SPICE source's AC value: its magnitude at its phase (degrees).
Complex SpiceSourceAcValue(const SpiceSourceRecord& v) {
  return std::polar(v.AcMagnitude, v.AcPhase * kRadiansPerDegree);
}

// The current sources keep their AC value as their current.
void KeepCurrentSourceValues() {
  for (SpiceSourceRecord& v : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (!v.IsVoltageSource()) v.AcCurrent = ToComplexValue(SpiceSourceAcValue(v));
}

int LoadIndependentSourcesAc(int mode) {
  if (mode == kAcCurrents) {
    KeepCurrentSourceValues();
    return 0;
  }
  // Sine and pulse sources excite the circuit with 1 at phase 0, whatever their own amplitude.
  for (const SineSourceRecord& v : Devices.SineSourceList.As<SineSourceRecord>())
    if (const int s = StampAcVoltageSource(v.BranchRow, v.BranchNode, v.NodeMinus, 1.0)) return s;
  for (const PulseSourceRecord& v : Devices.PulseSourceList.As<PulseSourceRecord>())
    if (const int s = StampAcVoltageSource(v.BranchRow, v.NodePlus, v.NodeMinus, 1.0)) return s;
  for (UserSourceRecord& u : Devices.UserSourceList.As<UserSourceRecord>()) {
    const auto pair = LookupUserSourceTable(u);
    // The record keeps the real part only; the stamp takes both parts.
    u.Value = pair[0];
    if (const int s = StampAcVoltageSource(u.BranchRow, u.NodePlus, u.NodeMinus, {pair[0], pair[1]})) return s;
  }
  std::vector<double>& rhs = Engine.RightHandSide;
  for (const SpiceSourceRecord& v : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    const Complex value = SpiceSourceAcValue(v);
    if (v.IsVoltageSource()) {
      if (const int s = StampAcVoltageSource(v.BranchRow, v.NodePlus, v.NodeMinus, value)) return s;
      continue;
    }
    // The current leaves the plus node and enters the minus node. Each unknown has two places, the
    // real part at 2n and the imaginary at 2n + 1, so node 3 uses 6 and 7.
    rhs[2 * v.NodePlus] -= value.real();
    rhs[2 * v.NodePlus + 1] -= value.imag();
    rhs[2 * v.NodeMinus] += value.real();
    rhs[2 * v.NodeMinus + 1] += value.imag();
  }
  return LoadDacOutputsAc();
}

// One term per input, with the derivative the operating point left; the
// output branch is tied to the output nodes by the first term only. The
// current of a G or F source is the sum of its terms' currents.
int LoadPolySourcesAc(int mode) {
  for (PolySourceRecord& p : Devices.PolySourceList.As<PolySourceRecord>()) {
    const int kind = p.Kind - kPolyGIofV;
    Complex current;
    for (int t = 0; t < static_cast<int>(p.Controls.size()); ++t) {
      const int first = PolyInputPlus(p, t);
      const PolyControlEntry& control = p.Controls[t];
      if (mode == kAcCurrents) {
        // For a G source the controlling voltage lies between first and NodeMinus; for an F source
        // first is itself the unknown that holds the controlling current.
        current += AcControlledCurrent(kind, first, first, control.NodeMinus, control.Derivative);
        continue;
      }
      // With controlBranch 0 no sensing branch is stamped, and a voltage output takes BranchRow as
      // its row.
      if (const int s = StampAcControlledSource(0, t + 1, kind, first, p.BranchRow, first, control.NodeMinus,
                                                p.OutputPlus, p.OutputMinus, control.Derivative))
        return s;
    }
    // In the stamp pass the sum is still 0, so the current of the previous solution is cleared.
    p.AcCurrent = ToComplexValue(current);
  }
  return 0;
}

// A transconductance stamp draws its current out of the output node, so the gain is negated: a
// rise at inPlus then drives current into out.
int StampOpampStage(int inPlus, int inMinus, int out, double gm) {
  return StampAcControlledSource(1, 1, kVccs, 0, 0, inPlus, inMinus, out, 0, -gm);
}

int LoadOpampsAc() {
  for (const OpampRecord& o : Devices.OpampList.As<OpampRecord>()) {
    // Without model values the opamp counts as level 1, a single stage from the inputs to the
    // output.
    const int level = o.ModelValues ? static_cast<int>(o.ModelValues[linear_model::kOpampLevel]) : 1;
    if (level == 1)
      if (const int s = StampOpampStage(o.InPlus, o.InMinus, o.Output, o.StageGain)) return s;
    if (level != 2) continue;
    // Level 2 chains three stages of equal gain through the two inner nodes; levels other than 1
    // and 2 stamp nothing.
    if (const int s = StampOpampStage(o.InPlus, o.InMinus, o.StageNode1, o.StageGain)) return s;
    if (const int s = StampOpampStage(o.StageNode1, 0, o.StageNode2, o.StageGain)) return s;
    if (const int s = StampOpampStage(o.StageNode2, 0, o.Output, o.StageGain)) return s;
  }
  return 0;
}

// A family without AC currents of its own, as a row's load.
template <int (*Load)()>
int StampOnly(int /*mode*/) {
  // Such a load stamps whatever the mode, so its row must have keepsCurrents false, or the current
  // pass would add to the matrix.
  return Load();
}

// One row per family, in the order of the AC stamps; the currents after a
// solution are computed in the same order by the families that keep them.
struct AcFamilyRow {
  int (*load)(int mode);
  bool keepsCurrents;
};
// The couplings row must stay behind the inductors row, whose effective values it reads.
constexpr AcFamilyRow kAcFamilies[] = {
    {LoadCapacitorsAc, true},
    {StampOnly<LoadInductorsAc>, false},
    {StampOnly<LoadCouplingsAc>, false},
    {StampOnly<LoadResistorsAc>, false},
    {StampOnly<LoadSwitchesAc>, false},
    {LoadDiodesAc, true},
    {LoadBjtsAc, true},
    {LoadJfetsAc, true},
    {LoadGaAsFetsAc, true},
    {LoadMosfetsAc, true},
    {LoadMosfetsLevels4And5Ac, true},
    {LoadMosfetsLevel8Ac, true},
    {LoadLinearControlledSourcesAc, true},
    {LoadIndependentSourcesAc, true},
    {LoadPolySourcesAc, true},
    {StampOnly<LoadOpampsAc>, false},
    {StampOnly<LoadLosslessLinesAc>, false},
    {StampOnly<LoadLossyLinesAc>, false},
    {LoadLaplaceSourcesAc, true},
    {LoadLaplaceTablesAc, true},
    {LoadFunctionSourcesAc, true},
    {LoadTableSourcesAc, true},
};

}  // namespace

int LoadAllDevicesAc() {
  if (Engine.UnknownCount == 0) return 0;  // no node, no matrix to stamp
  // The stamps add to what an element holds, so the values of the previous load must go first.
  ClearMatrixForLoad(Engine.AcReservationPass);
  for (const AcFamilyRow& row : kAcFamilies)
    if (const int s = row.load(kAcStamp)) return s;
  return 0;
}

int ComputeAcDeviceCurrents() {
  // For noise the matrix is built transposed, so its solution does not hold the circuit's own
  // voltages and currents.
  if (Engine.NoiseRequested) return 0;
  for (const AcFamilyRow& row : kAcFamilies)
    if (row.keepsCurrents)
      if (const int s = row.load(kAcCurrents)) return s;
  return 0;
}
