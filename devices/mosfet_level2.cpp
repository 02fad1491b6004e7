/*
 * Computes the level 2 drain current of a MOSFET, its threshold and saturation voltages, and its
 * conductances gm, gds and gmbs. Each stage feeds the next: depletion roots give the body factor
 * and threshold, then come mobility, saturation voltage and channel shortening, and last the
 * current of the operating region. Derivatives are carried along by hand, so a change to a formula
 * needs the matching change in its derivative. The device is read for its prepared model values
 * and geometry; only OperatingState is written to it, on the cut-off, linear and saturated paths.
 */
#include <algorithm>
#include <cmath>

#include "devices/mosfet_level2_3.h"
#include "devices/temperature_update.h"

namespace {

using namespace mos_model;

constexpr double kCharge = kElectronCharge;
constexpr double kNarrowConstant = 8.136278394671435e-11;  // 0.125 x 2 pi x permittivity of silicon

// sqrt(PHI - v) and its first two derivatives in v, continued for forward
// bias by PHI^1.5 / (PHI + v/2) as in the published model.
struct RootTerm {
  double value, first, second;
};

// Value and slope agree on both sides of v = 0, while the second derivative jumps. With phi =
// 0.64, both branches give 0.8 and a slope of -0.625 there. At v = 0.64 the forward branch gives
// 0.8 / 1.5 = 0.533, where the plain root would already be 0.
RootTerm DepletionRoot(double phi, double v) {
  if (v <= 0) {
    const double root = MosfetRootAbs(phi - v);
    const double first = -0.5 / root;
    return {root, first, 0.5 * first / (phi - v)};
  }
  const double sphi = MosfetRootAbs(phi);
  const double root = sphi / (1 + 0.5 * v / phi);
  const double tmp = root / (phi * sphi);
  const double first = -0.5 * root * tmp;
  return {root, first, -first * tmp};
}

// The quartic of the velocity-saturated channel: the smallest positive root
// whose polynomial value is within 1e-6 of 0, or none.
bool VelocitySaturationRoot(double a1, double b1, double c1, double d1, double& root) {
  // Ferrari's method: a, b and c are the coefficients of the resolvent cubic, and its solution y3
  // splits the quartic into quadratics x^2 + a4 x + b4.
  const double a = -b1, b = a1 * c1 - 4 * d1, c = -d1 * (a1 * a1 - 4 * b1) - c1 * c1;
  const double r = -a * a / 3 + b;
  const double s = 2 * a * a * a / 27 - a * b / 3 + c;
  const double p = s * s / 4 + r * r * r / 27;
  const double p2 = std::sqrt(std::fabs(p));
  double y3 = 0;
  if (p < 0) {
    const double ro = MosfetClampedExp(std::log(std::sqrt(s * s / 4 + std::fabs(p))) / 3);
    y3 = 2 * ro * std::cos(std::atan(-2 * p2 / s) / 3) - a / 3;
  } else {
    const double p3 = MosfetClampedExp(std::log(std::fabs(-s / 2 + p2)) / 3);
    const double p4 = MosfetClampedExp(std::log(std::fabs(-s / 2 - p2)) / 3);
    y3 = p3 + p4 - a / 3;
  }
  const double a3 = std::sqrt(a1 * a1 / 4 - b1 + y3), b3 = std::sqrt(y3 * y3 / 4 - d1);
  bool found = false;
  // The sign pairs cover the possible pairings of a4 with b4. Not every pairing belongs to the
  // quartic, which is why candidates are put back into the polynomial below.
  for (const auto& [sig1, sig2] : {std::pair{1.0, 1.0}, {-1.0, 1.0}, {1.0, -1.0}, {-1.0, -1.0}}) {
    const double a4 = a1 / 2 + sig1 * a3, b4 = y3 / 2 + sig2 * b3;
    const double delta4 = a4 * a4 / 4 - b4;
    if (delta4 < 0) continue;
    const double tmp = std::sqrt(delta4);
    for (const double x : {-a4 / 2 + tmp, -a4 / 2 - tmp}) {
      if (x <= 0) continue;
      const double poly = x * x * x * x + a1 * x * x * x + b1 * x * x + c1 * x + d1;
      if (std::fabs(poly) > 1e-6) continue;
      if (!found || x < root) root = x;
      found = true;
    }
  }
  return found;
}

}  // namespace

