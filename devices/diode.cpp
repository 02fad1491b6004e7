/*
 * Loads junction diodes into the circuit matrix by Newton linearisation and keeps each device's
 * voltage, current and conductance for the next pass. PrepareDiodeModel runs on a model block
 * first, then UpdateDiodeModelTemperature, which fills the derived slots that ScaleOf reads.
 * LoadDiode then takes a start voltage, reuses the stored values if little changed, otherwise
 * limits the voltage, evaluates the level's current, adds the charge current and stamps.
 * SetupDiodes and the load go through DiodeElements, so both meet the matrix entries in one order.
 * LoadDiodesAc works from the conductance and capacitance that the operating point left in the
 * record.
 */
#include "devices/diode.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>

#include "devices/ac_stamps.h"
#include "devices/temperature_update.h"
#include "engine/convergence_tests.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/nonconvergence.h"

namespace {

using namespace diode_model;

// Reported with the device: the first code when its junction voltage was limited, the second when
// its current missed the predicted one.
constexpr int kLimitedCode = 6;
constexpr int kCurrentCode = 7;

// The bound keeps the result finite: e^350 is about 1e152, which leaves room for the products and
// quotients formed from it.
double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }

// A return of 0 means there is no series resistance; the internal anode is then the anode itself
// and no series element may be stamped. RS 2 with area 4 gives 2 S.
double SeriesConductance(const DiodeRecord& d) {
  const double rs = d.ModelValues[kRs];
  return rs != 0 ? d.Area / rs : 0;
}

// The per-device values of the load.
struct DiodeScale {
  // Currents here are already multiplied by the area, and the emission coefficients by the thermal
  // voltage, so the current formulas must not apply either again.
  double csat, vt, nvt, vcrit, gspr;
  double isr, ikf, ibv, ibvl, nrvt, nbvvt, nbvlvt;
};

DiodeScale ScaleOf(const DiodeRecord& d) {
  const double* v = d.ModelValues;
  DiodeScale s;
  s.vt = v[kThermalVoltage];
  s.csat = v[kIs] * d.Area;
  s.nvt = v[kN] * s.vt;
  s.vcrit = v[kCriticalVoltage];
  s.gspr = SeriesConductance(d);
  s.isr = v[kIsr] * d.Area;
  s.ikf = v[kIkf] * d.Area;
  s.ibv = v[kIbv] * d.Area;
  s.ibvl = v[kIbvl] * d.Area;
  s.nrvt = v[kNr] * s.vt;
  s.nbvvt = v[kNbv] * s.vt;
  s.nbvlvt = v[kNbvl] * s.vt;
  return s;
}

// Any level other than 1 takes the LEVEL 2 equations.
bool IsLevel1(const DiodeRecord& d) { return d.ModelValues[kLevel] == 1; }

// The smaller of t and t limited once more with another emission voltage.
double LimitAgainAndKeepSmaller(double t, double told, double vt, double vcrit) {
  double again = t;
  int flag = 1;
  LimitJunctionVoltage(again, flag, told, vt, vcrit);
  return std::min(t, again);
}

// Limits vd against the stored voltage; true when the first limiting acted.
bool LimitDiodeVoltage(const DiodeRecord& d, const DiodeScale& s, double& vd) {
  const double bv = d.ModelValues[kBv];
  const bool level2 = !IsLevel1(d);
  int limited = 1;
  // The forward limiting holds down to ten emission voltages above breakdown. With BV 5 and nvt
  // 0.02585 the border is -4.74 V; the outer minimum keeps it from rising above 0 for a small BV.
  if (bv == 0 || vd >= std::min(10 * s.nvt - bv, 0.0)) {
    LimitJunctionVoltage(vd, limited, d.Vd, s.nvt, s.vcrit);
    if (level2 && s.isr > 0) {
      int again = 1;
      LimitJunctionVoltage(vd, again, d.Vd, s.nrvt, CriticalVoltage(s.nrvt, s.isr));
    }
    return limited != 0;
  }
  // Near breakdown the current grows exponentially with -(vd + BV), so that mirrored voltage is
  // limited like a forward one and turned back afterwards. At vd -5.3 and BV 5 it is 0.3 V.
  double t = -(vd + bv);
  const double told = -(d.Vd + bv);
  LimitJunctionVoltage(t, limited, told, s.nvt, s.vcrit);
  if (level2) {
    t = LimitAgainAndKeepSmaller(t, told, s.nbvvt, CriticalVoltage(s.nbvvt, s.ibv));
    t = LimitAgainAndKeepSmaller(t, told, s.nbvlvt, CriticalVoltage(s.nbvlvt, s.ibvl));
  }
  vd = -(t + bv);
  return limited != 0;
}

