/*
 * Loads one class of MOSFET into the circuit equations, both for the iterated large-signal
 * solution and for the small-signal analysis. Setup reserves the matrix elements per device; the
 * load then picks start voltages, limits them or reuses the last evaluation, evaluates currents
 * and charges, integrates the charges, and stamps linearised conductances and sources in the
 * reserved order. Voltages are handled multiplied by the channel sign, and a negative drain-source
 * voltage is evaluated with drain and source exchanged, the sign kept in Mode. The small-signal
 * half evaluates nothing itself: it reads the conductances, capacitances and charge-node terms
 * that the last large-signal load left in the device, so a load at the operating point must come
 * first.
 */
#include "devices/mosfet_level8.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>
#include <utility>

#include "devices/ac_stamps.h"
#include "devices/mosfet_level8_charges.h"
#include "devices/mosfet_level8_current.h"
#include "devices/mosfet_level8_parameters.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/nonconvergence.h"

namespace {

using bsim3::Level8Slots;

// Offsets of the charges from a device's first state slot. Each charge owns four consecutive
// slots: the present value at +0 and the previous one at +1, so the previous qdef sits at state +
// 12 + 1. The loops in IntegrateCharges rely on this spacing of 4.
constexpr int kQg = 0, kQb = 4, kQd = 8, kQdef = 12, kQcheq = 16;
constexpr int kPnCode = 1, kDrainTestCode = 4;
// Ratio between the stored charge and the unknown of the charge node: qdef = 2 is kept as a charge
// of 2e-9. Whatever multiplies qdef carries the same factor (gtau, gqdef, t0), so changing it in
// one place alone would unbalance the charge node's row.
constexpr double kNqsScale = 1e-9;
// The elements the charge node of the non-quasi-static model adds.
constexpr int kNqsElementCount = 8;

// The elements of the stamp in its order: the first 21 as levels 1 to 5
// have them, then the body's, drain's and source's rows; with NQS on, the
// charge node's after them.
constexpr MosfetElementTable<kMosfetElementCount> kLevel8Elements = {{
    {kDp, kSp}, {kSp, kDp}, {kDp, kDp}, {kSp, kSp}, {kD, kD},   {kGp, kGp}, {kGp, kG},  {kG, kGp},
    {kG, kG},   {kS, kS},   {kBp, kBp}, {kBp, kB},  {kB, kBp},  {kB, kB},   {kDp, kDp}, {kSp, kSp},
    {kD, kDp},  {kGp, kBp}, {kGp, kDp}, {kGp, kSp}, {kS, kSp},  {kBp, kGp}, {kBp, kDp}, {kBp, kSp},
    {kDp, kD},  {kDp, kGp}, {kDp, kBp}, {kDp, kSp}, {kSp, kGp}, {kSp, kS},  {kSp, kBp}, {kSp, kDp},
}};
// The bulk row has no entry in the charge node's column because none is needed: the drain and
// source take dxpart and sxpart of gtau, which sum to 1, and the gate takes -1, so the column
// already balances over the terminals.
constexpr MosfetElementTable<kNqsElementCount> kNqsElements = {{
    {kQ, kQ}, {kDp, kQ}, {kSp, kQ}, {kGp, kQ}, {kQ, kGp}, {kQ, kDp}, {kQ, kSp}, {kQ, kBp},
}};

// Node differences multiplied by the channel sign, so both channel kinds run through the same
// equations: with a sign of -1, a node difference of -2 V arrives here as +2 V. Currents and
// sources are multiplied by the sign again in Stamp and Outputs.
struct Voltages {
  double vbs = 0, vgs = 0, vds = 0, qdef = 0;
};

bool NqsOn(const MosfetInstance& d) { return static_cast<int>(d.Size.NqsMod) == 1; }

// The elements a device reserves: the common ones and, with the
// non-quasi-static charge, its own row.
int ElementCount(const MosfetInstance& d) { return kMosfetElementCount + (NqsOn(d) ? kNqsElementCount : 0); }

// Start voltages by the initialisation state; true when they came from the
// solution or the predictor (limiting and the tests follow).
bool StartVoltages(MosfetInstance& d, double s, Voltages& v) {
  const std::vector<double>& x = Engine.Solution;
  auto across = [s](const std::vector<double>& sol, int a, int b) { return s * (sol[a] - sol[b]); };
  switch (Engine.InitState) {
    // Keeps the voltages of the last evaluation, so the capacitances belong to the operating point
    // already found.
    case InitSmallSignal: v = {d.Vbs, d.Vgs, d.Vds, d.Size.Qdef}; return false;
    // qdef is left at 0 here; LoadDevice replaces it from the charge state when the
    // non-quasi-static charge is on.
    case InitTransient: v = {d.LastVbs, d.LastVgs, d.LastVds, 0}; return false;
    case InitJunction:
      v = {};
      if (d.Off) return false;
      v = {s * d.IcVbs, s * d.IcVgs, s * d.IcVds, 0};
      // With no initial voltages given, a device starts 0.1 V beyond its threshold with 0.1 V
      // across the channel, so it conducts in the first iteration. When the run uses initial
      // conditions for its transient operating point, zeros are taken as meant and kept.
      if (v.vbs == 0 && v.vgs == 0 && v.vds == 0 &&
          (Engine.TransientOrAc || Engine.DcKind != DcTransientOp || !Engine.UseInitialConditions))
        v = {0, s * d.Size.Vth0 + 0.1, 0.1, 0};
      return false;
    case InitPredict: {
      const std::vector<double>& a = Engine.AcceptedSolution;
      const std::vector<double>& o = Engine.OlderAcceptedSolution;
      const double r = Engine.StepRatio, r1 = Engine.StepRatioPlusOne;
      // The stored voltages are moved to the accepted solution because Predict measures its
      // voltage changes from them. The evaluation itself happens at the extrapolated voltages set
      // further down.
      d.Vbs = across(a, d.BulkPrime, d.SourcePrime);
      d.Vgs = across(a, d.GatePrime, d.SourcePrime);
      d.Vds = across(a, d.DrainPrime, d.SourcePrime);
      d.Vbd = d.Vbs - d.Vds;
      // Linear extrapolation through the last two accepted points. With r = 1 and r1 = 2, an
      // accepted 1.0 V after an older 0.8 V gives 2 x 1.0 - 1 x 0.8 = 1.2 V.
      auto predicted = [&](int p, int m) { return r1 * across(a, p, m) - r * across(o, p, m); };
      v = {predicted(d.BulkPrime, d.SourcePrime), predicted(d.GatePrime, d.SourcePrime),
           predicted(d.DrainPrime, d.SourcePrime), r1 * d.Size.QdefHistory1 - r * d.Size.QdefHistory2};
      d.Size.Qdef = d.Size.QdefHistory1;
      return true;
    }
    case InitFix:
      // A device marked off is held at zero volts during this state and TestConvergence leaves it
      // out; others fall through and read the present solution.
      if (d.Off) {
        v = {};
        return false;
      }
      [[fallthrough]];
    default:
      v = {across(x, d.BulkPrime, d.SourcePrime), across(x, d.GatePrime, d.SourcePrime),
           across(x, d.DrainPrime, d.SourcePrime), s * x[d.NqsNode]};
      return true;
  }
}

// Total drain and bulk currents of the stored state, and the currents the
// stored conductances predict at the new voltages.
struct Prediction {
  double idtot = 0, ibtot = 0, cdhat = 0, cbhat = 0;
};

// Must run before Junctions and StoreEvaluation, which overwrite the currents and conductances it
// reads. The result serves twice: CanBypass compares it with the stored totals, and
// TestConvergence with the newly evaluated ones.
Prediction Predict(const MosfetInstance& d, const Voltages& v) {
  const SizeRecord& s = d.Size;
  const double vbd = v.vbs - v.vds, vgd = v.vgs - v.vds;
  const double dvbs = v.vbs - d.Vbs, dvbd = vbd - d.Vbd, dvgs = v.vgs - d.Vgs, dvds = v.vds - d.Vds;
  const double dvgd = vgd - (d.Vgs - d.Vds);
  Prediction p;
  p.ibtot = d.Cbs + d.Cbd - s.Csub;
  // In forward mode the substrate current enters at the drain and so belongs to the drain total.
  // In reverse mode it enters at the source, so idtot leaves it out, and the controlling changes
  // become those of vgd and vbd.
  if (d.Mode >= 0) {
    p.idtot = d.Cd + s.Csub - d.Cbd;
    p.cdhat = p.idtot - d.Gbd * dvbd + (d.Gmbs + s.Gbbs) * dvbs + (d.Gm + s.Gbgs) * dvgs + (d.Gds + s.Gbds) * dvds;
    p.cbhat = p.ibtot + d.Gbd * dvbd + (d.Gbs - s.Gbbs) * dvbs - s.Gbgs * dvgs - s.Gbds * dvds;
  } else {
    p.idtot = d.Cd - d.Cbd;
    p.cdhat = p.idtot - (d.Gbd - d.Gmbs) * dvbd + d.Gm * dvgd - d.Gds * dvds;
    p.cbhat = p.ibtot + d.Gbs * dvbs + (d.Gbd - s.Gbbs) * dvbd - s.Gbgs * dvgd + s.Gbds * dvds;
  }
  return p;
}

// True when the four voltages and both predicted currents have hardly moved since the last
// evaluation. With r = 0.001 and VNTOL = 1e-6, a vgs falling from 2 V passes while the drop is
// below 0.001 x 2 + 1e-6 = 2.001 mV. The current tests catch steep regions, where a small voltage
// change still matters.
bool CanBypass(const MosfetInstance& d, const Voltages& v, const Prediction& p) {
  const double r = Engine.RelTolMilli, vntol = Options.VNTOL, abstol = Options.ABSTOL;
  auto near = [&](double now, double old, double tol) {
    return std::fabs(now - old) < r * std::max(std::fabs(now), std::fabs(old)) + tol;
  };
  return near(v.vbs, d.Vbs, vntol) && near(v.vbs - v.vds, d.Vbd, vntol) && near(v.vgs, d.Vgs, vntol) &&
         near(v.vds, d.Vds, vntol) && near(p.cdhat, p.idtot, abstol) && near(p.cbhat, p.ibtot, abstol);
}


// Junction current and conductance with the linear continuation above the
// IJTH limit voltage.
void JunctionCurrent(double v, double isat, double nvtm, double ijth, double limit, double limitCurrent,
                     double& current, double& conductance) {
  // GMIN is added in all three branches, to the conductance and as gmin x v to the current, so the
  // junction keeps a path even when its saturation current is zero or it is strongly reversed.
  const double gmin = Options.GMIN;
  if (isat <= 0) {
    conductance = gmin;
    current = gmin * v;
  } else if (ijth == 0 || v < limit) {
    // The exponent is clamped to keep exp within the range of a double. For isat = 1e-14, nvtm =
    // 0.025 and v = 0.5, e = exp(20) = 4.85e8, giving about 4.85 uA and 1.94e-4 S before the GMIN
    // terms.
    const double e = std::exp(std::clamp(v / nvtm, -350.0, 350.0));
    conductance = isat * e / nvtm + gmin;
    current = isat * (e - 1) + gmin * v;
  } else {
    // The straight line has the slope limitCurrent / nvtm and passes through limitCurrent - isat
    // at the limit. It joins the exponential without a step in value or slope provided
    // limitCurrent equals isat x exp(limit / nvtm), so the two limit values must be derived
    // together.
    conductance = limitCurrent / nvtm + gmin;
    current = limitCurrent - isat + limitCurrent / nvtm * (v - limit) + gmin * v;
  }
}

// Charge and capacitance of one junction side (bottom, sidewall, gate edge).
void JunctionCharge3(double v, const double (&c)[3], const double (&pb)[3], const double (&mj)[3], double& charge,
                     double& cap) {
  charge = 0;
  cap = 0;
  // At zero bias the capacitance is the plain sum and the charge is zero, the value both other
  // branches approach.
  if (v == 0) {
    cap = c[0] + c[1] + c[2];
    return;
  }
  // Reverse bias: charge is the integral of the capacitance from 0 to v. With c = 1 pF, pb = 1 and
  // mj = 0.5 at v = -3, arg = 4 and sarg = 0.5, so cap = 0.5 pF and charge = 1 x 1 pF x (1 - 2) /
  // 0.5 = -2 pC. The square root is a shortcut for the common exponent 0.5.
  if (v < 0) {
    for (int k = 0; k < 3; ++k) {
      if (c[k] <= 0) continue;
      const double arg = 1 - v / pb[k];
      const double sarg = mj[k] == 0.5 ? 1 / std::sqrt(arg) : std::exp(std::clamp(-mj[k] * std::log(arg), -350.0, 350.0));
      charge += pb[k] * c[k] * (1 - arg * sarg) / (1 - mj[k]);
      cap += c[k] * sarg;
    }
    return;
  }
  // Forward bias replaces the power law, which has a pole at v = pb, by a capacitance rising
  // linearly with the zero-bias slope. For the same 1 pF, pb = 1 and mj = 0.5 at v = 1, cap = 1.5
  // pF and charge = 1.25 pC. Value and slope of the capacitance are continuous at v = 0.
  const double c0 = c[0] + c[1] + c[2];
  const double c1 = v * (c[0] * mj[0] / pb[0] + c[1] * mj[1] / pb[1] + c[2] * mj[2] / pb[2]);
  charge = v * (c0 + c1 / 2);
  cap = c0 + c1;
}

// The quantities the stamps read, in the device's mode.
struct Companion {
  // Capacitances times the integration factor Ag0: the first letter after gc is the row's
  // terminal, the second the column's. They refer to the physical drain and source, unlike the
  // charges they are built from.
  double gcggb = 0, gcgdb = 0, gcgsb = 0, gcdgb = 0, gcddb = 0, gcdsb = 0, gcsgb = 0, gcsdb = 0, gcssb = 0,
         gcbgb = 0, gcbdb = 0, gcbsb = 0;
  double ceqqg = 0, ceqqb = 0, ceqqd = 0;
  // NQS.
  double ggtg = 0, ggtd = 0, ggts = 0, ggtb = 0, gcqgb = 0, gcqdb = 0, gcqsb = 0, gcqbb = 0, gqdef = 0;
  // The shares of the channel charge's current that go to the physical drain and source; they sum
  // to 1.
  double dxpart = 0.4, sxpart = 0.6;
  double ddxpart[4] = {}, dsxpart[4] = {};  // by g, d, s, b
  double t1 = 0;                            // qdef x gtau
  double cqcheq = 0, cqdef = 0;
  double gtau = 0;
  double cqg = 0, cqb = 0, cqd = 0;
};

// The charges in q follow the evaluated orientation, with drain and source exchanged in reverse
// mode; qbs and qbd belong to the physical junctions. ChargeCompanion brings the two together.
struct Intrinsic {
  Bsim3Charges q;
  double qbs = 0, qbd = 0;
};

// The drain and source shares of the channel charge qcheq and their
// derivatives by the physical g, d, s, b voltages, from the charges and
// capacitances of the evaluated orientation (drain and source exchanged in
// reverse mode).
struct ChannelPartition {
  double dx = 0.4, sx = 0.6;
  double ddx[4] = {}, dsx[4] = {};
};

// Used by both the large-signal and the small-signal load, so the two agree on the split. The
// charges must come from the same evaluation as qcheq.
ChannelPartition NqsChannelPartition(const Bsim3Charges& q, double qcheq, double coxWL, double xpart, bool normal) {
  double share = 0, byG = 0, byD = 0, byS = 0;  // of the evaluated drain
  // Too little channel charge makes the quotient meaningless, so a fixed share chosen by xpart is
  // used with zero derivatives: xpart 0 gives 0.4, 0.5 gives 0.5, and 1 gives 0.
  if (std::fabs(qcheq) <= 1e-5 * coxWL) {
    share = xpart < 0.5 ? 0.4 : xpart > 0.5 ? 0.0 : 0.5;
  } else {
    share = q.qdrn / qcheq;
    const double cdd = q.cddb, csd = -(q.cgdb + q.cddb + q.cbdb);
    const double cdg = q.cdgb, csg = -(q.cggb + q.cdgb + q.cbgb);
    const double cds = q.cdsb, css = -(q.cgsb + q.cdsb + q.cbsb);
    // Quotient rule for qdrn / qcheq. The drain and source capacitances of one column sum to the
    // derivative of qcheq, because the channel charge is what gate and bulk leave over.
    byD = (cdd - share * (cdd + csd)) / qcheq;
    byG = (cdg - share * (cdg + csg)) / qcheq;
    byS = (cds - share * (cds + css)) / qcheq;
  }
  ChannelPartition p;
  // In reverse mode the evaluated drain is the physical source, so the share goes to sx and the d
  // and s derivatives trade places: a share of 0.4 then gives dx = 0.6 and sx = 0.4. The other
  // terminal's derivatives are the negatives since the shares sum to 1, and the bulk's is minus
  // the other three since the shares depend on voltage differences.
  double* own = normal ? p.ddx : p.dsx;
  double* other = normal ? p.dsx : p.ddx;
  own[0] = byG;
  own[1] = normal ? byD : byS;
  own[2] = normal ? byS : byD;
  own[3] = -(byG + byD + byS);
  for (int k = 0; k < 4; ++k) other[k] = -own[k];
  p.dx = normal ? share : 1 - share;
  p.sx = 1 - p.dx;
  return p;
}

// The charge scale against which NqsChannelPartition judges whether the channel is nearly empty.
double CoxWLOf(const MosfetInstance& d) {
  return d.ModelValues[Level8Slots().cox] * d.Size.WeffCV * d.Size.LeffCV;
}

// The bias and outcome of one device load. The voltages are physical, while ich is the current in
// the evaluated orientation, so users of it apply the sign of Mode. After the branch in
// LoadDevice, exactly one of bypassed and evaluated is set.
struct Step {
  Voltages v;
  double vbd = 0, vgd = 0, vgb = 0;
  double ich = 0;  // channel current of the evaluation
  bool bypassed = false;
  bool evaluated = false;
};

// Stores the results unsigned by mode; ModeTermsOf and Stamp place them afterwards. The
// evaluation's Gbd, a substrate-current conductance, goes to Size.Gbds and must not be confused
// with the device's Gbd, the bulk-drain junction's conductance that Junctions sets.
void StoreEvaluation(MosfetInstance& d, const Bsim3Evaluation& e) {
  SizeRecord& s = d.Size;
  d.Von = e.Vth;
  d.Vdsat = e.Vdsat;
  d.Cd = e.Ids;
  d.Gm = e.Gm;
  d.Gds = e.Gds;
  d.Gmbs = e.Gmbs;
  s.Csub = e.Isub;
  s.Gbbs = e.Gbb;
  s.Gbgs = e.Gbg;
  s.Gbds = e.Gbd;
  s.Ueff = e.Ueff;
  s.Vdseff = e.Vdseff;
}


// Capacitance conductances, overlap charges and the charge states (the
// intrinsic values are those of the device's mode orientation).
Companion ChargeCompanion(MosfetInstance& d, const Step& st, Intrinsic& in, int state, bool writeStates) {
  const bsim3::Slots& k = Level8Slots();
  const double* m = d.ModelValues.data();
  SizeRecord& s = d.Size;
  Companion c;
  const double ag0 = Engine.Ag0;
  const int capMod = static_cast<int>(m[k.capMod]);
  const bool normal = d.Mode > 0;
  const bool nqs = NqsOn(d);
  const Bsim3Overlap gd = Bsim3OverlapCharge(capMod, s.OverlapGd, s.Cgdl, s.WeffCV, s.Ckappa, st.vgd);
  const Bsim3Overlap gs = Bsim3OverlapCharge(capMod, s.OverlapGs, s.Cgsl, s.WeffCV, s.Ckappa, st.v.vgs);
  d.Level8OverlapGd = gd.capacitance;
  d.Level8OverlapGs = gs.capacitance;
  const double cgdo = gd.capacitance, cgso = gs.capacitance, cgbo = s.OverlapGb;
  const double capbd = d.CapBd, capbs = d.CapBs;
  Bsim3Charges& q = in.q;
  double qcheq = 0;
  if (nqs) {
    // The channel charge balances gate and bulk, and its capacitances follow by the same negated
    // sums. The bulk column is minus the other three, so a common shift of all terminals changes
    // nothing.
    qcheq = -(q.qbulk + q.qgate);
    s.Cqgb = -(q.cggb + q.cbgb);
    s.Cqdb = -(q.cgdb + q.cbdb);
    s.Cqsb = -(q.cgsb + q.cbsb);
    s.Cqbb = -(s.Cqgb + s.Cqdb + s.Cqsb);
    // Relaxation rate of the charge node: one term grows with the channel charge, the other is
    // fixed by size and temperature and keeps gtau above zero in an empty channel. With U0Temp =
    // 0.05, vtm = 0.025 and LeffCV = 1e-6, the fixed term is 16 x 0.05 x 0.025 / 1e-12 x 1e-9 =
    // 20.
    const double gtauDrift = std::fabs(s.Tconst * qcheq) * kNqsScale;
    const double gtauDiff = 16 * s.U0Temp * m[k.vtm] / (s.LeffCV * s.LeffCV) * kNqsScale;
    s.Gtau = gtauDrift + gtauDiff;
    c.gtau = s.Gtau;
  } else {
    s.Gtau = 0;
  }
  const double qgd = gd.charge, qgs = gs.charge, qgb = cgbo * st.vgb;
  if (!nqs) {
    // In either orientation the source row is built so that the g, d, s and b entries of a column
    // sum to zero, which conserves charge. An overlap or junction capacitance added to one row
    // must therefore be taken from its opposite terminal's row in the same column.
    if (normal) {
      c.gcggb = (q.cggb + cgdo + cgso + cgbo) * ag0;
      c.gcgdb = (q.cgdb - cgdo) * ag0;
      c.gcgsb = (q.cgsb - cgso) * ag0;
      c.gcdgb = (q.cdgb - cgdo) * ag0;
      c.gcddb = (q.cddb + capbd + cgdo) * ag0;
      c.gcdsb = q.cdsb * ag0;
      c.gcsgb = -(q.cggb + q.cbgb + q.cdgb + cgso) * ag0;
      c.gcsdb = -(q.cgdb + q.cbdb + q.cddb) * ag0;
      c.gcssb = (capbs + cgso - (q.cgsb + q.cbsb + q.cdsb)) * ag0;
      c.gcbgb = (q.cbgb - cgbo) * ag0;
      c.gcbdb = (q.cbdb - capbd) * ag0;
      c.gcbsb = (q.cbsb - capbs) * ag0;
    } else {
      // Reversed, the evaluated drain column serves the physical source and the other way round,
      // and the physical drain row is minus the sum of gate, bulk and evaluated drain. The overlap
      // and junction capacitances stay with their physical terminals.
      c.gcggb = (q.cggb + cgdo + cgso + cgbo) * ag0;
      c.gcgdb = (q.cgsb - cgdo) * ag0;
      c.gcgsb = (q.cgdb - cgso) * ag0;
      c.gcdgb = -(q.cggb + q.cbgb + q.cdgb + cgdo) * ag0;
      c.gcddb = (capbd + cgdo - (q.cgsb + q.cbsb + q.cdsb)) * ag0;
      c.gcdsb = -(q.cgdb + q.cbdb + q.cddb) * ag0;
      c.gcsgb = (q.cdgb - cgso) * ag0;
      c.gcsdb = q.cdsb * ag0;
      c.gcssb = (q.cddb + capbs + cgso) * ag0;
      c.gcbgb = (q.cbgb - cgbo) * ag0;
      c.gcbdb = (q.cbsb - capbd) * ag0;
      c.gcbsb = (q.cbdb - capbs) * ag0;
    }
    c.dxpart = normal ? 0.4 : 0.6;
    c.sxpart = 1 - c.dxpart;
  } else {
    // Derivative of qdef x gtau through the charge-dependent term of gtau; the sign comes from the
    // absolute value there. The fixed term depends on no voltage and adds nothing. The results are
    // also kept in the size record for AcValuesOf.
    const double t0 = (qcheq > 0 ? 1 : -1) * s.Tconst * st.v.qdef * kNqsScale;
    const double cqd = normal ? s.Cqdb : s.Cqsb, cqs = normal ? s.Cqsb : s.Cqdb;
    c.ggtg = s.Gtg = t0 * s.Cqgb;
    c.ggtd = s.Gtd = t0 * cqd;
    c.ggts = s.Gts = t0 * cqs;
    c.ggtb = s.Gtb = t0 * s.Cqbb;
    c.gqdef = kNqsScale * ag0;
    c.gcqgb = s.Cqgb * ag0;
    c.gcqdb = cqd * ag0;
    c.gcqsb = cqs * ag0;
    c.gcqbb = s.Cqbb * ag0;
    // The terminals carry just overlap and junction capacitances here; the channel's charge
    // reaches them through the charge node instead. Adding the intrinsic capacitances as well
    // would count it twice.
    c.gcggb = (cgdo + cgso + cgbo) * ag0;
    c.gcgdb = -cgdo * ag0;
    c.gcgsb = -cgso * ag0;
    c.gcdgb = -cgdo * ag0;
    c.gcddb = (capbd + cgdo) * ag0;
    c.gcsgb = -cgso * ag0;
    c.gcssb = (capbs + cgso) * ag0;
    c.gcbgb = -cgbo * ag0;
    c.gcbdb = -capbd * ag0;
    c.gcbsb = -capbs * ag0;
    const ChannelPartition p = NqsChannelPartition(q, qcheq, CoxWLOf(d), m[k.xpart], normal);
    c.dxpart = p.dx;
    c.sxpart = p.sx;
    std::copy(std::begin(p.ddx), std::end(p.ddx), c.ddxpart);
    std::copy(std::begin(p.dsx), std::end(p.dsx), c.dsxpart);
    c.t1 = st.v.qdef * s.Gtau;
  }
  // Overlap charges onto the intrinsic ones (physical orientation).
  double qgate = q.qgate, qbulk = q.qbulk, qdrn = q.qdrn;
  // With the charge node in use, the terminal states hold the overlap charges without the
  // intrinsic ones, matching the capacitances above.
  if (nqs) {
    qgate = qgd + qgs + qgb;
    qbulk = -qgb;
    qdrn = -qgd;
  } else if (normal) {
    qgate += qgd + qgs + qgb;
    qbulk -= qgb;
    qdrn -= qgd;
  } else {
    qgate += qgd + qgs + qgb;
    qbulk -= qgb;
    // Here qdrn belongs to the physical source, so the drain gets what the other three leave. With
    // no overlaps, qgate = 10, qbulk = -2 and qdrn = -3, the source holds -3 and the drain -(10 -
    // 2 - 3) = -5.
    const double qsrc = qdrn - qgs;
    qdrn = -(qgate + qbulk + qsrc);
  }
  // A bypassed device needs fresh conductances, as Ag0 may have changed, but its stored charges
  // must stay as they were integrated.
  if (!writeStates) return c;
  std::vector<double>& qs = Engine.ChargeStates;
  qs[state + kQg] = qgate;
  // The junction charges count positive on the bulk side, so the drain loses qbd and the bulk
  // gains qbd and qbs. The source has no state of its own: its charge is minus the sum of the
  // others.
  qs[state + kQd] = qdrn - in.qbd;
  qs[state + kQb] = qbulk + in.qbd + in.qbs;
  if (nqs) {
    qs[state + kQdef] = st.v.qdef * kNqsScale;
    qs[state + kQcheq] = qcheq;
  }
  return c;
}

// Turns the charge states written by ChargeCompanion into currents, which LoadDevice then reads
// from the matching slots. The charges must be written first.
void IntegrateCharges(const MosfetInstance& d, int state) {
  const bool nqs = NqsOn(d);
  std::vector<double>& qs = Engine.ChargeStates;
  std::vector<double>& is = Engine.CurrentStates;
  const int groups = nqs ? 5 : 3;
  // At the first transient point there is no earlier charge. Copying the present one into the
  // previous slot keeps the integration from seeing a jump from an unset value.
  if (Engine.InitState == InitTransient)
    for (int g = 0; g < groups; ++g) qs[state + 4 * g + 1] = qs[state + 4 * g];
  for (int g : {1, 0, 2}) IntegrateMosCharge(state + 4 * g);
  if (nqs) {
    IntegrateMosCharge(state + kQdef);
    IntegrateMosCharge(state + kQcheq);
  }
  // The older current slots receive the first current, so later steps that look back find a
  // defined history. This has to follow the integration that produces that current.
  if (Engine.InitState == InitTransient)
    for (int g = 0; g < groups; ++g)
      for (int slot = 1; slot <= 3; ++slot) is[state + 4 * g + slot] = is[state + 4 * g];
}

// Removes from each integrated current the part its conductances already supply at the present
// voltages, leaving the constant source for the right-hand side. Conductances are taken against
// the bulk, and drain and source enter as vdb = -vbd and vsb = -vbs, hence the plus signs.
void EquivalentSources(const MosfetInstance& d, int state, Companion& c, const Step& st) {
  const double vgb = st.vgb, vbd = st.vbd, vbs = st.v.vbs;
  c.ceqqg = c.cqg - c.gcggb * vgb + c.gcgdb * vbd + c.gcgsb * vbs;
  c.ceqqb = c.cqb - c.gcbgb * vgb + c.gcbdb * vbd + c.gcbsb * vbs;
  c.ceqqd = c.cqd - c.gcdgb * vgb + c.gcddb * vbd + c.gcdsb * vbs;
  if (!NqsOn(d)) return;
  // The charge node adds the voltage dependence of gtau, and for the drain also that of its share:
  // the drain's current is dxpart x gtau x qdef, so both factors are linearised.
  const double t0 = c.ggtg * vgb - c.ggtd * vbd - c.ggts * vbs;
  c.ceqqg += t0;
  c.ceqqd -= c.dxpart * t0 + c.t1 * (c.ddxpart[0] * vgb - c.ddxpart[1] * vbd - c.ddxpart[2] * vbs);
  c.cqdef = Engine.CurrentStates[state + kQdef] - c.gqdef * st.v.qdef;
  c.cqcheq = Engine.CurrentStates[state + kQcheq] - (c.gcqgb * vgb - c.gcqdb * vbd - c.gcqsb * vbs) + t0;
}

// The transconductances and substrate-current conductances of the mode.
struct ModeTerms {
  double Gm = 0, Gmbs = 0, FwdSum = 0, RevSum = 0;
  double gbbdp = 0, gbbsp = 0, gbdpg = 0, gbdpdp = 0, gbdpb = 0, gbdpsp = 0, gbspg = 0, gbspdp = 0, gbspb = 0,
         gbspsp = 0;
};

// Maps the stored results onto the physical terminals for Stamp and AcValuesOf. Reverse mode
// negates Gm and Gmbs and moves the substrate-current terms from the drain row to the source row;
// the unused row stays zero, so callers can add both without testing the mode. FwdSum and RevSum
// are the amounts that the source or the drain diagonal receives.
ModeTerms ModeTermsOf(const MosfetInstance& d) {
  const SizeRecord& s = d.Size;
  ModeTerms t;
  if (d.Mode > 0) {
    t.Gm = d.Gm;
    t.Gmbs = d.Gmbs;
    t.FwdSum = t.Gm + t.Gmbs;
    t.gbbdp = -s.Gbds;
    t.gbbsp = s.Gbds + s.Gbgs + s.Gbbs;
    t.gbdpg = s.Gbgs;
    t.gbdpdp = s.Gbds;
    t.gbdpb = s.Gbbs;
    t.gbdpsp = -(t.gbdpg + t.gbdpdp + t.gbdpb);
  } else {
    t.Gm = -d.Gm;
    t.Gmbs = -d.Gmbs;
    t.RevSum = -(t.Gm + t.Gmbs);
    t.gbbsp = -s.Gbds;
    t.gbbdp = s.Gbds + s.Gbgs + s.Gbbs;
    t.gbspg = s.Gbgs;
    t.gbspsp = s.Gbds;
    t.gbspb = s.Gbbs;
    t.gbspdp = -(t.gbspg + t.gbspsp + t.gbspb);
  }
  return t;
}

// The right-hand side entries of gate, bulk, drain and source cancel in sum, so the device injects
// no net current. The values passed below must follow the order of kLevel8Elements and
// kNqsElements exactly, since position alone ties a value to its matrix element.
void Stamp(const MosfetInstance& d, double type, const Companion& c, const Step& st) {
  const SizeRecord& s = d.Size;
  const bsim3::Slots& k = Level8Slots();
  const bool normal = d.Mode > 0;
  const double vbs = st.v.vbs, vgs = st.v.vgs, vds = st.v.vds, vbd = st.vbd, vgd = st.vgd;
  const double gbbs = s.Gbbs, gbgs = s.Gbgs, gbds = s.Gbds, csub = s.Csub;
  const ModeTerms t = ModeTermsOf(d);
  const double Gm = t.Gm, Gmbs = t.Gmbs, FwdSum = t.FwdSum, RevSum = t.RevSum;
  const double gbbdp = t.gbbdp, gbbsp = t.gbbsp, gbdpg = t.gbdpg, gbdpdp = t.gbdpdp, gbdpb = t.gbdpb,
               gbdpsp = t.gbdpsp, gbspg = t.gbspg, gbspdp = t.gbspdp, gbspb = t.gbspb, gbspsp = t.gbspsp;
  double cdreq = 0, ceqbd = 0, ceqbs = 0;
  // Constant part of the channel current after its linear terms are removed. In reverse mode the
  // controlling voltages are vgd and vbd and the evaluated drain voltage is -vds; Gm and Gmbs are
  // already negated, which is why they appear with plus signs.
  if (normal) {
    cdreq = type * (st.ich - d.Gds * vds - Gm * vgs - Gmbs * vbs);
    ceqbd = -type * (csub - gbds * vds - gbgs * vgs - gbbs * vbs);
  } else {
    cdreq = -type * (st.ich + d.Gds * vds + Gm * vgd + Gmbs * vbd);
    ceqbs = -type * (csub + gbds * vds - gbgs * vgd - gbbs * vbd);
  }
  ceqbs += type * (d.Cbs - d.Gbs * vbs);
  ceqbd += type * (d.Cbd - d.Gbd * vbd);
  const double ceqqg = type * c.ceqqg, ceqqb = type * c.ceqqb, ceqqd = type * c.ceqqd;
  std::vector<double>& rhs = Engine.RightHandSide;
  rhs[d.GatePrime] -= ceqqg;
  rhs[d.BulkPrime] -= ceqbs + ceqbd + ceqqb;
  rhs[d.DrainPrime] += ceqbd - cdreq - ceqqd;
  rhs[d.SourcePrime] += cdreq + ceqbs + ceqqg + ceqqb + ceqqd;
  const bool nqs = NqsOn(d);
  if (nqs) rhs[d.NqsNode] += type * (c.cqcheq - c.cqdef);
  const double gD = d.DrainConductance, gS = d.SourceConductance, gG = d.GateConductance, gB = d.BulkConductance;
  const double gR = d.ModelValues[k.rds];
  const double gds = d.Gds, gbd = d.Gbd, gbs = d.Gbs;
  const double t1 = c.t1;
  const double* dd = c.ddxpart;  // g, d, s, b
  const double* ds = c.dsxpart;
  MosfetElements(d, kLevel8Elements, StampElement,
               -gR,
               -gR,
               gR,
               gR,
               gD,
               c.gcggb - c.ggtg + gG,
               -gG,
               -gG,
               gG,
               gS,
               gbd + gbs - c.gcbgb - c.gcbdb - c.gcbsb - gbbs + gB,
               -gB,
               -gB,
               gB,
               gD + gds + gbd + RevSum + c.gcddb + c.dxpart * c.ggtd + t1 * dd[1] + gbdpdp,
               gS + gds + gbs + FwdSum + c.gcssb + c.sxpart * c.ggts + t1 * ds[2] + gbspsp,
               -gD,
               -(c.gcggb + c.gcgdb + c.gcgsb + c.ggtb),
               c.gcgdb - c.ggtd,
               c.gcgsb - c.ggts,
               -gS,
               c.gcbgb - gbgs,
               c.gcbdb - gbd + gbbdp,
               c.gcbsb - gbs + gbbsp,
               -gD,
               Gm + c.gcdgb + c.dxpart * c.ggtg + t1 * dd[0] + gbdpg,
               // The drain charge's bulk column is minus the sum of its other
               // columns: each row sums to zero, so a device whose bulk sits
               // away from ground draws the currents of one at ground.
               -(gbd - Gmbs + c.gcdgb + c.gcddb + c.gcdsb - c.dxpart * c.ggtb - t1 * dd[3] - gbdpb),
               -(gds + FwdSum - c.gcdsb - c.dxpart * c.ggts - t1 * dd[2] - gbdpsp),
               c.gcsgb - Gm + c.sxpart * c.ggtg + t1 * ds[0] + gbspg,
               -gS,
               -(gbs + Gmbs + c.gcsgb + c.gcsdb + c.gcssb - c.sxpart * c.ggtb - t1 * ds[3] - gbspb),
               -(gds + RevSum - c.gcsdb - c.sxpart * c.ggtd - t1 * ds[1] - gbspdp));
  if (!nqs) return;
  // On the diagonal, gqdef is the storage of the node's own charge and gtau its relaxation. The
  // remaining row entries couple it to the change of the channel charge and of gtau with the
  // terminal voltages.
  MosfetElements(d, kNqsElements, StampElement, c.gqdef + c.gtau, c.dxpart * c.gtau, c.sxpart * c.gtau, -c.gtau, c.ggtg - c.gcqgb,
               c.ggtd - c.gcqdb, c.ggts - c.gcqsb, c.ggtb - c.gcqbb);
}

// The terminal currents when the run asks for them (and for the power,
// whose resistive terms need them); the power figures when asked.
void Outputs(MosfetInstance& d, double type, const Companion& c, const Step& st) {
  // Skipped entirely when neither currents nor power are wanted. The power request needs the
  // terminal currents too, so either request computes them.
  const DeviceList& list = Devices.MosfetList;
  if (!list.OutputRequest && !list.PowerRequest) return;
  const double gR = d.ModelValues[Level8Slots().rds];
  const bool normal = d.Mode > 0;
  d.GateCurrent = type * c.cqg;
  // The resistance across drain and source carries vds x gR, and Mode gives ich its physical
  // direction. The substrate current counts at the drain in forward mode alone. The source current
  // is then what balances the other three.
  d.DrainCurrent = type * (gR * st.v.vds + c.cqd + d.Mode * st.ich + (normal ? d.Size.Csub : 0) - d.Cbd);
  d.BulkCurrent = type * (c.cqb + d.Cbs + d.Cbd - d.Size.Csub);
  d.SourceCurrent = -(d.GateCurrent + d.DrainCurrent + d.BulkCurrent);
  if (!list.PowerRequest) return;
  const double vds = st.v.vds;
  // The substrate current flows between bulk and the evaluated drain, which is the physical source
  // in reverse mode.
  const double csubVoltage = normal ? st.vbd : st.v.vbs;
  double power = std::fabs(st.ich * vds) + gR * vds * vds + std::fabs(d.Cbs * st.v.vbs) +
                 std::fabs(d.Cbd * st.vbd) + std::fabs(d.Size.Csub * csubVoltage);
  // Series resistances dissipate current squared over conductance; a conductance of 0 means no
  // resistor is present and would otherwise divide by zero.
  for (auto [current, g] : {std::pair{d.DrainCurrent, d.DrainConductance}, {d.SourceCurrent, d.SourceConductance},
                            {d.GateCurrent, d.GateConductance}, {d.BulkCurrent, d.BulkConductance}})
    if (g != 0) power += current * current / g;
  const DevicePower figures{power, st.v.vgs * c.cqg + st.v.vbs * c.cqb + vds * c.cqd};
  AccountDevicePower(Devices.MosfetList, figures, d.Power, d.OperatingState);
}

// Compares the currents predicted from the previous linearisation with the evaluated ones, so
// Junctions and StoreEvaluation must have run. A limited voltage is reported instead of being
// compared, since the evaluation was not made at the solution's voltages.
void TestConvergence(MosfetInstance& d, bool limited, const Prediction& hat, const Step& st) {
  if (d.Off && Engine.InitState == InitFix) return;
  if (limited) {
    NoteLimitedJunction(d, kPnCode);
    return;
  }
  const SizeRecord& s = d.Size;
  const double reltol = Options.RELTOL, abstol = Options.ABSTOL;
  const double ibtot = d.Cbs + d.Cbd - s.Csub;
  const double idtot = d.Mode > 0 ? st.ich + s.Csub - d.Cbd : st.ich - d.Cbd;
  // With RELTOL = 0.001 and ABSTOL = 1e-12, a prediction of 1.002 mA against 1.000 mA differs by 2
  // uA, more than the 1.002 uA allowed, and counts as not converged. The bulk is tested after the
  // drain has passed, so a device adds at most one to the count here.
  if (std::fabs(hat.cdhat - idtot) >= reltol * std::max(std::fabs(hat.cdhat), std::fabs(idtot)) + abstol) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&d, kDrainTestCode, hat.cdhat);
    d.FailedDrainCurrent = idtot;
  } else if (std::fabs(hat.cbhat - ibtot) > reltol * std::max(std::fabs(hat.cbhat), std::fabs(ibtot)) + abstol) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&d, kDrainTestCode, hat.cbhat);
  }
}

