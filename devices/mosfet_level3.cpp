#include <algorithm>
#include <cmath>

#include "devices/bias_dual.h"
#include "devices/mosfet_level2_3.h"
#include "devices/temperature_update.h"

namespace {

using namespace mos_model;

constexpr double kCharge = kElectronCharge;

// Short-channel factor of the bulk charge and its derivative in vbs.
struct ShortChannel {
  double fshort = 1, dfsdvb = 0;
};

ShortChannel ShortChannelFactor(const MosfetInstance& d, double sqphbs, double dsqdvb) {
  const double* m = d.ModelValues.data();
  const double xj = m[kXj], coeffDepLayWidth = MosfetRootAbs(m[kLambda]);
  if (xj == 0 || coeffDepLayWidth == 0) return {};
  constexpr double coeff0 = 0.0631353, coeff1 = 0.8013292, coeff2 = -0.01110777;
  const double wps = coeffDepLayWidth * sqphbs;
  const double xjonxl = xj / d.Leff, djonxj = m[kLd] / xj, wponxj = wps / xj;
  const double wconxj = coeff0 + coeff1 * wponxj + coeff2 * wponxj * wponxj;
  const double arga = wconxj + djonxj;
  const double argc = wponxj / (1 + wponxj);
  const double argb = MosfetRootAbs(1 - argc * argc);
  const double dwpdvb = coeffDepLayWidth * dsqdvb;
  const double dadvb = (coeff1 + coeff2 * (wponxj + wponxj)) * dwpdvb / xj;
  const double dbdvb = -argc * argc * (1 - argc) * dwpdvb / (argb * wps);
  return {1 - xjonxl * (arga * argb - djonxj), -xjonxl * (dadvb * argb + arga * dbdvb)};
}

// The depletion term sqrt(PHI - vbs) with its slope in vbs (a forward bias
// bends it below sqrt(PHI)), and PHI - vbs, its square.
struct BulkDepletion {
  BiasDual phibs, sqphbs;
};

BulkDepletion DepletionOf(double phi, double vbs) {
  if (vbs <= 0) {
    const double sqphbs = MosfetRootAbs(phi - vbs);
    return {{phi - vbs, 0, 0, -1}, {sqphbs, 0, 0, -0.5 / sqphbs}};
  }
  const double sqphis = MosfetRootAbs(phi);
  const double sqphbs = sqphis / (1 + vbs / (phi + phi));
  const double phibs = sqphbs * sqphbs;
  const double dsqdvb = -phibs / (2 * phi * sqphis);
  return {{phibs, 0, 0, 2 * sqphbs * dsqdvb}, {sqphbs, 0, 0, dsqdvb}};
}

// The channel shortening of the saturated channel (punch-through bounds it).
BiasDual ChannelShortening(const MosfetInstance& d, const BiasDual& vds, const BiasDual& vdsat,
                           const BiasDual& cdsat, const BiasDual& fdrain, const BiasDual& onvdsc) {
  const double* m = d.ModelValues.data();
  const double kappa = m[kKappa], alpha = m[kLambda], leff = d.Leff;
  BiasDual delxl;
  if (m[kVmax] <= 0) {
    // Without a depletion width (no NSUB) the channel keeps its length.
    const BiasDual square = kappa * (vds - vdsat) * alpha;
    if (square.v > 0) delxl = Sqrt(square);
  } else {
    const BiasDual gdsat = AtLeast(cdsat * (1 - fdrain) * onvdsc, 1e-12);
    const BiasDual emax = kappa * cdsat / (leff * gdsat);
    const BiasDual arga = 0.5 * emax * alpha;
    delxl = Sqrt(arga * arga + kappa * alpha * (vds - vdsat)) - arga;
  }
  if (delxl.v > 0.5 * leff) delxl = leff - leff * leff / (4 * delxl);
  return delxl;
}

}  // namespace

