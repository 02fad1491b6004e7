/*
 * Holds the steps that the MOSFET levels share around their own current equations. On a
 * temperature update the nominal geometry is restored, then scaled by the multiplier, and the
 * junction values of the model copy are carried from the measurement to the device temperature. In
 * a load pass the proposed voltages are limited and the currents predicted from the state kept in
 * the device record, and an accepted point shifts that record's history. Reservation and element
 * count rest on one test of the inner nodes, so that set-up and load agree.
 */
#include "devices/mosfet_instance.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "devices/ac_stamps.h"
#include "devices/temperature_update.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/model_warnings.h"

// Works on conductances: the sheet value is that of one square, so squares in series divide it.
// With own 0, a sheet value of 0.1 S and 2 squares the result is 0.05 S.
double SeriesConductance(double own, double sheet, double squares) {
  if (own > 0) return own;
  return squares > 0 ? sheet / squares : 0;
}

double CheckedSquareRoot(int modelStatement, double x, double temperature) {
  if (x > 0) return std::sqrt(x);
  if (x < 0) {
    ModelWarningList& warnings = ModelWarnings();
    const bool known = std::any_of(warnings.begin(), warnings.end(), [&](const ModelWarning& w) {
      return w.kind == model_warning::kNegativeJunctionPotential && w.statement == modelStatement;
    });
    if (!known) {
      AddModelWarning(modelStatement, "PHI", model_warning::kNegativeJunctionPotential);
      warnings.back().value = temperature;
    }
  }
  // Kept above zero because callers divide by the root, as the threshold slope of level 1 does.
  return 0.001;
}

// Continues the junction charge beyond fc x pb, before the power law reaches its pole: the
// capacitance goes on as f2 + f3 v and the charge as f4 + v (f2 + f3 v / 2), both meeting the law
// at that voltage. With cbot 1, cside 0, fc and mj 0.5 and pb 0.8, f2 is 0.707 and f3 1.768, so at
// 0.4 V the line gives 1.414, the law's own value. Needs fc below 1, and mj and mjsw other than 1.
JunctionConstants JunctionConstantsOf(double cbot, double cside, double fc, double pb, double mj, double mjsw) {
  const double arg = 1 - fc;
  const double sarg = std::exp(std::clamp(-mj * std::log(arg), -350.0, 350.0));
  const double sargsw = std::exp(std::clamp(-mjsw * std::log(arg), -350.0, 350.0));
  JunctionConstants k;
  k.f2 = cbot * (1 - fc * (1 + mj)) * sarg / arg + cside * (1 - fc * (1 + mjsw)) * sargsw / arg;
  k.f3 = cbot * mj * sarg / arg / pb + cside * mjsw * sargsw / arg / pb;
  const double threshold = fc * pb;
  k.f4 = cbot * pb * (1 - arg * sarg) / (1 - mj) + cside * pb * (1 - arg * sargsw) / (1 - mjsw) -
         k.f3 / 2 * threshold * threshold - threshold * k.f2;
  return k;
}

// Has to run before PrepareMosfetDevice, which scales W, the areas and the perimeters in place:
// with M 2, a second update without it would turn a nominal 10 um into 40.
void RestoreNominalGeometry(MosfetInstance& d) {
  d.W = d.NominalW;
  d.L = d.NominalL;
  d.WGiven = d.NominalWGiven;
  d.LGiven = d.NominalLGiven;
  d.AD = d.NominalAD;
  d.AS = d.NominalAS;
  d.PD = d.NominalPD;
  d.PS = d.NominalPS;
}

void PrepareMosfetDevice(MosfetInstance& d, const MosfetResistanceSlots& s) {
  if (d.M != 1) {
    for (double* size : {&d.W, &d.AD, &d.AS, &d.PD, &d.PS}) *size *= d.M;
  }
  double* v = d.ModelValues.data();
  for (int slot : {s.rg, s.rds, s.rd, s.rs, s.rb}) ClampConductance(v[slot]);
  d.DrainConductance = SeriesConductance(v[s.rd], v[s.rsh], d.NRD) * d.M;
  d.SourceConductance = SeriesConductance(v[s.rs], v[s.rsh], d.NRS) * d.M;
  d.GateConductance = SeriesConductance(v[s.rg], v[s.rsh], d.NRG) * d.M;
  d.BulkConductance = SeriesConductance(v[s.rb], v[s.rsh], d.NRB) * d.M;
}