// Runs ahead of the charges and the convergence test, both of which read the junction currents it
// leaves in the device.
void Junctions(MosfetInstance& d, const Step& st) {
  const bsim3::Slots& k = Level8Slots();
  const double* m = d.ModelValues.data();
  const SizeRecord& s = d.Size;
  const double nvtm = m[k.n] * m[k.vtm], ijth = m[k.ijth];
  JunctionCurrent(st.v.vbs, d.SourceSatCurrent, nvtm, ijth, s.SourceLimitVoltage, s.SourceLimitCurrent, d.Cbs,
                  d.Gbs);
  JunctionCurrent(st.vbd, d.DrainSatCurrent, nvtm, ijth, s.DrainLimitVoltage, s.DrainLimitCurrent, d.Cbd, d.Gbd);
}

Intrinsic EvaluateCharges(MosfetInstance& d, const Bsim3Evaluation& e, const Bsim3DeviceConstants& dc,
                          const Step& st) {
  const bsim3::Slots& k = Level8Slots();
  const double* m = d.ModelValues.data();
  Intrinsic in;
  // Without charge computation zero charges are returned, and the stored capacitances are left
  // untouched.
  if (!Engine.ComputeCharges) return in;
  const double xpart = m[k.xpart];
  // A negative xpart turns the intrinsic charges off and leaves them at zero; the junction charges
  // are still computed. The charge function gets vds positive in either mode, as the evaluation
  // did.
  if (xpart >= 0) {
    const double vds = d.Mode > 0 ? st.v.vds : -st.v.vds;
    in.q = Bsim3IntrinsicCharges(d.Size, dc, e, static_cast<int>(m[k.capMod]), xpart, vds);
  }
  const double pb[3] = {m[k.pb], m[k.pbsw], m[k.pbswg]};
  const double mj[3] = {m[k.mj], m[k.mjsw], m[k.mjswg]};
  const double cs[3] = {d.SourceBottomCap, d.SourceSidewallCap, d.SourceGateEdgeCap};
  const double cd[3] = {d.DrainBottomCap, d.DrainSidewallCap, d.DrainGateEdgeCap};
  JunctionCharge3(st.v.vbs, cs, pb, mj, in.qbs, d.CapBs);
  JunctionCharge3(st.vbd, cd, pb, mj, in.qbd, d.CapBd);
  const double tt = m[k.tt];
  // The transit time adds charge in proportion to the junction current: tt = 1e-9 s at 1 mA stores
  // 1e-12 C. The capacitance gains tt times the conductance, its derivative.
  if (tt > 0) {
    in.qbs += tt * d.Cbs;
    d.CapBs += tt * d.Gbs;
    in.qbd += tt * d.Cbd;
    d.CapBd += tt * d.Gbd;
  }
  d.Size.Qbs = in.qbs;
  d.Size.Qbd = in.qbd;
  return in;
}

