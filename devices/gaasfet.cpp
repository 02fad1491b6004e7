/*
 * Evaluates GaAs FETs as two gate diodes, a channel current chosen by level and three charges,
 * then stamps them through the gate-FET helpers shared with other devices. LoadGaAsFet starts from
 * voltages or the solution, returns early with the stored values if little changed, otherwise
 * limits, evaluates, integrates, tests convergence, stores and stamps. The evaluation works in
 * voltages already turned by the polarity. Model blocks must pass PrepareGaAsFetModel before the
 * temperature update, since that update treats the series slots as conductances. The AC load uses
 * the capacitances kept by Charges.
 */
#include "devices/gaasfet.h"

#include <algorithm>
#include <cmath>

#include "devices/ac_stamps.h"
#include "devices/temperature_update.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"

namespace {

using namespace gaasfet_model;

constexpr int kJunctionCode = 11;
// Offsets of the three charges from the device's state. The slot after each gate charge holds its
// previous value, to which GateCharges adds the change.
constexpr int kQgs = 0, kQgd = 4, kQds = 8;

FetNodes NodesOf(const GaAsFetRecord& d) {
  return {d.Gate, d.Drain, d.Source, d.GatePrime, d.DrainPrime, d.SourcePrime};
}

// The gate resistance is scaled by area like the drain and source ones, as
// the small-signal load scales it.
FetSeries SeriesOf(const GaAsFetRecord& d) {
  // The slots hold conductances after the model preparation, which is why the area multiplies
  // them; 0 means no series resistance.
  const double* m = d.ModelValues;
  return {m[kRg] * d.Area, m[kRd] * d.Area, m[kRs] * d.Area};
}

// Of the channel parameters BETA alone grows with the area.
GaAsFetParams ParamsOf(const GaAsFetRecord& d) {
  const double* m = d.ModelValues;
  return {m[kVto], m[kAlpha], m[kBeta] * d.Area, m[kB], m[kLambda], m[kGamma], m[kDelta], m[kQ]};
}

// A current of the normal orientation at (vgs, vds) with its partial
// derivatives; the routines below mirror it for vds < 0.
using NormalCurrent = GaAsFetCurrent (*)(const GaAsFetParams&, double vgs, double vds);

GaAsFetCurrent Oriented(NormalCurrent normal, const GaAsFetParams& m, double vgs, double vgd) {
  const double vds = vgs - vgd;
  if (vds >= 0) return normal(m, vgs, vds);
  // For negative vds drain and source trade places: the gate-drain voltage controls and the
  // current changes sign. At vgs 0 and vgd 1, the normal routine sees 1 V for both voltages.
  GaAsFetCurrent r = normal(m, vgd, -vds);
  const double byGate = r.gm, byDrain = r.gds;
  r.cdrain = -r.cdrain;
  // Derivatives by vgs at fixed vds and by vds at fixed vgs, where vgd = vgs - vds moves both
  // arguments. Normal values gm 2 mS and gds 0.1 mS become -2 mS and 2.1 mS.
  r.gm = -byGate;
  r.gds = byGate + byDrain;
  return r;
}

// A square law in vgst times tanh(ALPHA x vds), with sech squared as the slope of the tanh. With
// VTO -2, BETA 1e-3, ALPHA 2, LAMBDA 0, vgs 0 and vds 1 the current is 4 mA x 0.964 = 3.86 mA.
GaAsFetCurrent CurticeNormal(const GaAsFetParams& m, double vgs, double vds) {
  GaAsFetCurrent r;
  const double vgst = vgs - m.vto;
  if (vgst <= 0) return r;
  const double betap = m.beta * (1 + m.lambda * vds);
  // Bounds the exponentials so their quotient stays finite; the tanh is 1 to double precision long
  // before 350.
  const double x = std::clamp(m.alpha * vds, -350.0, 350.0);
  const double ep = std::exp(x), em = std::exp(-x);
  const double th = (ep - em) / (ep + em);
  const double sech = 2 / (ep + em);
  r.cdrain = betap * vgst * vgst * th;
  r.gm = 2 * betap * vgst * th;
  r.gds = m.lambda * m.beta * vgst * vgst * th + betap * vgst * vgst * m.alpha * sech * sech;
  r.state = kConducting;
  return r;
}

GaAsFetCurrent StatzNormal(const GaAsFetParams& m, double vgs, double vds) {
  GaAsFetCurrent r;
  const double vgst = vgs - m.vto;
  if (vgst <= 0) return r;
  // Turns the square law towards a linear one at high vgst; the factor 2 + B x vgst in gm is the
  // derivative of vgst squared times this divisor.
  const double l = 1 / (1 + m.b * vgst);
  const double rr = m.beta * (1 + m.lambda * vds);
  if (vds >= 3 / m.alpha) {
    r.cdrain = rr * l * vgst * vgst;
    r.gm = rr * l * l * vgst * (2 + m.b * vgst);
    r.gds = m.lambda * m.beta * l * vgst * vgst;
    r.state = kSaturated;
    return r;
  }
  // A cubic replaces the tanh below the knee at 3 / ALPHA. With ALPHA 2 the knee is 1.5 V; at 0.75
  // V u is 0.5 and k is 0.875. At the knee u is 0, so current and slope join the saturated branch.
  const double u = 1 - m.alpha * vds / 3;
  const double k = 1 - u * u * u;
  r.cdrain = rr * l * vgst * vgst * k;
  r.gm = rr * l * l * vgst * (2 + m.b * vgst) * k;
  r.gds = m.beta * l * vgst * vgst * (m.alpha * u * u * (1 + m.lambda * vds) + m.lambda * k);
  r.state = kLinear;
  return r;
}

GaAsFetCurrent TriQuintNormal(const GaAsFetParams& m, double vgs, double vds) {
  GaAsFetCurrent r;
  // The drain voltage shifts the threshold, so vds enters the current here as well as through the
  // knee function, and dw has to carry both parts.
  const double vgst = vgs - m.vto + m.gamma * vds;
  if (vgst <= 0) return r;
  double k = 1, h = 0;
  r.state = kSaturated;
  if (vds < 3 / m.alpha) {
    const double u = 1 - m.alpha * vds / 3;
    k = 1 - u * u * u;
    h = m.alpha * u * u;
    r.state = kLinear;
  }
  const double g = std::pow(vgst, m.q);
  const double w = m.beta * k * g;
  // At vds 0 the knee factor k and with it w are 0, so h / k cannot be formed; the other
  // expression is the limit of the same derivative.
  const double dw = k != 0 ? w * (m.q * m.gamma / vgst + h / k) : w * m.q * m.gamma / vgst + h * g * m.beta;
  // The current is divided by a term that grows with its own power vds x w, which lowers it at
  // high dissipation; gm and gds follow from the quotient rule.
  const double f = 1 + m.delta * vds * w;
  r.cdrain = w / f;
  r.gm = w * m.q / vgst / f - w * (w * m.q / vgst * m.delta * vds) / (f * f);
  r.gds = dw / f - w * m.delta * (w + dw * vds) / (f * f);
  return r;
}

GaAsFetCurrent DrainCurrentByLevel(const GaAsFetRecord& d, double vgs, double vgd) {
  const GaAsFetParams m = ParamsOf(d);
  const double level = d.ModelValues[kLevel];
  // Levels other than 1 and 2 use the TriQuint equations.
  if (level == 1) return CurticeDrainCurrent(m, vgs, vgd);
  if (level == 2) return StatzDrainCurrent(m, vgs, vgd);
  return TriQuintDrainCurrent(m, vgs, vgd);
}

StatzCharge StatzOf(const GaAsFetRecord& d, double vgs, double vgd) {
  const double* m = d.ModelValues;
  return StatzGateCharge(vgs, vgd, m[kVbi], 1 / m[kAlpha], m[kVto], m[kCgs] * d.Area, m[kCgd] * d.Area, m[kVdelta],
                         m[kVmax]);
}

// The two gate charges into their slots; the capacitances out.
void GateCharges(const GaAsFetRecord& d, int state, double vgs, double vgd, double& capgs, double& capgd) {
  const double* m = d.ModelValues;
  std::vector<double>& q = Engine.ChargeStates;
  // Level 1 has two independent junction charges; the other levels share one gate charge that
  // depends on both voltages and must be split between source and drain.
  if (m[kLevel] == 1) {
    JunctionCharge(m, kFc, kK1, state + kQgs, vgs, m[kVbi], m[kM], 0, 0, m[kCgs] * d.Area, 0, capgs, 0);
    JunctionCharge(m, kFc, kK1, state + kQgd, vgd, m[kVbi], m[kM], 0, 0, m[kCgd] * d.Area, 0, capgd, 0);
    return;
  }
  const double p = d.Polarity;
  // Accepted voltages are read from the nodes, so the polarity is applied here; vgs and vgd
  // already carry it.
  const double vgs1 = p * AcceptedVoltage(d.GatePrime, d.SourcePrime);
  const double vgd1 = p * AcceptedVoltage(d.GatePrime, d.DrainPrime);
  const StatzCharge a = StatzOf(d, vgs, vgd);
  const double qb = StatzOf(d, vgs1, vgd).charge;
  const double qc = StatzOf(d, vgs, vgd1).charge;
  const double qd = StatzOf(d, vgs1, vgd1).charge;
  capgs = a.capgs;
  capgd = a.capgd;
  // Gives both increments a starting value at the first point; the charge currents depend on
  // differences.
  if (Engine.InitState == InitTransient) q[state + kQgs + 1] = q[state + kQgd + 1] = a.charge;
  // Each share averages the change by its own voltage with the other one held at its old and at
  // its new value, so the two shares add up to the whole change. With a 10, qb 6, qc 8 and qd 5
  // they are 3.5 and 1.5, together 10 - 5.
  q[state + kQgs] = q[state + kQgs + 1] + (a.charge - qb + qc - qd) / 2;
  q[state + kQgd] = q[state + kQgd + 1] + (a.charge - qc + qb - qd) / 2;
}

// Charges and their integration into the evaluated values; the drain-source
// charge current out.
double Charges(GaAsFetRecord& d, int state, FetValues& v, double& cgs) {
  double capgs = 0, capgd = 0;
  GateCharges(d, state, v.vgs, v.vgd, capgs, capgd);
  const double cds = d.ModelValues[kCds] * d.Area;
  Engine.ChargeStates[state + kQds] = cds * (v.vgs - v.vgd);
  // An operating point with initial conditions leaves the charges in their slots but integrates
  // nothing and keeps the former capacitances.
  if (Engine.LoadMode == LoadDc && Engine.TransientOpWithUic && Engine.InitState != InitSmallSignal) return 0;
  d.CapGs = capgs;
  d.CapGd = capgd;
  d.CapDs = cds;
  const bool firstPoint = Engine.InitState == InitTransient;
  if (firstPoint) CopyFirstPointCharges(state, 3);
  const std::vector<double>& i = Engine.CurrentStates;
  double geq = 0, ceq = 0;
  IntegrateCharge(geq, ceq, capgs, state + kQgs);
  v.ggs += geq;
  // Gate-source charge current enters at the gate; the gate-drain one also enters there but leaves
  // through the drain, hence the minus on cd; the drain-source one adds to cd.
  v.cg += i[state + kQgs];
  cgs += i[state + kQgs];
  IntegrateCharge(geq, ceq, capgd, state + kQgd);
  v.ggd += geq;
  v.cg += i[state + kQgd];
  v.cgd += i[state + kQgd];
  v.cd -= i[state + kQgd];
  IntegrateCharge(geq, ceq, cds, state + kQds);
  v.gds += geq;
  v.cd += i[state + kQds];
  if (firstPoint) CopyFirstPointCurrents(state, 3);
  return i[state + kQds];
}

struct PowerInputs {
  // The diode currents stay free of charge currents for the dissipated power, while cgs gains its
  // charge current for the source terminal.
  double cdrain, cgsDiode, cgdDiode, cgs, chargeDs;
};

void Outputs(GaAsFetRecord& d, const PowerInputs& in, int state) {
  const double p = d.Polarity;
  const FetValues& v = d.Stored;
  if (Devices.GaAsFetList.OutputRequest || Devices.GaAsFetList.PowerRequest) {
    d.GateCurrent = v.cg;
    d.DrainCurrent = p * v.cd;
    // The source returns whatever enters as channel, gate-source and drain-source charge current,
    // so the terminal currents of the evaluation sum to zero.
    d.SourceCurrent = p * (-in.cdrain - in.cgs - in.chargeDs);
  }
  if (!Devices.GaAsFetList.PowerRequest) return;
  const double vds = v.vgs - v.vgd;
  const FetSeries series = SeriesOf(d);
  DevicePower power;
  // Dissipation counts the DC currents and the series resistances; the charge currents go into the
  // stored power below.
  power.Dissipated = std::fabs(v.vgs * in.cgsDiode) + std::fabs(v.vgd * in.cgdDiode) + std::fabs(vds * in.cdrain);
  if (series.gD != 0) power.Dissipated += d.DrainCurrent * d.DrainCurrent / series.gD;
  if (series.gS != 0) power.Dissipated += d.SourceCurrent * d.SourceCurrent / series.gS;
  if (series.gG != 0) power.Dissipated += v.cg * v.cg / series.gG;
  power.Dissipated = std::fabs(power.Dissipated);
  const std::vector<double>& i = Engine.CurrentStates;
  power.Stored = v.vgs * i[state + kQgs] + v.vgd * i[state + kQgd] + vds * i[state + kQds];
  AccountDevicePower(Devices.GaAsFetList, power, d.Power, d.OperatingState);
}

void LoadGaAsFet(GaAsFetRecord& d, int state) {
  double vgs = 0, vgd = 0;
  const FetStart start{d.GatePrime, d.DrainPrime, d.SourcePrime, d.Polarity, d.Off != 0,
                       Engine.DcKind == DcTransientOp && Engine.UseInitialConditions != 0, d.IcVgs, d.IcVds};
  const bool fromSolution = FetStartVoltages(start, d.Stored, vgs, vgd);
  FetPrediction hat;
  if (fromSolution) {
    hat = PredictFetCurrents(d.Stored, vgs, vgd);
    // A predicted voltage is evaluated in full even if it lies within the tolerances.
    if (Engine.InitState != InitPredict && !Engine.BypassBarred && FetWithinTolerances(d.Stored, vgs, vgd, hat)) {
      StampGateFet(NodesOf(d), SeriesOf(d), d.Polarity, d.Stored);
      AccountDevicePower(Devices.GaAsFetList, d.Power, d.Power, d.OperatingState);
      return;
    }
  }
  const double* m = d.ModelValues;
  // Changes vgs and vgd in place, so everything evaluated below belongs to the limited voltages.
  const bool limited =
      LimitFetJunctions(d.Stored, m[kN] * m[kThermalVoltage], m[kCriticalVoltage], m[kVto], vgs, vgd);
  const double is = m[kIs] * d.Area, nvt = m[kN] * m[kThermalVoltage];
  FetValues v;
  v.vgs = vgs;
  v.vgd = vgd;
  PowerInputs power{};
  GateDiode(vgs, is, nvt, power.cgsDiode, v.ggs);
  GateDiode(vgd, is, nvt, v.cgd, v.ggd);
  power.cgdDiode = v.cgd;
  power.cgs = power.cgsDiode;
  v.cg = power.cgsDiode + v.cgd;
  const GaAsFetCurrent dc = DrainCurrentByLevel(d, vgs, vgd);
  d.OperatingState = dc.state;
  power.cdrain = dc.cdrain;
  v.gm = dc.gm;
  v.gds = dc.gds;
  // Current through the gate-drain diode flows out of the drain terminal.
  v.cd = dc.cdrain - v.cgd;
  // Adds the charge currents and conductances to v, so it has to come before the convergence test
  // and the stamp.
  if (Engine.ComputeCharges) power.chargeDs = Charges(d, state, v, power.cgs);
  if (!(Engine.InitState == InitFix && d.Off)) TestFetConvergence(d, kJunctionCode, limited, hat, v, state, true);
  // Outputs reads the stored values, so they are replaced before it runs.
  d.Stored = v;
  StampGateFet(NodesOf(d), SeriesOf(d), d.Polarity, v);
  Outputs(d, power, state);
}

}  // namespace