namespace {

// A sidewall-like capacitance and its potential from the measurement to the
// device temperature; b and h the 4e-4 terms of both temperatures.
double AdjustSidewall(double* v, int pbSlot, double cj, double mj, double b, double h, double pbfact,
                      double pbfact1, double fact1, double fact2) {
  // The potential at the reference temperature. The capacitance is divided by its factor at the
  // measurement temperature, then multiplied by the one at the device temperature, so equal
  // temperatures give cj back.
  const double pbo = (v[pbSlot] - pbfact1) / fact1;
  double c = cj / (1 + mj * (b - (v[pbSlot] - pbo) / pbo));
  v[pbSlot] = pbfact + fact2 * pbo;
  return c * (1 + mj * (h - (v[pbSlot] - pbo) / pbo));
}

}  // namespace

MosfetJunctionCaps AdjustMosfetJunctions(double* v, double tref, double tn, double t, double pbfact,
                                         double pbfact1, double fact1, const MosfetJunctionSlots& s) {
  const double b = 4e-4 * (tn - tref);
  const double h = 4e-4 * (t - tref);
  const double mj = v[s.mj];
  const double pbo = (v[s.pb] - pbfact1) / fact1;
  const double fOld = 1 / (1 + mj * (b - (v[s.pb] - pbo) / pbo));
  v[s.cbd] *= fOld;
  v[s.cbs] *= fOld;
  MosfetJunctionCaps caps;
  caps.Cj = fOld * v[s.cj];
  const double fact2 = t / tref;
  // The new potential may replace the old one only after fOld is taken, and must be there before
  // fNew, which reads it. cbd and cbs are rescaled in the block itself, while cj and cjsw keep
  // their old values there and return in caps.
  v[s.pb] = fact2 * pbo + pbfact;
  caps.Cjsw = AdjustSidewall(v, s.pbsw, v[s.cjsw], v[s.mjsw], b, h, pbfact, pbfact1, fact1, fact2);
  const double fNew = 1 + mj * (h - (v[s.pb] - pbo) / pbo);
  v[s.cbd] *= fNew;
  v[s.cbs] *= fNew;
  caps.Cj *= fNew;
  return caps;
}

MosfetJunctionCaps AdjustMosfetJunctionsWithGateEdge(double* v, double tref, double tn, double t, double pbfact,
                                                     double pbfact1, double fact1, const MosfetJunctionSlots& s,
                                                     int pbswg, int cjswg, int mjswg) {
  MosfetJunctionCaps caps = AdjustMosfetJunctions(v, tref, tn, t, pbfact, pbfact1, fact1, s);
  caps.Cjswg = AdjustSidewall(v, pbswg, v[cjswg], v[mjswg], 4e-4 * (tn - tref), 4e-4 * (t - tref), pbfact,
                              pbfact1, fact1, t / tref);
  return caps;
}

bool FirstDeviceOfModel(const MosfetInstance& d) {
  for (const MosfetInstance& other : Devices.MosfetList.As<MosfetInstance>()) {
    if (&other == &d) return true;
    const bool sameModel = d.ModelStatement >= 0 ? other.ModelStatement == d.ModelStatement
                                                 : other.SharedModelValues == d.SharedModelValues;
    if (sameModel) return false;
  }
  return true;
}

void AcceptMosfetPoint() {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    // Oldest first: the other order would copy the newer point into both histories.
    d.OlderVgs = d.LastVgs;
    d.OlderVbs = d.LastVbs;
    d.OlderVds = d.LastVds;
    d.LastVgs = d.Vgs;
    d.LastVbs = d.Vbs;
    d.LastVds = d.Vds;
    for (int k = 0; k < 3; ++k) d.Extension.Meyer[3 + k] = d.Extension.Meyer[k];
    // The histories of one level only: the others' records stay untouched.
    if (d.Level == 8) {
      d.Size.QdefHistory2 = d.Size.QdefHistory1;
      d.Size.QdefHistory1 = d.Size.Qdef;
    }
    if (d.Level != 4 && d.Level != 5) continue;
    BsimExtension& b = d.Bsim;
    std::copy(std::begin(b.Caps), std::end(b.Caps), b.LastCaps);
    const double present[8] = {d.Cd, d.Cbs, d.Cbd, d.Gm, d.Gds, d.Gmbs, d.Gbd, d.Gbs};
    std::copy(std::begin(present), std::end(present), b.Saved);
  }
}

