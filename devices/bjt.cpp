/*
 * Models the bipolar transistor for set-up, large-signal and AC loads. LoadBjt picks the junction
 * voltages, reuses the stored linearisation when they have hardly moved, and otherwise limits
 * them, evaluates currents, charges and conductances, tests convergence, stores and stamps.
 * LoadBjtsAc works from the conductances and capacitances left in the record. Model values go
 * through PrepareBjtModel, then UpdateBjtModelTemperature, then ScaleBjtInstance, which applies
 * the area; several become reciprocals on the way, so the evaluation multiplies by them. Junction
 * voltages carry the polarity factor, except the substrate junction of a lateral device.
 */
#include "devices/bjt.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>

#include "core/physical_constants.h"
#include "devices/ac_stamps.h"
#include "devices/temperature_update.h"
#include "engine/convergence_tests.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/nonconvergence.h"
#include "circuit/model_type.h"

namespace {

using namespace bjt_model;

// These codes go with the device into the nonconvergence record and tell which test failed:
// limiting, or the collector, base or substrate current.
constexpr int kLimitedCode = 14;
constexpr int kCollectorCode = 15;
constexpr int kBaseCode = 16;
constexpr int kSubstrateCode = 17;

// State offsets of the five quantities of a device.
constexpr int kQbe = 0, kQbc = 4, kQcs = 8, kQbx = 12, kExcessPhase = 16;

// At the upper limit the result is about 1e152, so even its square is still a finite double.
double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }

// The node the substrate junction attaches to.
int SubstrateJunctionNode(const BjtRecord& d) { return HasLateralSubstrate(d) ? d.BasePrime : d.CollectorPrime; }

// vbx runs from the external base to the inner collector; vsub lies across the substrate junction.
struct JunctionVoltages {
  double vbe = 0, vbc = 0, vsub = 0, vbx = 0;
};

// The evaluated currents and conductances of one device.
struct BjtEvaluation : BjtLinearisation {
  double capbe = 0, capbc = 0, capcs = 0, capbx = 0;
  // For the power figures: the junction currents before the transit-time terms.
  double cbe = 0, cbc = 0, cben = 0, cbcn = 0, qb = 1;
};

// A junction's diode current and conductance (exponential above -5 nvt,
// linear below), with the optional non-ideal part of saturation current isn.
void JunctionCurrents(double v, double threshold, double is, double nvt, double isn, double nvtn, double& c,
                      double& g, double& cn, double& gn) {
  const double gmin = Options.GMIN;
  if (v > threshold) {
    const double e = ClampedExp(v / nvt);
    // The GMIN term leaves a small conductance across a junction that hardly conducts, which helps
    // to keep the matrix from becoming singular.
    c = is * (e - 1) + gmin * v;
    g = is * e / nvt + gmin;
    if (isn != 0) {
      const double en = ClampedExp(v / nvtn);
      cn = isn * (en - 1);
      gn = isn * en / nvtn;
    } else {
      cn = gn = 0;
    }
  } else {
    // At -5 nvt the exponential is below 0.007, so the current is taken as -is + gmin x v and the
    // conductance as the chord c / v. v is negative here, which makes -is / v positive.
    g = gmin - is / v;
    c = g * v;
    gn = -isn / v;
    cn = gn * v;
  }
}

// The lateral device's junction voltage carries no polarity factor, so Stamp and TerminalCurrents
// leave the factor out of its current as well.
double SubstrateNodeVoltage(const BjtRecord& d, const std::vector<double>& x) {
  if (HasLateralSubstrate(d)) return x[d.Substrate] - x[d.BasePrime];
  return d.Polarity * (x[d.Substrate] - x[d.CollectorPrime]);
}

double BaseToCollectorPrime(const BjtRecord& d, const std::vector<double>& x) {
  return d.Polarity * (x[d.Base] - x[d.CollectorPrime]);
}

// The voltages by the initialisation state; true when they came from the
// solution or the predictor (then bypass and limiting follow).
bool StartVoltages(BjtRecord& d, JunctionVoltages& v) {
  const double p = d.Polarity;
  const std::vector<double>& x = Engine.Solution;
  switch (JunctionVoltageSource(d.Off != 0)) {
    case VoltageSource::Solution:
      v.vbe = p * (x[d.BasePrime] - x[d.EmitterPrime]);
      v.vbc = p * (x[d.BasePrime] - x[d.CollectorPrime]);
      return true;
    case VoltageSource::Predicted: {
      const std::vector<double>& last = Engine.AcceptedSolution;
      // The record goes back to the voltages of the last accepted point, so that Predict, the
      // bypass test and the limiting measure the predicted step from there.
      d.Vbe = p * (last[d.BasePrime] - last[d.EmitterPrime]);
      d.Vbc = p * (last[d.BasePrime] - last[d.CollectorPrime]);
      d.Vsub = SubstrateNodeVoltage(d, last);
      v.vbe = p * PredictedVoltage(d.BasePrime, d.EmitterPrime);
      v.vbc = p * PredictedVoltage(d.BasePrime, d.CollectorPrime);
      return true;
    }
    case VoltageSource::Stored:
      v = {d.Vbe, d.Vbc, d.Vsub, 0};
      // The record does not hold vbx, so it is rebuilt: from the present solution in the
      // small-signal pass, as vbe - vce at a start from initial conditions, and otherwise from the
      // last accepted solution.
      if (Engine.InitState == InitSmallSignal)
        v.vbx = BaseToCollectorPrime(d, x);
      else if (Engine.LoadMode == LoadTransient && Engine.UseInitialConditions)
        v.vbx = p * (d.IcVbe - d.IcVce);
      else
        v.vbx = BaseToCollectorPrime(d, Engine.AcceptedSolution);
      return false;
    case VoltageSource::StartValues:
      if (Engine.LoadMode == LoadDc && Engine.TransientOpWithUic) {
        v.vbe = p * d.IcVbe;
        // An NPN with IcVbe 0.7 and IcVce 5 starts at vbc = 0.7 - 5 = -4.3.
        v.vbc = v.vbe - p * d.IcVce;
        v.vsub = 0;
        v.vbx = v.vbc;
      } else {
        // A device that is on starts with its base-emitter junction at the critical voltage, so
        // that the first linearisation already conducts; one marked off starts at 0.
        v = {d.Off ? 0 : d.ModelValues[kBeCriticalVoltage], 0, 0, 0};
      }
      return false;
    case VoltageSource::Zero: v = {}; return false;
  }
  return false;
}

