/*
 * Loads the junction FET into the nodal equations for the iterative solution and for small-signal
 * analysis. Model routines first turn resistances into conductances and move the parameter block
 * to the device temperature; each load then evaluates diodes, channel and gate charges, tests
 * convergence and stamps. Working voltages and currents are in the n-channel sense, with the
 * polarity applied where they meet the circuit. The small-signal load reuses the conductances and
 * capacitances left in the record, so an operating-point load must precede it.
 */
#include "devices/jfet.h"

#include <algorithm>
#include <cmath>

#include "devices/ac_stamps.h"
#include "devices/temperature_update.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"

namespace {

using namespace jfet_model;

constexpr int kJunctionCode = 8;
constexpr int kQgs = 0, kQgd = 4;

// The gate node is given twice because this device has no gate resistance; SeriesOf returns 0 for
// that branch to match.
FetNodes NodesOf(const JfetRecord& d) { return {d.Gate, d.Drain, d.Source, d.Gate, d.DrainPrime, d.SourcePrime}; }

// After PrepareJfetModel the kRd and kRs slots hold conductances, so area multiplies them:
// doubling Area halves the series resistance.
FetSeries SeriesOf(const JfetRecord& d) {
  return {0, d.ModelValues[kRd] * d.Area, d.ModelValues[kRs] * d.Area};
}

struct DrainCurrent {
  double cdrain = 0, gm = 0, gds = 0;
  int state = kCutOff;
};

// Shichman-Hodges, on the normal orientation for vds >= 0, mirrored below.
DrainCurrent ShichmanHodges(const JfetRecord& d, double vgs, double vgd) {
  const double* m = d.ModelValues;
  const double beta = m[kBeta] * d.Area, lambda = m[kLambda], vds = vgs - vgd;
  DrainCurrent r;
  if (vds >= 0) {
    // With VTO = -2, beta = 1e-3, lambda = 0, vgs = 0 and vgd = -5, vds is 5 and vgst is 2, so the
    // device is saturated with 4 mA and gm = 4 mS.
    const double vgst = vgs - m[kVto];
    if (vgst <= 0) return r;
    const double betap = beta * (1 + lambda * vds);
    if (vgst > vds) {
      r = {betap * vds * (2 * vgst - vds), 2 * betap * vds,
           2 * betap * (vgst - vds) + lambda * beta * vds * (2 * vgst - vds), kLinear};
    } else {
      r = {betap * vgst * vgst, 2 * betap * vgst, lambda * beta * vgst * vgst, kSaturated};
    }
    return r;
  }
  const double vgdt = vgd - m[kVto];
  if (vgdt <= 0) return r;
  const double betap = beta * (1 - lambda * vds);
  if (-vds >= vgdt) {
    r.cdrain = -betap * vgdt * vgdt;
    r.gm = -2 * betap * vgdt;
    // The derivatives are taken in vgs and vds, but this current depends on vgd = vgs - vds, so
    // its slope in vds contains -gm. gm must be set first.
    r.gds = lambda * beta * vgdt * vgdt - r.gm;
    r.state = kSaturated;
  } else {
    r = {betap * vds * (vds + 2 * vgdt), 2 * betap * vds,
         2 * betap * vgdt - lambda * beta * vds * (vds + 2 * vgdt), kLinear};
  }
  return r;
}

// Charges of the two gate junctions, their capacitances and integration.
void GateCharges(JfetRecord& d, int state, FetValues& v) {
  const double* m = d.ModelValues;
  double capgs = 0, capgd = 0;
  JunctionCharge(m, kFc, kK1, state + kQgs, v.vgs, m[kPb], m[kM], 0, 0, m[kCgs] * d.Area, 0, capgs, 0);
  JunctionCharge(m, kFc, kK1, state + kQgd, v.vgd, m[kPb], m[kM], 0, 0, m[kCgd] * d.Area, 0, capgd, 0);
  // In a DC load with initial conditions the function ends here, leaving CapGs and CapGd as they
  // were and adding no charge currents to v.
  if (Engine.LoadMode == LoadDc && Engine.TransientOpWithUic && Engine.InitState != InitSmallSignal) return;
  d.CapGs = capgs;
  d.CapGd = capgd;
  const bool firstPoint = Engine.InitState == InitTransient;
  if (firstPoint) CopyFirstPointCharges(state, 2);
  const std::vector<double>& i = Engine.CurrentStates;
  double geq = 0, ceq = 0;
  IntegrateCharge(geq, ceq, capgs, state + kQgs);
  v.ggs += geq;
  v.cg += i[state + kQgs];
  IntegrateCharge(geq, ceq, capgd, state + kQgd);
  v.ggd += geq;
  v.cg += i[state + kQgd];
  // The gate-drain charge current enters at the gate and leaves at the drain, hence the opposite
  // signs in cg and cd.
  v.cd -= i[state + kQgd];
  v.cgd += i[state + kQgd];
  if (firstPoint) CopyFirstPointCurrents(state, 2);
}

// Expects d.Stored to hold the new values already. The three terminal currents sum to zero.
void Outputs(JfetRecord& d, const DrainCurrent& dc, double cgsDiode, double cgdDiode, int state) {
  const double p = d.Polarity;
  const FetValues& v = d.Stored;
  const double cgs = v.cg - v.cgd;  // with its charge current
  if (Devices.JfetList.OutputRequest || Devices.JfetList.PowerRequest) {
    d.GateCurrent = p * v.cg;
    d.DrainCurrent = p * (dc.cdrain - v.cgd);
    d.SourceCurrent = p * (-dc.cdrain - cgs);
  }
  if (!Devices.JfetList.PowerRequest) return;
  const double vds = v.vgs - v.vgd;
  const FetSeries series = SeriesOf(d);
  DevicePower power;
  power.Dissipated =
      std::fabs(v.vgs * cgsDiode) + std::fabs(v.vgd * cgdDiode) + std::fabs(vds * dc.cdrain);
  if (series.gD != 0) power.Dissipated += d.DrainCurrent * d.DrainCurrent / series.gD;
  if (series.gS != 0) power.Dissipated += d.SourceCurrent * d.SourceCurrent / series.gS;
  const std::vector<double>& i = Engine.CurrentStates;
  power.Stored = v.vgs * i[state + kQgs] + v.vgd * i[state + kQgd];
  AccountDevicePower(Devices.JfetList, power, d.Power, d.OperatingState);
}

void LoadJfet(JfetRecord& d, int state) {
  double vgs = 0, vgd = 0;
  const FetStart start{d.Gate,     d.DrainPrime, d.SourcePrime, d.Polarity, d.Off != 0,
                       Engine.LoadMode == LoadDc && Engine.TransientOpWithUic, d.IcVgs, d.IcVds};
  const bool fromSolution = FetStartVoltages(start, d.Stored, vgs, vgd);
  // Stays true for start values, for which no prediction exists, so TestFetConvergence takes its
  // limited path and never reads hat.
  bool limited = true;
  FetPrediction hat;
  if (fromSolution) {
    hat = PredictFetCurrents(d.Stored, vgs, vgd);
    // If voltages and predicted currents stay within tolerance, the stored linearisation is
    // stamped again without a new evaluation. The stamp itself cannot be skipped, as this pass
    // still needs the device's entries.
    if (Engine.InitState != InitPredict && !Engine.BypassBarred && FetWithinTolerances(d.Stored, vgs, vgd, hat)) {
      StampGateFet(NodesOf(d), SeriesOf(d), d.Polarity, d.Stored);
      AccountDevicePower(Devices.JfetList, d.Power, d.Power, d.OperatingState);
      return;
    }
    const double* m = d.ModelValues;
    limited = LimitFetJunctions(d.Stored, m[kThermalVoltage], m[kCriticalVoltage], m[kVto], vgs, vgd);
  }
  const double* m = d.ModelValues;
  const double is = m[kIs] * d.Area, vt = m[kThermalVoltage];
  FetValues v;
  v.vgs = vgs;
  v.vgd = vgd;
  double cgs = 0;
  GateDiode(vgs, is, vt, cgs, v.ggs);
  GateDiode(vgd, is, vt, v.cgd, v.ggd);
  // Saved before GateCharges adds the charge current to v.cgd, because the dissipated power counts
  // the diode current alone.
  const double cgdDiode = v.cgd;
  v.cg = cgs + v.cgd;
  const DrainCurrent dc = ShichmanHodges(d, vgs, vgd);
  d.OperatingState = dc.state;
  v.gm = dc.gm;
  v.gds = dc.gds;
  v.cd = dc.cdrain - v.cgd;
  if (Engine.ComputeCharges) GateCharges(d, state, v);
  if (!(Engine.InitState == InitFix && d.Off)) TestFetConvergence(d, kJunctionCode, limited, hat, v, state, false);
  d.Stored = v;
  StampGateFet(NodesOf(d), SeriesOf(d), d.Polarity, v);
  Outputs(d, dc, cgs, cgdDiode, state);
}

}  // namespace