// One device's pass from voltages to stamps; state is the index of its first charge slot.
// Voltages, prediction, evaluation, charges and stamp build on one another in that order, and the
// paths that return early step over the matrix reservations first.
void LoadDevice(MosfetInstance& d, int state) {
  const double type = d.ModelValues[Level8Slots().type];
  Step st;
  const bool fromSolution = StartVoltages(d, type, st.v);
  if (Engine.InitState == InitTransient && NqsOn(d))
    st.v.qdef = Engine.ChargeStates[state + kQdef + 1] / kNqsScale;
  Prediction hat;
  // Stays true when the voltages did not come from the solution or the predictor. TestConvergence
  // then reports the device as limited and never reads hat, which is empty in that case.
  bool limited = true;
  if (fromSolution) {
    hat = Predict(d, st.v);
    // A transient point must end on the charges of its own voltages: a
    // bypassed device keeps those of its last evaluation, often the
    // predictor's, up to VNTOL away, and that difference over the step is a
    // current the trapezoidal rule keeps ringing in a circuit at rest.
    const bool bypassMode = Engine.InitState != InitPredict && Engine.LoadMode != LoadTransient;
    if (bypassMode && !Engine.BypassBarred && CanBypass(d, st.v, hat)) {
      // The stored conductances and charges belong to the last evaluated voltages, so the sources
      // must be formed at those and not at the slightly different new ones.
      st.v = {d.Vbs, d.Vgs, d.Vds, d.Size.Qdef};
      st.bypassed = true;
    } else {
      limited = LimitMosfetVoltages(d, d.Von, d.EmissionVt, st.v.vbs, st.v.vgs, st.v.vds);
    }
  }
  st.vbd = st.v.vbs - st.v.vds;
  st.vgd = st.v.vgs - st.v.vds;
  st.vgb = st.v.vgs - st.v.vbs;
  Intrinsic in;
  if (st.bypassed) {
    st.ich = d.Cd;
    in.q = d.Size.Charges;
    in.qbs = d.Size.Qbs;
    in.qbd = d.Size.Qbd;
  } else {
    Junctions(d, st);
    // The mode must be set before the evaluation, the charges and the stamps. For vds = -2, vgs =
    // 1 and vbs = 0, the exchanged call gets vds = 2, vgs = vgd = 3 and vbs = vbd = 2.
    d.Mode = st.v.vds >= 0 ? 1 : -1;
    const bool normal = d.Mode > 0;
    const Bsim3DeviceConstants dc = Bsim3ConstantsOf(d);
    const Bsim3Evaluation e = normal ? EvaluateBsim3(d.Size, dc, st.v.vds, st.v.vgs, st.v.vbs)
                                     : EvaluateBsim3(d.Size, dc, -st.v.vds, st.vgd, st.vbd);
    StoreEvaluation(d, e);
    st.ich = e.Ids;
    in = EvaluateCharges(d, e, dc, st);
    d.Size.Charges = in.q;
    TestConvergence(d, limited, hat, st);
    // Stored after the test as the reference for the next iteration's Predict and CanBypass. These
    // are the limited voltages, those the currents were really evaluated at.
    d.Vbs = st.v.vbs;
    d.Vbd = st.vbd;
    d.Vgs = st.v.vgs;
    d.Vds = st.v.vds;
    d.Size.Qdef = st.v.qdef;
    st.evaluated = true;
  }
  Companion c;
  // A bypassed device outside transient and AC work needs no charge terms and takes the other
  // branch.
  const bool charges = Engine.ComputeCharges && (!st.bypassed || Engine.TransientOrAc || Engine.TransientOpWithUic);
  if (charges) {
    c = ChargeCompanion(d, st, in, state, !st.bypassed);
    if (Engine.InitState == InitSmallSignal) {
      // The capacitances are all this pass wants: the stamps are stepped over.
      SkipReservations(ElementCount(d));
      if (st.evaluated) Outputs(d, type, c, st);
      return;
    }
    // A bypassed device keeps its charge states, so the currents read below are those already
    // integrated.
    if (!st.bypassed) IntegrateCharges(d, state);
    const std::vector<double>& is = Engine.CurrentStates;
    c.cqg = is[state + kQg];
    c.cqb = is[state + kQb];
    c.cqd = is[state + kQd];
    EquivalentSources(d, state, c, st);
  } else {
    // Without charge terms the charge node would have an empty row and column. The fixed part of
    // gtau puts a nonzero value on its diagonal, and the stored copy keeps the size record in
    // step.
    c.dxpart = d.Mode > 0 ? 0.4 : 0.6;
    c.sxpart = 1 - c.dxpart;
    if (NqsOn(d)) c.gtau = d.Size.Gtau = 16 * d.Size.U0Temp * d.ModelValues[Level8Slots().vtm] /
                                        (d.Size.LeffCV * d.Size.LeffCV) * kNqsScale;
    if (Engine.InitState == InitSmallSignal) {
      SkipReservations(ElementCount(d));
      return;
    }
  }
  Stamp(d, type, c, st);
  if (st.evaluated) Outputs(d, type, c, st);
}