// The predicted currents at the new voltages from the stored linearisation.
struct PredictedCurrents {
  double cc = 0, cb = 0, csub = 0;
};

PredictedCurrents Predict(const BjtRecord& d, const JunctionVoltages& v) {
  const double dvbe = v.vbe - d.Vbe, dvbc = v.vbc - d.Vbc, dvsub = v.vsub - d.Vsub;
  // Go acts on vce = vbe - vbc, so it counts in both voltage steps, with opposite signs.
  return {d.Cc + (d.Gm + d.Go) * dvbe - (d.Go + d.Gmu) * dvbc, d.Cb + d.Gpi * dvbe + d.Gmu * dvbc,
          d.SubstrateCurrent + d.Gcs * dvsub};
}

// The predicted currents are tested besides the voltages, because on the steep part of the
// exponential a small voltage step can still change the current a lot.
bool CanBypass(const BjtRecord& d, const JunctionVoltages& v, const PredictedCurrents& hat) {
  return Engine.BypassAllowed && !Engine.BypassBarred && WithinVoltageTolerance(v.vbe, d.Vbe) && WithinVoltageTolerance(v.vbc, d.Vbc) &&
         WithinVoltageTolerance(v.vsub, d.Vsub) && WithinCurrentTolerance(hat.cc, d.Cc) &&
         WithinCurrentTolerance(hat.cb, d.Cb) && WithinCurrentTolerance(hat.csub, d.SubstrateCurrent);
}

bool LimitVoltages(const BjtRecord& d, JunctionVoltages& v) {
  const BjtScaledValues& s = d.Scaled;
  int be = 1, bc = 1, sub = 0;
  LimitJunctionVoltage(v.vbe, be, d.Vbe, s.VtNf, d.ModelValues[kBeCriticalVoltage]);
  LimitJunctionVoltage(v.vbc, bc, d.Vbc, s.VtNr, d.ModelValues[kBcCriticalVoltage]);
  // Without a substrate saturation current this junction is not limited, and sub must stay 0 or
  // the device would always count as limited.
  if (s.Iss != 0) {
    sub = 1;
    LimitJunctionVoltage(v.vsub, sub, d.Vsub, s.VtNs, s.SubCriticalVoltage);
  }
  return be || bc || sub;
}

// arg^nk of the high-injection term, and the factor that turns
// 4 x g / IK into the derivative of (1 + sq)/2.
void HighInjection(double arg, double nk, double& sq, double& derivativeFactor) {
  // Evaluate clamps arg at 0; the general forms would then divide by zero for an exponent of 0.5
  // or less than 1.
  if (arg == 0) {
    sq = 1;
    derivativeFactor = 1;
  } else if (nk == 0.5) {
    // A shortcut for the usual exponent that agrees with the general form: arg 4 gives sq 2 and
    // the factor 1 / 2, as does 2 x 0.5 x 4^-0.5.
    sq = std::sqrt(arg);
    derivativeFactor = 1 / sq;
  } else {
    sq = std::pow(arg, nk);
    derivativeFactor = 2 * nk * std::pow(arg, nk - 1);
  }
}

double BaseConductance(const BjtRecord& d, double qb, double cb) {
  const double* m = d.ModelValues;
  // rbpr is the part of the base resistance that remains at high current, rbpi the part that falls
  // as the current rises.
  const double rbpr = std::min(m[kRbm], m[kRb]) / d.Area;
  const double rbpi = m[kRb] / d.Area - rbpr;
  double gx = rbpr + rbpi / qb;
  if (d.Scaled.Irb != 0) {
    // The floor keeps z above 0: a base current of 0 would lead to 0 / 0, and a negative one to
    // the root of a negative number.
    const double z0 = std::max(cb / d.Scaled.Irb, 1e-9);
    const double z = (std::sqrt(1 + 14.59025 * z0) - 1) * 0.41123493852 / std::sqrt(z0);
    const double tz = std::tan(z);
    // For small z, tan z - z is about z^3 / 3, so the fraction tends to 1 and the full resistance
    // rbpr + rbpi holds at low current.
    gx = rbpr + 3 * rbpi * (tz - z) / (z * tz * tz);
  }
  // A resistance of 0 gives the conductance 0 instead of a division by zero.
  return gx != 0 ? 1 / gx : 0;
}