int SetupJfets() {
  for (const JfetRecord& d : Devices.JfetList.As<JfetRecord>())
    if (const int s = ReserveGateFetElements(NodesOf(d), SeriesOf(d))) return s;
  return 0;
}

void PrepareJfetModel(double* v) {
  if (!IsGiven(v[kTMeasured])) v[kTMeasured] = Options.TNOM;
  v[kAf] = std::max(v[kAf], 0.1);
  v[kFc] = std::min(v[kFc], 0.95);
  ResistanceToConductance(v, kRd);
  ResistanceToConductance(v, kRs);
  // The continuation above FC x PB uses the grading of the depletion charge
  // below it, so that charge and capacitance meet at the threshold.
  JunctionCapacitanceCoefficients(v, kFc, kK1, kK2, kK0, v[kFc], v[kPb], v[kM]);
}

void UpdateJfetModelTemperature(double* v, double T) {
  const double tDevice = ModelDeviceTemperature(v, kTMeasured, T, v);
  v[kDeviceTemperature] = tDevice;
  // Both adjustments work on the PB slot, so it is restored in between; otherwise the second would
  // start from an already adjusted PB.
  const double pbBefore = v[kPb];
  AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCgd, kPb, v[kM]);
  v[kPb] = pbBefore;
  const JunctionTemperature t = AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCgs, kPb, v[kM]);
  // BETATCE acts as percent per degree: -0.5 with a rise of 50 gives 1.01^-25, about 0.78 of BETA.
  if (v[kBetatce] != 0) v[kBeta] *= std::pow(1.01, v[kBetatce] * t.DeltaT);
  if (v[kVtotc] != 0) v[kVto] += v[kVtotc] * t.DeltaT;
  v[kThermalVoltage] = t.ThermalVoltage;
  v[kIs] *= SaturationCurrentFactor(t, v[kXti], 1.11, 1.0);
  // These slots follow PB: a fall from 1.0 to 0.9 multiplies kFc and kK0 by 0.9 and divides kK2 by
  // 0.9.
  const double r = v[kPb] / pbBefore;
  v[kFc] *= r;
  v[kK2] /= r;
  v[kK0] *= r;
  v[kCriticalVoltage] = CriticalVoltage(t.ThermalVoltage, v[kIs]);
  ClampConductance(v[kRd]);
  ClampConductance(v[kRs]);
}

int LoadJfets() { return LoadWithStates<JfetRecord>(Devices.JfetList, StateFamily::Jfets, LoadJfet); }

int LoadJfetsAc(int mode) {
  return LoadGateFetsAc<JfetRecord>(Devices.JfetList, mode, [](const JfetRecord& d) {
    return FetAcParts{NodesOf(d), SeriesOf(d), 0};
  });
}
