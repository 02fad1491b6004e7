/*
 * Computes the drain current of a BSIM3 transistor, its conductances and its substrate current,
 * with analytic derivatives carried beside each value. Model values are first gathered into a
 * constants record; each evaluation then fills one result record in a fixed order: body bias,
 * threshold, gate depletion, gate drive, and finally the current. The helpers talk through that
 * record, so each needs the fields written by those before it. Within the current calculation,
 * derivatives are taken by the effective gate drive and effective body bias, and are turned into
 * terminal derivatives only at the end. Limits are mostly replaced by smooth curves that join in
 * value and slope.
 */
#include "devices/mosfet_level8_current.h"

#include <cmath>

#include "core/physical_constants.h"
#include "devices/mosfet_level8_parameters.h"

namespace {

// In farads per metre, so the doping per cubic centimetre in PolyGate needs its factor 1e6.
constexpr double kSiliconPermittivity = 1.03594e-10;

// Effective body bias and the surface potential it gives.
void BodyBias(const SizeRecord& s, double vbs, Bsim3Evaluation& e) {
  // A smooth maximum of vbs and Vbsc, which must be negative to keep the root real. At vbs = 0 it
  // gives exactly 0: with Vbsc = -30, t0 is 29.999, t1 is 30.001, and half their sum cancels Vbsc.
  const double t0 = vbs - s.Vbsc - 0.001;
  const double t1 = std::sqrt(t0 * t0 - 0.004 * s.Vbsc);
  e.Vbseff = s.Vbsc + 0.5 * (t0 + t1);
  e.dVbseff_dVb = 0.5 * (1 + t0 / t1);
  // The smooth value drops slightly under vbs once vbs is positive: with Vbsc = -30 and vbs = 0.5
  // it is about 0.49998. The clamp then returns vbs itself, while the derivative stays that of the
  // smooth curve.
  if (e.Vbseff < vbs) e.Vbseff = vbs;
  // Under forward bias Phi - Vbseff could reach zero and break the square root. The quotient form
  // stays positive, and it meets the other branch at Vbseff = 0 with the same value Phi and slope
  // -1.
  if (e.Vbseff > 0) {
    const double r = s.Phi / (s.Phi + e.Vbseff);
    e.Phis = s.Phi * r;
    e.dPhis_dVb = -r * r;
    e.sqrtPhis = s.Phis3 / (s.Phi + 0.5 * e.Vbseff);
    e.dsqrtPhis_dVb = -0.5 * e.sqrtPhis * e.sqrtPhis / s.Phis3;
  } else {
    e.Phis = s.Phi - e.Vbseff;
    e.dPhis_dVb = -1;
    e.sqrtPhis = std::sqrt(e.Phis);
    e.dsqrtPhis_dVb = -0.5 / e.sqrtPhis;
  }
}

// 1 + dvt2 x Vbseff with its lower smoothing, and the derivative.
void BodyFactor(double dvt2, double vbseff, double& value, double& derivative) {
  const double t0 = dvt2 * vbseff;
  // Below -0.5 the line gives way to (1 + 3x) / (3 + 8x), which has the same value 0.5 and slope 1
  // at the joint and levels off at 0.375. For x = -1 it gives -2 / -5 = 0.4, where the line would
  // give 0 and make the characteristic length vanish.
  if (t0 >= -0.5) {
    value = 1 + t0;
    derivative = dvt2;
  } else {
    const double t4 = 1 / (3 + 8 * t0);
    value = (1 + 3 * t0) * t4;
    derivative = dvt2 * t4 * t4;
  }
}

// theta(x) = e (1 + 2e) of -0.5 x coefficient x length / lt with its
// derivative by the body bias.
void RollOff(double coefficient, double length, double lt, double dlt_dVb, double& theta, double& dtheta) {
  const double t0 = -0.5 * coefficient * length / lt;
  // Past the threshold the exponential is replaced by its fixed minimum, so theta is a constant
  // there and its derivative must be zero.
  if (t0 > -kBsim3ExpThreshold) {
    const double t1 = std::exp(t0);
    theta = t1 * (1 + 2 * t1);
    dtheta = (1 + 4 * t1) * (-t0 / lt * t1 * dlt_dVb);
  } else {
    theta = kBsim3MinExp * (1 + 2 * kBsim3MinExp);
    dtheta = 0;
  }
}

// Threshold voltage and the subthreshold factor n, with their body and drain derivatives. It reads
// Vbseff and sqrtPhis, so BodyBias has to run first. The body derivatives are by Vbseff, not by
// vbs. The short-channel theta0 is used twice: for the threshold shift and for the coupling term
// of the swing.
void Threshold(const SizeRecord& s, const Bsim3DeviceConstants& c, double vds, double& theta0, double& dTheta0_dVb,
               Bsim3Evaluation& e) {
  const double xdep = s.Xdep0 * e.sqrtPhis / s.SqrtPhi;
  const double dXdep_dVb = s.Xdep0 / s.SqrtPhi * e.dsqrtPhis_dVb;
  const double t3 = std::sqrt(xdep);
  const double v0 = s.Vbi - s.Phi;
  double t1 = 0, t2 = 0;
  BodyFactor(s.Dvt2, e.Vbseff, t1, t2);
  const double lt1 = c.factor1 * t3 * t1;
  // Product rule over the square root of the depletion width and the body factor; both move with
  // Vbseff.
  const double dlt1_dVb = c.factor1 * (0.5 / t3 * t1 * dXdep_dVb + t3 * t2);
  BodyFactor(s.Dvt2w, e.Vbseff, t1, t2);
  const double ltw = c.factor1 * t3 * t1;
  const double dltw_dVb = c.factor1 * (0.5 / t3 * t1 * dXdep_dVb + t3 * t2);
  RollOff(s.Dvt1, s.Leff, lt1, dlt1_dVb, theta0, dTheta0_dVb);
  const double deltVth = s.Dvt0 * theta0 * v0;
  const double dDeltVth_dVb = s.Dvt0 * dTheta0_dVb * v0;
  double thetaW = 0, dThetaW = 0;
  // The narrow-width shift has the same exponential form as the short-channel one, but its length
  // is the product of width and channel length.
  RollOff(s.Dvt1w, c.width1 * s.Leff, ltw, dltw_dVb, thetaW, dThetaW);
  const double narrow = s.Dvt0w * thetaW * v0;
  const double dNarrow_dVb = s.Dvt0w * dThetaW * v0;
  const double tempRatio = c.temperatureRatio - 1;
  const double t0 = std::sqrt(1 + s.Nlx / s.Leff);
  const double lateral = s.K1ox * (t0 - 1) * s.SqrtPhi + (s.Kt1 + s.Kt1l / s.Leff + s.Kt2 * e.Vbseff) * tempRatio;
  const double narrowTerm = c.tox * s.Phi / (c.width1 + s.W0);
  double eta = s.Eta0 + s.Etab * e.Vbseff;
  double t4 = 1;
  // Keeps the drain coupling positive. The replacement (2e-4 - eta) / (3 - 2e4 eta) equals 1e-4
  // with slope 1 at the joint and tends to 5e-5 for very negative eta; eta = 0 becomes about
  // 6.7e-5. Its slope t4 must also enter dVth_dVb below.
  if (eta < 1e-4) {
    const double t9 = 1 / (3 - 2e4 * eta);
    eta = (2e-4 - eta) * t9;
    t4 = t9 * t9;
  }
  const double dDiblSft_dVd = eta * s.Theta0vb0;
  e.Vth = c.type * s.Vth0 - s.K1 * s.SqrtPhi + s.K1ox * e.sqrtPhis - s.K2ox * e.Vbseff - deltVth - narrow +
          (s.K3 + s.K3b * e.Vbseff) * narrowTerm + lateral - dDiblSft_dVd * vds;
  e.dVth_dVb = s.K1ox * e.dsqrtPhis_dVb - s.K2ox - dDeltVth_dVb - dNarrow_dVb + s.K3b * narrowTerm -
               s.Etab * vds * s.Theta0vb0 * t4 + s.Kt2 * tempRatio;
  e.dVth_dVd = -dDiblSft_dVd;
  // Subthreshold swing.
  const double depletion = s.Nfactor * kSiliconPermittivity / xdep;
  const double interface = s.Cdsc + s.Cdscb * e.Vbseff + s.Cdscd * vds;
  const double swing = (depletion + interface * theta0 + s.Cit) / c.cox;
  const double dSwing_dVb = (-depletion / xdep * dXdep_dVb + interface * dTheta0_dVb + s.Cdscb * theta0) / c.cox;
  const double dSwing_dVd = s.Cdscd * theta0 / c.cox;
  // The same curve as in BodyFactor, applied to the swing, keeps n above 0.375. GateDrive divides
  // by n, so it must not come near zero.
  if (swing >= -0.5) {
    e.n = 1 + swing;
    e.dn_dVb = dSwing_dVb;
    e.dn_dVd = dSwing_dVd;
  } else {
    const double t = 1 / (3 + 8 * swing);
    e.n = (1 + 3 * swing) * t;
    e.dn_dVb = dSwing_dVb * t * t;
    e.dn_dVd = dSwing_dVd * t * t;
  }
}

// Gate voltage after the poly-depletion drop.
void PolyGate(const SizeRecord& s, const Bsim3DeviceConstants& c, double vgs, Bsim3Evaluation& e) {
  const double t0 = s.Vfb + s.Phi;
  // Depletion is modelled only for a gate doping strictly between the two limits and a gate
  // voltage above Vfb + Phi. Otherwise, including for zero doping, the gate voltage passes through
  // unchanged.
  if (s.Ngate > 1e18 && s.Ngate < 1e25 && vgs > t0) {
    const double t1 = 1e6 * kElectronCharge * kSiliconPermittivity * s.Ngate / (c.cox * c.cox);
    const double t4 = std::sqrt(1 + 2 * (vgs - t0) / t1);
    // t2 and t3 split the excess vgs - t0 between them: t2 solves t2 + t2 * t2 / (2 * t1) = vgs -
    // t0, and t3 is the quadratic part, the drop lost in the gate.
    const double t2 = t1 * (t4 - 1);
    const double t3 = 0.5 * t2 * t2 / t1;
    // Smoothly limits the drop to less than 1.12 V. With no drop, t7 = 1.07 and t6 = 1.17, so t5
    // is exactly 0 and the branch joins the undepleted case without a step.
    const double t7 = 1.12 - t3 - 0.05;
    const double t6 = std::sqrt(t7 * t7 + 0.224);
    const double t5 = 1.12 - 0.5 * (t7 + t6);
    e.Vgs_eff = vgs - t5;
    e.dVgs_eff_dVg = 1 - (0.5 - 0.5 / t4) * (1 + t7 / t6);
  } else {
    e.Vgs_eff = vgs;
    e.dVgs_eff_dVg = 1;
  }
}

// Effective gate drive, smooth from weak to strong inversion.
void GateDrive(const SizeRecord& s, const Bsim3DeviceConstants& c, Bsim3Evaluation& e) {
  const double vtm = c.vtm, n = e.n;
  // Vgst is not computed here: the caller must have set it from Vgs_eff and Vth beforehand.
  const double vgst = e.Vgst;
  const double t10 = 2 * n * vtm;
  const double vgstNVt = vgst / t10;
  const double expArg = (2 * s.Voff - vgst) / t10;
  // Far above threshold, log(1 + exp(x)) equals x to working precision and the denominator is
  // practically 1, so Vgsteff is simply vgst. Going through the general formula would risk
  // overflowing the exponential.
  if (vgstNVt > kBsim3ExpThreshold) {
    e.Vgsteff = vgst;
    e.dVgsteff_dVg = e.dVgs_eff_dVg;
    e.dVgsteff_dVd = -e.dVth_dVd;
    e.dVgsteff_dVb = -e.dVth_dVb;
  } else if (expArg > kBsim3ExpThreshold) {
    // Deep below threshold the denominator of the general formula would overflow. Its limit is a
    // single exponential: numerator and denominator exponents combine to (vgst - Voff) / (n *
    // vtm).
    const double t0 = (vgst - s.Voff) / (n * vtm);
    const double expVgst = std::exp(t0);
    e.Vgsteff = vtm * s.Cdep0 / c.cox * expVgst;
    const double dVg = e.Vgsteff / (n * vtm);
    e.dVgsteff_dVd = -dVg * (e.dVth_dVd + t0 * vtm * e.dn_dVd);
    e.dVgsteff_dVb = -dVg * (e.dVth_dVb + t0 * vtm * e.dn_dVb);
    e.dVgsteff_dVg = dVg * e.dVgs_eff_dVg;
  } else {
    // General case as a quotient t1 / t2: t1 tends to vgst in strong inversion, and t2 grows
    // exponentially below threshold to give the diffusion-like tail.
    const double expVgst = std::exp(vgstNVt);
    const double t1 = t10 * std::log(1 + expVgst);
    const double dT1_dVg = expVgst / (1 + expVgst);
    const double dT1_dVb = -dT1_dVg * (e.dVth_dVb + vgst / n * e.dn_dVb) + t1 / n * e.dn_dVb;
    const double dT1_dVd = -dT1_dVg * (e.dVth_dVd + vgst / n * e.dn_dVd) + t1 / n * e.dn_dVd;
    // The exponential's own factor 1 / t10 cancels the t10 in front of it, so this derivative can
    // be reused to build t2 itself on the next line.
    const double dT2_dVg = -c.cox / (vtm * s.Cdep0) * std::exp(expArg);
    const double t2 = 1 - t10 * dT2_dVg;
    const double dT2_dVd = -dT2_dVg * (e.dVth_dVd - 2 * vtm * expArg * e.dn_dVd) + (t2 - 1) / n * e.dn_dVd;
    const double dT2_dVb = -dT2_dVg * (e.dVth_dVb - 2 * vtm * expArg * e.dn_dVb) + (t2 - 1) / n * e.dn_dVb;
    e.Vgsteff = t1 / t2;
    const double t3 = t2 * t2;
    // Only the gate derivative takes the poly-depletion slope; drain and body act through Vth and
    // n instead.
    e.dVgsteff_dVg = (t2 * dT1_dVg - t1 * dT2_dVg) / t3 * e.dVgs_eff_dVg;
    e.dVgsteff_dVd = (t2 * dT1_dVd - t1 * dT2_dVd) / t3;
    e.dVgsteff_dVb = (t2 * dT1_dVb - t1 * dT2_dVb) / t3;
  }
}

// A value with its derivatives by the gate, drain and body voltages.
struct D3 {
  // In EvaluateBsim3, g is by Vgsteff, b by Vbseff, and d is by vds with Vgsteff held fixed.
  // Mixing in a terminal derivative before the final chain rule would count a dependence twice.
  double v = 0, g = 0, d = 0, b = 0;
};

}  // namespace