double SubstrateCharge(const BjtRecord& d, double vsub, double& cap) {
  const double* m = d.ModelValues;
  const double cjs = m[kCjs] * d.Area, vjs = m[kVjs], mjs = m[kMjs];
  if (!(cjs > 0)) {
    cap = 0;
    return 0;
  }
  // Forward bias follows the tangent at 0, because the power law below would grow without bound
  // towards vsub = vjs. Both branches give charge 0 and capacitance cjs at vsub = 0.
  if (vsub >= 0) {
    cap = cjs * (1 + mjs * vsub / vjs);
    return vsub * cjs * (1 + mjs * vsub / (2 * vjs));
  }
  const double arg = 1 - vsub / vjs;
  const double s = mjs == 0 ? 1 : mjs == 0.5 ? 1 / std::sqrt(arg) : std::pow(arg, -mjs);
  cap = cjs * s;
  // With cjs 1e-12, vjs 0.75, mjs 0.5 and vsub -2.25, arg is 4 and s 0.5: the capacitance is 5e-13
  // and the charge 0.75e-12 x (1 - 2) / 0.5 = -1.5e-12. A grading of 1 would divide by zero;
  // PrepareBjtModel passes mjs through AvoidUnitGrading.
  return vjs * cjs * (1 - arg * s) / (1 - mjs);
}

// Charges, capacitances and their integration; false when the load of this
// pass stops after storing the capacitances (the small-signal pass of an
// operating point).
bool ChargesAndIntegration(BjtRecord& d, const JunctionVoltages& v, int state, double dqbdve, double dqbdvc,
                           BjtEvaluation& e, double gbe, double gbc) {
  const double* m = d.ModelValues;
  // cbe and gbe are changed here as local copies that describe the transit-time charge; e.cbe
  // keeps the plain diode current for the power figures.
  double cbe = e.cbe;
  double geqcb = 0;
  if (m[kTf] != 0 && v.vbe > 0) {
    double argtf = 0, gtf = 0, ctf = 0;
    if (m[kXtf] != 0) {
      argtf = m[kXtf];
      if (m[kVtf] != 0) argtf *= ClampedExp(v.vbc * m[kVtf]);
      gtf = argtf;
      const double itf = m[kItf] * d.Area;
      if (itf != 0) {
        // With cbe equal to itf, t is 0.5: argtf falls to a quarter, and gtf, which includes the
        // slope of t, is argtf x (3 - 1), twice argtf.
        const double t = cbe / (cbe + itf);
        argtf *= t * t;
        gtf = argtf * (3 - 2 * t);
      }
      ctf = cbe * argtf * m[kVtf];
    }
    cbe = cbe * (1 + argtf) / e.qb;
    gbe = (gbe * (1 + gtf) - cbe * dqbdve) / e.qb;
    // The slope of the transit-time charge by vbc. cbe has already been divided by qb above, so
    // the order of these three lines matters.
    geqcb = m[kTf] * (ctf - cbe * dqbdvc) / e.qb;
  }
  std::vector<double>& q = Engine.ChargeStates;
  std::vector<double>& i = Engine.CurrentStates;
  double capcs = 0;
  q[state + kQcs] = SubstrateCharge(d, v.vsub, capcs);
  double capbe = 0, capbc = 0, capbx = 0;
  JunctionCharge(m, kFc, kBeK1, state + kQbe, v.vbe, m[kVje], m[kMje], m[kTf], cbe, m[kCje] * d.Area, gbe, capbe, 0);
  JunctionCharge(m, kBcDepletionThreshold, kBcK1, state + kQbc, v.vbc, m[kVjc], m[kMjc], m[kTr], e.cbc,
                 m[kCjc] * d.Area * m[kXcjc], gbc, capbc, 0);
  // XCJC divides the base-collector capacitance: at 0.4, four tenths lie at the inner base (the
  // call above) and six tenths between the external base and the inner collector. This outer part
  // has no transit time.
  JunctionCharge(m, kBcDepletionThreshold, kBcK1, state + kQbx, v.vbx, m[kVjc], m[kMjc], 0, 0,
                 m[kCjc] * d.Area * (1 - m[kXcjc]), 0, capbx, 0);
  e.Geqcb = geqcb;
  // The operating point before a transient from initial conditions needs the charges but not their
  // currents, so the evaluation ends here with its static conductances and the load goes on.
  if (Engine.LoadMode == LoadDc && Engine.TransientOpWithUic && Engine.InitState != InitSmallSignal) {
    e.Gcs = e.SubstrateConductance;
    return true;
  }
  d.CapBe = capbe;
  d.CapBc = capbc;
  d.CapCs = capcs;
  d.CapBx = capbx;
  // This is the plain capacitance that LoadBjtsAc multiplies by omega. It survives an operating
  // point's small-signal pass because that pass leaves below, before Store can replace it with the
  // integrated conductance.
  d.Geqcb = geqcb;
  if (Engine.InitState == InitSmallSignal && Engine.DcKind == DcOperatingPoint) return false;
  const bool firstPoint = Engine.InitState == InitTransient;
  // The first transient point has no history, so its own charges stand in as those of the point
  // before.
  if (firstPoint) CopyFirstPointCharges(state, 4);
  double geq = 0;
  IntegrateState(geq, state + kQbe, capbe);
  e.Gpi += geq;
  e.Cb += i[state + kQbe];
  e.Geqcb = Engine.Ag0 * geqcb;
  IntegrateState(geq, state + kQbc, capbc);
  e.Gmu += geq;
  // The current of the base-collector charge enters at the base and leaves at the collector, hence
  // the opposite signs; that of the base-emitter charge touches only the base here and reaches the
  // emitter through the sum.
  e.Cb += i[state + kQbc];
  e.Cc -= i[state + kQbc];
  // Only the two currents integrated so far are copied. Those of the substrate and outer
  // base-collector charges do not exist yet and are copied after their own integration below.
  if (firstPoint) CopyFirstPointCurrents(state, 2);
  double gcap = 0;
  if (Engine.TransientOrAc || Engine.InitState == InitSmallSignal) {
    IntegrateState(gcap, state + kQcs, capcs);
    IntegrateState(e.Geqbx, state + kQbx, capbx);
    if (firstPoint) {
      i[state + kQcs + 1] = i[state + kQcs];
      i[state + kQbx + 1] = i[state + kQbx];
    }
    e.SubstrateCurrent += i[state + kQcs];
  }
  e.Gcs = gcap + e.SubstrateConductance;
  return true;
}

