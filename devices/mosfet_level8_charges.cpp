/*
 * Computes the gate, bulk and drain charges of the transistor and their nine capacitances under
 * four charge models, and separately the charge and capacitance of a gate overlap.
 * Bsim3IntrinsicCharges turns xpart into a channel split and hands over to the model chosen by
 * capMod. Models 1 to 3 first obtain a smoothed gate drive, then gather gate, drain and body
 * derivatives of the gate, bulk and source charges, and let FillCapacitances derive the drain and
 * source entries from charge conservation; model 0 writes its entries directly. Nothing is kept
 * between calls, but the Bsim3Evaluation must already hold the threshold, Vgst, Abulk0 and their
 * derivatives for the same bias.
 */
#include "devices/mosfet_level8_charges.h"

#include <cmath>

namespace {

constexpr double kSiliconPermittivity = 1.03594e-10;
constexpr double kDelta3 = 0.02;  // flat-band smoothing
constexpr double kDelta4 = 0.02;  // C-V drain-voltage smoothing

// The share named here is reached in saturation. At zero drain voltage the formulas give the drain
// half of the channel charge whatever the setting, and the split shifts gradually from there.
enum class Partition { Zero, Forty, Fifty };  // drain share 0/100, 40/60, 50/50

// Only the side of 0.5 matters, not the distance: 1 and 0.6 both give 0/100, 0 and 0.4 both give
// 40/60, and 50/50 needs exactly 0.5.
Partition PartitionOf(double xpart) {
  if (xpart > 0.5) return Partition::Zero;
  if (xpart < 0.5) return Partition::Forty;
  return Partition::Fifty;
}

// The body bias the charge models use: the evaluation's Vbseff in
// depletion, phi - Phis above it.
void ChargeBodyBias(const SizeRecord& s, const Bsim3Evaluation& e, double& vbseff, double& dVbseff_dVb) {
  if (e.Vbseff < 0) {
    vbseff = e.Vbseff;
    dVbseff_dVb = 1;
  } else {
    // dVbseff_dVb is a derivative by the evaluation's Vbseff, not by the terminal voltage; models
    // 1 to 3 multiply by e.dVbseff_dVb at their end to complete the chain.
    vbseff = s.Phi - e.Phis;
    dVbseff_dVb = -e.dPhis_dVb;
  }
}

// CAPMOD 0: the long-channel charge model with its own threshold from VFBCV.
struct Capmod0 {
  // These are references, so the object must not outlive the call's arguments; the dispatcher
  // builds and invokes it in a single expression.
  const SizeRecord& s;
  const Bsim3DeviceConstants& c;
  const Bsim3Evaluation& e;
  Partition partition;
  double vds;