void Level1Current(const DiodeRecord& d, const DiodeScale& s, double vd, double& cd, double& gd) {
  const double gmin = Options.GMIN;
  const double bv = d.ModelValues[kBv];
  // Above -5 nvt the full exponential applies; the breakdown branch joins the flat one at -BV,
  // where its exponential is 1 and both give -csat + GMIN x vd.
  if (vd >= -5 * s.nvt) {
    const double e = ClampedExp(vd / s.nvt);
    cd = s.csat * (e - 1) + gmin * vd;
    gd = s.csat * e / s.nvt + gmin;
  } else if (bv != 0 && vd < -bv) {
    const double e = s.csat * ClampedExp(-(vd + bv) / s.vt);
    cd = gmin * vd - e;
    gd = e / s.vt + gmin;
  } else {
    // In the flat reverse region the conductance is the chord through the origin, so cd comes out
    // as GMIN x vd - csat. The division needs vd nonzero, which holds because vd is below -5 nvt.
    gd = gmin - s.csat / vd;
    cd = gd * vd;
  }
}

void Level2Current(const DiodeRecord& d, const DiodeScale& s, double vd, double& cd, double& gd) {
  const double* v = d.ModelValues;
  const double e = ClampedExp(vd / s.nvt);
  const double in = s.csat * (e - 1);
  const double gn = s.csat * e / s.nvt;
  if (s.ikf > 0) {
    // High injection scales the current by k, about 1 while the current is far below IKF and 0.707
    // when it equals IKF. The second term of gd comes from the change of k with the current.
    const double k = std::sqrt(s.ikf / (s.ikf + std::fabs(in)));
    cd = in * k;
    gd = k * gn - in * gn * k * k * k * 0.5 / s.ikf;
  } else {
    cd = in;
    gd = gn;
  }
  if (s.isr > 0) {
    const double vj = v[kVj];
    const double m = v[kM];
    const double a = 1 - vd / vj;
    // The 0.005 keeps the base of the power above zero when vd reaches VJ and a is 0, so neither
    // the power nor the division by sq fails there.
    const double sq = a * a + 0.005;
    const double kg = std::pow(sq, m / 2);
    const double r = ClampedExp(vd / s.nrvt);
    const double ir = s.isr * (r - 1);
    cd += ir * kg;
    gd += r * s.isr / s.nrvt * kg - kg * (m / vj) * a / sq * ir;
  }
  const double bv = v[kBv];
  if (bv != 0) {
    // Breakdown is added to the other currents without a region test: at vd = -BV it is exactly
    // IBV, and it fades exponentially above that.
    const double u = -(bv + vd);
    const double b = s.ibv * ClampedExp(u / s.nbvvt);
    cd -= b;
    gd += b / s.nbvvt;
    if (s.ibvl > 0) {
      const double bl = s.ibvl * ClampedExp(u / s.nbvlvt);
      cd -= bl;
      gd += bl / s.nbvlvt;
    }
  }
  cd += Options.GMIN * vd;
  gd += Options.GMIN;
}