// Evaluates the device at the voltages; false when the pass stops after the
// capacitances (see ChargesAndIntegration).
bool Evaluate(BjtRecord& d, const JunctionVoltages& v, int state, BjtEvaluation& e) {
  const double* m = d.ModelValues;
  const BjtScaledValues& s = d.Scaled;
  double gbe = 0, gben = 0, gbc = 0, gbcn = 0;
  JunctionCurrents(v.vbe, s.BeThreshold, s.Is, s.VtNf, s.Ise, s.VtNe, e.cbe, gbe, e.cben, gben);
  JunctionCurrents(v.vbc, s.BcThreshold, s.Is, s.VtNr, s.Isc, s.VtNc, e.cbc, gbc, e.cbcn, gbcn);
  if (s.Iss != 0) {
    double unusedC = 0, unusedG = 0;
    JunctionCurrents(v.vsub, s.SubThreshold, s.Iss, s.VtNs, 0, 1, e.SubstrateCurrent, e.SubstrateConductance, unusedC,
                     unusedG);
  }
  // kVaf and kVar hold reciprocals after PrepareBjtModel. With VAF 50 the slot is 0.02, and vbc -5
  // without a reverse Early effect gives q1 = 1 / 1.1 = 0.909.
  const double q1 = 1 / (1 - v.vbc * m[kVaf] - v.vbe * m[kVar]);
  double dqbdve = 0, dqbdvc = 0;
  if (s.InverseIkf != 0 || s.InverseIkr != 0) {
    // Currents of reversed junctions can make the sum negative, for which the root is undefined.
    const double arg = std::max(0.0, 1 + 4 * (e.cbe * s.InverseIkf + e.cbc * s.InverseIkr));
    double sq = 1, factor = 1;
    HighInjection(arg, m[kNk], sq, factor);
    e.qb = q1 * (1 + sq) / 2;
    // The first term is the slope of q1, which is q1 squared times the reciprocal Early voltage;
    // the second is the slope of the high-injection root.
    dqbdve = q1 * (e.qb * m[kVar] + s.InverseIkf * gbe * factor);
    dqbdvc = q1 * (e.qb * m[kVaf] + s.InverseIkr * gbc * factor);
  } else {
    e.qb = q1;
    dqbdve = q1 * q1 * m[kVar];
    dqbdvc = q1 * q1 * m[kVaf];
  }
  double cc0 = 0, cex = e.cbe, gex = gbe;
  // After PrepareBjtModel this slot holds a delay in seconds, no longer an angle.
  const double td = m[kPtf];
  if (td != 0 && Engine.TransientOrAc) {
    // The transport current goes through a second-order filter: cc0 comes from the two earlier
    // values, cex follows the present voltage with weight a3. A step equal to td gives a2 = 3, a1
    // = 3, denom = 7 and a3 = 3/7; for long steps a3 tends to 1 and the delay fades. A steady
    // current passes unchanged, since the weights add up to 1.
    double a1 = Engine.TimeStep / td;
    const double a2 = 3 * a1;
    a1 = a2 * a1;
    const double denom = 1 + a1 + a2;
    const double a3 = a1 / denom;
    std::vector<double>& i = Engine.CurrentStates;
    // At the first transient point both earlier values are set to the present current, so the
    // filter starts at rest.
    if (Engine.InitState == InitTransient) i[state + kExcessPhase + 1] = i[state + kExcessPhase + 2] = e.cbe / e.qb;
    const double x = i[state + kExcessPhase + 1], y = i[state + kExcessPhase + 2];
    cc0 = ((Engine.StepRatioPlusOne + a2) * x - Engine.StepRatio * y) / denom;
    cex = e.cbe * a3;
    gex = gbe * a3;
    i[state + kExcessPhase] = cc0 + cex / e.qb;
  }
  // The transport current over qb, less what the base-collector junction sends into the base; e.Cb
  // below contains the same two base-collector terms with the opposite sign.
  e.Cc = cc0 + (cex - e.cbc) / e.qb - e.cbc / m[kBr] - e.cbcn;
  e.Cb = e.cbe / m[kBf] + e.cben + e.cbc / m[kBr] + e.cbcn;
  e.Gx = BaseConductance(d, e.qb, e.Cb);
  e.Gpi = gbe / m[kBf] + gben;
  e.Gmu = gbc / m[kBr] + gbcn;
  e.Go = (gbc + (cex - e.cbc) * dqbdvc / e.qb) / e.qb;
  // The fraction is the whole slope of the collector current by vbe at a fixed vbc. Go is taken
  // off because Predict and the stamps use Gm + Go for that slope.
  e.Gm = (gex - (cex - e.cbc) * dqbdve / e.qb) / e.qb - e.Go;
  e.Gcs = e.SubstrateConductance;
  if (!Engine.ComputeCharges) return true;
  return ChargesAndIntegration(d, v, state, dqbdve, dqbdvc, e, gbe, gbc);
}