// Collects the model values that do not depend on bias, looked up through the level-8 slots. M
// must not be zero, since the width is divided by it.
Bsim3DeviceConstants Bsim3ConstantsOf(const MosfetInstance& d) {
  const bsim3::Slots& k = bsim3::Level8Slots();
  const double* v = d.ModelValues.data();
  Bsim3DeviceConstants c;
  c.type = v[k.type];
  c.cox = v[k.cox];
  c.tox = v[k.tox];
  c.vtm = v[k.vtm];
  c.factor1 = v[k.factor1];
  // Both temperatures are stored in degrees Celsius and need converting before the division: 77
  // over 27 gives 350.15 / 300.15, about 1.167.
  c.temperatureRatio = (v[k.t] + 273.15) / (v[k.tMeasured] + 273.15);
  c.multiplier = d.M;
  // Width of one of the M parallel devices. Narrow-width effects depend on this one, while the
  // current uses the total width.
  c.width1 = d.Size.Weff / d.M;
  c.mobMod = static_cast<int>(v[k.mobMod]);
  return c;
}

// Evaluates one bias point. The four helpers must run in this order, with Vgst set between
// PolyGate and GateDrive. Everything after that works on Vgsteff and Vbseff until the conductances
// are converted at the end.
Bsim3Evaluation EvaluateBsim3(const SizeRecord& s, const Bsim3DeviceConstants& c, double vds, double vgs,
                              double vbs) {
  Bsim3Evaluation e;
  BodyBias(s, vbs, e);
  double theta0 = 0, dTheta0_dVb = 0;
  Threshold(s, c, vds, theta0, dTheta0_dVb, e);
  PolyGate(s, c, vgs, e);
  e.Vgst = e.Vgs_eff - e.Vth;
  GateDrive(s, c, e);
  const double vgsteff = e.Vgsteff;
  const double leff = s.Leff, vtm = c.vtm, cox = c.cox, tox = c.tox;

  // Width with its bias dependence; the current flows in M devices.
  const double t9w = e.sqrtPhis - s.SqrtPhi;
  double weff = c.width1 - 2 * (s.Dwg * vgsteff + s.Dwb * t9w);
  double dWeff_dVg = -2 * s.Dwg, dWeff_dVb = -2 * s.Dwb * e.dsqrtPhis_dVb;
  weff *= c.multiplier;
  dWeff_dVg *= c.multiplier;
  dWeff_dVb *= c.multiplier;
  // Keeps the total width positive, as it is later a divisor. The curve equals 2e-8 with slope 1
  // at the joint and tends to 1e-8; a computed width of 0 becomes about 1.33e-8.
  if (weff < 2e-8) {
    double t0 = 1 / (6e-8 - 2 * weff);
    weff = 2e-8 * (4e-8 - weff) * t0;
    t0 *= t0 * 4e-16;
    dWeff_dVg *= t0;
    dWeff_dVb *= t0;
  }

  // Source-drain resistance.
  double rds = 0, dRds_dVg = 0, dRds_dVb = 0;
  {
    const double t0 = s.Prwg * vgsteff + s.Prwb * t9w;
    // The linear factor would turn the resistance negative below -1. From -0.9 on, (0.8 + x) / (17
    // + 20x) takes over at 0.1 with slope 1 and never falls to 0.05. For x = -2 it is -1.2 / -23,
    // about 0.052.
    if (t0 >= -0.9) {
      rds = s.Rds0 * (1 + t0);
      dRds_dVg = s.Rds0 * s.Prwg;
      dRds_dVb = s.Rds0 * s.Prwb * e.dsqrtPhis_dVb;
    } else {
      const double t1 = 1 / (17 + 20 * t0);
      rds = s.Rds0 * (0.8 + t0) * t1;
      dRds_dVg = s.Rds0 * s.Prwg * t1 * t1;
      dRds_dVb = s.Rds0 * s.Prwb * e.dsqrtPhis_dVb * t1 * t1;
    }
  }

  // Bulk charge factor.
  double abulk = 0, dAbulk_dVg = 0, dAbulk_dVb = 0;
  {
    const double xdep = s.Xdep0 * e.sqrtPhis / s.SqrtPhi;
    const double dXdep_dVb = s.Xdep0 / s.SqrtPhi * e.dsqrtPhis_dVb;
    const double t1 = 0.5 * s.K1ox / e.sqrtPhis;
    const double dT1_dVb = -t1 / e.sqrtPhis * e.dsqrtPhis_dVb;
    const double t9 = std::sqrt(s.Xj * xdep);
    const double tmp1 = leff + 2 * t9;
    const double t5 = leff / tmp1;
    const double tmp2 = s.A0 * t5;
    const double tmp3 = c.width1 + s.B1;
    const double tmp4 = s.B0 / tmp3;
    const double t2 = tmp2 + tmp4;
    // This is the derivative of t5 divided by t5 itself. That is why it is multiplied by tmp2 for
    // the A0 term, and by 3 for the term that holds the cube of t5.
    const double dT2_dVb = -t9 / tmp1 / xdep * dXdep_dVb;
    const double t6 = t5 * t5, t7 = t5 * t6;
    e.Abulk0 = 1 + t1 * t2;
    e.dAbulk0_dVb = t1 * tmp2 * dT2_dVb + t2 * dT1_dVb;
    const double t8 = s.Ags * s.A0 * t7;
    dAbulk_dVg = -t1 * t8;
    abulk = e.Abulk0 + dAbulk_dVg * vgsteff;
    dAbulk_dVb = e.dAbulk0_dVb - t8 * vgsteff * (dT1_dVb + 3 * t1 * dT2_dVb);
    // Holds the factor above 0.05: the curve meets 0.1 with slope 1, and a raw value of 0 becomes
    // 0.2 / 3, about 0.067.
    if (e.Abulk0 < 0.1) {
      const double t = 1 / (3 - 20 * e.Abulk0);
      e.Abulk0 = (0.2 - e.Abulk0) * t;
      e.dAbulk0_dVb *= t * t;
    }
    if (abulk < 0.1) {
      const double t = 1 / (3 - 20 * abulk);
      abulk = (0.2 - abulk) * t;
      dAbulk_dVb *= t * t;
    }
    const double t2k = s.Keta * e.Vbseff;
    double t0 = 0, dT0_dVb = 0;
    // The factor 1 / (1 + x) has a pole at x = -1. Below -0.9 the replacement starts at the same
    // value, 10, with the same slope and approaches 20 instead.
    if (t2k >= -0.9) {
      t0 = 1 / (1 + t2k);
      dT0_dVb = -s.Keta * t0 * t0;
    } else {
      const double t = 1 / (0.8 + t2k);
      t0 = (17 + 20 * t2k) * t;
      dT0_dVb = -s.Keta * t * t;
    }
    dAbulk_dVg *= t0;
    // The product rule needs abulk and Abulk0 from before the scaling, so the two values
    // themselves are multiplied only after their derivatives.
    dAbulk_dVb = dAbulk_dVb * t0 + abulk * dT0_dVb;
    e.dAbulk0_dVb = e.dAbulk0_dVb * t0 + e.Abulk0 * dT0_dVb;
    abulk *= t0;
    e.Abulk0 *= t0;
  }

  // Mobility.
  double denomi = 0, dDenomi_dVg = 0, dDenomi_dVd = 0, dDenomi_dVb = 0;
  // The modes differ in the field they use. Mode 1 and the last branch take Vgsteff + 2 Vth, hence
  // the factor 2 on the threshold derivatives; mode 2 takes Vgsteff alone and so has no drain
  // derivative. Any mode other than 1 or 2 lands in the last branch, where the body bias scales
  // the whole sum.
  if (c.mobMod == 1) {
    const double t0 = vgsteff + e.Vth + e.Vth;
    const double t2 = s.Ua + s.Uc * e.Vbseff;
    const double t3 = t0 / tox;
    denomi = t3 * (t2 + s.Ub * t3);
    dDenomi_dVg = (t2 + 2 * s.Ub * t3) / tox;
    dDenomi_dVd = dDenomi_dVg * 2 * e.dVth_dVd;
    dDenomi_dVb = dDenomi_dVg * 2 * e.dVth_dVb + s.Uc * t3;
  } else if (c.mobMod == 2) {
    denomi = vgsteff / tox * (s.Ua + s.Uc * e.Vbseff + s.Ub * vgsteff / tox);
    dDenomi_dVg = (s.Ua + s.Uc * e.Vbseff + 2 * s.Ub * vgsteff / tox) / tox;
    dDenomi_dVd = 0;
    dDenomi_dVb = vgsteff * s.Uc / tox;
  } else {
    const double t0 = vgsteff + e.Vth + e.Vth;
    const double t2 = 1 + s.Uc * e.Vbseff;
    const double t3 = t0 / tox;
    const double t4 = t3 * (s.Ua + s.Ub * t3);
    denomi = t4 * t2;
    dDenomi_dVg = (s.Ua + 2 * s.Ub * t3) * t2 / tox;
    dDenomi_dVd = dDenomi_dVg * 2 * e.dVth_dVd;
    dDenomi_dVb = dDenomi_dVg * 2 * e.dVth_dVb + s.Uc * t4;
  }
  // Keeps the mobility denominator above 0.1, so the mobility stays below ten times U0Temp. At
  // -0.8 both forms give 0.2 with slope 1; at -1 the curve gives -0.4 / -3, about 0.133.
  if (denomi >= -0.8) {
    denomi = 1 + denomi;
  } else {
    const double t9 = 1 / (7 + 10 * denomi);
    denomi = (0.6 + denomi) * t9;
    dDenomi_dVg *= t9 * t9;
    dDenomi_dVd *= t9 * t9;
    dDenomi_dVb *= t9 * t9;
  }
  const double ueff = s.U0Temp / denomi;
  e.Ueff = ueff;
  const double t9u = -ueff / denomi;
  const D3 dueff{ueff, t9u * dDenomi_dVg, t9u * dDenomi_dVd, t9u * dDenomi_dVb};

  // Saturation voltage.
  const double wvCox = weff * s.VsatTemp * cox;
  const double wvCoxRds = wvCox * rds;
  const double esat = 2 * s.VsatTemp / ueff;
  const double esatL = esat * leff;
  const double tE = -esatL / ueff;
  const D3 dEsatL{esatL, tE * dueff.g, tE * dueff.d, tE * dueff.b};
  double lambda = 0, dLambda_dVg = 0;
  // lambda starts at A2 for zero gate drive. A positive A1 raises it smoothly towards 1, a
  // negative one lowers it smoothly towards 0, so it can be used as a divisor below.
  if (s.A1 == 0) {
    lambda = s.A2;
  } else if (s.A1 > 0) {
    const double t0 = 1 - s.A2;
    const double t1 = t0 - s.A1 * vgsteff - 0.0001;
    const double t2 = std::sqrt(t1 * t1 + 0.0004 * t0);
    lambda = s.A2 + t0 - 0.5 * (t1 + t2);
    dLambda_dVg = 0.5 * s.A1 * (1 + t1 / t2);
  } else {
    const double t1 = s.A2 + s.A1 * vgsteff - 0.0001;
    const double t2 = std::sqrt(t1 * t1 + 0.0004 * s.A2);
    lambda = 0.5 * (t1 + t2);
    dLambda_dVg = 0.5 * s.A1 * (1 + t1 / t2);
  }
  const double vgst2Vtm = vgsteff + 2 * vtm;
  // tmp2 and tmp3 are relative derivatives of wvCoxRds, by gate and by body: those of width and
  // resistance simply add. With zero resistance its own term is dropped to avoid dividing by zero.
  const double tmp2 = rds > 0 ? dRds_dVg / rds + dWeff_dVg / weff : dWeff_dVg / weff;
  const double tmp3 = rds > 0 ? dRds_dVb / rds + dWeff_dVb / weff : dWeff_dVb / weff;
  double vdsat = 0, dVdsat_dVg = 0, dVdsat_dVd = 0, dVdsat_dVb = 0, tmp1 = 0;
  // This case needs its own formula because the quadratic below would have a zero leading
  // coefficient t0. For abulk = 1, esatL = 4 and vgst2Vtm = 1 it gives 4 / 5 = 0.8. tmp1 stays 0,
  // as lambda is taken as constant here.
  if (rds == 0 && lambda == 1) {
    const double t0 = 1 / (abulk * esatL + vgst2Vtm);
    const double t1 = t0 * t0, t2 = vgst2Vtm * t0, t3 = esatL * vgst2Vtm;
    vdsat = t3 * t0;
    const double dT0_dVg = -(abulk * dEsatL.g + esatL * dAbulk_dVg + 1) * t1;
    const double dT0_dVd = -(abulk * dEsatL.d) * t1;
    const double dT0_dVb = -(abulk * dEsatL.b + dAbulk_dVb * esatL) * t1;
    dVdsat_dVg = t3 * dT0_dVg + t2 * dEsatL.g + esatL * t0;
    dVdsat_dVd = t3 * dT0_dVd + t2 * dEsatL.d;
    dVdsat_dVb = t3 * dT0_dVb + t2 * dEsatL.b;
  } else {
    tmp1 = dLambda_dVg / (lambda * lambda);
    const double t9 = abulk * wvCoxRds, t8 = abulk * t9, t7 = vgst2Vtm * t9, t6 = vgst2Vtm * wvCoxRds;
    const double t0 = 2 * abulk * (t9 - 1 + 1 / lambda);
    const double dT0_dVg = 2 * (t8 * tmp2 - abulk * tmp1 + (2 * t9 + 1 / lambda - 1) * dAbulk_dVg);
    const double dT0_dVb = 2 * (t8 * (2 / abulk * dAbulk_dVb + tmp3) + (1 / lambda - 1) * dAbulk_dVb);
    const double t1 = vgst2Vtm * (2 / lambda - 1) + abulk * esatL + 3 * t7;
    const double dT1_dVg = (2 / lambda - 1) - 2 * vgst2Vtm * tmp1 + abulk * dEsatL.g + esatL * dAbulk_dVg +
                           3 * (t9 + t7 * tmp2 + t6 * dAbulk_dVg);
    const double dT1_dVb = abulk * dEsatL.b + esatL * dAbulk_dVb + 3 * (t6 * dAbulk_dVb + t7 * tmp3);
    const double dT1_dVd = abulk * dEsatL.d;
    const double t2 = vgst2Vtm * (esatL + 2 * t6);
    const double dT2_dVg = esatL + vgst2Vtm * dEsatL.g + t6 * (4 + 2 * vgst2Vtm * tmp2);
    const double dT2_dVb = vgst2Vtm * (dEsatL.b + 2 * t6 * tmp3);
    const double dT2_dVd = vgst2Vtm * dEsatL.d;
    const double t3 = std::sqrt(t1 * t1 - 2 * t0 * t2);
    // The root of (t0 / 2) x * x - t1 * x + t2 = 0 taken with the minus sign, which stays finite
    // as t0 shrinks. The derivatives below differentiate this expression and reuse vdsat.
    vdsat = (t1 - t3) / t0;
    dVdsat_dVg = (dT1_dVg - (t1 * dT1_dVg - dT0_dVg * t2 - t0 * dT2_dVg) / t3 - vdsat * dT0_dVg) / t0;
    dVdsat_dVb = (dT1_dVb - (t1 * dT1_dVb - dT0_dVb * t2 - t0 * dT2_dVb) / t3 - vdsat * dT0_dVb) / t0;
    dVdsat_dVd = (dT1_dVd - (t1 * dT1_dVd - t0 * dT2_dVd) / t3) / t0;
  }
  e.Vdsat = vdsat;

  // Effective drain voltage.
  D3 vdseff;
  {
    // Smooth minimum of vds and vdsat, with Delta setting how rounded the corner is. For vdsat =
    // 0.5, vds = 0.5 and Delta = 0.01 it gives about 0.434.
    const double t1 = vdsat - vds - s.Delta;
    const double dT1_dVd = dVdsat_dVd - 1;
    const double t2 = std::sqrt(t1 * t1 + 4 * s.Delta * vdsat);
    const double t0 = t1 / t2, t3 = 2 * s.Delta / t2;
    const double dT2_dVg = t0 * dVdsat_dVg + t3 * dVdsat_dVg;
    const double dT2_dVd = t0 * dT1_dVd + t3 * dVdsat_dVd;
    const double dT2_dVb = t0 * dVdsat_dVb + t3 * dVdsat_dVb;
    vdseff.v = vdsat - 0.5 * (t1 + t2);
    vdseff.g = dVdsat_dVg - 0.5 * (dVdsat_dVg + dT2_dVg);
    vdseff.d = dVdsat_dVd - 0.5 * (dT1_dVd + dT2_dVd);
    vdseff.b = dVdsat_dVb - 0.5 * (dVdsat_dVb + dT2_dVb);
    // At vds = 0 the formula is zero in exact arithmetic, since t1 + t2 is then 2 * vdsat. Setting
    // it removes rounding residue; only the drain derivative is kept.
    if (vds == 0) vdseff = {0, 0, vdseff.d, 0};
  }

  // Early voltage at saturation.
  D3 vasat;
  {
    const double tmp4 = 1 - 0.5 * abulk * vdsat / vgst2Vtm;
    const double t9 = wvCoxRds * vgsteff;
    const double t8 = t9 / vgst2Vtm;
    const double t0 = esatL + vdsat + 2 * t9 * tmp4;
    const double t7 = 2 * wvCoxRds * tmp4;
    const double dT0_dVg = dEsatL.g + dVdsat_dVg + t7 * (1 + tmp2 * vgsteff) -
                           t8 * (abulk * dVdsat_dVg - abulk * vdsat / vgst2Vtm + vdsat * dAbulk_dVg);
    const double dT0_dVb =
        dEsatL.b + dVdsat_dVb + t7 * tmp3 * vgsteff - t8 * (dAbulk_dVb * vdsat + abulk * dVdsat_dVb);
    const double dT0_dVd = dEsatL.d + dVdsat_dVd - t8 * abulk * dVdsat_dVd;
    const double t9b = wvCoxRds * abulk;
    const double t1 = 2 / lambda - 1 + t9b;
    const double dT1_dVg = -2 * tmp1 + wvCoxRds * (abulk * tmp2 + dAbulk_dVg);
    const double dT1_dVb = dAbulk_dVb * wvCoxRds + t9b * tmp3;
    vasat.v = t0 / t1;
    vasat.g = (dT0_dVg - vasat.v * dT1_dVg) / t1;
    vasat.b = (dT0_dVb - vasat.v * dT1_dVb) / t1;
    vasat.d = dT0_dVd / t1;
  }
  // Rounding may leave the smooth value a little above vds, which would make diffVds negative.
  if (vdseff.v > vds) vdseff.v = vds;
  e.Vdseff = vdseff.v;
  const double diffVds = vds - vdseff.v;

  // Channel-length modulation.
  D3 vaclm{kBsim3MaxExp, 0, 0, 0};
  // The huge default acts as no limit at all, because the voltages are later combined like
  // parallel resistors. It stays when the effect is off or diffVds is practically zero.
  if (s.Pclm > 0 && diffVds > 1e-10) {
    const double t0 = 1 / (s.Pclm * abulk * s.Litl);
    const double dT0_dVb = -t0 / abulk * dAbulk_dVb;
    const double dT0_dVg = -t0 / abulk * dAbulk_dVg;
    const double t2 = vgsteff / esatL;
    const double t1 = leff * (abulk + t2);
    const double dT1_dVg = leff * ((1 - t2 * dEsatL.g) / esatL + dAbulk_dVg);
    const double dT1_dVb = leff * (dAbulk_dVb - t2 * dEsatL.b / esatL);
    const double dT1_dVd = -t2 * dEsatL.d / esat;
    const double t9 = t0 * t1;
    vaclm.v = t9 * diffVds;
    vaclm.g = t0 * dT1_dVg * diffVds - t9 * vdseff.g + t1 * diffVds * dT0_dVg;
    vaclm.b = (dT0_dVb * t1 + t0 * dT1_dVb) * diffVds - t9 * vdseff.b;
    vaclm.d = t0 * dT1_dVd * diffVds + t9 * (1 - vdseff.d);
  }

  // Drain-induced barrier lowering.
  D3 vadibl{kBsim3MaxExp, 0, 0, 0};
  if (s.ThetaRout > 0) {
    const double t8 = abulk * vdsat;
    const double t0 = vgst2Vtm * t8;
    const double dT0_dVg = vgst2Vtm * abulk * dVdsat_dVg + t8 + vgst2Vtm * vdsat * dAbulk_dVg;
    const double dT0_dVb = vgst2Vtm * (dAbulk_dVb * vdsat + abulk * dVdsat_dVb);
    const double dT0_dVd = vgst2Vtm * abulk * dVdsat_dVd;
    const double t1 = vgst2Vtm + t8;
    const double dT1_dVg = 1 + abulk * dVdsat_dVg + vdsat * dAbulk_dVg;
    const double dT1_dVb = abulk * dVdsat_dVb + dAbulk_dVb * vdsat;
    const double dT1_dVd = abulk * dVdsat_dVd;
    const double t9 = t1 * t1, t2 = s.ThetaRout;
    vadibl.v = (vgst2Vtm - t0 / t1) / t2;
    vadibl.g = (1 - dT0_dVg / t1 + t0 * dT1_dVg / t9) / t2;
    vadibl.b = (-dT0_dVb / t1 + t0 * dT1_dVb / t9) / t2;
    vadibl.d = (-dT0_dVd / t1 + t0 * dT1_dVd / t9) / t2;
    const double t7 = s.Pdiblcb * e.Vbseff;
    if (t7 >= -0.9) {
      const double t3 = 1 / (1 + t7);
      // The value is scaled first here because the body derivative below is written with the
      // scaled value. The other branch uses the unscaled one and therefore scales it last.
      vadibl.v *= t3;
      vadibl.g *= t3;
      vadibl.b = (vadibl.b - vadibl.v * s.Pdiblcb) * t3;
      vadibl.d *= t3;
    } else {
      const double t4 = 1 / (0.8 + t7);
      const double t3 = (17 + 20 * t7) * t4;
      vadibl.g *= t3;
      vadibl.b = vadibl.b * t3 - vadibl.v * s.Pdiblcb * t4 * t4;
      vadibl.d *= t3;
      vadibl.v *= t3;
    }
  }

  // Early voltage.
  D3 va;
  {
    const double t8 = s.Pvag / esatL;
    double t9 = t8 * vgsteff;
    double t0 = 0, dT0_dVg = 0, dT0_dVb = 0, dT0_dVd = 0;
    // The same curve as for the resistance keeps this gate factor above 0.05, so it cannot change
    // the sign of the output-resistance term.
    if (t9 > -0.9) {
      t0 = 1 + t9;
      dT0_dVg = t8 * (1 - vgsteff * dEsatL.g / esatL);
      dT0_dVb = -t9 * dEsatL.b / esatL;
      dT0_dVd = -t9 * dEsatL.d / esatL;
    } else {
      double t1 = 1 / (17 + 20 * t9);
      t0 = (0.8 + t9) * t1;
      t1 *= t1;
      dT0_dVg = t8 * (1 - vgsteff * dEsatL.g / esatL) * t1;
      t9 *= t1 / esatL;
      dT0_dVb = -t9 * dEsatL.b;
      dT0_dVd = -t9 * dEsatL.d;
    }
    const double a = vaclm.v * vaclm.v, b = vadibl.v * vadibl.v;
    double sum = vaclm.v + vadibl.v;
    // Parallel combination, where the smaller voltage dominates: 10 and 30 give 300 / 40 = 7.5. If
    // one of them is the huge default, the result is practically the other.
    const double t1 = vaclm.v * vadibl.v / sum;
    sum *= sum;
    const double dT1_dVg = (a * vadibl.g + b * vaclm.g) / sum;
    const double dT1_dVd = (a * vadibl.d + b * vaclm.d) / sum;
    const double dT1_dVb = (a * vadibl.b + b * vaclm.b) / sum;
    va.v = vasat.v + t0 * t1;
    va.g = vasat.g + t1 * dT0_dVg + t0 * dT1_dVg;
    va.d = vasat.d + t1 * dT0_dVd + t0 * dT1_dVd;
    va.b = vasat.b + t1 * dT0_dVb + t0 * dT1_dVb;
  }

  // Substrate-current-induced body effect.
  D3 vascbe{kBsim3MaxExp, 0, 0, 0};
  if (s.Pscbe2 > 0) {
    // Bounds the exponent Pscbe1 * Litl / diffVds. Below the limit the voltage is a large
    // constant, so its derivatives stay zero.
    if (diffVds > s.Pscbe1 * s.Litl / kBsim3ExpThreshold) {
      const double t0 = s.Pscbe1 * s.Litl / diffVds;
      vascbe.v = leff * std::exp(t0) / s.Pscbe2;
      const double t1 = t0 * vascbe.v / diffVds;
      vascbe.g = t1 * vdseff.g;
      vascbe.d = -t1 * (1 - vdseff.d);
      vascbe.b = t1 * vdseff.b;
    } else {
      vascbe.v = kBsim3MaxExp * leff / s.Pscbe2;
    }
  }

  // Channel current.
  const double coxWovL = cox * weff / leff;
  const double beta = ueff * coxWovL;
  // No width term for the drain, as weff depends only on gate drive and body bias.
  const D3 dBeta{beta, coxWovL * dueff.g + beta * dWeff_dVg / weff, coxWovL * dueff.d,
                 coxWovL * dueff.b + beta * dWeff_dVb / weff};
  const double t0 = 1 - 0.5 * abulk * vdseff.v / vgst2Vtm;
  const double dT0_dVg = -0.5 * (abulk * vdseff.g - abulk * vdseff.v / vgst2Vtm + vdseff.v * dAbulk_dVg) / vgst2Vtm;
  const double dT0_dVd = -0.5 * abulk * vdseff.d / vgst2Vtm;
  const double dT0_dVb = -0.5 * (abulk * vdseff.b + dAbulk_dVb * vdseff.v) / vgst2Vtm;
  const D3 fgche1{vgsteff * t0, vgsteff * dT0_dVg + t0, vgsteff * dT0_dVd, vgsteff * dT0_dVb};
  const double t9 = vdseff.v / esatL;
  const D3 fgche2{1 + t9, (vdseff.g - t9 * dEsatL.g) / esatL, (vdseff.d - t9 * dEsatL.d) / esatL,
                  (vdseff.b - t9 * dEsatL.b) / esatL};
  const double gche = beta * fgche1.v / fgche2.v;
  const D3 dGche{gche, (beta * fgche1.g + fgche1.v * dBeta.g - gche * fgche2.g) / fgche2.v,
                 (beta * fgche1.d + fgche1.v * dBeta.d - gche * fgche2.d) / fgche2.v,
                 (beta * fgche1.b + fgche1.v * dBeta.b - gche * fgche2.b) / fgche2.v};
  // Solves the series resistance in closed form: gche = 1e-3 and rds = 100 give 1.1, so the
  // current drops to 1 / 1.1 of its value without resistance.
  const double tr = 1 + gche * rds;
  const double t9r = vdseff.v / tr;
  const double idl = gche * t9r;
  const D3 dIdl{idl, (gche * vdseff.g + t9r * dGche.g) / tr - idl * gche / tr * dRds_dVg,
                (gche * vdseff.d + t9r * dGche.d) / tr,
                (gche * vdseff.b + t9r * dGche.b - idl * dRds_dVb * gche) / tr};
  const double t9a = diffVds / va.v;
  const double ta = 1 + t9a;
  const double idsa = idl * ta;
  const D3 dIdsa{idsa, ta * dIdl.g - idl * (vdseff.g + t9a * va.g) / va.v,
                 ta * dIdl.d + idl * (1 - vdseff.d - t9a * va.d) / va.v,
                 ta * dIdl.b - idl * (vdseff.b + t9a * va.b) / va.v};
  const double t9s = diffVds / vascbe.v;
  const double ts = 1 + t9s;
  e.Ids = idsa * ts;
  double gm = ts * dIdsa.g - idsa * (vdseff.g + t9s * vascbe.g) / vascbe.v;
  double gds = ts * dIdsa.d + idsa * (1 - vdseff.d - t9s * vascbe.d) / vascbe.v;
  double gmb = ts * dIdsa.b - idsa * (vdseff.b + t9s * vascbe.b) / vascbe.v;
  // The order matters. gds and gmb need gm while it is still by Vgsteff; only then is gm converted
  // to the gate voltage. gmb is converted from Vbseff to vbs last, so that both of its parts are
  // scaled.
  gds += gm * e.dVgsteff_dVd;
  gmb += gm * e.dVgsteff_dVb;
  gm *= e.dVgsteff_dVg;
  gmb *= e.dVbseff_dVb;
  e.Gm = gm;
  e.Gds = gds;
  e.Gmbs = gmb;

  // Substrate current.
  const double alpha = s.Alpha0 + s.Alpha1 * leff;
  // Without positive coefficients the substrate current and its conductances keep their initial
  // values.
  if (alpha > 0 && s.Beta0 > 0) {
    const double t2 = alpha / leff;
    double t1 = 0, dT1_dVg = 0, dT1_dVd = 0, dT1_dVb = 0;
    // For small diffVds, including zero, the exponential is replaced by its minimum, which also
    // avoids the division by diffVds.
    if (diffVds > s.Beta0 / kBsim3ExpThreshold) {
      const double tb = -s.Beta0 / diffVds;
      t1 = t2 * diffVds * std::exp(tb);
      // The sign is already reversed here, because diffVds falls as vdseff rises.
      const double t3 = t1 / diffVds * (tb - 1);
      dT1_dVg = t3 * vdseff.g;
      dT1_dVd = t3 * (vdseff.d - 1);
      dT1_dVb = t3 * vdseff.b;
    } else {
      const double t3 = t2 * kBsim3MinExp;
      t1 = t3 * diffVds;
      dT1_dVg = -t3 * vdseff.g;
      dT1_dVd = t3 * (1 - vdseff.d);
      dT1_dVb = -t3 * vdseff.b;
    }
    // Uses idsa, the current before the substrate-induced factor ts is applied, and so its
    // derivatives dIdsa as well.
    e.Isub = t1 * idsa;
    double gbg = t1 * dIdsa.g + idsa * dT1_dVg;
    double gbd = t1 * dIdsa.d + idsa * dT1_dVd;
    double gbb = t1 * dIdsa.b + idsa * dT1_dVb;
    // The same chain rule as for the drain current, again with gbg converted only after the other
    // two have used it.
    gbd += gbg * e.dVgsteff_dVd;
    gbb += gbg * e.dVgsteff_dVb;
    gbg *= e.dVgsteff_dVg;
    gbb *= e.dVbseff_dVb;
    e.Gbg = gbg;
    e.Gbd = gbd;
    e.Gbb = gbb;
  }
  return e;
}
