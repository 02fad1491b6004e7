#include <algorithm>
#include <cmath>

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

}  // namespace

MosfetChannelCurrent MosfetLevel3DrainCurrent(MosfetInstance& d, double vgs, double vds, double vbs) {
  const double* m = d.ModelValues.data();
  const double polarity = m[kChannelSign], vt = m[kThermalVoltage];
  const double phi = d.Extension.Phi, leff = d.Leff, weff = d.Weff;
  const double oxideCap = d.Extension.OxideCapacitance;
  const double gamma = m[kGamma], nfs = m[kNfs], vmax = m[kVmax], theta = m[kTheta], kappa = m[kKappa];
  const double alpha = m[kLambda];  // squared depletion-width coefficient
  const double narrowFactor = m[kDelta];
  const double oneoverxl = 1 / leff;
  const double eta = m[kEta] * 8.15e-22 / (m[kTox] * leff * leff * leff);
  MosfetChannelCurrent c;

  double phibs = 0, sqphbs = 0, dsqdvb = 0;
  if (vbs <= 0) {
    phibs = phi - vbs;
    sqphbs = MosfetRootAbs(phibs);
    dsqdvb = -0.5 / sqphbs;
  } else {
    const double sqphis = MosfetRootAbs(phi);
    sqphbs = sqphis / (1 + vbs / (phi + phi));
    phibs = sqphbs * sqphbs;
    dsqdvb = -phibs / (2 * phi * sqphis);
  }
  const ShortChannel sc = ShortChannelFactor(d, sqphbs, dsqdvb);

  // Body effect, static feedback and the threshold.
  const double gammas = gamma * sc.fshort;
  const double fbodys = 0.5 * gammas / (sqphbs + sqphbs);
  const double fbody = fbodys + narrowFactor / weff;
  const double onfbdy = 1 / (1 + fbody);
  const double dfbdvb = -fbodys * dsqdvb / sqphbs + fbodys * sc.dfsdvb / sc.fshort;
  const double qbonco = gammas * sqphbs + narrowFactor * phibs / weff;
  const double dqbdvb = gammas * dsqdvb + gamma * sc.dfsdvb * sqphbs - narrowFactor / weff;
  const double vbix = polarity * d.Extension.BuiltInVoltage - eta * vds;
  const double vth = vbix + qbonco;
  const double dvtdvd = -eta, dvtdvb = dqbdvb;
  double von = vth, xn = 1, dxndvb = 0, dvodvd = 0, dvodvb = 0;
  if (nfs != 0) {
    const double csonco = kCharge * nfs * leff * weff / oxideCap;
    const double cdonco = qbonco / (phibs + phibs);
    xn = 1 + csonco + cdonco;
    von = vth + vt * xn;
    dxndvb = dqbdvb / (phibs + phibs) - qbonco * dsqdvb / (phibs * sqphbs);
    dvodvd = dvtdvd;
    dvodvb = dvtdvb + vt * dxndvb;
  } else if (vgs <= von) {
    d.OperatingState = kCutOff;
    c.von = von;
    return c;
  }
  c.von = von;

  // Mobility modulation by the gate and the saturation voltage.
  const double vgsx = std::max(vgs, von);
  const double onfg = 1 + theta * (vgsx - vth);
  const double fgate = 1 / onfg;
  const double us = m[kUo] * fgate;
  const double dfgdvg = -theta * fgate * fgate;
  const double dfgdvd = -dfgdvg * dvtdvd, dfgdvb = -dfgdvg * dvtdvb;
  double vdsat = (vgsx - vth) * onfbdy;
  double dvsdvg = onfbdy, dvsdvd = 0, dvsdvb = 0, onvdsc = 0;
  if (vmax <= 0) {
    dvsdvd = -dvsdvg * dvtdvd;
    dvsdvb = -dvsdvg * dvtdvb - vdsat * dfbdvb * onfbdy;
  } else {
    const double vdsc = leff * vmax / us;
    onvdsc = 1 / vdsc;
    const double arga = (vgsx - vth) * onfbdy;
    const double argb = std::sqrt(arga * arga + vdsc * vdsc);
    vdsat = arga + vdsc - argb;
    const double dvsdga = (1 - arga / argb) * onfbdy;
    dvsdvg = dvsdga - (1 - vdsc / argb) * vdsc * dfgdvg * onfg;
    dvsdvd = -dvsdvg * dvtdvd;
    dvsdvb = -dvsdvg * dvtdvb - arga * dvsdga * dfbdvb;
  }
  c.vdsat = vdsat;
  const bool weak = nfs != 0 && vgs < von;
  const double beta0 = d.Extension.Beta;

  const double vdsx = std::min(vds, vdsat);
  if (vdsx == 0) {
    d.OperatingState = kLinear;
    c.gds = beta0 * fgate * (vgsx - vth);
    if (weak) c.gds *= MosfetClampedExp((vgs - von) / (vt * xn));
    return c;
  }

  // Linear-region current, then velocity saturation.
  const bool saturated = vds > vdsat;
  const double cdo = vgsx - vth - 0.5 * (1 + fbody) * vdsx;
  const double dcodvb = -dvtdvb - 0.5 * dfbdvb * vdsx;
  const double cdnorm = cdo * vdsx;
  const double gdsNorm = saturated ? -dvtdvd * vdsx : vgsx - vth - (1 + fbody + dvtdvd) * vdsx;
  const double cd1 = beta0 * cdnorm;
  const double beta = beta0 * fgate;
  c.cdrain = beta * cdnorm;
  c.gm = beta * vdsx + dfgdvg * cd1;
  c.gds = beta * gdsNorm + dfgdvd * cd1;
  c.gmbs = beta * dcodvb * vdsx + dfgdvb * cd1;
  double fdrain = 1, dfddvg = 0, dfddvd = 0, dfddvb = 0;
  if (vmax > 0) {
    fdrain = 1 / (1 + vdsx * onvdsc);
    const double fd2 = fdrain * fdrain;
    const double arga = fd2 * vdsx * onvdsc * onfg;
    dfddvg = -dfgdvg * arga;
    dfddvd = saturated ? -dfgdvd * arga : -dfgdvd * arga - fd2 * onvdsc;
    dfddvb = -dfgdvb * arga;
    c.gm = fdrain * c.gm + dfddvg * c.cdrain;
    c.gds = fdrain * c.gds + dfddvd * c.cdrain;
    c.gmbs = fdrain * c.gmbs + dfddvb * c.cdrain;
    c.cdrain *= fdrain;
  }

  // Channel-length modulation in saturation.
  double gds0 = 0;
  if (saturated && (vmax <= 0 || alpha != 0)) {
    d.OperatingState = kSaturated;
    double delxl = 0, dldvd = 0, ddldvg = 0, ddldvd = 0, ddldvb = 0;
    if (vmax <= 0) {
      delxl = std::sqrt(kappa * (vds - vdsat) * alpha);
      dldvd = 0.5 * delxl / (vds - vdsat);
      ddldvd = -dldvd;
    } else {
      const double cdsat = c.cdrain;
      const double gdsat = std::max(1e-12, cdsat * (1 - fdrain) * onvdsc);
      const double gdoncd = gdsat / cdsat, gdonfd = gdsat / (1 - fdrain), gdonfg = gdsat * onfg;
      const double dgdvg = gdoncd * c.gm - gdonfd * dfddvg + gdonfg * dfgdvg;
      const double dgdvd = gdoncd * c.gds - gdonfd * dfddvd + gdonfg * dfgdvd;
      const double dgdvb = gdoncd * c.gmbs - gdonfd * dfddvb + gdonfg * dfgdvb;
      const double emax = kappa * cdsat * oneoverxl / gdsat;
      const double emoncd = emax / cdsat, emongd = emax / gdsat;
      const double demdvg = emoncd * c.gm - emongd * dgdvg;
      const double demdvd = emoncd * c.gds - emongd * dgdvd;
      const double demdvb = emoncd * c.gmbs - emongd * dgdvb;
      const double arga = 0.5 * emax * alpha, argc = kappa * alpha;
      const double argb = std::sqrt(arga * arga + argc * (vds - vdsat));
      delxl = argb - arga;
      dldvd = argc / (argb + argb);
      const double dldem = 0.5 * (arga / argb - 1) * alpha;
      ddldvg = dldem * demdvg;
      ddldvd = dldem * demdvd - dldvd;
      ddldvb = dldem * demdvb;
    }
    if (delxl > 0.5 * leff) {
      // Punch-through.
      delxl = leff - leff * leff / (4 * delxl);
      const double arga = 4 * (leff - delxl) * (leff - delxl) / (leff * leff);
      ddldvg *= arga;
      ddldvd *= arga;
      ddldvb *= arga;
      dldvd *= arga;
    }
    const double xlfact = 1 / (1 - delxl * oneoverxl);
    c.cdrain *= xlfact;
    const double diddl = c.cdrain / (leff - delxl);
    // The current's change with vdsat, through the shortening of the channel.
    gds0 = diddl * ddldvd;
    c.gm = c.gm * xlfact + diddl * ddldvg + gds0 * dvsdvg;
    c.gmbs = c.gmbs * xlfact + diddl * ddldvb + gds0 * dvsdvb;
    c.gds = c.gds * xlfact + diddl * dldvd + gds0 * dvsdvd;
  }

  if (weak) {
    d.OperatingState = kWeakInversion;
    const double onxn = 1 / xn, ondvt = onxn / vt;
    const double wfact = MosfetClampedExp((vgs - von) * ondvt);
    c.cdrain *= wfact;
    const double gms = c.gm * wfact, gmw = c.cdrain * ondvt;
    c.gm = gmw;
    if (saturated) c.gm += gds0 * dvsdvg * wfact;
    c.gds = c.gds * wfact + (gms - gmw) * dvodvd;
    c.gmbs = c.gmbs * wfact + (gms - gmw) * dvodvb - gmw * (vgs - von) * onxn * dxndvb;
  }
  return c;
}