// The junction voltage by the initialisation state; false when the device
// must be limited (the voltage came from the solution or the predictor).
bool StartVoltage(DiodeRecord& d, const DiodeScale& s, double& vd) {
  switch (JunctionVoltageSource(d.Off != 0)) {
    case VoltageSource::StartValues:
      // Initial conditions win over the off flag; a device that is neither starts at the critical
      // voltage.
      vd = Engine.TransientOpWithUic ? d.Ic : d.Off ? 0 : s.vcrit;
      return false;
    case VoltageSource::Zero: vd = 0; return false;
    case VoltageSource::Stored: vd = d.Vd; return false;
    case VoltageSource::Predicted:
      vd = PredictedVoltage(d.InternalAnode, d.Cathode);
      // The predicted voltage is to be limited against the last accepted point, so the stored
      // voltage is replaced before the caller extrapolates the current from it.
      d.Vd = AcceptedVoltage(d.InternalAnode, d.Cathode);
      return true;
    case VoltageSource::Solution: break;
  }
  vd = Engine.Solution[d.InternalAnode] - Engine.Solution[d.Cathode];
  return true;
}

// The elements of a diode's stamp in reservation order, as (row, col,
// value): the series conductance gspr, when there is one, then the
// junction's conductance gd. The set-up reserves them and the load adds the
// values.
template <class Element>
void DiodeElements(const DiodeRecord& d, double gspr, double gd, Element&& element) {
  if (gspr != 0) ConductanceElements(d.Anode, d.InternalAnode, gspr, element);
  ConductanceElements(d.InternalAnode, d.Cathode, gd, element);
}

void StampDiode(const DiodeRecord& d, double gspr, double vd, double cd, double gd) {
  // The tangent at vd becomes a conductance gd beside a constant current ceq. With vd 0.6, cd 1 mA
  // and gd 0.04 S, ceq is -23 mA, which leaves the cathode row and enters the internal anode row.
  double ceq = cd - gd * vd;
  if (std::fabs(ceq) < 1e-50) ceq = ceq > 0 ? 1e-50 : -1e-50;
  Engine.RightHandSide[d.Cathode] += ceq;
  Engine.RightHandSide[d.InternalAnode] -= ceq;
  DiodeElements(d, gspr, gd, StampElement);
}

// Must agree with the number of elements DiodeElements yields, four for each conductance, or a
// skipped diode would shift the entries of the devices after it.
int ReservationsOf(const DiodeRecord& d) { return SeriesConductance(d) != 0 ? 8 : 4; }

// Keeps the sign and raises the magnitude to at least 1e-50; a zero becomes -1e-50.
double KeptAwayFromZero(double gd) {
  if (gd > 0) return std::max(gd, 1e-50);
  return -std::max(std::fabs(gd), 1e-50);
}

// After a bypass the previous power is accounted again. The capacitor's share is taken out of the
// dissipated power and counted as stored. Needs Vd and Id already updated.
void AccountDiodePower(DiodeRecord& d, bool evaluated, double gspr, double capacitorCurrent) {
  if (!Devices.DiodeList.PowerRequest) return;
  DevicePower power = d.Power;
  if (evaluated) {
    power.Dissipated = d.Vd * (d.Id - capacitorCurrent) + (gspr != 0 ? d.Id * d.Id / gspr : 0);
    power.Stored = d.Vd * capacitorCurrent;
  }
  int unused = 0;
  AccountDevicePower(Devices.DiodeList, power, d.Power, unused);
  const double bv = d.ModelValues[kBv];
  d.Region = d.Vd > 0.5 ? kConducting : (bv != 0 && d.Vd < -bv) ? kBreakdown : kCutOff;
}