// The currents hold the charges' currents: the base current those of the
// base-emitter and base-collector charges, the collector current the latter,
// the substrate current that of the substrate charge. Each test allows for
// their rounding.
void TestConvergence(const BjtRecord& d, bool limited, const PredictedCurrents& hat, const BjtEvaluation& e,
                     int state) {
  // A device marked off is held at its voltages in this phase, so it must not call for a further
  // iteration.
  if (Engine.InitState == InitFix && d.Off) return;
  if (limited) {
    NoteLimitedJunction(d, kLimitedCode);
    return;
  }
  const double bcRounding = ChargeCurrentResolution(state + kQbc);
  if (CheckCurrentConvergence(hat.cc, e.Cc, bcRounding)) RecordNonConvergence(&d, kCollectorCode, hat.cc);
  // One failure is enough for a further iteration. The count is shared, so a failure of an earlier
  // device also ends the tests here.
  if (Engine.NonConvergenceCount != 0) return;
  if (CheckCurrentConvergence(hat.cb, e.Cb, bcRounding + ChargeCurrentResolution(state + kQbe)))
    RecordNonConvergence(&d, kBaseCode, hat.cb);
  if (Engine.NonConvergenceCount != 0) return;
  if (CheckCurrentConvergence(hat.csub, e.SubstrateCurrent, ChargeCurrentResolution(state + kQcs)))
    RecordNonConvergence(&d, kSubstrateCode, hat.csub);
}

void Store(BjtRecord& d, const JunctionVoltages& v, const BjtEvaluation& e) {
  d.Vbe = v.vbe;
  d.Vbc = v.vbc;
  d.Vsub = v.vsub;
  // Copies only the inherited part of e, the conductances and currents that the next prediction or
  // bypass needs.
  static_cast<BjtLinearisation&>(d) = e;
}

// The stored (or bypassed) values as an evaluation for the stamps.
BjtEvaluation StoredEvaluation(const BjtRecord& d) {
  BjtEvaluation e;
  static_cast<BjtLinearisation&>(e) = d;
  return e;
}

// The elements of a BJT's stamp in reservation order, as (row, col, value):
// the set-up reserves them and the load adds the values. The emitter and
// collector resistances take elements only when present.
template <class Element>
void BjtElements(const BjtRecord& d, const BjtEvaluation& e, Element&& element) {
  const int c = d.Collector, b = d.Base, em = d.Emitter, s = d.Substrate;
  const int cp = d.CollectorPrime, bp = d.BasePrime, ep = d.EmitterPrime;
  const int x = SubstrateJunctionNode(d);
  const bool lateral = HasLateralSubstrate(d);
  const double gRE = d.Scaled.Gemitter, gRC = d.Scaled.Gcollector;
  element(b, b, e.Gx + e.Geqbx);
  // Whether the scaled conductances are 0 decides how many elements are taken. ScaleBjtInstance
  // must therefore have run before the set-up, and a conductance must not change to or from 0
  // before the loads, or the later stamps would miss their elements.
  if (gRE != 0) {
    element(em, em, gRE);
    element(em, ep, -gRE);
    element(ep, em, -gRE);
  }
  if (gRC != 0) {
    element(c, cp, -gRC);
    element(cp, c, -gRC);
    element(c, c, gRC);
  }
  // The substrate junction hangs on the inner collector, or on the inner base of a lateral device;
  // the two lines share out Gcs accordingly.
  element(cp, cp, gRC + e.Go + e.Gmu + e.Geqbx + (lateral ? 0 : e.Gcs));
  element(bp, bp, e.Gx + e.Gmu + e.Gpi + e.Geqcb + (lateral ? e.Gcs : 0));
  element(ep, ep, gRE + e.Gpi + e.Gm + e.Go);
  element(b, bp, -e.Gx);
  element(cp, bp, e.Gm - e.Gmu);
  element(cp, ep, -(e.Gm + e.Go));
  element(bp, b, -e.Gx);
  // The current of Geqcb flows from the inner base to the inner emitter but depends on vbc. It
  // therefore stands in the base and emitter rows under the base and collector columns, which
  // makes the matrix unsymmetric.
  element(bp, cp, -(e.Gmu + e.Geqcb));
  element(bp, ep, -e.Gpi);
  element(ep, cp, e.Geqcb - e.Go);
  element(ep, bp, -(e.Gpi + e.Gm + e.Geqcb));
  element(s, s, e.Gcs);
  element(x, s, -e.Gcs);
  element(s, x, -e.Gcs);
  element(b, cp, -e.Geqbx);
  element(cp, b, -e.Geqbx);
}

void Stamp(const BjtRecord& d, const JunctionVoltages& v, const BjtEvaluation& e, int state) {
  const double p = d.Polarity;
  const bool lateral = HasLateralSubstrate(d);
  const double chargeBx = Engine.CurrentStates[state + kQbx];
  // Each source is what remains of a current after its conductances times the voltages are taken
  // off, so that the matrix times the new solution plus the source gives the linearised current.
  // The five entries below add up to 0, so no net current enters the circuit.
  const double ceqbe = p * (e.Cc + e.Cb - v.vbe * (e.Gm + e.Go + e.Gpi) + v.vbc * (e.Go - e.Geqcb));
  const double ceqbc = p * (-e.Cc + v.vbe * (e.Gm + e.Go) - v.vbc * (e.Gmu + e.Go));
  const double ceqbx = p * (chargeBx - v.vbx * e.Geqbx);
  const double ceqcs = (lateral ? 1 : p) * (e.SubstrateCurrent - e.Gcs * v.vsub);
  std::vector<double>& rhs = Engine.RightHandSide;
  rhs[d.Base] -= ceqbx;
  rhs[d.CollectorPrime] += ceqbx + ceqbc + (lateral ? 0 : ceqcs);
  rhs[d.BasePrime] += -(ceqbe + ceqbc) + (lateral ? ceqcs : 0);
  rhs[d.Substrate] -= ceqcs;
  rhs[d.EmitterPrime] += ceqbe;
  BjtElements(d, e, StampElement);
}