GaAsFetCurrent CurticeDrainCurrent(const GaAsFetParams& m, double vgs, double vgd) {
  return Oriented(CurticeNormal, m, vgs, vgd);
}

GaAsFetCurrent StatzDrainCurrent(const GaAsFetParams& m, double vgs, double vgd) {
  return Oriented(StatzNormal, m, vgs, vgd);
}

GaAsFetCurrent TriQuintDrainCurrent(const GaAsFetParams& m, double vgs, double vgd) {
  return Oriented(TriQuintNormal, m, vgs, vgd);
}

StatzCharge StatzGateCharge(double vgs, double vgd, double vbi, double inverseAlpha, double vto, double cgs,
                            double cgd, double vdelta, double vmax) {
  const double diff = vgs - vgd;
  // The inverse ALPHA rounds the corner where vgs equals vgd and keeps r from being 0. For vgs 0,
  // vgd -3 and 0.5, r is 3.041, veff1 0.021 and veff2 -3.021: smooth versions of the larger and
  // the smaller voltage.
  const double r = std::sqrt(diff * diff + inverseAlpha * inverseAlpha);
  const double veff1 = (vgs + vgd + r) / 2;
  const double veff2 = veff1 - r;
  const double n = std::sqrt((veff1 - vto) * (veff1 - vto) + vdelta * vdelta);
  // A smooth maximum of veff1 and VTO, rounded by VDELTA, so the depletion charge stops changing
  // below threshold.
  double vnew = (veff1 + vto + n) / 2;
  double ext = 0;
  if (vnew >= vmax) {
    // Above VMAX the charge goes on as a straight line with the slope reached there, which keeps
    // the root real; this needs VMAX below VBI.
    ext = (vnew - vmax) / std::sqrt(1 - vmax / vbi);
    vnew = vmax;
  }
  const double qr = std::sqrt(1 - vnew / vbi);
  StatzCharge c;
  c.charge = cgs * (2 * vbi * (1 - qr) + ext) + cgd * veff2;
  // The chain rule through vnew; cplus and cminus are the shares of vgs and vgd in veff1, always
  // summing to 1 and each 0.5 at equal voltages.
  const double par = (1 + (veff1 - vto) / n) / 2 * cgs / qr;
  const double cplus = (1 + diff / r) / 2;
  const double cminus = cplus - diff / r;
  c.capgs = par * cplus + cgd * cminus;
  c.capgd = par * cminus + cgd * cplus;
  return c;
}

