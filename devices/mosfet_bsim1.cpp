/*
 * Evaluates closed-form equations for the drain current and its slopes by gate, drain and bulk
 * voltage, so a change to a current expression must also reach its hand-derived slopes.
 * DrainCurrent builds the threshold from the body terms, then adds a strong-inversion and a
 * subthreshold part. When charges are wanted, ChargeInputs reduces the same parameters to a
 * simpler threshold for the shared charge model. No state is kept between calls.
 */
#include "devices/mosfet_bsim1.h"

#include <algorithm>
#include <cmath>

#include "core/physical_constants.h"

namespace {

// kT/q at 300.15 K: the thermal voltage of the subthreshold current.
constexpr double kVt0 = kBoltzmannConstant * 300.15 / kElectronCharge;

// The limits keep the result finite: a gate drive of 10 V with n = 0.5 gives an exponent near 773,
// which would overflow and leave the subthreshold limiter dividing infinity by infinity.
double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }

struct BodyTerms {
  double vpb, sqrtVpb, g, a, dAdVbs;
};

// Forward bulk bias holds vpb at Phi, so Phi must be positive for the root and the divisions.
BodyTerms BodyTermsOf(const Bsim1Values& p, double vbs) {
  BodyTerms b;
  b.vpb = vbs < 0 ? p.Phi - vbs : p.Phi;
  b.sqrtVpb = std::sqrt(b.vpb);
  b.g = 1 - 1 / (1.744 + 0.8364 * b.vpb);
  b.a = std::max(1 + 0.5 * b.g * p.K1 / b.sqrtVpb, 1.0);
  const double dGdVbs = -0.8364 * (1 - b.g) * (1 - b.g);
  b.dAdVbs = 0.25 * p.K1 / b.sqrtVpb * (2 * dGdVbs + b.g / b.vpb);
  return b;
}