// One diode's load; state is its charge slot.
void LoadDiode(DiodeRecord& d, int state) {
  const DiodeScale s = ScaleOf(d);
  double vd = 0;
  const bool fromSolution = StartVoltage(d, s, vd);
  // The current that the last linearisation predicts for the new voltage, taken before limiting
  // changes vd; the bypass and convergence tests compare against it.
  const double cdhat = d.Id + d.Gd * (vd - d.Vd);
  // Stays true for voltages that did not come from the solution or predictor, so those passes are
  // noted as limited instead of being tested for convergence.
  bool limited = true;
  if (fromSolution) {
    if (Engine.BypassAllowed && !Engine.BypassBarred && WithinVoltageTolerance(vd, d.Vd) && WithinCurrentTolerance(cdhat, d.Id)) {
      StampDiode(d, s.gspr, d.Vd, d.Id, d.Gd);
      AccountDiodePower(d, false, s.gspr, 0);
      return;
    }
    limited = LimitDiodeVoltage(d, s, vd);
  }
  double cd = 0;
  double gd = 0;
  if (IsLevel1(d))
    Level1Current(d, s, vd, cd, gd);
  else
    Level2Current(d, s, vd, cd, gd);

  double capacitorCurrent = 0;
  if (Engine.ComputeCharges) {
    const double* v = d.ModelValues;
    double cap = 0;
    // Must see the DC current and conductance, so it comes before the charge current and its
    // conductance are added to cd and gd.
    JunctionCharge(v, kFc, kK1, state, vd, v[kVj], v[kM], v[kTt], cd, v[kCjo] * d.Area, gd, cap, 0);
    const bool opWithUic = Engine.LoadMode == LoadDc && Engine.TransientOpWithUic;
    if (!opWithUic || Engine.InitState == InitSmallSignal) {
      d.Capacitance = cap;
      // This pass keeps the capacitance and stamps nothing; it steps over the diode's matrix
      // entries so that the next device finds its own.
      if (Engine.InitState == InitSmallSignal) {
        SkipReservations(ReservationsOf(d));
        return;
      }
      // At the first transient point the charge is copied before the integration and the current
      // after it, because the integration is what produces the current.
      if (Engine.InitState == InitTransient) CopyFirstPointCharges(state, 1);
      double geq = 0;
      IntegrateState(geq, state, cap);
      gd += geq;
      capacitorCurrent = Engine.CurrentStates[state];
      cd += capacitorCurrent;
      if (Engine.InitState == InitTransient) CopyFirstPointCurrents(state, 1);
    }
  }
  if (IsLevel1(d) && d.ModelValues[kRl] > 0) {
    cd += vd / d.ModelValues[kRl];
    gd += 1 / d.ModelValues[kRl];
  }
  if (!(Engine.InitState == InitFix && d.Off)) {
    if (limited)
      NoteLimitedJunction(d, kLimitedCode);
    else if (CheckCurrentConvergence(cd, cdhat, ChargeCurrentResolution(state)))
      RecordNonConvergence(&d, kCurrentCode, cdhat);
  }
  // Done before storing, so the next pass extrapolates with the same conductance that was stamped.
  gd = KeptAwayFromZero(gd);
  d.Vd = vd;
  d.Id = d.IdCopy = cd;
  d.Gd = gd;
  StampDiode(d, s.gspr, vd, cd, gd);
  AccountDiodePower(d, true, s.gspr, capacitorCurrent);
}

// The breakdown voltage at which the reverse current reaches IBV.
void FitBreakdownKnee(double* v) {
  if (!IsGiven(v[kTMeasured])) v[kTMeasured] = Options.TNOM;
  const double vt = ThermalVoltageAtCelsius(v[kTMeasured]);
  const double is = v[kIs], bv = v[kBv], ibv = v[kIbv], rs = v[kRs], gmin = Options.GMIN;
  // BV stays as given if IBV is below IS x BV / vt or if GMIN alone would carry all of IBV, which
  // would leave the logarithm without a positive argument.
  if (!(is * bv / vt <= ibv && ibv - gmin * bv > 0)) return;
  const double tol = Options.RELTOL * ibv + Options.ABSTOL;
  // The junction must carry IBV at -BV. With IS 1e-14, BV 5, IBV 1 mA, RS 0 and vt 0.02585, x is 5
  // - 0.655 = 4.345 V; the LEVEL 1 exponential then reaches 1 mA at -5 V. The loop refines the
  // GMIN share, at most 26 times.
  double x = bv - rs * ibv - vt * std::log((ibv - gmin * bv) / is);
  for (int pass = 0; pass < 26; ++pass) {
    if (ibv - gmin * x <= 0) break;
    x = bv - rs * ibv - vt * std::log((ibv - gmin * x) / is);
    const double e = std::clamp((bv - x) / vt, -350.0, 350.0);
    if (std::fabs(is * std::exp(e) + gmin * x - ibv) <= tol) break;
  }
  v[kBv] = x;
}

}  // namespace