int SetupGaAsFets() {
  for (const GaAsFetRecord& d : Devices.GaAsFetList.As<GaAsFetRecord>())
    if (const int s = ReserveGateFetElements(NodesOf(d), SeriesOf(d))) return s;
  return 0;
}

void PrepareGaAsFetModel(double* v) {
  v[kAf] = std::max(v[kAf], 0.1);
  v[kFc] = std::min(v[kFc], 0.95);
  // From here on the three slots hold conductances, 0 standing for no resistance, as SeriesOf and
  // the temperature update expect.
  for (int slot : {kRd, kRs, kRg}) ResistanceToConductance(v, slot);
  // The continuation above FC x VBI uses the grading of the depletion charge.
  JunctionCapacitanceCoefficients(v, kFc, kK1, kK2, kK0, v[kFc], v[kVbi], v[kM]);
}

void UpdateGaAsFetModelTemperature(double* v, double T) {
  const double tDevice = ModelDeviceTemperature(v, kTMeasured, T, v);
  v[kDeviceTemperature] = tDevice;
  const double vbiBefore = v[kVbi];
  AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCgd, kVbi, v[kM]);
  // The first adjustment, made for CGD, also moved VBI; restoring it lets the CGS adjustment start
  // from the same value instead of shifting VBI twice.
  v[kVbi] = vbiBefore;
  const JunctionTemperature t = AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCgs, kVbi, v[kM]);
  v[kThermalVoltage] = t.ThermalVoltage;
  v[kIs] *= SaturationCurrentFactor(t, v[kXti], v[kEg], v[kN]);
  const double r = v[kVbi] / vbiBefore;
  v[kFc] *= r;
  v[kK2] /= r;
  v[kK0] *= r;
  v[kCriticalVoltage] = CriticalVoltage(t.ThermalVoltage, v[kIs]);
  // An exponential law of 1 % steps: BETATCE -0.5 over 20 degrees gives 1.01^-10, about 0.905.
  if (v[kBetatce] != 0) v[kBeta] *= std::pow(1.01, v[kBetatce] * t.DeltaT);
  if (v[kVtotc] != 0) v[kVto] += v[kVtotc] * t.DeltaT;
  // A resistance growing with temperature means a falling conductance, hence the divisions; the
  // clamp must follow them.
  v[kRd] /= 1 + v[kTrd1] * t.DeltaT;
  v[kRs] /= 1 + v[kTrs1] * t.DeltaT;
  v[kRg] /= 1 + v[kTrg1] * t.DeltaT;
  for (int slot : {kRd, kRs, kRg}) ClampConductance(v[slot]);
}

int LoadGaAsFets() {
  return LoadWithStates<GaAsFetRecord>(Devices.GaAsFetList, StateFamily::GaAsFets, LoadGaAsFet);
}

int LoadGaAsFetsAc(int mode) {
  return LoadGateFetsAc<GaAsFetRecord>(Devices.GaAsFetList, mode, [](const GaAsFetRecord& d) {
    return FetAcParts{NodesOf(d), SeriesOf(d), d.CapDs};
  });
}
