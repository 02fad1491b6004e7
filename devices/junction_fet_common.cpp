/*
 * Supplies the load steps of a FET with two gate diodes, from choosing its voltages to stamping
 * its linearised currents. A load picks and limits the voltages, predicts the currents from the
 * stored linearisation, evaluates the device, compares the result with the prediction and stamps
 * it. One element list serves both reservation and stamping, which keeps their order identical.
 * The small-signal routines use the same conductances with the capacitive susceptances added.
 */
#include "devices/junction_fet_common.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>

#include "devices/ac_stamps.h"
#include "engine/convergence_tests.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/nonconvergence.h"

namespace {

// The elements of a gate-junction FET's stamp in reservation order, as (row,
// col, value): a series conductance's three elements (outer, inner), (inner,
// outer), (outer, outer) when it is present, for each of gate, drain and
// source, then the nine intrinsic elements. The set-up reserves them and the
// load adds the values.
template <class Element>
void SeriesElements(int outer, int inner, double g, Element& element) {
  // A zero conductance means outer and inner are one node, so nothing is listed. The (inner,
  // inner) part is missing here because GateFetElements adds it to the intrinsic diagonal.
  if (g == 0) return;
  element(outer, inner, -g);
  element(inner, outer, -g);
  element(outer, outer, g);
}

// Whether a series branch is present must not change between reservation and load, or the sequence
// of elements would shift. Apart from the series terms, each row and each column of the nine
// intrinsic values sums to zero, a useful check after an edit.
template <class Element>
void GateFetElements(const FetNodes& n, const FetSeries& series, const FetValues& v, Element&& element) {
  SeriesElements(n.gate, n.gatePrime, series.gG, element);
  SeriesElements(n.drain, n.drainPrime, series.gD, element);
  SeriesElements(n.source, n.sourcePrime, series.gS, element);
  const int g = n.gatePrime, d = n.drainPrime, s = n.sourcePrime;
  element(g, d, -v.ggd);
  element(g, s, -v.ggs);
  element(d, g, v.gm - v.ggd);
  element(d, s, -(v.gds + v.gm));
  element(s, g, -(v.ggs + v.gm));
  element(s, d, -v.gds);
  element(g, g, v.ggd + v.ggs + series.gG);
  element(d, d, v.ggd + v.gds + series.gD);
  element(s, s, v.ggs + v.gds + v.gm + series.gS);
}

}  // namespace

bool FetStartVoltages(const FetStart& start, FetValues& stored, double& vgs, double& vgd) {
  const double p = start.polarity;
  const std::vector<double>& x = Engine.Solution;
  switch (JunctionVoltageSource(start.off)) {
    case VoltageSource::Solution:
      vgs = p * (x[start.gate] - x[start.source]);
      vgd = p * (x[start.gate] - x[start.drain]);
      return true;
    case VoltageSource::Predicted:
      // The stored voltages are replaced by those of the accepted point, so that
      // PredictFetCurrents and the limiting measure their steps from there.
      stored.vgs = p * AcceptedVoltage(start.gate, start.source);
      stored.vgd = p * AcceptedVoltage(start.gate, start.drain);
      vgs = p * PredictedVoltage(start.gate, start.source);
      vgd = p * PredictedVoltage(start.gate, start.drain);
      return true;
    case VoltageSource::Stored:
      vgs = stored.vgs;
      vgd = stored.vgd;
      return false;
    case VoltageSource::StartValues:
      if (start.initialConditions) {
        vgs = p * start.icVgs;
        // vds = vgs - vgd fixes the second voltage: IcVgs = -1 and IcVds = 5 give vgd = -6 for
        // positive polarity.
        vgd = vgs - p * start.icVds;
      } else {
        vgs = vgd = start.off ? 0 : -1;
      }
      return false;
    case VoltageSource::Zero: vgs = vgd = 0; return false;
  }
  return false;
}

bool LimitFetJunctions(const FetValues& stored, double vt, double vcrit, double vto, double& vgs, double& vgd) {
  int gs = 1, gd = 1;
  LimitJunctionVoltage(vgs, gs, stored.vgs, vt, vcrit);
  LimitJunctionVoltage(vgd, gd, stored.vgd, vt, vcrit);
  LimitFetVoltageInPlace(vgs, stored.vgs, vto);
  LimitFetVoltageInPlace(vgd, stored.vgd, vto);
  // Only the junction limiting is reported; a change made by the limiting around VTO does not
  // count.
  return gs || gd;
}

int ReserveGateFetElements(const FetNodes& n, const FetSeries& series) {
  ElementReserver reserve;
  // Only rows and columns matter here, so default values are enough; all nine intrinsic elements
  // are passed on even though their values are zero.
  GateFetElements(n, series, FetValues{}, reserve);
  return reserve.status;
}

void GateDiode(double v, double is, double nvt, double& current, double& conductance) {
  const double gmin = Options.GMIN;
  if (v > -5 * nvt) {
    // The clamp keeps the exponential finite at extreme voltages.
    const double e = std::exp(std::clamp(v / nvt, -350.0, 350.0));
    current = is * (e - 1) + gmin * v;
    conductance = is * e / nvt + gmin;
  } else {
    // This is the chord through the origin, not the slope, so that current = conductance * v gives
    // -is + gmin * v. v is negative here, which makes -is / v positive and rules out a division by
    // zero.
    conductance = gmin - is / v;
    current = conductance * v;
  }
}