void TerminalCurrents(BjtRecord& d, int state) {
  const double p = d.Polarity;
  const bool lateral = HasLateralSubstrate(d);
  const double chargeBx = Engine.CurrentStates[state + kQbx];
  d.CollectorCurrent = p * (d.Cc - chargeBx - (lateral ? 0 : d.SubstrateCurrent));
  d.BaseCurrent = p * (d.Cb + chargeBx + (lateral ? d.SubstrateCurrent : 0));
  d.SubstrateTerminalCurrent = (lateral ? 1 : p) * d.SubstrateCurrent;
  // The emitter takes what the other three leave, so the four terminal currents add up to 0.
  d.EmitterCurrent = -(d.CollectorCurrent + d.BaseCurrent + d.SubstrateTerminalCurrent);
}

void Outputs(BjtRecord& d, bool evaluated, const BjtEvaluation& e, int state) {
  if (evaluated && (Devices.BjtList.OutputRequest || Devices.BjtList.PowerRequest)) TerminalCurrents(d, state);
  if (!Devices.BjtList.PowerRequest) return;
  // A bypassed device keeps its last power figures, because no new junction currents were
  // evaluated.
  DevicePower power = d.Power;
  if (evaluated) {
    const double* m = d.ModelValues;
    const BjtScaledValues& s = d.Scaled;
    power.Dissipated = (d.Vbe - d.Vbc) * (e.cbe - e.cbc) / e.qb + d.Vbc * (e.cbc / m[kBr] + e.cbcn) +
                       d.Vbe * (e.cbe / m[kBf] + e.cben);
    if (s.Gcollector != 0) power.Dissipated += d.CollectorCurrent * d.CollectorCurrent / s.Gcollector;
    if (s.Gemitter != 0) power.Dissipated += d.EmitterCurrent * d.EmitterCurrent / s.Gemitter;
    if (d.Gx != 0) power.Dissipated += d.BaseCurrent * d.BaseCurrent / d.Gx;
    const std::vector<double>& i = Engine.CurrentStates;
    power.Stored = d.Vbe * i[state + kQbe] + d.Vbc * i[state + kQbc] + d.Vsub * i[state + kQcs];
  }
  if (d.Vbe > 0.5)
    d.OperatingState = std::fabs(d.Vbe - d.Vbc) < 0.3 ? kSaturated : kLinear;
  else
    d.OperatingState = kCutOff;
  AccountDevicePower(Devices.BjtList, power, d.Power, d.OperatingState);
}

void LoadBjt(BjtRecord& d, int state) {
  JunctionVoltages v;
  const bool fromSolution = StartVoltages(d, v);
  // Voltages that do not come from a solution have no prediction to be compared with, so they
  // count as limited and the device does not pass as converged.
  bool limited = true;
  PredictedCurrents hat;
  if (fromSolution) {
    v.vbx = BaseToCollectorPrime(d, Engine.Solution);
    v.vsub = SubstrateNodeVoltage(d, Engine.Solution);
    hat = Predict(d, v);
    if (CanBypass(d, v, hat)) {
      // The stored conductances belong to the stored voltages, so those go into the stamp; only
      // vbx is new, since the record does not hold it.
      const JunctionVoltages stored{d.Vbe, d.Vbc, d.Vsub, v.vbx};
      Stamp(d, stored, StoredEvaluation(d), state);
      Outputs(d, false, BjtEvaluation(), state);
      return;
    }
    limited = LimitVoltages(d, v);
  }
  BjtEvaluation e;
  // This exit skips Store, so the record keeps the voltages and conductances of the last full load
  // along with the new capacitances.
  if (!Evaluate(d, v, state, e)) {
    Stamp(d, v, e, state);
    return;
  }
  TestConvergence(d, limited, hat, e, state);
  // Outputs reads currents and voltages from the record, so the record must be updated first.
  Store(d, v, e);
  Stamp(d, v, e, state);
  Outputs(d, true, e, state);
}

using Complex = std::complex<double>;

void BjtAcCurrents(BjtRecord& d, double gm, double xpi, double xmu, double xbx, double xcs, double xmcb) {
  const int n = SubstrateJunctionNode(d);
  const Complex j(0, 1);
  // No polarity factor is needed: turning both voltage and current round leaves a conductance the
  // same.
  const Complex vbe = AcVoltageAcross(d.BasePrime, d.EmitterPrime);
  const Complex vbc = AcVoltageAcross(d.BasePrime, d.CollectorPrime);
  const Complex vce = AcVoltageAcross(d.CollectorPrime, d.EmitterPrime);
  const Complex vbx = AcVoltageAcross(d.Base, d.CollectorPrime);
  const Complex is = (d.SubstrateConductance + j * xcs) * AcVoltageAcross(d.Substrate, n);
  const bool lateral = HasLateralSubstrate(d);
  Complex ib = (d.Gpi + j * xpi) * vbe + (d.Gmu + j * xmu + j * xmcb) * vbc + j * xbx * vbx;
  Complex ic = gm * vbe - (d.Gmu + j * xmu) * vbc - j * xbx * vbx + d.Go * vce;
  if (lateral) ib -= is;
  else ic -= is;
  // Each term of the emitter current balances one in the other three, so the four AC currents add
  // up to 0.
  const Complex ie = -(gm + d.Gpi + j * xpi) * vbe - d.Go * vce - j * xmcb * vbc;
  d.AcBaseCurrent = ToComplexValue(ib);
  d.AcCollectorCurrent = ToComplexValue(ic);
  d.AcEmitterCurrent = ToComplexValue(ie);
  d.AcSubstrateCurrent = ToComplexValue(is);
}