// ---- small-signal load ----

struct AcValues {
  // Split so that a frequency sweep can multiply x by omega while g stays as it is. Rows and
  // columns run g, d, s, b throughout, the order of the node arrays in StampLevel8Ac and
  // Level8AcCurrents.
  double g[4][4] = {};  // real conductances rows g', d', s', b' by columns g', d', s', b'
  double x[4][4] = {};  // susceptances over omega
  // NQS charge-node row (real, and susceptances over omega) and column.
  double qRow[4] = {}, qRowX[4] = {}, qCol[4] = {};
};

// The AC admittances of a device at the operating point (published form).
AcValues AcValuesOf(const MosfetInstance& d) {
  // Reads what the last load stored: Mode, the charges and conductances, and with the charge node
  // also Gtau, the Gt values and the Cq values from ChargeCompanion. Nothing is evaluated again,
  // so the result is only as current as that load.
  const SizeRecord& s = d.Size;
  const bsim3::Slots& k = Level8Slots();
  const double* m = d.ModelValues.data();
  const bool normal = d.Mode >= 0;
  const bool nqs = NqsOn(d);
  const double cgdo = d.Level8OverlapGd, cgso = d.Level8OverlapGs, cgbo = d.Level8OverlapGb;
  const double capbd = d.CapBd, capbs = d.CapBs;
  const ModeTerms t = ModeTermsOf(d);
  const double gm = t.Gm, gmbs = t.Gmbs, fwd = t.FwdSum, rev = t.RevSum, gbbs = s.Gbbs, gbgs = s.Gbgs;
  // The intrinsic capacitances as the device's mode sees them: reversed, the
  // drain and source columns trade places and the drain row follows from the
  // conservation of charge.
  const Bsim3Charges& q = s.Charges;
  const double cggb = q.cggb, cbgb = q.cbgb;
  const double cgsb = normal ? q.cgsb : q.cgdb, cgdb = normal ? q.cgdb : q.cgsb;
  const double cbsb = normal ? q.cbsb : q.cbdb, cbdb = normal ? q.cbdb : q.cbsb;
  const double cdgb = normal ? q.cdgb : -(q.cdgb + q.cggb + q.cbgb);
  const double cdsb = normal ? q.cdsb : -(q.cddb + q.cgdb + q.cbdb);
  const double cddb = normal ? q.cddb : -(q.cdsb + q.cgsb + q.cbsb);
  double xcggb = 0, xcgdb = 0, xcgsb = 0, xcbgb = 0, xcbdb = 0, xcbsb = 0, xcddb = 0, xcdgb = 0, xcdsb = 0,
         xcsdb = 0, xcsgb = 0, xcssb = 0;
  double dxpart = normal ? 0.4 : 0.6, sxpart = 1 - dxpart;
  double ddx[4] = {}, dsx[4] = {};  // by g, d, s, b
  if (!nqs) {
    // The same capacitance sums as in ChargeCompanion without the factor Ag0. The two lists must
    // be changed together, or the small-signal result would no longer match the transient
    // behaviour.
    xcdgb = cdgb - cgdo;
    xcddb = cddb + capbd + cgdo;
    xcdsb = cdsb;
    xcsdb = -(cgdb + cbdb + cddb);
    xcsgb = -(cggb + cbgb + cdgb + cgso);
    xcssb = capbs + cgso - (cgsb + cbsb + cdsb);
    xcggb = cggb + cgdo + cgso + cgbo;
    xcgdb = cgdb - cgdo;
    xcgsb = cgsb - cgso;
    xcbgb = cbgb - cgbo;
    xcbdb = cbdb - capbd;
    xcbsb = cbsb - capbs;
  } else {
    xcggb = cgdo + cgso + cgbo;
    xcgdb = -cgdo;
    xcgsb = -cgso;
    xcbgb = -cgbo;
    xcbdb = -capbd;
    xcbsb = -capbs;
    xcdgb = -cgdo;
    xcddb = capbd + cgdo;
    xcsgb = -cgso;
    xcssb = capbs + cgso;
    const ChannelPartition p =
        NqsChannelPartition(s.Charges, -(s.Charges.qgate + s.Charges.qbulk), CoxWLOf(d), m[k.xpart], normal);
    dxpart = p.dx;
    sxpart = p.sx;
    std::copy(std::begin(p.ddx), std::end(p.ddx), ddx);
    std::copy(std::begin(p.dsx), std::end(p.dsx), dsx);
  }
  const double gtau = s.Gtau;
  // qdef x gtau, the factor on the derivatives of the shares: the drain and source currents change
  // with the split even when the charge stays the same.
  const double t1 = s.Qdef * gtau;
  const double ggtg = nqs ? s.Gtg : 0, ggtd = nqs ? s.Gtd : 0, ggts = nqs ? s.Gts : 0, ggtb = nqs ? s.Gtb : 0;
  const double gds = d.Gds, gbd = d.Gbd, gbs = d.Gbs;
  AcValues a;
  enum { G, D, S, B };
  const double xRows[4][3] = {{xcggb, xcgdb, xcgsb}, {xcdgb, xcddb, xcdsb}, {xcsgb, xcsdb, xcssb},
                              {xcbgb, xcbdb, xcbsb}};  // rows g, d, s, b by columns g, d, s
  for (int r : {G, D, S, B}) {
    a.x[r][G] = xRows[r][0];
    a.x[r][D] = xRows[r][1];
    a.x[r][S] = xRows[r][2];
    a.x[r][B] = -(xRows[r][0] + xRows[r][1] + xRows[r][2]);  // the columns of a row sum to 0
  }
  a.g[G][G] = -ggtg;
  a.g[G][D] = -ggtd;
  a.g[G][S] = -ggts;
  a.g[G][B] = -ggtb;
  a.g[B][G] = -gbgs;
  a.g[B][D] = -gbd + t.gbbdp;
  a.g[B][S] = -gbs + t.gbbsp;
  a.g[B][B] = gbd + gbs - gbbs;
  a.g[D][G] = gm + dxpart * ggtg + t1 * ddx[0] + t.gbdpg;
  a.g[D][D] = gds + gbd + rev + dxpart * ggtd + t1 * ddx[1] + t.gbdpdp;
  a.g[D][S] = -(gds + fwd - dxpart * ggts - t1 * ddx[2] - t.gbdpsp);
  a.g[D][B] = -(gbd - gmbs - dxpart * ggtb - t1 * ddx[3] - t.gbdpb);
  a.g[S][G] = -gm + sxpart * ggtg + t1 * dsx[0] + t.gbspg;
  a.g[S][D] = -(gds + rev - sxpart * ggtd - t1 * dsx[1] - t.gbspdp);
  a.g[S][S] = gds + gbs + fwd + sxpart * ggts + t1 * dsx[2] + t.gbspsp;
  a.g[S][B] = -(gbs + gmbs - sxpart * ggtb - t1 * dsx[3] - t.gbspb);
  if (nqs) {
    const double cqd = normal ? s.Cqdb : s.Cqsb, cqs = normal ? s.Cqsb : s.Cqdb;
    // Negated because the charge node balances its own charge against the change of the channel
    // charge. The gtau derivatives form the real part.
    a.qRowX[G] = -s.Cqgb;
    a.qRowX[D] = -cqd;
    a.qRowX[S] = -cqs;
    a.qRowX[B] = -s.Cqbb;
    a.qRow[G] = ggtg;
    a.qRow[D] = ggtd;
    a.qRow[S] = ggts;
    a.qRow[B] = ggtb;
    // The gate takes -gtau and drain and source share +gtau, so the bulk entry stays 0 and the
    // column sums to zero.
    a.qCol[G] = -gtau;
    a.qCol[D] = dxpart * gtau;
    a.qCol[S] = sxpart * gtau;
  }
  return a;
}