// The current is carried with its partial derivatives by the three voltages,
// so gm, gds and gmbs are its exact slopes also where the saturation voltage
// moves with the bias (velocity saturation, static feedback, the body).
MosfetChannelCurrent MosfetLevel3DrainCurrent(MosfetInstance& d, double vgsIn, double vdsIn, double vbsIn) {
  const double* m = d.ModelValues.data();
  const double polarity = m[kChannelSign], vt = m[kThermalVoltage];
  const double phi = d.Extension.Phi, leff = d.Leff, weff = d.Weff;
  const double oxideCap = d.Extension.OxideCapacitance;
  const double gamma = m[kGamma], nfs = m[kNfs], vmax = m[kVmax], theta = m[kTheta];
  const double alpha = m[kLambda];  // squared depletion-width coefficient
  const double narrowFactor = m[kDelta];
  const double eta = m[kEta] * 8.15e-22 / (m[kTox] * leff * leff * leff);
  const BiasDual vgs(vgsIn, 0, 1, 0), vds(vdsIn, 1, 0, 0);
  MosfetChannelCurrent c;

  const BulkDepletion bulk = DepletionOf(phi, vbsIn);
  const BiasDual &phibs = bulk.phibs, &sqphbs = bulk.sqphbs;
  const ShortChannel sc = ShortChannelFactor(d, sqphbs.v, sqphbs.db);
  const BiasDual fshort(sc.fshort, 0, 0, sc.dfsdvb);

  // Body effect, static feedback and the threshold.
  const BiasDual gammas = gamma * fshort;
  const BiasDual fbody = 0.5 * gammas / (sqphbs + sqphbs) + narrowFactor / weff;
  const BiasDual qbonco = gammas * sqphbs + narrowFactor * phibs / weff;
  const BiasDual vth = polarity * d.Extension.BuiltInVoltage - eta * vds + qbonco;
  BiasDual von = vth, xn = 1;
  if (nfs != 0) {
    const double csonco = kCharge * nfs * leff * weff / oxideCap;
    xn = 1 + csonco + qbonco / (phibs + phibs);
    von = vth + vt * xn;
  } else if (vgs.v <= von.v) {
    d.OperatingState = kCutOff;
    c.von = von.v;
    return c;
  }
  c.von = von.v;

  // Mobility modulation by the gate and the saturation voltage.
  const BiasDual vgsx = vgs.v >= von.v ? vgs : von;
  const BiasDual fgate = 1 / (1 + theta * (vgsx - vth));
  const BiasDual onfbdy = 1 / (1 + fbody);
  BiasDual vdsat = (vgsx - vth) * onfbdy, onvdsc = 0;
  if (vmax > 0) {
    const BiasDual vdsc = leff * vmax / (m[kUo] * fgate);
    onvdsc = 1 / vdsc;
    const BiasDual arga = (vgsx - vth) * onfbdy;
    vdsat = arga + vdsc - Sqrt(arga * arga + vdsc * vdsc);
  }
  c.vdsat = vdsat.v;
  const bool weak = nfs != 0 && vgs.v < von.v;
  const double beta0 = d.Extension.Beta;

  const BiasDual vdsx = vds.v <= vdsat.v ? vds : vdsat;
  if (vdsx.v == 0) {
    d.OperatingState = kLinear;
    c.gds = beta0 * fgate.v * (vgsx.v - vth.v);
    if (weak) c.gds *= MosfetClampedExp((vgs.v - von.v) / (vt * xn.v));
    return c;
  }

  // Linear-region current, then velocity saturation and, in saturation,
  // channel-length modulation.
  const bool saturated = vds.v > vdsat.v;
  BiasDual cdrain = beta0 * fgate * (vgsx - vth - 0.5 * (1 + fbody) * vdsx) * vdsx;
  BiasDual fdrain = 1;
  if (vmax > 0) {
    fdrain = 1 / (1 + vdsx * onvdsc);
    cdrain *= fdrain;
  }
  if (saturated && (vmax <= 0 || alpha != 0)) {
    d.OperatingState = kSaturated;
    const BiasDual delxl = ChannelShortening(d, vds, vdsat, cdrain, fdrain, onvdsc);
    cdrain = cdrain / (1 - delxl / leff);
  }
  if (weak) {
    d.OperatingState = kWeakInversion;
    cdrain *= Exp((vgs - von) / (vt * xn));
  }
  c.cdrain = cdrain.v;
  c.gm = cdrain.dg;
  c.gds = cdrain.dd;
  c.gmbs = cdrain.db;
  return c;
}