void DrainCurrent(const Bsim1Values& p, double vds, double vbs, double vgs, MosfetChargeResult& r) {
  double ugs = p.U0 + p.X2U0 * vbs, dUgsdVbs = p.X2U0;
  // A coefficient clamped at 0 loses its slope too, or the conductances would follow a dependence
  // the current no longer has; uds and eta below are treated alike.
  if (ugs <= 0) ugs = dUgsdVbs = 0;
  double uds = p.U1 + p.X2U1 * vbs + p.X3U1 * (vds - p.Vdd), dUdsdVbs = 0, dUdsdVds = 0;
  if (uds <= 0) {
    uds = 0;
  } else {
    uds /= p.LeffMicrons;
    dUdsdVbs = p.X2U1 / p.LeffMicrons;
    dUdsdVds = p.X3U1 / p.LeffMicrons;
  }
  double eta = p.Eta + p.X2E * vbs + p.X3E * (vds - p.Vdd), dEtadVds = p.X3E, dEtadVbs = p.X2E;
  if (eta <= 0 || eta > 1) {
    eta = eta <= 0 ? 0 : 1;
    dEtadVds = dEtadVbs = 0;
  }
  const BodyTerms b = BodyTermsOf(p, vbs);
  const double vth = p.Vfb + p.Phi + p.K1 * b.sqrtVpb - p.K2 * b.vpb - eta * vds;
  r.von = vth;
  const double dVthdVds = -eta - dEtadVds * vds;
  const double dVthdVbs = p.K2 - 0.5 * p.K1 / b.sqrtVpb - dEtadVbs * vds;
  const double vgsVth = vgs - vth;
  const double a = b.a, dAdVbs = b.dAdVbs;
  const double arg = std::max(1 + ugs * vgsVth, 1.0);
  double id = 0, gm = 0, gds = 0, gmbs = 0;
  if (vgsVth >= 0) {
    const double betaVds0 = p.BetaZero + p.BetaZeroB * vbs;
    const double betaVdd = p.BetaVdd + p.BetaVddB * vbs;
    const double dBetaVddDVds = std::max(p.BetaVddD, 0.0);
    double beta0 = 0, dBeta0dVds = 0, dBeta0dVbs = 0;
    if (vds > p.Vdd) {
      beta0 = betaVdd + dBetaVddDVds * (vds - p.Vdd);
      dBeta0dVds = dBetaVddDVds;
      dBeta0dVbs = p.BetaVddB;
    } else {
      // A parabola in vds that starts at betaVds0 and meets the line above VDD in value and slope.
      // With Vdd = 5, betaVds0 = 1, betaVdd = 2 and slope 0.1, c1 = -0.02 and c2 = 0.3, which
      // gives 2 at 5 V.
      const double vdd2 = p.Vdd * p.Vdd;
      const double c1 = (-betaVdd + betaVds0 + dBetaVddDVds * p.Vdd) / vdd2;
      const double c2 = 2 * (betaVdd - betaVds0) / p.Vdd - dBetaVddDVds;
      const double dC1dVbs = (p.BetaZeroB - p.BetaVddB) / vdd2;
      const double dC2dVbs = dC1dVbs * (-2) * p.Vdd;
      beta0 = (c1 * vds + c2) * vds + betaVds0;
      dBeta0dVds = 2 * c1 * vds + c2;
      dBeta0dVbs = dC1dVbs * vds * vds + dC2dVbs * vds + p.BetaZeroB;
    }
    const double beta = beta0 / arg;
    const double dBetadVgs = -beta * ugs / arg;
    // A rise of vth acts like an equal fall of vgs, hence the reversed sign.
    const double dBetadVds = dBeta0dVds / arg - dBetadVgs * dVthdVds;
    const double dBetadVbs = dBeta0dVbs / arg + beta * ugs * dVthdVbs / arg - beta * vgsVth * dUgsdVbs / arg;
    const double vc = std::max(uds * vgsVth / a, 0.0);
    const double term1 = std::sqrt(1 + 2 * vc);
    // This k makes the linear and saturated currents equal at vdsat, so neither formula can change
    // alone. Without velocity saturation vc = 0 and k = 1; vc = 4 gives term1 = 3 and k = 4, which
    // halves vdsat.
    const double k = 0.5 * (1 + vc + term1);
    r.vdsat = std::max(vgsVth / (a * std::sqrt(k)), 0.0);
    if (vds < r.vdsat) {
      r.state = kLinear;
      const double argl1 = std::max(1 + uds * vds, 1.0);
      const double argl2 = vgsVth - 0.5 * a * vds;
      id = beta * argl2 * vds / argl1;
      gm = (dBetadVgs * argl2 * vds + beta * vds) / argl1;
      gds = (dBetadVds * argl2 * vds + beta * (vgsVth - vds * dVthdVds - a * vds) - id * (vds * dUdsdVds + uds)) /
            argl1;
      gmbs = (dBetadVbs * argl2 * vds + beta * vds * (-dVthdVbs - 0.5 * vds * dAdVbs) - id * vds * dUdsdVbs) / argl1;
    } else {
      r.state = kSaturated;
      const double args1 = 1 + 1 / term1;
      const double dVcdVgs = uds / a;
      const double dVcdVds = vgsVth * dUdsdVds / a - dVcdVgs * dVthdVds;
      const double dVcdVbs = (vgsVth * dUdsdVbs - uds * (dVthdVbs + vgsVth * dAdVbs / a)) / a;
      const double dKdVc = 0.5 * args1;
      const double args2 = vgsVth / a / k;
      const double args3 = args2 * vgsVth;
      id = 0.5 * beta * args3;
      gm = 0.5 * dBetadVgs * args3 + beta * args2 - id * dKdVc * dVcdVgs / k;
      gds = 0.5 * dBetadVds * args3 - beta * args2 * dVthdVds - id * dKdVc * dVcdVds / k;
      gmbs = 0.5 * dBetadVbs * args3 - beta * args2 * dVthdVbs - id * (dAdVbs / a + dKdVc * dVcdVbs / k);
    }
  } else {
    // Only the strong-inversion part is off; the subthreshold current below is still added.
    r.state = kCutOff;
  }
  // Subthreshold conduction, smoothly limited, at every gate voltage (no
  // kink where it would end); N0 of 200 and above turns it off.
  const double n0 = p.N0;
  if (n0 < 200) {
    const double n = std::max(n0 + p.NB * vbs + p.ND * vds, 0.5);
    const double warg1 = ClampedExp(-vds / kVt0);
    const double wds = 1 - warg1;
    const double wgs = ClampedExp(vgsVth / (n * kVt0));
    const double vt2 = kVt0 * kVt0;
    const double warg2 = 6.04965 * vt2 * p.BetaZero;
    const double ilimit = 4.5 * vt2 * p.BetaZero;
    const double iexp = warg2 * wgs * wds;
    // The sum approaches but does not exceed ilimit: iexp equal to ilimit adds half of it. The
    // slope by iexp is the squared ratio kept in temp1.
    id += ilimit * iexp / (ilimit + iexp);
    double temp1 = ilimit / (ilimit + iexp);
    temp1 *= temp1;
    double temp3 = ilimit / (ilimit + wgs * warg2);
    temp3 = temp3 * temp3 * warg2 * wgs;
    gm += temp1 * iexp / (n * kVt0);
    gds += temp3 * (-wds / n / kVt0 * (dVthdVds + vgsVth * p.ND / n) + warg1 / kVt0);
    gmbs -= temp1 * iexp * (dVthdVbs + vgsVth * p.NB / n) / (n * kVt0);
  }
  r.cdrain = std::max(id, 0.0);
  r.gm = std::max(gm, 0.0);
  r.gds = std::max(gds, 0.0);
  r.gmbs = std::max(gmbs, 0.0);
}

// The charge model's inputs at the bulk bias: the threshold without its
// short-channel terms and the body-effect factor with their bulk slopes.
BsimChargeInputs ChargeInputs(const Bsim1Values& p, double vbs) {
  const BodyTerms b = BodyTermsOf(p, vbs);
  BsimChargeInputs in;
  in.vfb = p.Vfb;
  in.phi = std::max(0.1, p.Phi);
  in.k1 = p.K1;
  in.gateCapacitance = p.GateCapacitance;
  in.zeroHundred = p.ChargePartition >= 1;
  in.vth = p.Vfb + in.phi + p.K1 * b.sqrtVpb;
  in.dVthdVbs = -0.5 * p.K1 / b.sqrtVpb;
  in.a = b.a;
  // Algebraically the same slope as dAdVbs in BodyTermsOf; a change to g or a must reach both.
  in.dAdVbs = 0.5 * p.K1 * (0.5 * b.g / b.vpb - 0.8364 * (1 - b.g) * (1 - b.g)) / b.sqrtVpb;
  return in;
}

}  // namespace

// Without computeCharges the charge fields and chargeState keep their zeros. The charge model's
// own saturation voltage is dropped here, so vdsat stays the one from DrainCurrent.
MosfetChargeResult EvaluateMosfetLevel4(const Bsim1Values& p, double vds, double vbs, double vgs, bool computeCharges) {
  MosfetChargeResult r;
  DrainCurrent(p, vds, vbs, vgs, r);
  if (computeCharges) ComputeBsimCharges(ChargeInputs(p, vbs), vds, vbs, vgs, r);
  return r;
}