int SetupDiodes() {
  ElementReserver reserve;
  for (const DiodeRecord& d : Devices.DiodeList.As<DiodeRecord>()) DiodeElements(d, SeriesConductance(d), 0, reserve);
  return reserve.status;
}

void PrepareDiodeModel(double* v) {
  AvoidUnitGrading(v[kM]);
  v[kEg] = std::max(v[kEg], 0.1);
  v[kAf] = std::max(v[kAf], 0.1);
  // The limits come before the coefficients because these are computed from the limited FC.
  v[kFc] = std::min(v[kFc], 0.95);
  JunctionCapacitanceCoefficients(v, kFc, kK1, kK2, kK0, v[kFc], v[kVj], v[kM]);
  if (v[kLevel] == 1 && v[kBv] != 0) FitBreakdownKnee(v);
}

// Scales the block in place, so a second call on the same values would compound the factors; it
// needs the prepared values at the measuring temperature.
void UpdateDiodeModelTemperature(double* v, double T) {
  const double tDevice = ModelDeviceTemperature(v, kTMeasured, T, v);
  v[kDeviceTemperature] = tDevice;
  const double vjBefore = v[kVj];
  const JunctionTemperature t = AdjustJunctionForTemperature(v[kTMeasured], tDevice, v, kCjo, kVj, v[kM]);
  v[kThermalVoltage] = t.ThermalVoltage;
  v[kIs] *= SaturationCurrentFactor(t, v[kXti], v[kEg], v[kN]);
  v[kIsr] *= SaturationCurrentFactor(t, v[kXti], v[kEg], v[kNr]);
  // The FC slot and K0 follow the junction voltage and K2 its inverse; VJ going from 0.8 to 0.76
  // gives r = 0.95.
  const double r = v[kVj] / vjBefore;
  v[kFc] *= r;
  v[kK2] /= r;
  v[kK0] *= r;
  // Uses the saturation current already moved to the device temperature, so it must follow the IS
  // update.
  v[kCriticalVoltage] = CriticalVoltage(v[kN] * t.ThermalVoltage, v[kIs]);
  v[kBv] *= 1 + v[kTbv1] * t.DeltaT + v[kTbv2] * t.DeltaT2;
  v[kIkf] *= 1 + v[kTikf] * t.DeltaT;
  v[kRs] *= 1 + v[kTrs1] * t.DeltaT + v[kTrs2] * t.DeltaT2;
  RaiseToRmin(v[kRs]);
}

int LoadDiodes() { return LoadWithStates<DiodeRecord>(Devices.DiodeList, StateFamily::Diodes, LoadDiode); }

int LoadDiodesAc(int mode) {
  for (DiodeRecord& d : Devices.DiodeList.As<DiodeRecord>()) {
    const std::complex<double> y(d.Gd, Engine.AcOmega * d.Capacitance);
    const int a = d.InternalAnode, k = d.Cathode;
    if (mode == kAcCurrents) {
      d.AcCurrent = ToComplexValue(y * AcVoltageAcross(a, k));
      continue;
    }
    // The admittance goes with plus on both diagonals and minus on the two cross entries; the
    // first nonzero status ends the load.
    for (auto [row, col, sign] : {std::tuple{k, k, 1}, {a, a, 1}, {k, a, -1}, {a, k, -1}})
      if (const int s = StampAcAdmittance(row, col, double(sign) * y)) return s;
    const double g = SeriesConductance(d);
    if (g != 0)
      if (const int s = StampAcConductance(a, d.Anode, g)) return s;
  }
  return 0;
}
