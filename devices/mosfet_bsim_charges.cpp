/*
 * Picks one bias region and writes its charges together with their analytic derivatives by gate,
 * drain and bulk voltage. The tests run in order from accumulation through depletion to the linear
 * region, with saturation as the remainder, and later branches rely on the earlier ones having
 * returned. SetRows completes each capacitance row with its source entry. The current part's
 * fields in the result are left alone.
 */
#include "devices/mosfet_bsim_charges.h"

#include <algorithm>
#include <cmath>

namespace {

// The level-5 evaluation overwrites these codes with linear or saturated after the call.
constexpr int kAccumulation = 10, kDepletion = 9;

// The nine capacitances from the gate, bulk and drain rows by gate, drain
// and bulk (the source column is minus their sum).
void SetRows(MosfetChargeResult& r, double cgg, double cgd, double cgb, double cbg, double cbd, double cbb,
             double cdg, double cdd, double cdb) {
  r.cggb = cgg;
  r.cgdb = cgd;
  // The charges depend only on voltage differences, so moving all four terminals together changes
  // nothing and each row must sum to zero.
  r.cgsb = -(cgg + cgd + cgb);
  r.cbgb = cbg;
  r.cbdb = cbd;
  r.cbsb = -(cbg + cbd + cbb);
  r.cdgb = cdg;
  r.cddb = cdd;
  r.cdsb = -(cdg + cdd + cdb);
}

}  // namespace

double ComputeBsimCharges(const BsimChargeInputs& in, double vds, double vbs, double vgs, MosfetChargeResult& r) {
  const double a = in.a, k1 = in.k1, phi = in.phi, vfb = in.vfb;
  const double wlCox = in.gateCapacitance;
  const double vth0 = in.vth;
  const double vgsVth = vgs - vth0;
  const double arg1 = a * vds;
  const double arg2 = vgsVth - 0.5 * arg1;
  const double arg3 = vds - arg1;
  const double arg5 = arg1 * arg1;
  const double dVthdVbs = in.dVthdVbs, dAdVbs = in.dAdVbs;
  // The floor keeps the divisions by ent finite when the gate is barely above threshold.
  const double ent = std::max(arg2, 1e-8);
  const double dEntdVds = -0.5 * a;
  const double dEntdVbs = -dVthdVbs - 0.5 * vds * dAdVbs;
  const double vcom = vgsVth * vgsVth / 6 - 0.125 * arg1 * vgsVth + 0.025 * arg5;
  // Returned from every region; below threshold the limit makes it 0.
  const double vdsPinchoff = std::max(vgsVth / a, 0.0);
  const double vgbVfb = vgs - vbs - vfb;
  const bool zeroHundred = in.zeroHundred;
  if (vgbVfb < 0) {
    r.chargeState = kAccumulation;
    r.qg = wlCox * vgbVfb;
    r.qb = -r.qg;
    r.qd = 0;
    SetRows(r, wlCox, 0, -wlCox, -wlCox, 0, wlCox, 0, 0, 0);
    return vdsPinchoff;
  }
  if (vgs < vth0) {
    r.chargeState = kDepletion;
    // The accumulation test has already returned for negative vgbVfb, so the root is at least 1;
    // k1 must not be 0. With k1 = 1 and vgbVfb = 2 the root is 3, qg equals wlCox and cgg is a
    // third of it.
    const double root = std::sqrt(1 + 4 * vgbVfb / (k1 * k1));
    r.qg = 0.5 * wlCox * k1 * k1 * (-1 + root);
    r.qb = -r.qg;
    r.qd = 0;
    const double cgg = wlCox / root;
    SetRows(r, cgg, 0, -cgg, -cgg, 0, cgg, 0, 0, 0);
    return vdsPinchoff;
  }
  if (vds < vdsPinchoff) {
    r.chargeState = kLinear;
    const double ent2 = ent * ent;
    const double argl1 = 12 * ent2;
    const double argl2 = 1 - a;
    const double argl3 = arg1 * vds;
    // The substitutes are the ratios' values at pinch-off, where arg1 = vgsVth and ent is half of
    // it: arg1 / ent = 2, and vcom / ent2 = (1/15) / (1/4) = 4/15.
    const double argl5 = ent > 1e-8 ? arg1 / ent : 2.0;
    const double argl6 = ent > 1e-8 ? vcom / ent2 : 4.0 / 15;
    const double argl7 = argl5 / 12;
    const double argl8 = 6 * ent;
    r.qg = wlCox * (vgs - vfb - phi - 0.5 * vds + vds * argl7);
    r.qb = wlCox * (-vth0 + vfb + phi + 0.5 * arg3 - arg3 * argl7);
    const double cgg = wlCox * (1 - argl3 / argl1);
    const double cgd = wlCox * (-0.5 + arg1 / argl8 - argl3 * dEntdVds / argl1);
    const double cgb = wlCox * (vds * vds * dAdVbs * ent - argl3 * dEntdVbs) / argl1;
    const double cbg = wlCox * argl3 * argl2 / argl1;
    const double cbd = wlCox * argl2 * (0.5 - arg1 / argl8 + argl3 * dEntdVds / argl1);
    const double cbb = -wlCox * (dVthdVbs + 0.5 * vds * dAdVbs +
                                 vds * vds * ((1 - 2 * a) * dAdVbs * ent - argl2 * a * dEntdVbs) / argl1);
    double cdg = 0, cdd = 0, cdb = 0;
    // Both splits give the drain half the channel charge at vds = 0. Towards pinch-off this one
    // falls to 0 and the other to 4/15 of wlCox x vgsVth, which meets the saturated branch.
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
    return vdsPinchoff;
  }
  r.chargeState = kSaturated;
  const double args1 = 1 / (3 * a);
  r.qg = wlCox * (vgs - vfb - phi - vgsVth * args1);
  r.qb = wlCox * (vfb + phi - vth0 + (1 - a) * vgsVth * args1);
  const double cgg = wlCox * (1 - args1);
  const double cgb = wlCox * args1 * (dVthdVbs + vgsVth * dAdVbs / a);
  const double cbg = wlCox * (args1 - 1.0 / 3);
  const double cbb = -wlCox * ((2.0 / 3 + args1) * dVthdVbs + vgsVth * args1 * dAdVbs / a);
  // The saturated channel holds 2/3 of wlCox x vgsVth, and 40% of that is 4/15. Beyond pinch-off
  // no charge depends on vds, so the drain column is 0.
  const double share = zeroHundred ? 0 : 4.0 / 15;
  r.qd = -share * wlCox * vgsVth;
  SetRows(r, cgg, 0, cgb, cbg, 0, cbb, -share * wlCox, 0, share * wlCox * dVthdVbs);
  return vdsPinchoff;
}