// Unlike BjtElements, this takes an element for each entry even when a resistance is absent, so
// the count of AC stamps does not depend on the values.
int StampBjtAc(const BjtRecord& d, double gm, double xgm, double xpi, double xmu, double xbx, double xcs,
               double xmcb) {
  const int c = d.Collector, b = d.Base, e = d.Emitter, s = d.Substrate;
  const int cp = d.CollectorPrime, bp = d.BasePrime, ep = d.EmitterPrime, n = SubstrateJunctionNode(d);
  const double gcpr = d.Scaled.Gcollector, gepr = d.Scaled.Gemitter;
  const double gpi = d.Gpi, gmu = d.Gmu, go = d.Go, gx = d.Gx;
  if (const int st = StampAcConductance(n, s, d.SubstrateConductance)) return st;
  const Complex j(0, 1);
  for (auto [row, col, y] : {std::tuple{c, c, Complex(gcpr)},
                             {b, b, gx + j * xbx},
                             {e, e, Complex(gepr)},
                             {cp, cp, gmu + go + gcpr + j * (xmu + xbx)},
                             {bp, bp, gx + gpi + gmu + j * (xpi + xmu + xmcb)},
                             {ep, ep, gpi + gepr + gm + go + j * (xpi + xgm)},
                             {c, cp, Complex(-gcpr)},
                             {b, bp, Complex(-gx)},
                             {e, ep, Complex(-gepr)},
                             {cp, c, Complex(-gcpr)},
                             {cp, bp, gm - gmu + j * (xgm - xmu)},
                             {cp, ep, -gm - go - j * xgm},
                             {bp, b, Complex(-gx)},
                             {bp, cp, -gmu - j * (xmu + xmcb)},
                             {bp, ep, -gpi - j * xpi},
                             {ep, e, Complex(-gepr)},
                             {ep, cp, -go + j * xmcb},
                             {ep, bp, -gpi - gm - j * (xpi + xgm + xmcb)},
                             {s, s, j * xcs},
                             {n, n, j * xcs},
                             {n, s, -j * xcs},
                             {s, n, -j * xcs},
                             {b, cp, -j * xbx},
                             {cp, b, -j * xbx}})
    if (const int st = StampAcAdmittance(row, col, y)) return st;
  return 0;
}

}  // namespace

int LoadBjtsAc(int mode) {
  const double omega = Engine.AcOmega;
  for (BjtRecord& d : Devices.BjtList.As<BjtRecord>()) {
    const double td = d.ModelValues[kPtf];
    double gm = d.Gm, xgm = 0;
    const double xpi = omega * d.CapBe, xmu = omega * d.CapBc, xbx = omega * d.CapBx, xcs = omega * d.CapCs;
    const double xmcb = omega * d.Geqcb;
    if (mode == kAcCurrents) {
      BjtAcCurrents(d, gm, xpi, xmu, xbx, xcs, xmcb);
      continue;
    }
    if (td != 0) {
      // t is the slope of the collector current by vbe at a fixed vbc; the delay turns it by the
      // phase, and Go, which is not delayed, is taken off again. With t 0.04 and phase 0.1 the
      // imaginary part is -0.00399.
      const double phase = td * omega, t = d.Gm + d.Go;
      xgm = -t * std::sin(phase);
      gm = t * std::cos(phase) - d.Go;
    }
    if (const int s = StampBjtAc(d, gm, xgm, xpi, xmu, xbx, xcs, xmcb)) return s;
  }
  return 0;
}

bool HasLateralSubstrate(const BjtRecord& d) { return d.ModelType == model_type::kLpnp; }

// Runs the element list of the load with an empty evaluation, so that reservations and later
// stamps share one order.
int SetupBjts() {
  for (const BjtRecord& d : Devices.BjtList.As<BjtRecord>()) {
    ElementReserver reserve;
    BjtElements(d, BjtEvaluation{}, reserve);
    if (reserve.status) return reserve.status;
  }
  return 0;
}

