#include "devices/mosfet_bsim2.h"

#include <algorithm>
#include <cmath>

#include "devices/bias_dual.h"

namespace {

// Body terms: the surface potential below the bulk and its square root,
// continued smoothly for forward bulk bias.
struct Body {
  BiasDual phisb, sqrtPhisb;
};

Body BodyOf(const Bsim2Values& p, const BiasDual& vbs) {
  if (vbs.v <= 0) {
    const BiasDual phisb = p.Phi - vbs;
    return {phisb, Sqrt(phisb)};
  }
  return {p.Phi * p.Phi / (p.Phi + vbs), p.PhiSqrtPhi / (p.Phi + 0.5 * vbs)};
}

// The gate drive that the strong-inversion equations see: vgs - vth above
// VGHIGH, the exponential of weak inversion below VGLOW, and between them
// the cubic that joins both with their slopes.
BiasDual EffectiveGateDrive(const Bsim2Values& p, const BiasDual& vgst, const BiasDual& vds, const BiasDual& vbs,
                            const BiasDual& a, const Body& body) {
  if (vgst.v >= p.Vghigh || p.N0 == 0) return vgst;
  const double vtm = p.Vtm;
  const BiasDual vof = p.Vof0 + p.VofB * vbs + p.VofD * vds;
  const BiasDual n = p.N0 + p.NB / body.sqrtPhisb + p.ND * vds;
  const BiasDual drain = AtLeast(1 - Exp(-vds / vtm), 1e-18);
  const BiasDual scale = Sqrt(2 * a * drain) * vtm;
  auto weak = [&](const BiasDual& x) { return scale * Exp(0.5 * vof + x / (2 * n * vtm)); };
  if (vgst.v <= p.Vglow) return weak(vgst);
  const BiasDual low = weak(p.Vglow);
  const BiasDual lowSlope = low / (2 * n * vtm);
  const double h = p.Vghigh - p.Vglow;
  const BiasDual t = (vgst - p.Vglow) / h;
  const BiasDual t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * low + (t3 - 2 * t2 + t) * h * lowSlope + (3 * t2 - 2 * t3) * p.Vghigh +
         (t3 - t2) * h;
}

struct Current {
  BiasDual ids, vdsat, vth;
  BiasDual sqrtPhisb, a;  // for the charge model
  bool linear = false;
};

Current DrainCurrent(const Bsim2Values& p, const BiasDual& vds, const BiasDual& vgs, const BiasDual& vbs) {
  const Body body = BodyOf(p, vbs);
  const BiasDual eta = p.Eta0 + p.EtaB * vbs;
  const BiasDual ua = p.Ua0 + p.UaB * vbs, ub = p.Ub0 + p.UbB * vbs;
  Current c;
  c.vth = p.Vfb + p.Phi + p.K1 * body.sqrtPhisb - p.K2 * body.phisb - eta * vds;
  const BiasDual vgst = vgs - c.vth;
  const BiasDual g = 1 - 1 / (1.744 + 0.8364 * body.phisb);
  const BiasDual a = 1 + 0.5 * g * p.K1 / body.sqrtPhisb;
  c.sqrtPhisb = body.sqrtPhisb;
  c.a = a;
  const BiasDual vgeff = EffectiveGateDrive(p, vgst, vds, vbs, a, body);
  // Without weak inversion (N0 = 0) the channel is off below threshold.
  if (vgeff.v <= 0) return c;
  // The mobility falls with the gate field, and so does the velocity
  // saturation that depends on it.
  const BiasDual degradation = 1 + ua * vgeff + ub * vgeff * vgeff;
  const BiasDual u1 = (p.U10 + p.U1B * vbs) / degradation;
  const BiasDual vc = AtLeast(u1 * vgeff / a, 0.0);
  const BiasDual k = 0.5 * (1 + vc + Sqrt(1 + 2 * vc));
  c.vdsat = AtLeast(vgeff / (a * Sqrt(k)), 0.0);
  // Bulk and gate dependent, rising with the drain field towards BetaS.
  const BiasDual beta0 = p.Beta0 + p.Beta0B * vbs;
  const BiasDual mu2 = p.Mu20 + p.Mu2B * vbs + p.Mu2G * vgs;
  const BiasDual beta3 = p.Beta30 + p.Beta3B * vbs + p.Beta3G * vgs;
  const BiasDual beta4 = p.Beta40 + p.Beta4B * vbs + p.Beta4G * vgs;
  const BiasDual beta1 = p.BetaS0 + p.BetaSB * vbs - beta0 - p.Vdd * (beta3 - p.Vdd * beta4);
  const BiasDual betaVds = beta0 + beta1 * Tanh(mu2 * vds / c.vdsat) + vds * (beta3 - beta4 * vds);
  const BiasDual beta = betaVds / degradation;
  if (vds.v < c.vdsat.v) {
    c.linear = true;
    // Below saturation the velocity-saturation factor falls off with the
    // distance from the saturation voltage.
    const BiasDual distance = 1 - vds / c.vdsat;
    const BiasDual u1Linear = u1 * (1 - p.U1D * distance * distance);
    c.ids = beta * (vgeff - 0.5 * a * vds) * vds / (1 + u1Linear * vds);
  } else {
    c.ids = beta * vgeff * vgeff / (2 * a * k);
    // Hot carriers add to the current beyond saturation.
    const BiasDual ai = p.Ai0 + p.AiB * vbs, bi = p.Bi0 + p.BiB * vbs;
    if (vds.v > c.vdsat.v) c.ids *= 1 + ai * Exp(-bi / (vds - c.vdsat));
  }
  return c;
}

BsimChargeInputs ChargeInputs(const Bsim2Values& p, const Current& c) {
  BsimChargeInputs in;
  in.vfb = p.Vfb;
  in.phi = p.Phi;
  in.k1 = p.K1;
  in.gateCapacitance = p.GateCapacitance;
  in.zeroHundred = p.ChargePartition >= 1;
  in.vth = p.Vfb + p.Phi + p.K1 * c.sqrtPhisb.v;
  in.dVthdVbs = p.K1 * c.sqrtPhisb.db;
  in.a = c.a.v;
  in.dAdVbs = c.a.db;
  return in;
}

// The quantity that XPART from -2 to -24 hands back in place of the channel
// current, for characteristic plots of the model's internals.
double InternalQuantity(int selector, const MosfetChargeResult& r) {
  const double cg = r.cggb + r.cgdb + r.cgsb, cb = r.cbgb + r.cbdb + r.cbsb, cd = r.cdgb + r.cddb + r.cdsb;
  const double pico = 1e12;
  switch (selector) {
    case -2: return r.gm;
    case -3: return r.gds;
    case -4: return 1 / r.gds;
    case -5: return r.gmbs;
    case -6: return r.qg * pico;
    case -7: return r.qb * pico;
    case -8: return r.qd * pico;
    case -9: return -(r.qg + r.qb + r.qd) * pico;
    case -10: return r.cggb * pico;
    case -11: return r.cgdb * pico;
    case -12: return r.cgsb * pico;
    case -13: return -cg * pico;
    case -14: return r.cbgb * pico;
    case -15: return r.cbdb * pico;
    case -16: return r.cbsb * pico;
    case -17: return -cb * pico;
    case -18: return r.cdgb * pico;
    case -19: return r.cddb * pico;
    case -20: return r.cdsb * pico;
    case -21: return -cd * pico;
    case -22: return -(r.cggb + r.cbgb + r.cdgb) * pico;
    case -23: return -(r.cgdb + r.cbdb + r.cddb) * pico;
    case -24: return -(r.cgsb + r.cbsb + r.cdsb) * pico;
    default: return std::max(r.cdrain, 1e-50);
  }
}

}  // namespace