  Bsim3Charges operator()() const {
    Bsim3Charges q;
    double vbseff = 0, dVbseff_dVb = 0;
    ChargeBodyBias(s, e, vbseff, dVbseff_dVb);
    const double vfb = s.Vfbcv;
    const double vth = vfb + s.Phi + s.K1ox * e.sqrtPhis;
    const double vgst = e.Vgs_eff - vth;
    const double dVth_dVb = s.K1ox * e.dsqrtPhis_dVb;
    const double dVgs = e.dVgs_eff_dVg;
    const double coxWL = c.cox * s.WeffCV * s.LeffCV;
    const double arg1 = e.Vgs_eff - vbseff - vfb;
    // Accumulation: the gate acts as a plain capacitor against the bulk, with no channel charge.
    // The source entries are minus the sum of the gate, drain and body derivatives, because
    // shifting all terminals together must not change a charge.
    if (arg1 <= 0) {
      q.qgate = coxWL * arg1;
      q.qbulk = -q.qgate;
      q.cggb = coxWL * dVgs;
      q.cgsb = coxWL * (dVbseff_dVb - dVgs);
      q.cbgb = -coxWL * dVgs;
      q.cbsb = -q.cgsb;
      return q;
    }
    // Depletion below threshold, still without a channel. With K1ox 0.6 and arg1 0.16, t1 is 0.3,
    // t2 is 0.5 and qgate is 0.12 coxWL. At arg1 = 0 the charge is 0 and the slope coxWL, which
    // joins the accumulation branch without a step.
    if (vgst <= 0) {
      const double t1 = 0.5 * s.K1ox;
      const double t2 = std::sqrt(t1 * t1 + arg1);
      q.qgate = coxWL * s.K1ox * (t2 - t1);
      q.qbulk = -q.qgate;
      const double t0 = coxWL * t1 / t2;
      q.cggb = t0 * dVgs;
      q.cgsb = t0 * (dVbseff_dVb - dVgs);
      q.cbgb = -q.cggb;
      q.cbsb = -q.cgsb;
      return q;
    }
    const double third = coxWL / 3, twoThirds = 2 * third;
    const double abulkCV = e.Abulk0 * s.AbulkCVfactor;
    const double dAbulkCV_dVb = s.AbulkCVfactor * e.dAbulk0_dVb;
    const double vdsat = vgst / abulkCV;
    const double dVdsat_dVg = dVgs / abulkCV;
    const double dVdsat_dVb = -(vdsat * dAbulkCV_dVb + dVth_dVb) / abulkCV;
    const double base = e.Vgs_eff - vfb - s.Phi;
    // Saturation: the charges no longer depend on vds, so no drain-derivative entries are assigned
    // here. Two thirds of coxWL * vgst sits in the channel, and the bulk takes whatever balances
    // gate and channel.
    if (vdsat <= vds) {
      q.qgate = coxWL * (base - vdsat / 3);
      const double channel = -twoThirds * vgst;
      q.qbulk = -(q.qgate + channel);
      q.cggb = third * (3 - dVdsat_dVg) * dVgs;
      // t2 is the body derivative of the gate charge, and t3 below that of the bulk charge. Each
      // is needed only to close its row, since the source entry is minus the sum of the others.
      const double t2 = -third * dVdsat_dVb;
      q.cgsb = -(q.cggb + t2);
      q.cbgb = -(q.cggb - twoThirds * dVgs);
      const double t3 = -(t2 + twoThirds * dVth_dVb);
      q.cbsb = -(q.cbgb + t3);
      const double share = partition == Partition::Zero ? 0 : partition == Partition::Forty ? 0.4 : 0.5;
      q.qdrn = share * channel;
      q.cdgb = -share * twoThirds * dVgs;
      q.cdsb = -(share * twoThirds * dVth_dVb + q.cdgb);
      q.qinv = -(q.qgate + q.qbulk);
      return q;
    }
    const double alphaz = vgst / vdsat;
    // Here vds is below vdsat, so t1 stays above vdsat and the divisions by it are sound. At vds =
    // vdsat = 1, t1 is 1 and t2 and t3 are 1/3, so qgate becomes coxWL * (base - 1/3), equal to
    // the saturation value.
    const double t1 = 2 * vdsat - vds;
    const double t2 = vds / (3 * t1);
    const double t3 = t2 * vds;
    const double t9 = 0.25 * coxWL;
    const double t4 = t9 * alphaz;
    q.qgate = coxWL * (base - 0.5 * (vds - t3));
    const double t5 = t3 / t1;
    q.cggb = coxWL * (1 - t5 * dVdsat_dVg) * dVgs;
    const double cgbTerm = -coxWL * t5 * dVdsat_dVb;
    q.cgdb = coxWL * (t2 - 0.5 + 0.5 * t5);
    q.cgsb = -(q.cggb + cgbTerm + q.cgdb);
    const double t6 = 1 / vdsat;
    const double dAlphaz_dVg = t6 * (1 - alphaz * dVdsat_dVg);
    const double dAlphaz_dVb = -t6 * (dVth_dVb + alphaz * dVdsat_dVb);
    if (partition == Partition::Zero) {
      // t7 gives the drain charge and t8 the source charge, both scaled by t4. With vds = vdsat =
      // 1, t7 is 2 - 1 - 1 = 0, an empty drain, and t8 is -8/3, which puts the whole 2/3 channel
      // charge at the source.
      const double t7 = 2 * vds - t1 - 3 * t3;
      const double t8 = t3 - t1 - 2 * vds;
      const double t10 = t4 * t8;
      q.qdrn = t4 * t7;
      q.qbulk = -(q.qgate + q.qdrn + t10);
      const double t7s = t9 * t7, t8s = t9 * t8;
      const double d9 = 2 * t4 * (1 - 3 * t5);
      q.cdgb = (t7s * dAlphaz_dVg - d9 * dVdsat_dVg) * dVgs;
      const double t12 = t7s * dAlphaz_dVb - d9 * dVdsat_dVb;
      q.cddb = t4 * (3 - 6 * t2 - 3 * t5);
      q.cdsb = -(q.cdgb + t12 + q.cddb);
      const double b9 = 2 * t4 * (1 + t5);
      // b10, b11 and b12 are the source charge's derivatives by gate, body and drain, and b0
      // closes that row. The bulk entries then follow as minus the sum of gate, drain and source.
      const double b10 = (t8s * dAlphaz_dVg - b9 * dVdsat_dVg) * dVgs;
      const double b11 = t8s * dAlphaz_dVb - b9 * dVdsat_dVb;
      const double b12 = t4 * (2 * t2 + t5 - 1);
      const double b0 = -(b10 + b11 + b12);
      q.cbgb = -(q.cggb + q.cdgb + b10);
      q.cbdb = -(q.cgdb + q.cddb + b12);
      q.cbsb = -(q.cgsb + q.cdsb + b0);
    } else if (partition == Partition::Forty) {
      // With vds = vdsat = 1 this is 3.2, so t7 is -3.2/3 and qdrn is -0.2667 coxWL * alphaz,
      // which is 40 percent of the 2/3 channel charge. At vds = 0, t7 is -2 * vdsat and the drain
      // holds half.
      const double t6b = 8 * vdsat * vdsat - 6 * vdsat * vds + 1.2 * vds * vds;
      const double t8 = t2 / t1;
      double t7 = vds - t1 - t8 * t6b;
      q.qdrn = t4 * t7;
      t7 *= t9;
      const double tmp = t8 / t1;
      const double tmp1 = t4 * (2 - 4 * tmp * t6b + t8 * (16 * vdsat - 6 * vds));
      q.cdgb = (t7 * dAlphaz_dVg - tmp1 * dVdsat_dVg) * dVgs;
      const double t10 = t7 * dAlphaz_dVb - tmp1 * dVdsat_dVb;
      q.cddb = t4 * (2 - (1 / (3 * t1 * t1) + 2 * tmp) * t6b + t8 * (6 * vdsat - 2.4 * vds));
      q.cdsb = -(q.cdgb + t10 + q.cddb);
      // t4 * t7b is the size of the whole channel charge, so the bulk is found without working out
      // the source. t7b is multiplied by t9 only after that use, because the derivatives need the
      // factor without alphaz.
      double t7b = 2 * (t1 + t3);
      q.qbulk = -(q.qgate - t4 * t7b);
      t7b *= t9;
      const double t0 = 4 * t4 * (1 - t5);
      const double b12 = (-t7b * dAlphaz_dVg - q.cdgb - t0 * dVdsat_dVg) * dVgs;
      const double b11 = -t7b * dAlphaz_dVb - t10 - t0 * dVdsat_dVb;
      const double b10 = -4 * t4 * (t2 - 0.5 + 0.5 * t5) - q.cddb;
      const double sum = -(b10 + b11 + b12);
      q.cbgb = -(q.cggb + q.cdgb + b12);
      q.cbdb = -(q.cgdb + q.cddb + b10);
      q.cbsb = -(q.cgsb + q.cdsb + sum);
    } else {
      // Drain and source hold equal charge here, so the bulk subtracts qdrn twice and its
      // capacitances subtract each drain entry twice.
      double t7 = t1 + t3;
      q.qdrn = -t4 * t7;
      q.qbulk = -(q.qgate + q.qdrn + q.qdrn);
      t7 *= t9;
      const double t0 = t4 * (2 * t5 - 2);
      q.cdgb = (t0 * dVdsat_dVg - t7 * dAlphaz_dVg) * dVgs;
      const double t12 = t0 * dVdsat_dVb - t7 * dAlphaz_dVb;
      q.cddb = t4 * (1 - 2 * t2 - t5);
      q.cdsb = -(q.cdgb + t12 + q.cddb);
      q.cbgb = -(q.cggb + 2 * q.cdgb);
      q.cbdb = -(q.cgdb + 2 * q.cddb);
      q.cbsb = -(q.cgsb + 2 * q.cdsb);
    }
    q.qinv = -(q.qgate + q.qbulk);
    return q;
  }
};

// Charge derivatives by gate, drain and body of one charge.
struct Dq {
  // The source derivative is not stored, as it equals -(g + d + b). In models 1 to 3, b is by
  // Vbseff until the final scaling.
  double g = 0, d = 0, b = 0;
};

// The nine capacitances from the gate, bulk and source charge derivatives.
void FillCapacitances(Bsim3Charges& q, const Dq& cg, const Dq& cb, const Dq& cs) {
  q.cggb = cg.g;
  q.cgsb = -(cg.g + cg.d + cg.b);
  q.cgdb = cg.d;
  q.cdgb = -(cg.g + cb.g + cs.g);
  q.cdsb = cg.g + cg.d + cg.b + cb.g + cb.d + cb.b + cs.g + cs.d + cs.b;
  q.cddb = -(cg.d + cb.d + cs.d);
  q.cbgb = cb.g;
  q.cbsb = -(cb.g + cb.d + cb.b);
  q.cbdb = cb.d;
}

// The gate drive of the C-V models with NOFF and VOFFCV.
struct CvDrive {
  double v = 0, dg = 0, dd = 0, db = 0;
};

// Computes t0 * log(1 + exp(vgstNVt)), which tends to the overdrive well above threshold and
// decays exponentially below it. At vgstNVt = 0 the drive is 0.693 * t0 and its slope 0.5.
CvDrive CvGateDrive(const SizeRecord& s, const Bsim3DeviceConstants& c, const Bsim3Evaluation& e) {
  const double noff = e.n * s.Noff;
  const double dnoff_dVd = s.Noff * e.dn_dVd, dnoff_dVb = s.Noff * e.dn_dVb;
  const double t0 = c.vtm * noff;
  const double vgstNVt = (e.Vgst - s.Voffcv) / t0;
  CvDrive x;
  // Beyond the threshold the exponential is skipped to avoid overflow and the drive is taken as
  // linear. On the opposite side it is held at a floor with its derivatives left at zero.
  if (vgstNVt > kBsim3ExpThreshold) {
    x.v = e.Vgst - s.Voffcv;
    x.dg = e.dVgs_eff_dVg;
    x.dd = -e.dVth_dVd;
    x.db = -e.dVth_dVb;
  } else if (vgstNVt < -kBsim3ExpThreshold) {
    x.v = t0 * std::log(1 + kBsim3MinExp);
  } else {
    const double expVgst = std::exp(vgstNVt);
    x.v = t0 * std::log(1 + expVgst);
    x.dg = expVgst / (1 + expVgst);
    x.dd = -x.dg * (e.dVth_dVd + (e.Vgst - s.Voffcv) / noff * dnoff_dVd) + x.v / noff * dnoff_dVd;
    x.db = -x.dg * (e.dVth_dVb + (e.Vgst - s.Voffcv) / noff * dnoff_dVb) + x.v / noff * dnoff_dVb;
    // The factor for Vgs_eff comes last because dd and db above need the bare slope of the
    // smoothing function.
    x.dg *= e.dVgs_eff_dVg;
  }
  return x;
}

// Starts with equal and opposite flat-band or depletion charge on gate and bulk, then adds the
// inversion part, choosing saturation or the linear region by a hard comparison of vdsatCV with
// vds. The drain gets the remainder after gate, bulk and source.
Bsim3Charges Capmod1(const SizeRecord& s, const Bsim3DeviceConstants& c, const Bsim3Evaluation& e,
                     Partition partition, double vds) {
  Bsim3Charges q;
  double vbseffCV = 0, dVbseffCV_dVb = 0;
  ChargeBodyBias(s, e, vbseffCV, dVbseffCV_dVb);
  const CvDrive g = CvGateDrive(s, c, e);
  const double coxWL = c.cox * s.WeffCV * s.LeffCV;
  const double vfb = s.Vfbzb;
  // Subtracting the drive g.v stops the depletion charge from growing once the channel takes up
  // further gate voltage.
  const double arg1 = e.Vgs_eff - vbseffCV - vfb - g.v;
  Dq cg, cb, cs;
  double qgate = 0;
  if (arg1 <= 0) {
    qgate = coxWL * arg1;
    cg = {coxWL * (e.dVgs_eff_dVg - g.dg), -coxWL * g.dd, -coxWL * (dVbseffCV_dVb + g.db)};
  } else {
    const double t0 = 0.5 * s.K1ox;
    const double t1 = std::sqrt(t0 * t0 + arg1);
    const double t2 = coxWL * t0 / t1;
    qgate = coxWL * s.K1ox * (t1 - t0);
    cg = {t2 * (e.dVgs_eff_dVg - g.dg), -t2 * g.dd, -t2 * (dVbseffCV_dVb + g.db)};
  }
  double qbulk = -qgate;
  cb = {-cg.g, -cg.d, -cg.b};
  const double third = coxWL / 3, twoThirds = 2 * third;
  const double abulkCV = e.Abulk0 * s.AbulkCVfactor;
  const double dAbulkCV_dVb = s.AbulkCVfactor * e.dAbulk0_dVb;
  const double vdsatCV = g.v / abulkCV;
  double qsrc = 0;
  if (vdsatCV < vds) {
    const double dVdsatCV_dVg = 1 / abulkCV;
    const double dVdsatCV_dVb = -vdsatCV * dAbulkCV_dVb / abulkCV;
    {
      const double t0 = g.v - vdsatCV / 3;
      const double dT0_dVg = 1 - dVdsatCV_dVg / 3, dT0_dVb = -dVdsatCV_dVb / 3;
      qgate += coxWL * t0;
      // cgg1 is the derivative by the drive g.v, so it is chained through g.dg, g.dd and g.db. The
      // extra body term covers the direct dependence on abulkCV; the bulk and source parts follow
      // the same pattern.
      const double cgg1 = coxWL * dT0_dVg;
      cg.b += coxWL * dT0_dVb + cgg1 * g.db;
      cg.d += cgg1 * g.dd;
      cg.g += cgg1 * g.dg;
    }
    {
      const double t0 = vdsatCV - g.v;
      const double dT0_dVg = dVdsatCV_dVg - 1, dT0_dVb = dVdsatCV_dVb;
      qbulk += third * t0;
      const double cbg1 = third * dT0_dVg;
      cb.b += third * dT0_dVb + cbg1 * g.db;
      cb.d += cbg1 * g.dd;
      cb.g += cbg1 * g.dg;
    }
    // Gate and bulk inversion parts add up to 2/3 coxWL * g.v. The source takes all of it, 60
    // percent (0.4) or half (1/3), and the drain ends up with the rest.
    const double share = partition == Partition::Zero ? -twoThirds : partition == Partition::Forty ? -0.4 * coxWL
                                                                                                   : -third;
    qsrc = share * g.v;
    cs = {share * g.dg, share * g.dd, share * g.db};
  } else {
    const double t0 = abulkCV * vds;
    // In this branch t0 is at most g.v, so the bracket is not negative; 1e-20 keeps the division
    // defined when drive and vds are both zero. At the edge of saturation t3 is vdsatCV / 6, which
    // gives the same gate charge as the saturated branch.
    const double t1 = 12 * (g.v - 0.5 * t0 + 1e-20);
    const double t2 = vds / t1;
    const double t3 = t0 * t2;
    const double dT3_dVg = -12 * t2 * t2 * abulkCV;
    // This also includes the -0.5 from the -0.5 * vds term, so it is the derivative of t3 - 0.5 *
    // vds and serves gate and bulk alike without a further correction.
    const double dT3_dVd = 6 * t0 * (4 * g.v - t0) / t1 / t1 - 0.5;
    const double dT3_dVb = 12 * t2 * t2 * dAbulkCV_dVb * g.v;
    qgate += coxWL * (g.v - 0.5 * vds + t3);
    const double cgg1 = coxWL * (1 + dT3_dVg);
    const Dq g1{cgg1 * g.dg, coxWL * dT3_dVd + cgg1 * g.dd, coxWL * dT3_dVb + cgg1 * g.db};
    cg.g += g1.g;
    cg.d += g1.d;
    cg.b += g1.b;
    qbulk += coxWL * (1 - abulkCV) * (0.5 * vds - t3);
    const double cbg1 = -coxWL * ((1 - abulkCV) * dT3_dVg);
    const Dq b1{cbg1 * g.dg, -coxWL * (1 - abulkCV) * dT3_dVd + cbg1 * g.dd,
                -coxWL * ((1 - abulkCV) * dT3_dVb + (0.5 * vds - t3) * dAbulkCV_dVb) + cbg1 * g.db};
    cb.g += b1.g;
    cb.d += b1.d;
    cb.b += b1.b;
    if (partition == Partition::Zero) {
      const double t1d = t1 + t1;
      qsrc = -coxWL * (0.5 * g.v + 0.25 * t0 - t0 * t0 / t1d);
      const double csg = -coxWL * (0.5 + 24 * t0 * vds / t1d / t1d * abulkCV);
      cs.b = -coxWL * (0.25 * vds * dAbulkCV_dVb - 12 * t0 * vds / t1d / t1d * (4 * g.v - t0) * dAbulkCV_dVb) +
             csg * g.db;
      cs.d = -coxWL * (0.25 * abulkCV - 12 * abulkCV * t0 / t1d / t1d * (4 * g.v - t0)) + csg * g.dd;
      cs.g = csg * g.dg;
    } else if (partition == Partition::Forty) {
      // t1s removes the factor 12. At the edge of saturation, t0 = g.v, t2s is 2 * coxWL / g.v^2
      // and t3s is 0.2 * g.v^3, so qsrc is -0.4 * coxWL * g.v, the same as the saturated share.
      const double t1s = t1 / 12;
      const double t2s = 0.5 * coxWL / (t1s * t1s);
      const double t3s = g.v * (2 * t0 * t0 / 3 + g.v * (g.v - 4 * t0 / 3)) - 2 * t0 * t0 * t0 / 15;
      qsrc = -t2s * t3s;
      const double t4 = 4.0 / 3 * g.v * (g.v - t0) + 0.4 * t0 * t0;
      const double csg = -2 * qsrc / t1s - t2s * (g.v * (3 * g.v - 8 * t0 / 3) + 2 * t0 * t0 / 3);
      cs.b = (qsrc / t1s * vds + t2s * t4 * vds) * dAbulkCV_dVb + csg * g.db;
      cs.d = (qsrc / t1s + t2s * t4) * abulkCV + csg * g.dd;
      cs.g = csg * g.dg;
    } else {
      // The flat-band and depletion parts cancel in qgate + qbulk, which is why the derivatives
      // need just the inversion parts g1 and b1.
      qsrc = -0.5 * (qgate + qbulk);
      cs = {-0.5 * (g1.g + b1.g), -0.5 * (g1.d + b1.d), -0.5 * (g1.b + b1.b)};
    }
  }
  // Completes the chain from Vbseff to the body voltage. It has to precede FillCapacitances, which
  // mixes these values into the source and drain entries.
  cg.b *= e.dVbseff_dVb;
  cb.b *= e.dVbseff_dVb;
  cs.b *= e.dVbseff_dVb;
  q.qgate = qgate;
  q.qbulk = qbulk;
  q.qdrn = -(qgate + qbulk + qsrc);
  FillCapacitances(q, cg, cb, cs);
  q.qinv = -(qgate + qbulk);
  return q;
}

// The smoothed flat-band part shared by CAPMOD 2 and 3.
struct FlatBand {
  double vfbeff = 0, dVfbeff_dVg = 0, dVfbeff_dVb = 0;
};

// A smooth minimum of vfb and the gate-to-body voltage. With vfb = -1 and zero body bias, a gate
// at 1 V gives about -1.01 and a gate at -2 V gives -2. The caller's vfbeff - vfb is therefore
// near zero outside accumulation and negative within it.
FlatBand SmoothedFlatBand(double vfb, double vgsEff, double dVgsEff, double vbseffCV, double dVbseffCV_dVb) {
  const double v3 = vfb - vgsEff + vbseffCV - kDelta3;
  // The sign follows vfb so that the term added under the root is not negative.
  const double t0 = vfb <= 0 ? std::sqrt(v3 * v3 - 4 * kDelta3 * vfb) : std::sqrt(v3 * v3 + 4 * kDelta3 * vfb);
  const double t1 = 0.5 * (1 + v3 / t0);
  return {vfb - 0.5 * (v3 + t0), t1 * dVgsEff, -t1 * dVbseffCV_dVb};
}

// The drain voltage of the C-V model, smoothed towards its saturation value.
struct CvDrain {
  double v = 0, dg = 0, dd = 0, db = 0;
};

// A smooth minimum of vds and vdsatCV that replaces the branch of model 1. For vdsatCV = 1, vds =
// 0.5 gives 0.481 and vds = 3 gives 0.990. dg is by the drive, not the gate voltage;
// dVdsat_dVgFactor is the drive derivative of vdsatCV * abulkCV.
CvDrain SmoothedCvDrain(double vdsatCV, double vds, double abulkCV, double dAbulkCV_dVb, double dVdsat_dVgFactor) {
  const double v4 = vdsatCV - vds - kDelta4;
  const double t0 = std::sqrt(v4 * v4 + 4 * kDelta4 * vdsatCV);
  CvDrain x;
  x.v = vdsatCV - 0.5 * (v4 + t0);
  const double t1 = 0.5 * (1 + v4 / t0);
  const double t2 = kDelta4 / t0;
  const double t3 = (1 - t1 - t2) / abulkCV;
  x.dg = t3 * dVdsat_dVgFactor;
  x.dd = t1;
  x.db = -t3 * vdsatCV * dAbulkCV_dVb;
  // At vds = 0 the root equals vdsatCV + kDelta4, so v, dg and db vanish algebraically. Setting
  // them to zero removes the rounding residue; dd is nonzero there and must be kept.
  if (vds == 0) x = {0, 0, x.dd, 0};
  return x;
}

// Depletion charge below the inversion layer with its derivatives.
struct Depletion {
  double q = 0;
  Dq dq;
};

Depletion DepletionCharge(double k1ox, double scale, const Bsim3Evaluation& e, const FlatBand& fb, const CvDrive& g,
                          double vbseffCV, double dVbseffCV_dVb) {
  const double t0 = 0.5 * k1ox;
  const double t3 = e.Vgs_eff - fb.vfbeff - vbseffCV - g.v;
  double t1 = 0, t2 = 0;
  // Without body effect there is no depletion charge: t1 and t2 stay zero, which also avoids
  // dividing by k1ox or by a zero root.
  if (k1ox == 0) {
  } else if (t3 < 0) {
    // Smoothing can leave t3 slightly negative. The charge then continues as the straight line
    // scale * t3, which has the same value and slope as the root form at t3 = 0 and avoids the
    // root of a negative number.
    t1 = t0 + t3 / k1ox;
    t2 = scale;
  } else {
    t1 = std::sqrt(t0 * t0 + t3);
    t2 = scale * t0 / t1;
  }
  Depletion d;
  d.q = scale * k1ox * (t1 - t0);
  d.dq = {t2 * (e.dVgs_eff_dVg - fb.dVfbeff_dVg - g.dg), -t2 * g.dd, -t2 * (fb.dVfbeff_dVb + dVbseffCV_dVb + g.db)};
  return d;
}

// Uses one set of formulas for all regions, relying on the smoothed flat band and drain voltage.
// The inversion part is worked out first, and accumulation and depletion charge are then moved
// between gate and bulk.
Bsim3Charges Capmod2(const SizeRecord& s, const Bsim3DeviceConstants& c, const Bsim3Evaluation& e,
                     Partition partition, double vds) {
  double vbseffCV = 0, dVbseffCV_dVb = 0;
  ChargeBodyBias(s, e, vbseffCV, dVbseffCV_dVb);
  const CvDrive g = CvGateDrive(s, c, e);
  const double coxWL = c.cox * s.WeffCV * s.LeffCV;
  const double vfb = s.Vfbzb;
  const FlatBand fb = SmoothedFlatBand(vfb, e.Vgs_eff, e.dVgs_eff_dVg, vbseffCV, dVbseffCV_dVb);
  const double qac0 = coxWL * (fb.vfbeff - vfb);
  const Dq dQac0{coxWL * fb.dVfbeff_dVg, 0, coxWL * fb.dVfbeff_dVb};
  const Depletion sub = DepletionCharge(s.K1ox, coxWL, e, fb, g, vbseffCV, dVbseffCV_dVb);
  const double abulkCV = e.Abulk0 * s.AbulkCVfactor;
  const double dAbulkCV_dVb = s.AbulkCVfactor * e.dAbulk0_dVb;
  const double vdsatCV = g.v / abulkCV;
  const CvDrain vd = SmoothedCvDrain(vdsatCV, vds, abulkCV, dAbulkCV_dVb, 1.0);
  const double t0 = abulkCV * vd.v;
  const double t1 = 12 * (g.v - 0.5 * t0 + 1e-20);
  const double t2 = vd.v / t1;
  const double t3 = t0 * t2;
  // t4, t5 and t6 are the derivatives of the gate's inversion term by drive, smoothed drain
  // voltage and abulkCV. They are then overwritten with their bulk counterparts, so g1 must be
  // formed before that point.
  double t4 = 1 - 12 * t2 * t2 * abulkCV;
  double t5 = 6 * t0 * (4 * g.v - t0) / (t1 * t1) - 0.5;
  double t6 = 12 * t2 * t2 * g.v;
  Bsim3Charges q;
  // Equals minus the sum of the inversion parts of gate and bulk; accumulation and depletion
  // charge would cancel in that sum anyway.
  q.qinv = -coxWL * (g.v - 0.5 * t0 + abulkCV * t3);
  double qgate = coxWL * (g.v - 0.5 * vd.v + t3);
  const double cgg1 = coxWL * (t4 + t5 * vd.dg);
  const Dq g1{cgg1 * g.dg, coxWL * t5 * vd.dd + cgg1 * g.dd, coxWL * (t5 * vd.db + t6 * dAbulkCV_dVb) + cgg1 * g.db};
  const double t7 = 1 - abulkCV;
  double qbulk = coxWL * t7 * (0.5 * vd.v - t3);
  t4 = -t7 * (t4 - 1);
  t5 = -t7 * t5;
  t6 = -(t7 * t6 + (0.5 * vd.v - t3));
  const double cbg1 = coxWL * (t4 + t5 * vd.dg);
  const Dq b1{cbg1 * g.dg, coxWL * t5 * vd.dd + cbg1 * g.dd, coxWL * (t5 * vd.db + t6 * dAbulkCV_dVb) + cbg1 * g.db};
  double qsrc = 0;
  Dq cs;
  if (partition == Partition::Zero) {
    const double t1d = t1 + t1;
    qsrc = -coxWL * (0.5 * g.v + 0.25 * t0 - t0 * t0 / t1d);
    const double t7s = (4 * g.v - t0) / (t1d * t1d);
    const double a = -(0.5 + 24 * t0 * t0 / (t1d * t1d));
    const double b = -(0.25 * abulkCV - 12 * abulkCV * t0 * t7s);
    const double cc = -(0.25 * vd.v - 12 * t0 * vd.v * t7s);
    const double csg = coxWL * (a + b * vd.dg);
    cs = {csg * g.dg, coxWL * b * vd.dd + csg * g.dd, coxWL * (b * vd.db + cc * dAbulkCV_dVb) + csg * g.db};
  } else if (partition == Partition::Forty) {
    const double t1s = t1 / 12;
    const double t2s = 0.5 * coxWL / (t1s * t1s);
    const double t3s = g.v * (2 * t0 * t0 / 3 + g.v * (g.v - 4 * t0 / 3)) - 2 * t0 * t0 * t0 / 15;
    qsrc = -t2s * t3s;
    const double t7s = 4.0 / 3 * g.v * (g.v - t0) + 0.4 * t0 * t0;
    const double a = -2 * qsrc / t1s - t2s * (g.v * (3 * g.v - 8 * t0 / 3) + 2 * t0 * t0 / 3);
    const double b = (qsrc / t1s + t2s * t7s) * abulkCV;
    const double cc = qsrc / t1s * vd.v + t2s * t7s * vd.v;
    const double csg = a + b * vd.dg;
    cs = {csg * g.dg, b * vd.dd + csg * g.dd, b * vd.db + cc * dAbulkCV_dVb + csg * g.db};
  } else {
    qsrc = -0.5 * (qgate + qbulk);
    cs = {-0.5 * (g1.g + b1.g), -0.5 * (g1.d + b1.d), -0.5 * (g1.b + b1.b)};
  }
  // Equal and opposite amounts leave the channel total unchanged, so qsrc and the drain remainder
  // are not affected.
  qgate += qac0 + sub.q;
  qbulk -= qac0 + sub.q;
  q.qgate = qgate;
  q.qbulk = qbulk;
  q.qdrn = -(qgate + qbulk + qsrc);
  Dq cg{dQac0.g + sub.dq.g + g1.g, sub.dq.d + g1.d, dQac0.b + sub.dq.b + g1.b};
  Dq cb{b1.g - dQac0.g - sub.dq.g, b1.d - sub.dq.d, b1.b - dQac0.b - sub.dq.b};
  cg.b *= e.dVbseff_dVb;
  cb.b *= e.dVbseff_dVb;
  cs.b *= e.dVbseff_dVb;
  FillCapacitances(q, cg, cb, cs);
  return q;
}

// The oxide capacitance in series with the charge-centroid capacitance.
struct Centroid {
  double coxeff = 0, dg = 0, dd = 0, db = 0;
};

// The series value is cox * ccen / (cox + ccen), for instance 0.9 * cox when ccen is 9 * cox. tcen
// must not be zero. d is the derivative by tcen, which the three bias derivatives then share.
Centroid CentroidCapacitance(double cox, double tcen, double dTcen_dVg, double dTcen_dVd, double dTcen_dVb) {
  const double ccen = kSiliconPermittivity / tcen;
  const double t2 = cox / (cox + ccen);
  const double d = t2 * t2 * (-ccen / tcen);
  return {t2 * ccen, d * dTcen_dVg, d * dTcen_dVd, d * dTcen_dVb};
}

// Follows model 2 but replaces cox by an effective value that depends on where the charge sits,
// once for accumulation and depletion and once for inversion, and lowers the drive by deltaPhi.
// Each charge therefore gains a derivative term from its moving centroid.
Bsim3Charges Capmod3(const SizeRecord& s, const Bsim3DeviceConstants& c, const Bsim3Evaluation& e,
                     Partition partition, double vds) {
  double vbseffCV = 0, dVbseffCV_dVb = 0;
  ChargeBodyBias(s, e, vbseffCV, dVbseffCV_dVb);
  const CvDrive g = CvGateDrive(s, c, e);
  const double cox = c.cox;
  const double coxWL = cox * s.WeffCV * s.LeffCV;
  const double vfbzb = s.Vfbzb;
  const FlatBand fb = SmoothedFlatBand(vfbzb, e.Vgs_eff, e.dVgs_eff_dVg, vbseffCV, dVbseffCV_dVb);
  // Accumulation and depletion with the centroid of the accumulation charge.
  double tox = 1e8 * c.tox;
  Centroid acc;
  {
    const double t0 = (e.Vgs_eff - vbseffCV - vfbzb) / tox;
    const double dT0_dVg = e.dVgs_eff_dVg / tox, dT0_dVb = -dVbseffCV_dVb / tox;
    const double tmp = t0 * s.Acde;
    double tcen = 0, dTcen_dVg = 0, dTcen_dVb = 0;
    // Outside this range the exponential is replaced by its limit and the derivatives remain zero,
    // matching a constant depth.
    if (-kBsim3ExpThreshold < tmp && tmp < kBsim3ExpThreshold) {
      tcen = s.Ldeb * std::exp(tmp);
      dTcen_dVg = s.Acde * tcen;
      dTcen_dVb = dTcen_dVg * dT0_dVb;
      dTcen_dVg *= dT0_dVg;
    } else {
      tcen = s.Ldeb * (tmp <= -kBsim3ExpThreshold ? kBsim3MinExp : kBsim3MaxExp);
    }
    const double link = 1e-3 * c.tox;
    // Caps the depth smoothly at Ldeb: small values pass almost unchanged and large ones approach
    // Ldeb. t1 is the slope of this cap and must scale both derivatives.
    const double v3 = s.Ldeb - tcen - link;
    const double v4 = std::sqrt(v3 * v3 + 4 * link * s.Ldeb);
    tcen = s.Ldeb - 0.5 * (v3 + v4);
    const double t1 = 0.5 * (1 + v3 / v4);
    acc = CentroidCapacitance(cox, tcen, dTcen_dVg * t1, 0, dTcen_dVb * t1);
  }
  double coxWLcen = coxWL * acc.coxeff / cox;
  const double qac0 = coxWLcen * (fb.vfbeff - vfbzb);
  // The charge is proportional to coxeff, so charge divided by coxeff is its derivative by coxeff.
  // qovCox is recomputed for each charge with the matching centroid; the accumulation centroid has
  // no drain term.
  double qovCox = qac0 / acc.coxeff;
  const Dq dQac0{coxWLcen * fb.dVfbeff_dVg + qovCox * acc.dg, 0, coxWLcen * fb.dVfbeff_dVb + qovCox * acc.db};
  Depletion sub = DepletionCharge(s.K1ox, coxWLcen, e, fb, g, vbseffCV, dVbseffCV_dVb);
  qovCox = sub.q / acc.coxeff;
  sub.dq.g += qovCox * acc.dg;
  sub.dq.b += qovCox * acc.db;
  // Gate-bias dependent surface-potential shift.
  const double vtm = c.vtm;
  double denomi = 0, t0p = 0;
  // Without body effect the general denominator would be zero, so a form free of K1ox is used.
  if (s.K1ox <= 0) {
    denomi = 0.25 * s.Moin * vtm;
    t0p = 0.5 * s.SqrtPhi;
  } else {
    denomi = s.Moin * vtm * s.K1ox * s.K1ox;
    t0p = s.K1ox * s.SqrtPhi;
  }
  const double t1p = 2 * t0p + g.v;
  // The shift is zero at zero drive and grows logarithmically. t1p - t0p in the next line is t0p +
  // g.v, half the drive derivative of t1p * g.v.
  const double deltaPhi = vtm * std::log(1 + t1p * g.v / denomi);
  const double dDeltaPhi_dVg = 2 * vtm * (t1p - t0p) / (denomi + t1p * g.v);
  // Centroid of the inversion charge.
  Centroid inv;
  {
    const double t3 = 4 * (e.Vth - vfbzb - s.Phi);
    // Doubles tox for the inversion field, so this must stay after the accumulation block, which
    // needs the single value.
    tox += tox;
    // A negative t3 is dropped from the field, and 1e-20 keeps the logarithm's argument above
    // zero.
    const double t0 = t3 >= 0 ? (g.v + t3) / tox : (g.v + 1e-20) / tox;
    const double tmp = std::exp(0.7 * std::log(t0));
    const double t1 = 1 + tmp;
    const double t2 = 0.7 * tmp / (t0 * tox);
    // The depth is 1.9e-9 at vanishing field and shrinks as the field rises; at t0 = 1 it is half,
    // 0.95e-9.
    const double tcen = 1.9e-9 / t1;
    const double dTcen = -1.9e-9 * t2 / t1 / t1;
    inv = CentroidCapacitance(cox, tcen, dTcen * g.dg, dTcen * (4 * e.dVth_dVd + g.dd),
                              dTcen * (4 * e.dVth_dVb + g.db));
  }
  coxWLcen = coxWL * inv.coxeff / cox;
  const double abulkCV = e.Abulk0 * s.AbulkCVfactor;
  const double dAbulkCV_dVb = s.AbulkCVfactor * e.dAbulk0_dVb;
  const double vdsatCV = (g.v - deltaPhi) / abulkCV;
  const CvDrain vd = SmoothedCvDrain(vdsatCV, vds, abulkCV, dAbulkCV_dVb, 1 - dDeltaPhi_dVg);
  const double t0 = abulkCV * vd.v;
  const double t1 = g.v - deltaPhi;
  const double t2 = 12 * (t1 - 0.5 * t0 + 1e-20);
  const double t3 = t0 / t2;
  const double t4 = 1 - 12 * t3 * t3;
  const double t5 = abulkCV * (6 * t0 * (4 * t1 - t0) / (t2 * t2) - 0.5);
  // abulkCV and vd.v enter through their product t0, so the derivative by abulkCV is the one by
  // vd.v times vd.v / abulkCV.
  const double t6 = t5 * vd.v / abulkCV;
  Bsim3Charges q;
  double qgate = coxWLcen * (t1 - t0 * (0.5 - t3));
  // At this stage qgate holds the size of the channel charge, not the gate charge. It is saved
  // here for qinv because the final assembly changes qgate.
  const double qinoi = qgate;
  qovCox = qgate / inv.coxeff;
  const double cgg1 = coxWLcen * (t4 * (1 - dDeltaPhi_dVg) + t5 * vd.dg);
  const Dq g1{cgg1 * g.dg + qovCox * inv.dg, coxWLcen * t5 * vd.dd + cgg1 * g.dd + qovCox * inv.dd,
              coxWLcen * (t5 * vd.db + t6 * dAbulkCV_dVb) + cgg1 * g.db + qovCox * inv.db};
  const double t7 = 1 - abulkCV;
  const double t8 = t2 * t2;
  const double t9 = 12 * t7 * t0 * t0 / (t8 * abulkCV);
  const double t10 = t9 * (1 - dDeltaPhi_dVg);
  const double t11 = -t7 * t5 / abulkCV;
  const double t12 = -(t9 * t1 / abulkCV + vd.v * (0.5 - t0 / t2));
  double qbulk = coxWLcen * t7 * (0.5 * vd.v - t0 * vd.v / t2);
  qovCox = qbulk / inv.coxeff;
  const double cbg1 = coxWLcen * (t10 + t11 * vd.dg);
  const Dq b1{cbg1 * g.dg + qovCox * inv.dg, coxWLcen * t11 * vd.dd + cbg1 * g.dd + qovCox * inv.dd,
              coxWLcen * (t11 * vd.db + t12 * dAbulkCV_dVb) + cbg1 * g.db + qovCox * inv.db};
  double qsrc = 0;
  Dq cs;
  if (partition == Partition::Zero) {
    qsrc = -coxWLcen * (t1 / 2 + t0 / 4 - 0.5 * t0 * t0 / t2);
    qovCox = qsrc / inv.coxeff;
    const double t2d = t2 + t2;
    const double t3d = t2d * t2d;
    const double a7 = -(0.25 - 12 * t0 * (4 * t1 - t0) / t3d);
    const double a4 = -(0.5 + 24 * t0 * t0 / t3d) * (1 - dDeltaPhi_dVg);
    const double a5 = a7 * abulkCV, a6 = a7 * vd.v;
    const double csg = coxWLcen * (a4 + a5 * vd.dg);
    cs = {csg * g.dg + qovCox * inv.dg, coxWLcen * a5 * vd.dd + csg * g.dd + qovCox * inv.dd,
          coxWLcen * (a5 * vd.db + a6 * dAbulkCV_dVb) + csg * g.db + qovCox * inv.db};
  } else if (partition == Partition::Forty) {
    const double t2s = t2 / 12;
    const double t3s = 0.5 * coxWLcen / (t2s * t2s);
    const double t4s = t1 * (2 * t0 * t0 / 3 + t1 * (t1 - 4 * t0 / 3)) - 2 * t0 * t0 * t0 / 15;
    qsrc = -t3s * t4s;
    qovCox = qsrc / inv.coxeff;
    const double t8s = 4.0 / 3 * t1 * (t1 - t0) + 0.4 * t0 * t0;
    const double t5s = -2 * qsrc / t2s - t3s * (t1 * (3 * t1 - 8 * t0 / 3) + 2 * t0 * t0 / 3);
    const double t6s = abulkCV * (qsrc / t2s + t3s * t8s);
    const double t7s = t6s * vd.v / abulkCV;
    const double csg = t5s * (1 - dDeltaPhi_dVg) + t6s * vd.dg;
    cs = {csg * g.dg + qovCox * inv.dg, csg * g.dd + t6s * vd.dd + qovCox * inv.dd,
          csg * g.db + t6s * vd.db + t7s * dAbulkCV_dVb + qovCox * inv.db};
  } else {
    // qgate is still the channel charge at this point, so half of it suffices; models 1 and 2 have
    // to add the bulk part first.
    qsrc = -0.5 * qgate;
    cs = {-0.5 * g1.g, -0.5 * g1.d, -0.5 * g1.b};
  }
  // Turns channel charge into gate charge by taking off the bulk's inversion part. This must run
  // before qbulk is updated on the next line; cg is likewise formed from the finished cb.
  qgate += qac0 + sub.q - qbulk;
  qbulk -= qac0 + sub.q;
  q.qgate = qgate;
  q.qbulk = qbulk;
  q.qdrn = -(qgate + qbulk + qsrc);
  Dq cb{b1.g - dQac0.g - sub.dq.g, b1.d - sub.dq.d, b1.b - dQac0.b - sub.dq.b};
  Dq cg{g1.g - cb.g, g1.d - cb.d, g1.b - cb.b};
  cg.b *= e.dVbseff_dVb;
  cb.b *= e.dVbseff_dVb;
  cs.b *= e.dVbseff_dVb;
  FillCapacitances(q, cg, cb, cs);
  q.qinv = -qinoi;
  return q;
}

}  // namespace