bool LimitMosfetVoltages(const MosfetInstance& d, double von, double vt, double& vbs, double& vgs, double& vds) {
  // The proposed gate-drain voltage is held while vgs is limited, so a cut in vgs also cuts vds:
  // vgs 5 and vds 3 give vgd 2, and with vgs cut to 4 the drain step is limited from 2. In
  // reverse, judged by the stored Vds, vgs and vgd exchange roles.
  double vgd = vgs - vds;
  if (d.Vds >= 0) {
    vgs = LimitFetVoltage(vgs, d.Vgs, von);
    vds = LimitDrainSourceVoltage(vgs - vgd, d.Vds);
  } else {
    vgd = LimitFetVoltage(vgd, d.Vgs - d.Vds, von);
    vds = -LimitDrainSourceVoltage(-(vgs - vgd), -d.Vds);
    vgs = vgd + vds;
  }
  int limited = 0;
  if (vds >= 0) {
    vbs = LimitJunctionVoltageFlagged(limited, vbs, d.Vbs, vt, d.SourceVcrit);
  } else {
    const double vbd = LimitJunctionVoltageFlagged(limited, vbs - vds, d.Vbd, vt, d.DrainVcrit);
    vbs = vbd + vds;
  }
  return limited != 0;
}

int StampMosfetSeriesAc(const MosfetInstance& d, double shunt) {
  for (auto [outer, inner, g] : {std::tuple{d.Gate, d.GatePrime, d.GateConductance},
                                 {d.Bulk, d.BulkPrime, d.BulkConductance},
                                 {d.Drain, d.DrainPrime, d.DrainConductance},
                                 {d.Source, d.SourcePrime, d.SourceConductance},
                                 {d.DrainPrime, d.SourcePrime, shunt}})
    if (const int s = StampAcConductance(outer, inner, g)) return s;
  return 0;
}

void StoreMosfetAcCurrents(MosfetInstance& d, const std::complex<double> (&currents)[4]) {
  d.AcGateCurrent = ToComplexValue(currents[0]);
  d.AcDrainCurrent = ToComplexValue(currents[1]);
  d.AcSourceCurrent = ToComplexValue(currents[2]);
  d.AcBulkCurrent = ToComplexValue(currents[3]);
}

MosfetPrediction PredictMosfetCurrents(const MosfetInstance& d, double vbs, double vgs, double vds) {
  const double vbd = vbs - vds, vgd = vgs - vds;
  const double dvbs = vbs - d.Vbs, dvbd = vbd - d.Vbd, dvgs = vgs - d.Vgs, dvds = vds - d.Vds;
  const double dvgd = vgd - (d.Vgs - d.Vds);
  MosfetPrediction p;
  // A first-order step from the stored point. In reverse mode Gm follows vgd with a minus sign:
  // with Gm 1e-3 S, a rise of vgd by 0.1 V lowers cd by 1e-4 A.
  p.cd = d.Mode >= 0 ? d.Cd - d.Gbd * dvbd + d.Gmbs * dvbs + d.Gm * dvgs + d.Gds * dvds
                     : d.Cd - (d.Gbd - d.Gmbs) * dvbd - d.Gm * dvgd + d.Gds * dvds;
  p.cb = d.Cbs + d.Cbd + d.Gbd * dvbd + d.Gbs * dvbs;
  return p;
}

void PrefetchPassValues(const MosfetInstance& d) {
  constexpr int kCacheLine = 64;
  const char* end = reinterpret_cast<const char*>(&d.SharedModelValues);
  // The record's layout fixes the count of lines: written out, the loop
  // costs one instruction a line.
#pragma GCC unroll 32
  for (const char* line = reinterpret_cast<const char*>(&d); line < end; line += kCacheLine) __builtin_prefetch(line);
}

int ReserveMosfetTerminalOrAllElements(const MosfetInstance& d) {
  return HasNoSeriesResistances(d) ? ReserveMosfetElements(d, kMosfetTerminalElements)
                                   : ReserveMosfetElements(d, kMosfetElements);
}

int MosfetTerminalOrAllElementCount(const MosfetInstance& d) {
  return HasNoSeriesResistances(d) ? static_cast<int>(kMosfetTerminalElements.size()) : kMosfetElementCount;
}