MosfetChannelCurrent MosfetLevel2DrainCurrent(MosfetInstance& d, double vgs, double vds, double vbs) {
  const double* m = d.ModelValues.data();
  const double polarity = m[kChannelSign], vt = m[kThermalVoltage];
  const double phi = d.Extension.Phi, leff = d.Leff;
  const double oxideCap = d.Extension.OxideCapacitance / d.M;  // of a single device
  const double gamma = m[kGamma], xj = m[kXj], xd = m[kDepletionCoefficient], nsub = m[kNsub], nfs = m[kNfs];
  const double vmax = m[kVmax];
  // oxideCap is a divisor in xn, so surface states count only when it is nonzero.
  const bool surfaceStates = nfs != 0 && oxideCap != 0;
  MosfetChannelCurrent c;

  const RootTerm s = DepletionRoot(phi, vbs);
  // The drain end of the channel sees vbs - vds, so a derivative of barg in vds is the negative of
  // dbrgdb.
  RootTerm bterm = DepletionRoot(phi, vbs - vds);
  double sarg = s.value, dsrgdb = s.first, d2sdb2 = s.second;
  double barg = bterm.value, dbrgdb = bterm.first;
  const double phiMinVbs = phi - vbs;

  // Threshold with the narrow-channel and short-channel effects.
  const double factor = oxideCap != 0 ? m[kDelta] * kNarrowConstant * leff / oxideCap : 0;
  const double eta = 1 + factor;
  // The narrow-channel part makes vbin fall with vbs at the slope -factor, which reappears in
  // dodvbs.
  const double vbin = polarity * d.Extension.BuiltInVoltage + factor * phiMinVbs;
  double gamasd = gamma, dgddvb = 0, dgdvds = 0, dgddb2 = 0;
  if (gamma > 0 || nsub > 0) {
    const double xwd = xd * barg, xws = xd * sarg;
    double argss = 0, argsd = 0, dbargs = 0, dbargd = 0, args = 0, argd = 0;
    // Without a junction depth the short-channel terms stay 0 and gamasd equals gamma. Otherwise
    // the source and drain depletion regions each take a share: argss = 0.05 and argsd = 0.1 leave
    // 0.85 gamma.
    if (xj > 0) {
      const double argxs = 1 + xws * 2 / xj, argxd = 1 + xwd * 2 / xj;
      args = MosfetRootAbs(argxs);
      argd = MosfetRootAbs(argxd);
      argss = 0.5 * xj / leff * (args - 1);
      argsd = 0.5 * xj / leff * (argd - 1);
      const double dbxwd = xd * dbrgdb, dbxws = xd * dsrgdb;
      dbargs = 0.5 / leff * dbxws / args;
      dbargd = 0.5 / leff * dbxwd / argd;
      const double dasdb2 = -xd * (d2sdb2 + dsrgdb * dsrgdb * xd / (xj * argxs)) / (leff * args);
      const double daddb2 = -xd * (bterm.second + dbrgdb * dbrgdb * xd / (xj * argxd)) / (leff * argd);
      dgddb2 = -0.5 * gamma * (dasdb2 + daddb2);
      dgdvds = -gamma * 0.5 * (-dbxwd) / (leff * argd);
    }
    gamasd = gamma * (1 - argss - argsd);
    dgddvb = -gamma * (dbargs + dbargd);
  }
  double von = vbin + gamasd * sarg;
  double vdsat = 0;
  double xn = 1, argg = 0;
  if (surfaceStates) {
    const double cfs = kCharge * nfs;
    const double cdonco = -(gamasd * dsrgdb + dgddvb * sarg) + factor;
    // Weff is divided by M because oxideCap is that of a single device.
    xn = 1 + cfs / oxideCap * d.Weff / d.M * leff + cdonco;
    von += vt * xn;
    argg = 1 / (vt * xn);
  } else if (vgs <= von) {
    d.OperatingState = kCutOff;
    // The threshold is still reported in cut-off.
    c.von = von;
    return c;
  }
  const double vgst = vgs - von;
  const double sarg3 = sarg * sarg * sarg;
  const double sbiarg = MosfetRootAbs(m[kPb]);
  double gammad = gamasd;
  const double dgdvbs = dgddvb;
  double body = barg * barg * barg - sarg3;
  // The derivative of body in vbs, with gammad and the division by 1.5 already included (3 / 1.5 =
  // 2). The gmbs formulas therefore use it undivided, unlike body itself.
  double gdbdv = 2 * gammad * (barg * barg * dbrgdb - sarg * sarg * dsrgdb);
  double dodvbs = -factor + dgdvbs * sarg + gammad * dsrgdb;
  double dxndvb = 0, dxndvd = 0, dodvds = 0;
  if (surfaceStates) {
    dxndvb = 2 * dgdvbs * dsrgdb + gammad * d2sdb2 + dgddb2 * sarg;
    dodvbs += vt * dxndvb;
    dxndvd = dgdvds * dsrgdb;
    dodvds = dgdvds * sarg + vt * dxndvd;
  }

  // Effective mobility, degraded above the critical gate voltage.
  double ufact = 1, ueff = m[kUo], dudvgs = 0, dudvbs = 0;
  const double ucrit = m[kUcrit];
  if (oxideCap > 0 && vgst > ucrit) {
    // The factor is 1 at vgst = ucrit, so mobility has no step there. With an exponent of 0.5 and
    // vgst = 4 ucrit it is 0.5. dudvgs and dudvbs are derivatives of ufact, not of ueff, hence
    // their later division by ufact.
    ufact = MosfetClampedExp(m[kUexp] * std::log(ucrit / vgst));
    ueff = m[kUo] * ufact;
    dudvgs = -ufact * m[kUexp] / vgst;
    dudvbs = m[kUexp] * ufact * dodvbs / vgst;
  }

  // Saturation voltage: Grove-Frohman, then velocity saturation.
  const double vgsx = surfaceStates ? std::max(vgs, von) : vgs;
  gammad = gamasd / eta;
  double dsdvgs = 1, dsdvbs = 0;
  if (gammad > 0) {
    const double gammd2 = gammad * gammad;
    const double argv = (vgsx - vbin) / eta + phiMinVbs;
    if (argv <= 0) {
      dsdvgs = 0;
    } else {
      // Solves for the vdsat at which the channel charge at the drain end vanishes. With eta = 1,
      // gammad = 1, vgsx - vbin = 1.4 and phiMinVbs = 0.6, argv is 2, arg is 3 and vdsat is 1.4 -
      // 1 = 0.4.
      const double arg = std::sqrt(1 + 4 * argv / gammd2);
      vdsat = std::max((vgsx - vbin) / eta + gammd2 * (1 - arg) / 2, 0.0);
      dsdvgs = (1 - 1 / arg) / eta;
      dsdvbs = (gammad * (1 - arg) + 2 * argv / (gammad * arg)) / eta * dgdvbs + 1 / arg + factor * dsdvgs;
    }
  } else {
    vdsat = std::max((vgsx - vbin) / eta, 0.0);
  }
  if (vmax > 0) {
    const double v1 = (vgsx - vbin) / eta + phiMinVbs, v2 = phiMinVbs;
    const double xv = vmax * leff / ueff;
    const double a1 = gammad * (4.0 / 3.0), b1 = -2 * (v1 + xv), c1 = -2 * gammad * xv;
    const double d1 = 2 * v1 * (v2 + xv) - v2 * v2 - 4.0 / 3.0 * gammad * sarg3;
    double root = 0;
    // The quartic's unknown is sqrt(vdsat + phiMinVbs), so a root of 1.5 with phiMinVbs = 0.8
    // gives vdsat = 1.45. Without a root the earlier vdsat stands.
    if (VelocitySaturationRoot(a1, b1, c1, d1, root)) vdsat = root * root - phiMinVbs;
  }

  // Effective channel length.
  double xlamda = m[kLambda];
  double dldvgs = 0, dldvds = 0, dldvbs = 0;
  double bsarg = 0, dbsrdb = 0, bodys = 0, gdbdvs = 0;
  // The shortening formulas divide by vds, so they are skipped at zero.
  if (vds != 0) {
    gammad = gamasd;
    const RootTerm bs = DepletionRoot(phi, vbs - vdsat);
    bsarg = bs.value;
    dbsrdb = bs.first;
    bodys = bsarg * bsarg * bsarg - sarg3;
    gdbdvs = 2 * gammad * (bsarg * bsarg * dbsrdb - sarg * sarg * dsrgdb);
    // A positive LAMBDA is used as a constant; otherwise, given a doping, xlamda is computed so
    // that xlamda * vds is the relative shortening.
    const bool modulated = nsub != 0 && xlamda <= 0;
    double dldsat = 0;
    if (vmax <= 0) {
      if (modulated) {
        const double argv = (vds - vdsat) / 4;
        const double sargv = std::sqrt(1 + argv * argv);
        xlamda = xd / (leff * vds) * std::sqrt(argv + sargv);
        dldsat = vds * xlamda / (8 * sargv);
      }
    } else {
      const double argv = (vgsx - vbin) / eta - vdsat;
      const double xdv = xd / std::sqrt(m[kNeff]);
      const double xlv = vmax * xdv / (2 * ueff);
      const double vqchan = argv - gammad * bsarg;
      const double dqdsat = -1 + gammad * dbsrdb;
      const double vl = vmax * leff;
      const double dfunds = vl * dqdsat - ueff * vqchan;
      const double dfundg = (vl - ueff * vdsat) / eta;
      const double dfundb = -vl * (1 + dqdsat - factor / eta) + ueff * (gdbdvs - dgdvbs * bodys / 1.5) / eta;
      // vdsat comes from a polynomial root here, so its derivatives follow from implicit
      // differentiation and replace the earlier ones.
      dsdvgs = -dfundg / dfunds;
      dsdvbs = -dfundb / dfunds;
      if (modulated) {
        // At or below vdsat the clamp makes xls equal xlv, and the shortening is 0.
        const double xls = std::sqrt(xlv * xlv + std::max(vds - vdsat, 0.0));
        xlamda = xdv / (leff * vds) * (xls - xlv);
        dldsat = xdv / (2 * xls) / leff;
      }
    }
    if (modulated) {
      dldvgs = dldsat * dsdvgs;
      dldvds = -xlamda + dldsat;
      dldvbs = dldsat * dsdvbs;
    }
  }

  // Channel shortening stops at punch-through.
  double xwb = xd * sbiarg;
  const double xld = leff - xwb;
  double clfact = 1 - xlamda * vds;
  // From here dldvds is the derivative of clfact: -xlamda for a constant LAMBDA, or -dldsat when
  // modulated, since the xlamda parts cancel.
  dldvds = -xlamda - dldvds;
  double xleff = leff * clfact;
  const double deltal = xlamda * vds * leff;
  if (nsub == 0) xwb = 2.5e-7;
  if (xleff < xwb) {
    // Keeps the length positive however large deltal grows. When deltal exceeds xld by xwb, xleff
    // is xwb / 2 and the derivatives shrink by dfact = 1/4.
    xleff = xwb / (1 + (deltal - xld) / xwb);
    clfact = xleff / leff;
    const double dfact = xleff * xleff / (xwb * xwb);
    dldvgs *= dfact;
    dldvds *= dfact;
    dldvbs *= dfact;
  }
  const double beta1 = d.Extension.Beta * ufact / clfact;
  gammad = gamasd;
  c.von = von;
  c.vdsat = vdsat;

  // Near zero vds only the channel conductance is set, and the current is left at its initial
  // value.
  if (vds <= 1e-10) {
    if (vgs > von)
      c.gds = beta1 * (vgs - vbin - gammad * sarg);
    else if (surfaceStates)
      c.gds = beta1 * (von - vbin - gammad * sarg) * MosfetClampedExp(argg * (vgs - von));
    return c;
  }
  if (vgs <= von) {
    // Subthreshold conduction (with fast surface states only).
    if (vdsat <= 0) return c;
    // Subthreshold current stops following vds beyond vdsat, so the body terms switch to their
    // values at vdsat as well.
    const double vdson = std::min(vdsat, vds);
    if (vds > vdsat) {
      barg = bsarg;
      body = bodys;
      gdbdv = gdbdvs;
    }
    const double cdson = beta1 * ((von - vbin - eta * vdson * 0.5) * vdson - gammad * body / 1.5);
    const double didvds = beta1 * (von - vbin - eta * vdson - gammad * barg);
    double gdson = -cdson * dldvds / clfact - beta1 * dgdvds * body / 1.5;
    if (vds < vdsat) gdson += didvds;
    double gbson = -cdson * dldvbs / clfact + beta1 * (dodvbs * vdson + factor * vdson - dgdvbs * body / 1.5 - gdbdv);
    if (vds > vdsat) gbson += didvds * dsdvbs;
    const double expg = MosfetClampedExp(argg * (vgs - von));
    // cdson is the current at vgs = von, where expg is 1, so the exponential joins the
    // strong-inversion current. One vt * xn below von leaves about 37 percent of it.
    c.cdrain = cdson * expg;
    const double gmw = c.cdrain * argg;
    c.gm = gmw;
    if (vds > vdsat) c.gm = gmw + didvds * dsdvgs * expg;
    const double tmp = gmw * (vgs - von) / xn;
    c.gds = gdson * expg - c.gm * dodvds - tmp * dxndvd;
    c.gmbs = gbson * expg - c.gm * dodvbs - tmp * dxndvb;
    return c;
  }
  if (vds <= vdsat) {
    d.OperatingState = kLinear;
    c.cdrain = beta1 * ((vgs - vbin - eta * vds / 2) * vds - gammad * body / 1.5);
    // beta1 contains ufact / clfact, so their relative derivatives multiply the whole current.
    c.gm = c.cdrain * (dudvgs / ufact - dldvgs / clfact) + beta1 * vds;
    c.gds = c.cdrain * (-dldvds / clfact) + beta1 * (vgs - vbin - eta * vds - gammad * barg - dgdvds * body / 1.5);
    c.gmbs = c.cdrain * (dudvbs / ufact - dldvbs / clfact) - beta1 * (gdbdv + dgdvbs * body / 1.5 - factor * vds);
    return c;
  }
  d.OperatingState = kSaturated;
  // The channel charge left at the drain end, which multiplies the derivatives of vdsat. It is 0
  // for the unclamped vdsat without velocity saturation: 1.4 - 0.4 - 1 in the example above.
  const double overdrive = vgs - vbin - eta * vdsat - gammad * bsarg;
  // The linear formula with vdsat in place of vds, so the current is continuous at vds = vdsat.
  // Beyond it, vds acts only through the shortening and the body factor.
  c.cdrain = beta1 * ((vgs - vbin - eta * vdsat / 2) * vdsat - gammad * bodys / 1.5);
  c.gm = c.cdrain * (dudvgs / ufact - dldvgs / clfact) + beta1 * vdsat + beta1 * overdrive * dsdvgs;
  c.gds = -c.cdrain * dldvds / clfact - beta1 * dgdvds * bodys / 1.5;
  c.gmbs = c.cdrain * (dudvbs / ufact - dldvbs / clfact) - beta1 * (gdbdvs + dgdvbs * bodys / 1.5 - factor * vdsat) +
           beta1 * overdrive * dsdvbs;
  return c;
}