MosfetChargeResult EvaluateMosfetLevel5(const Bsim2Values& p, double vdsIn, double vbsIn, double vgsIn,
                                        bool computeCharges) {
  const BiasDual vds(std::min(vdsIn, p.Vdd2), 1, 0, 0);
  const BiasDual vgs(std::min(vgsIn, p.Vgg2), 0, 1, 0);
  const BiasDual vbs(std::max(vbsIn, p.Vbb2), 0, 0, 1);
  MosfetChargeResult r;
  const Current c = DrainCurrent(p, vds, vgs, vbs);
  if (c.linear) r.state = kLinear;
  r.cdrain = c.ids.v;
  r.gm = c.ids.dg;
  r.gds = std::max(c.ids.dd, 1e-20);
  r.gmbs = c.ids.db;
  r.von = c.vth.v;
  r.vdsat = c.vdsat.v;
  // XPART: above 1 no charges; -5 and below charges in every analysis.
  const int selector = static_cast<int>(p.ChargePartition);
  if (selector <= 1 && (computeCharges || selector <= -5)) {
    const double vdsat = ComputeBsimCharges(ChargeInputs(p, c), vds.v, vbs.v, vgs.v, r);
    r.chargeState = vds.v >= vdsat ? kSaturated : kLinear;
  }
  r.cdrain = InternalQuantity(selector, r);
  return r;
}