// A capMod outside 0 to 3 yields a value-initialized result instead of an error.
Bsim3Charges Bsim3IntrinsicCharges(const SizeRecord& s, const Bsim3DeviceConstants& c, const Bsim3Evaluation& e,
                                   int capMod, double xpart, double vds) {
  const Partition partition = PartitionOf(xpart);
  switch (capMod) {
    case 0: return Capmod0{s, c, e, partition, vds}();
    case 1: return Capmod1(s, c, e, partition, vds);
    case 2: return Capmod2(s, c, e, partition, vds);
    case 3: return Capmod3(s, c, e, partition, vds);
    default: return {};
  }
}

// Returns the charge first and the capacitance second. edge is per unit width and gets multiplied
// by weffCV, while overlap is used as it comes. ckappa is a divisor for every capMod other than 0.
Bsim3Overlap Bsim3OverlapCharge(int capMod, double overlap, double edge, double weffCV, double ckappa, double v) {
  if (capMod == 0) return {overlap * v, overlap};
  const double lightly = weffCV * edge;
  if (capMod == 1) {
    // Negative bias depletes the lightly doped edge and reduces its share: with ckappa = 0.6 and v
    // = -0.45, t1 is 2 and half of lightly remains. At v = 0, t1 is 1 and both branches give zero
    // charge and the full capacitance.
    if (v < 0) {
      const double t1 = std::sqrt(1 - 4 * v / ckappa);
      const double cap = overlap + lightly / t1;
      return {cap * v - lightly * 0.5 * ckappa * (t1 - 1), cap};
    }
    return {(lightly + overlap) * v, overlap + lightly};
  }
  constexpr double kDelta1 = 0.02;
  const double t0 = v + kDelta1;
  const double t1 = std::sqrt(t0 * t0 + 4 * kDelta1);
  // t2 follows t0 for strongly negative bias and tends to zero for positive bias, so it is not
  // positive and the root below stays at 1 or more for positive ckappa. The capacitance is the
  // exact derivative of the returned charge.
  const double t2 = 0.5 * (t0 - t1);
  const double t4 = std::sqrt(1 - 4 * t2 / ckappa);
  const double cap = overlap + lightly - lightly * (1 - 1 / t4) * (0.5 - 0.5 * t0 / t1);
  return {(overlap + lightly) * v - lightly * (t2 + 0.5 * ckappa * (t4 - 1)), cap};
}
