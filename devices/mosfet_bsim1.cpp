#include "devices/mosfet_bsim1.h"

#include <algorithm>
#include <cmath>

namespace {

// kT/q at 300.15 K: the thermal voltage of the subthreshold current.
constexpr double kVt0 = 1.3806226e-23 * 300.15 / 1.6021918e-19;
constexpr int kAccumulation = 10, kDepletion = 9;

double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }

struct BodyTerms {
  double vpb, sqrtVpb, g, a, dAdVbs;
};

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
    const double dBetadVds = dBeta0dVds / arg - dBetadVgs * dVthdVds;
    const double dBetadVbs = dBeta0dVbs / arg + beta * ugs * dVthdVbs / arg - beta * vgsVth * dUgsdVbs / arg;
    const double vc = std::max(uds * vgsVth / a, 0.0);
    const double term1 = std::sqrt(1 + 2 * vc);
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

// The nine capacitances from the gate, bulk and drain rows by gate, drain
// and bulk (the source column is minus their sum).
void SetRows(MosfetChargeResult& r, double cgg, double cgd, double cgb, double cbg, double cbd, double cbb,
             double cdg, double cdd, double cdb) {
  r.cggb = cgg;
  r.cgdb = cgd;
  r.cgsb = -(cgg + cgd + cgb);
  r.cbgb = cbg;
  r.cbdb = cbd;
  r.cbsb = -(cbg + cbd + cbb);
  r.cdgb = cdg;
  r.cddb = cdd;
  r.cdsb = -(cdg + cdd + cdb);
}