FetPrediction PredictFetCurrents(const FetValues& stored, double vgs, double vgd) {
  // First-order extrapolation from the stored point. The change of vds is dvgs - dvgd, and cd
  // falls with the gate-drain current because it contains that current negatively.
  const double dvgs = vgs - stored.vgs, dvgd = vgd - stored.vgd;
  return {stored.cg + stored.ggd * dvgd + stored.ggs * dvgs,
          stored.cd + stored.gm * dvgs + stored.gds * (dvgs - dvgd) - stored.ggd * dvgd};
}

bool FetWithinTolerances(const FetValues& stored, double vgs, double vgd, const FetPrediction& hat) {
  return WithinVoltageTolerance(vgs, stored.vgs) && WithinVoltageTolerance(vgd, stored.vgd) &&
         WithinCurrentTolerance(hat.cg, stored.cg) && WithinCurrentTolerance(hat.cd, stored.cd);
}

void TestFetConvergence(const DeviceRecord& device, int junctionCode, bool limited, const FetPrediction& hat,
                        const FetValues& now, int state, bool drainSourceCharge) {
  if (limited) {
    NoteLimitedJunction(device, junctionCode);
    return;
  }
  // The gate-drain charge current is part of both cg and cd, so its rounding allowance enters both
  // tests.
  const double gdRounding = ChargeCurrentResolution(state + 4);
  if (CheckCurrentConvergence(hat.cg, now.cg, ChargeCurrentResolution(state) + gdRounding))
    RecordNonConvergence(&device, junctionCode + 1, hat.cg);
  if (Engine.NonConvergenceCount != 0) return;
  const double dsRounding = drainSourceCharge ? ChargeCurrentResolution(state + 8) : 0;
  if (CheckCurrentConvergence(hat.cd, now.cd, gdRounding + dsRounding))
    RecordNonConvergence(&device, junctionCode + 2, hat.cd);
}

void StampGateFet(const FetNodes& n, const FetSeries& series, double p, const FetValues& v) {
  const double vds = v.vgs - v.vgd;
  // Each equivalent current is the device current less its linear part, for cg - cgd
  // (gate-source), cgd and the channel. The conductances take no polarity factor, since voltage
  // and current change sign together. The three right-hand-side entries cancel in sum.
  const double ceqgs = p * (v.cg - v.cgd - v.ggs * v.vgs);
  const double ceqgd = p * (v.cgd - v.ggd * v.vgd);
  const double cdreq = p * (v.cd + v.cgd - v.gds * vds - v.gm * v.vgs);
  std::vector<double>& rhs = Engine.RightHandSide;
  rhs[n.gatePrime] -= ceqgs + ceqgd;
  rhs[n.drainPrime] += ceqgd - cdreq;
  rhs[n.sourcePrime] += cdreq + ceqgs;
  GateFetElements(n, series, v, StampElement);
}

int StampAcFet(const FetNodes& n, const FetAcValues& v) {
  using C = std::complex<double>;
  const C j(0, 1);
  const int gext = n.gate, g = n.gatePrime, d = n.drain, dp = n.drainPrime, s = n.source, sp = n.sourcePrime;
  // The series entries are stamped even when their conductance is 0; outer and inner node then
  // coincide and the entries add nothing.
  for (auto [row, col, y] : {std::tuple{gext, gext, C(v.gg)},
                             {gext, g, C(-v.gg)},
                             {g, gext, C(-v.gg)},
                             {d, d, C(v.gdpr)},
                             {g, g, v.gg + v.ggs + v.ggd + j * (v.xgs + v.xgd)},
                             {s, s, C(v.gspr)},
                             {dp, dp, v.ggd + v.gdpr + v.gds + j * (v.xgd + v.xds)},
                             {sp, sp, v.ggs + v.gds + v.gspr + v.gm + j * (v.xgs + v.xds)},
                             {d, dp, C(-v.gdpr)},
                             {g, dp, -(v.ggd + j * v.xgd)},
                             {g, sp, -(v.ggs + j * v.xgs)},
                             {s, sp, C(-v.gspr)},
                             {dp, d, C(-v.gdpr)},
                             {dp, g, v.gm - v.ggd - j * v.xgd},
                             {dp, sp, -v.gds - v.gm - j * v.xds},
                             {sp, g, -v.ggs - v.gm - j * v.xgs},
                             {sp, s, C(-v.gspr)},
                             {sp, dp, -(v.gds + j * v.xds)}})
    if (const int st = StampAcAdmittance(row, col, y)) return st;
  return 0;
}

void FetAcCurrents(const FetNodes& n, const FetAcValues& v, ComplexValue& gate, ComplexValue& drain,
                   ComplexValue& source) {
  using C = std::complex<double>;
  const C j(0, 1);
  const C vgs = AcVoltageAcross(n.gatePrime, n.sourcePrime);
  const C vgd = AcVoltageAcross(n.gatePrime, n.drainPrime);
  const C vds = AcVoltageAcross(n.drainPrime, n.sourcePrime);
  // Reads the solved AC voltages, so the system must be solved first. ig, id and is sum to zero.
  const C ig = (v.ggs + j * v.xgs) * vgs + (v.ggd + j * v.xgd) * vgd;
  const C id = v.gm * vgs + v.gds * vds - (v.ggd + j * v.xgd) * vgd + j * v.xds * vds;
  const C is = -v.gm * vgs - v.gds * vds - (v.ggs + j * v.xgs) * vgs - j * v.xds * vds;
  gate = ToComplexValue(ig);
  drain = ToComplexValue(id);
  source = ToComplexValue(is);
}