// Expects raw model values and may run only once on a set, since a second run would invert the
// reciprocals and conductances again.
void PrepareBjtModel(double* v) {
  if (!IsGiven(v[kTMeasured])) v[kTMeasured] = Options.TNOM;
  AvoidUnitGrading(v[kMje]);
  AvoidUnitGrading(v[kMjc]);
  v[kXcjc] = std::min(v[kXcjc], 1.0);
  AvoidUnitGrading(v[kMjs]);
  v[kEg] = std::max(v[kEg], 0.1);
  v[kAf] = std::max(v[kAf], 0.1);
  v[kFc] = std::min(v[kFc], 0.95);
  // An RBM of 0 counts as not given and becomes RB, which leaves no part of the base resistance to
  // fall with the current.
  if (v[kRbm] == 0) v[kRbm] = v[kRb];
  v[kRbm] = std::min(v[kRbm], v[kRb]);
  // A value of 1 or more is taken as a multiple of IS, not as a current: 2 with an IS of 1e-16
  // becomes 2e-16.
  if (v[kIse] >= 1) v[kIse] *= v[kIs];
  if (v[kIsc] >= 1) v[kIsc] *= v[kIs];
  for (int slot : {kVaf, kVar, kIkf, kIkr}) ReciprocalModelValue(v, slot);
  ResistanceToConductance(v, kRe);
  ResistanceToConductance(v, kRc);
  // The slot becomes a factor per volt, by which the evaluation multiplies vbc: 10 turns into
  // 0.0694. A 0 stays 0 and switches the dependence off.
  if (v[kVtf] != 0) v[kVtf] = 0.6944444444444444 / v[kVtf];
  // The angle becomes a delay: 30 degrees with a TF of 1e-9 give 0.5236e-9 s.
  v[kPtf] = v[kTf] == 0 ? 0 : v[kPtf] * kRadiansPerDegree * v[kTf];
  const double fc = v[kFc];
  // Needs FC and the gradings after their bounds above have been applied.
  JunctionCapacitanceCoefficients(v, kFc, kBeK1, kBeK2, kBeK0, fc, v[kVje], v[kMje]);
  JunctionCapacitanceCoefficients(v, kBcDepletionThreshold, kBcK1, kBcK2, kBcK0, fc, v[kVjc], v[kMjc]);
}

// The factors are relative to the measuring temperature and multiply in place, so each call has to
// start from prepared values, not from those of another temperature.
void UpdateBjtModelTemperature(double* v, double T) {
  const double tDevice = ModelDeviceTemperature(v, kTMeasured, T, v);
  v[kDeviceTemperature] = tDevice;
  // The adjustment changes VJE in place. The ratio of new to old then carries along the
  // coefficients that PrepareBjtModel derived from it.
  const double vjeBefore = v[kVje];
  const JunctionTemperature t = AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCje, kVje, v[kMje]);
  const double vt = t.ThermalVoltage;
  v[kThermalVoltage] = vt;
  v[kIs] *= SaturationCurrentFactor(t, v[kXti], v[kEg], 1.0);
  const double betaFactor = std::pow(t.Ratio, v[kXtb]);
  v[kBf] *= betaFactor;
  v[kBr] *= betaFactor;
  v[kIse] *= SaturationCurrentFactor(t, v[kXti], v[kEg], v[kNe]);
  v[kIsc] *= SaturationCurrentFactor(t, v[kXti], v[kEg], v[kNc]);
  v[kIss] *= SaturationCurrentFactor(t, v[kXti], v[kEg], v[kNs]);
  double r = v[kVje] / vjeBefore;
  v[kFc] *= r;
  v[kBeK2] /= r;
  v[kBeK0] *= r;
  const double vjcBefore = v[kVjc];
  AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCjc, kVjc, v[kMjc]);
  r = v[kVjc] / vjcBefore;
  v[kBcDepletionThreshold] *= r;
  v[kBcK2] /= r;
  v[kBcK0] *= r;
  // Depends on the thermal voltage and IS at the new temperature, so it must follow both updates.
  v[kBeCriticalVoltage] = CriticalVoltage(v[kNf] * vt, v[kIs]);
  v[kBcCriticalVoltage] = CriticalVoltage(v[kNr] * vt, v[kIs]);
  const double dT = t.DeltaT, dT2 = t.DeltaT2;
  v[kRb] *= 1 + v[kTrb1] * dT + v[kTrb2] * dT2;
  v[kRbm] *= 1 + v[kTrm1] * dT + v[kTrm2] * dT2;
  // RE and RC are conductances by now, so the factor of the resistance divides: 1.1 leaves 0.909
  // of the conductance.
  v[kRe] /= 1 + v[kTre1] * dT + v[kTre2] * dT2;
  v[kRc] /= 1 + v[kTrc1] * dT + v[kTrc2] * dT2;
  RaiseToRmin(v[kRb]);
  RaiseToRmin(v[kRbm]);
  ClampConductance(v[kRe]);
  ClampConductance(v[kRc]);
}

void ScaleBjtInstance(BjtRecord& d) {
  const double* m = d.ModelValues;
  const double vt = m[kThermalVoltage];
  const double a = d.Area;
  BjtScaledValues& s = d.Scaled;
  s.VtNf = m[kNf] * vt;
  s.VtNr = m[kNr] * vt;
  s.BeThreshold = -5 * s.VtNf;
  s.BcThreshold = -5 * s.VtNr;
  s.VtNs = m[kNs] * vt;
  s.SubThreshold = -5 * s.VtNs;
  s.SubCriticalVoltage = CriticalVoltage(s.VtNs, m[kIss]);
  s.Iss = a * m[kIss];
  s.Irb = a * m[kIrb];
  s.VtNe = m[kNe] * vt;
  s.VtNc = m[kNc] * vt;
  s.Is = a * m[kIs];
  s.Ise = a * m[kIse];
  s.Isc = a * m[kIsc];
  // The slots hold reciprocal currents, so a larger area divides them: area 2 doubles the knee
  // current and halves its reciprocal. The conductances below grow with the area instead.
  s.InverseIkf = m[kIkf] / a;
  s.InverseIkr = m[kIkr] / a;
  s.Gcollector = a * m[kRc];
  s.Gemitter = a * m[kRe];
}

int LoadBjts() { return LoadWithStates<BjtRecord>(Devices.BjtList, StateFamily::Bjts, LoadBjt); }