// Returns the first nonzero status at once, leaving the remaining elements unstamped. The series
// resistances and the drain-source conductance go in ahead of the intrinsic four-by-four block.
int StampLevel8Ac(const MosfetInstance& d, const AcValues& a) {
  const double w = Engine.AcOmega;
  const int n[4] = {d.GatePrime, d.DrainPrime, d.SourcePrime, d.BulkPrime};
  if (const int s = StampMosfetSeriesAc(d, d.ModelValues[Level8Slots().rds])) return s;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (const int s = StampAcAdmittance(n[r], n[c], {a.g[r][c], w * a.x[r][c]})) return s;
  if (!NqsOn(d)) return 0;
  const int q = d.NqsNode;
  // The node's own charge contributes omega x 1e-9, the small-signal counterpart of gqdef in the
  // transient stamp.
  if (const int s = StampAcAdmittance(q, q, {d.Size.Gtau, w * kNqsScale})) return s;
  for (int i = 0; i < 4; ++i) {
    if (const int s = StampAcAdmittance(q, n[i], {a.qRow[i], w * a.qRowX[i]})) return s;
    if (const int s = StampAcAdmittance(n[i], q, {a.qCol[i], 0})) return s;
  }
  return 0;
}

// Terminal currents I = Y V of the stamped rows of the intrinsic device.
void Level8AcCurrents(MosfetInstance& d, const AcValues& a) {
  using C = std::complex<double>;
  const double w = Engine.AcOmega;
  const int n[4] = {d.GatePrime, d.DrainPrime, d.SourcePrime, d.BulkPrime};
  C current[4];
  for (int r = 0; r < 4; ++r) {
    // Multiplies the same admittances that StampLevel8Ac enters by the solved voltages, so the
    // currents agree with the solved equations; the charge node adds its column's part.
    for (int c = 0; c < 4; ++c) current[r] += C(a.g[r][c], w * a.x[r][c]) * AcVoltage(n[c]);
    if (NqsOn(d)) current[r] += C(a.qCol[r], 0) * AcVoltage(d.NqsNode);
  }
  const double gR = d.ModelValues[Level8Slots().rds];
  const C vds = AcVoltageAcross(d.DrainPrime, d.SourcePrime);
  // The drain-source conductance is stamped apart from the four-by-four block, so its current is
  // added by hand: into the drain entry and out of the source entry.
  current[1] += gR * vds;
  current[2] -= gR * vds;
  StoreMosfetAcCurrents(d, current);
}

}  // namespace

// Reserves per device the common elements and then the charge node's, the order in which Stamp
// fills them. ElementCount must give the same total, because the passes that stamp nothing advance
// by it.
int SetupMosfetLevel8() {
  for (const MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (!IsMosfetLevel8(d)) continue;
    if (const int st = ReserveMosfetElements(d, kLevel8Elements)) return st;
    if (!NqsOn(d)) continue;
    if (const int st = ReserveMosfetElements(d, kNqsElements)) return st;
  }
  return 0;
}

int LoadMosfetLevel8() { return LoadMosfetsOfLevel(IsMosfetLevel8, LoadDevice, ElementCount); }

// Either adds the currents after a solution or stamps the matrix before one. Stamping stops at the
// first device that returns a nonzero status, which is passed on.
int LoadMosfetsLevel8Ac(int mode) {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (!IsMosfetLevel8(d)) continue;
    const AcValues a = AcValuesOf(d);
    if (mode == kAcCurrents) {
      Level8AcCurrents(d, a);
      continue;
    }
    if (const int s = StampLevel8Ac(d, a)) return s;
  }
  return 0;
}