void Charges(const Bsim1Values& p, double vds, double vbs, double vgs, MosfetChargeResult& r) {
  const BodyTerms b = BodyTermsOf(p, vbs);
  const double a = b.a, g = b.g, k1 = p.K1, vpb = b.vpb, sqrtVpb = b.sqrtVpb;
  const double phi = std::max(0.1, p.Phi);
  const double wlCox = p.GateCapacitance;
  const double vth0 = p.Vfb + phi + k1 * sqrtVpb;
  const double vgsVth = vgs - vth0;
  const double arg1 = a * vds;
  const double arg2 = vgsVth - 0.5 * arg1;
  const double arg3 = vds - arg1;
  const double arg5 = arg1 * arg1;
  const double dVthdVbs = -0.5 * k1 / sqrtVpb;
  const double dAdVbs = 0.5 * k1 * (0.5 * g / vpb - 0.8364 * (1 - g) * (1 - g)) / sqrtVpb;
  const double ent = std::max(arg2, 1e-8);
  const double dEntdVds = -0.5 * a;
  const double dEntdVbs = -dVthdVbs - 0.5 * vds * dAdVbs;
  const double vcom = vgsVth * vgsVth / 6 - 0.125 * arg1 * vgsVth + 0.025 * arg5;
  const double vdsPinchoff = std::max(vgsVth / a, 0.0);
  const double vgbVfb = vgs - vbs - p.Vfb;
  const bool zeroHundred = p.ChargePartition >= 1;
  if (vgbVfb < 0) {
    r.chargeState = kAccumulation;
    r.qg = wlCox * vgbVfb;
    r.qb = -r.qg;
    r.qd = 0;
    SetRows(r, wlCox, 0, -wlCox, -wlCox, 0, wlCox, 0, 0, 0);
    return;
  }
  if (vgs < vth0) {
    r.chargeState = kDepletion;
    const double root = std::sqrt(1 + 4 * vgbVfb / (k1 * k1));
    r.qg = 0.5 * wlCox * k1 * k1 * (-1 + root);
    r.qb = -r.qg;
    r.qd = 0;
    const double cgg = wlCox / root;
    SetRows(r, cgg, 0, -cgg, -cgg, 0, cgg, 0, 0, 0);
    return;
  }
  if (vds < vdsPinchoff) {
    r.chargeState = kLinear;
    const double ent2 = ent * ent;
    const double argl1 = 12 * ent2;
    const double argl2 = 1 - a;
    const double argl3 = arg1 * vds;
    const double argl5 = ent > 1e-8 ? arg1 / ent : 2.0;
    const double argl6 = ent > 1e-8 ? vcom / ent2 : 4.0 / 15;
    const double argl7 = argl5 / 12;
    const double argl8 = 6 * ent;
    r.qg = wlCox * (vgs - p.Vfb - phi - 0.5 * vds + vds * argl7);
    r.qb = wlCox * (-vth0 + p.Vfb + phi + 0.5 * arg3 - arg3 * argl7);
    const double cgg = wlCox * (1 - argl3 / argl1);
    const double cgd = wlCox * (-0.5 + arg1 / argl8 - argl3 * dEntdVds / argl1);
    const double cgb = wlCox * (vds * vds * dAdVbs * ent - argl3 * dEntdVbs) / argl1;
    const double cbg = wlCox * argl3 * argl2 / argl1;
    const double cbd = wlCox * argl2 * (0.5 - arg1 / argl8 + argl3 * dEntdVds / argl1);
    const double cbb = -wlCox * (dVthdVbs + 0.5 * vds * dAdVbs +
                                 vds * vds * ((1 - 2 * a) * dAdVbs * ent - argl2 * a * dEntdVbs) / argl1);
    double cdg = 0, cdd = 0, cdb = 0;
    if (zeroHundred) {
      const double argl9 = 0.125 * argl5 * argl5;
      r.qd = -wlCox * (0.5 * vgsVth - 0.75 * arg1 + 0.125 * arg1 * argl5);
      cdg = -wlCox * (0.5 - argl9);
      cdd = wlCox * (0.75 * a - 0.25 * a * arg1 / ent + argl9 * dEntdVds);
      cdb = wlCox * (0.5 * dVthdVbs + vds * dAdVbs * (0.75 - 0.25 * argl5) + argl9 * dEntdVbs);
    } else {
      const double argl4 = vcom / ent / ent2;
      r.qd = -wlCox * (0.5 * (vgsVth - arg1) + arg1 * argl6);
      cdg = -wlCox * (0.5 + arg1 * (4 * vgsVth - 1.5 * arg1) / argl1 - 2 * arg1 * argl4);
      cdd = wlCox * (0.5 * a + 2 * arg1 * dEntdVds * argl4 -
                     a * (2 * vgsVth * vgsVth - 3 * arg1 * vgsVth + 0.9 * arg5) / argl1);
      cdb = wlCox * (0.5 * dVthdVbs + 0.5 * vds * dAdVbs + 2 * arg1 * dEntdVbs * argl4 -
                     vds *
                         (2 * vgsVth * vgsVth * dAdVbs - 4 * a * vgsVth * dVthdVbs - 3 * arg1 * vgsVth * dAdVbs +
                          1.5 * a * arg1 * dVthdVbs + 0.9 * arg5 * dAdVbs) /
                         argl1);
    }
    SetRows(r, cgg, cgd, cgb, cbg, cbd, cbb, cdg, cdd, cdb);
    return;
  }
  r.chargeState = kSaturated;
  const double args1 = 1 / (3 * a);
  r.qg = wlCox * (vgs - p.Vfb - phi - vgsVth * args1);
  r.qb = wlCox * (p.Vfb + phi - vth0 + (1 - a) * vgsVth * args1);
  const double cgg = wlCox * (1 - args1);
  const double cgb = wlCox * args1 * (dVthdVbs + vgsVth * dAdVbs / a);
  const double cbg = wlCox * (args1 - 1.0 / 3);
  const double cbb = -wlCox * ((2.0 / 3 + args1) * dVthdVbs + vgsVth * args1 * dAdVbs / a);
  const double share = zeroHundred ? 0 : 4.0 / 15;
  r.qd = -share * wlCox * vgsVth;
  SetRows(r, cgg, 0, cgb, cbg, 0, cbb, -share * wlCox, 0, share * wlCox * dVthdVbs);
}

}  // namespace

MosfetChargeResult EvaluateMosfetLevel4(const Bsim1Values& p, double vds, double vbs, double vgs, bool computeCharges) {
  MosfetChargeResult r;
  DrainCurrent(p, vds, vbs, vgs, r);
  if (computeCharges) Charges(p, vds, vbs, vgs, r);
  return r;
}
