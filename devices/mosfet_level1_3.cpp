/*
 * Simulates the MOSFETs of levels 1 to 3, from their model values to the matrix. Set-up marks the
 * devices and reserves their elements; then a fresh copy of the model is checked, converted and
 * moved to the device temperature, in that order, since each step rewrites the copy in place. The
 * load takes voltages from the engine's solution or history, evaluates junctions, channel and gate
 * charges, and stamps their linearisation. The device record keeps the last evaluation for
 * limiting, prediction, bypass and AC, while charges and their currents live in the engine's state
 * vectors at a fixed offset per device.
 */
#include "devices/mosfet_level1_3.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>

#include "circuit/device_kind.h"
#include "circuit/model_type.h"
#include "core/message_reporter.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "devices/ac_stamps.h"
#include "devices/mosfet_level2_3.h"
#include "devices/temperature_update.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/nonconvergence.h"

namespace {

using namespace mos_model;

constexpr int kPnCode = 1, kDrainCode = 2, kBulkCode = 3;
// Offsets of the five charges within a device's state slots. Each has four: the present value
// first, then the older ones, which the predictor reads as slot + 1 and slot + 2.
constexpr int kQgs = 0, kQgd = 4, kQgb = 8, kQbd = 12, kQbs = 16;
constexpr int kStatesPerDevice = 28;
constexpr int kNsubBelowIntrinsic = 13661;
constexpr int kToxNotPositive = 13662;
constexpr double kCharge = kElectronCharge;
constexpr double kReferenceKelvin = 300.15;

// Levels 4 and above have loads of their own; a LEVEL not given is level 1.
bool HandledHere(const MosfetInstance& d) {
  // The private copy is still empty until the first PrepareMosfetLevel1To3Model, so the level then
  // comes from the shared block.
  const double level = d.ModelValues.empty() ? d.SharedModelValues[kLevel] : d.ModelValues[kLevel];
  return !IsGiven(level) || level < 4.0;
}

double FirstNonZero(double a, double b) { return a != 0 ? a : b; }

double GivenOr(double value, double fallback) { return IsGiven(value) ? value : fallback; }

// Process values from NSUB, TOX, TPG, NSS; the result is 15055 when a value
// had to be replaced (reported once per model).
int CheckMosfetModel(MosfetInstance& d, double T) {
  double* v = d.ModelValues.data();
  int result = 0;
  const double tk = T + kKelvinOffset;
  const double eg = SiliconBandGap(tk);
  const double n = IsGiven(v[kNsub]) ? v[kNsub] * 1e6 : 0;
  // A zero TOX counts as not given: level 1 then skips the whole oxide section and ends with TOX
  // 0, while higher levels get 1e-7.
  if (v[kTox] == 0) v[kTox] = NotGivenValue;
  if (!IsGiven(v[kLevel]) || v[kLevel] == 0) v[kLevel] = 1;
  const int level = static_cast<int>(v[kLevel]);
  if (!IsGiven(v[kTox]) && level > 1) v[kTox] = 1e-7;
  if (IsGiven(v[kTox])) {
    if (v[kTox] <= 0) {
      v[kTox] = 1;
      if (FirstDeviceOfModel(d)) ReportMessage("NE", d.Part, kToxNotPositive);
      result = status::kAlreadyReported;
    }
    const double cox = 3.45314379969e-11 / v[kTox];
    if (!IsGiven(v[kKp])) {
      if (!IsGiven(v[kUo])) v[kUo] = 600;
      // With TOX 1e-7, cox is 3.45e-4, and UO 600 gives a KP of about 2.07e-5.
      v[kKp] = cox * v[kUo] * 1e-4;
    }
    // The bound keeps the logarithm for PHI positive, and the floor of 0.1 covers doping just
    // above it. NSUB 1e15 makes n 1e21 and, at 27 Celsius, PHI about 0.58 V.
    if (IsGiven(v[kNsub]) && n > 1.45e16) {
      if (!IsGiven(v[kPhi])) {
        if (!IsGiven(v[kTMeasured])) v[kTMeasured] = Options.TNOM;
        const double vt = ThermalVoltageAtCelsius(v[kTMeasured]);
        v[kPhi] = std::max(2 * vt * std::log(n * 6.896551724137931e-17), 0.1);
      }
      const double s = v[kChannelSign];
      const double fermis = s * 0.5 * v[kPhi];
      if (!IsGiven(v[kTpg])) v[kTpg] = 1;
      const double wkfng = v[kTpg] == 0 ? 3.2 : 3.25 + 0.5 * eg - s * v[kTpg] * 0.5 * eg;
      const double wkfngs = wkfng - (3.25 + 0.5 * eg + fermis);
      if (!IsGiven(v[kGamma])) v[kGamma] = std::sqrt(kCharge * n * 2.0718862798139998e-10) / cox;
      const double rootPhi = CheckedSquareRoot(d.ModelStatement, v[kPhi], T);
      if (!IsGiven(v[kVto])) {
        if (!IsGiven(v[kNss])) v[kNss] = 0;
        v[kBuiltInVoltage] = wkfngs - v[kNss] * 1e4 * kCharge / cox;
        v[kVto] = v[kBuiltInVoltage] + s * (v[kGamma] * rootPhi + v[kPhi]);
      } else {
        // A given VTO is turned round, so that the same relation between VTO, GAMMA and PHI holds
        // whichever of the two was known.
        v[kBuiltInVoltage] = v[kVto] - s * (v[kGamma] * rootPhi + v[kPhi]);
      }
      v[kDepletionCoefficient] = std::sqrt(2.0718862798139998e-10 / (kCharge * n));
    } else if (IsGiven(v[kNsub]) && v[kNsub] != 0) {
      // A doping at or below the bound, say NSUB 1e10 with n 1e16, is dropped to 0, so the later
      // steps that test NSUB > 0 derive nothing from it. A plain 0 passes without a message.
      v[kNsub] = 0;
      if (FirstDeviceOfModel(d)) ReportMessage("NE", d.Part, kNsubBelowIntrinsic);
      result = status::kAlreadyReported;
    }
  }
  if (level == 3) {
    if (!IsGiven(v[kKappa]) || v[kKappa] == 0) v[kKappa] = 0.2;
    // Level 3 does not use these values as given: ConvertMosfetModelUnits fills the slots with
    // quantities of its own.
    v[kLambda] = v[kUcrit] = v[kUexp] = 0;
    if (!IsGiven(v[kUtra]) || v[kUtra] == 0) v[kUtra] = 0.2;
  }
  // The defaults come last because the tests above must still tell a missing value from a given
  // one: a VTO of 0 that was given must not be computed from the doping.
  for (auto [slot, value] : {std::pair{kGamma, 0.0}, {kTox, 0.0}, {kKp, 2e-5}, {kVto, 0.0}, {kPhi, 0.6},
                             {kUo, 600.0}, {kNsub, 0.0}, {kTpg, 1.0}})
    v[slot] = GivenOr(v[slot], value);
  return result;
}

void LimitMosfetModelValues(double* v) {
  v[kAf] = std::max(v[kAf], 0.1);
  // FC below 1 keeps 1 - FC, by which JunctionConstantsOf divides, away from zero.
  v[kFc] = std::min(v[kFc], 0.95);
  // Must run before ConvertMosfetModelUnits: the constant expects NSUB as given, not yet
  // multiplied by 1e6. NSUB 1e15 with PB 0.8 gives a CJ of about 1.02e-4.
  if (v[kNsub] > 0 && v[kCbs] <= 0 && v[kCj] <= 0)
    v[kCj] = std::sqrt(kCharge * v[kNsub] * 1.0359431399069999e-4 / (2 * v[kPb]));
  if (v[kLevel] != 2.0) v[kXqc] = 1.0;
}

// Changes the meaning of several slots: resistances become conductances, TOX becomes the oxide
// capacitance per area and FC a voltage. The products are formed in place, so it may run once per
// fresh copy; a second run would scale everything again.
void ConvertMosfetModelUnits(MosfetInstance& d, double T) {
  double* v = d.ModelValues.data();
  for (int slot : {kRds, kRg, kRd, kRs, kRb, kRsh}) ResistanceToConductance(v, slot);
  if (v[kNeff] == 0) v[kNeff] = 1.0;
  v[kNsub] *= 1e6;
  v[kNss] *= 1e4;
  v[kNfs] *= 1e4;
  // A TOX of 0 stays 0 and then means no oxide capacitance, for which the load skips the Meyer
  // model.
  if (v[kTox] != 0) v[kTox] = 3.45314379969e-11 / v[kTox];
  const double cox = v[kTox];
  v[kUo] *= 1e-4;
  const double level = v[kLevel];
  if (level == 2 && (!IsGiven(v[kUcrit]) || v[kUcrit] == 0)) v[kUcrit] = 1e4;
  if (level != 3) {
    v[kUcrit] *= 100;
  } else {
    // For level 3 the slots of UTRA, UCRIT, UEXP and LAMBDA are reused for values made from KAPPA,
    // THETA, ETA and NSUB. The divisions by cox hold because CheckMosfetModel leaves no level 3
    // model without a positive TOX.
    v[kUtra] = v[kKappa];
    v[kUcrit] = v[kTheta];
    v[kDelta] = v[kDelta] * 1.627255678934287e-10 / cox;
    v[kUexp] = v[kEta] * 8.15e-22 / cox;
    if (v[kNsub] > 0) v[kLambda] = 2.0718862798139998e-10 / (v[kNsub] * kCharge);
  }
  v[kFc] = v[kPb] * v[kFc];
  // Replaces the value set by CheckMosfetModel: here PHI is not taken out, because the threshold
  // is built as this value plus GAMMA times a root. With no bulk bias that gives VTO again.
  v[kBuiltInVoltage] = v[kVto] - v[kChannelSign] * v[kGamma] * CheckedSquareRoot(d.ModelStatement, v[kPhi], T);
  if (cox != 0 && level != 3) v[kUcrit] = v[kUcrit] * 1.0359431399069999e-10 / cox;
  if (v[kIs] <= 0) v[kIs] = 1e-14;
}

// The first nonzero value wins: the device's own, then the model's, then the option's, so a W
// given as 0 counts as missing. The nominal geometry has to come back first, since the last
// temperature update left the sizes multiplied by M.
void ApplyGeometryDefaults(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  RestoreNominalGeometry(d);
  if (!d.WGiven) d.W = 0;
  d.W = FirstNonZero(FirstNonZero(d.W, GivenOr(v[kW], 0)), Options.DEFW);
  if (!d.LGiven) d.L = 0;
  d.L = FirstNonZero(FirstNonZero(d.L, GivenOr(v[kL], 0)), Options.DEFL);
  d.AD = FirstNonZero(d.AD, Options.DEFAD);
  d.AS = FirstNonZero(d.AS, Options.DEFAS);
  if (d.NRD < 0) d.NRD = 1;
  if (d.NRS < 0) d.NRS = 1;
}

// ---- load ----

double ClampVoltage(double v) {
  const double magnitude = std::fabs(v);
  if (magnitude > 1e10) return std::copysign(1e10, v);
  if (magnitude < 1e-10) return v < 0 ? -1e-10 : 1e-10;
  return v;
}

// Voltages multiplied by the channel sign, so that one set of equations serves both polarities: a
// PMOS with its source at 5 V and its gate at 0 has a vgs of +5.
struct MosVoltages {
  double vbs = 0, vgs = 0, vds = 0;
};

// The voltages by the initialisation state; true when they pass the clamps,
// the predicted currents and (in modes 1 and 3) the bypass test.
bool StartVoltages(MosfetInstance& d, double p, MosVoltages& v) {
  const std::vector<double>& x = Engine.Solution;
  switch (Engine.InitState) {
    case InitFloat:
    case InitFix:
      if (Engine.InitState == InitFix && d.Off) break;
      v.vbs = p * (x[d.BulkPrime] - x[d.SourcePrime]);
      v.vgs = p * (x[d.GatePrime] - x[d.SourcePrime]);
      v.vds = p * (x[d.DrainPrime] - x[d.SourcePrime]);
      if (!Engine.OperatingPointPass) {
        // The first iterate in which vds changes sign is refused and the second accepted, so one
        // overshoot does not turn the device round. Stored 0.2 V against a new -3 V keeps 0.2
        // once; if the next iterate is still negative, it is taken.
        const bool reversed = (v.vds < 0) != (d.Vds < 0) && v.vds != 0 && d.Vds != 0;
        if (reversed && d.ReversalCount == 0) {
          // The device is not evaluated at this iterate: the iteration must
          // not end here, or the point would stand on a solution of the
          // linearisation at the old voltages.
          v = {d.Vbs, d.Vgs, d.Vds};
          d.ReversalCount = 1;
          ++Engine.NonConvergenceCount;
          RecordNonConvergence(&d, kDrainCode, d.Cd);
        } else {
          d.ReversalCount = 0;
        }
      }
      return true;
    case InitSmallSignal: v = {d.Vbs, d.Vgs, d.Vds}; return true;
    case InitTransient:
    case InitPredict: {
      // The first point after the operating point has no point before the
      // last: it starts from the operating point itself, whose bulk charges
      // become the history.
      const double r = Engine.InitState == InitTransient ? 0.0 : Engine.StepRatio, r1 = 1 + r;
      // A straight line through the last two accepted points: with 1 V, then 2 V and a step ratio
      // of 0.5 it predicts 2.5 V. A ratio of 0 gives the last point itself.
      v = {r1 * d.LastVbs - r * d.OlderVbs, r1 * d.LastVgs - r * d.OlderVgs, r1 * d.LastVds - r * d.OlderVds};
      // The stored voltages return to the accepted point, so that limiting and prediction measure
      // their steps from there and not from the last iterate.
      d.Vbs = d.LastVbs;
      d.Vgs = d.LastVgs;
      d.Vds = d.LastVds;
      d.Vbd = d.Vbs - d.Vds;
      return true;
    }
    case InitJunction:
      if (d.Off) break;
      v = {p * d.IcVbs, p * d.IcVgs, p * d.IcVds};
      // With no initial voltages the device starts at its threshold with the bulk 1 V in reverse.
      // When a transient starts from given initial conditions, zeros are kept as they are. These
      // voltages do not come from a solution, hence false: no bypass and no limiting.
      if (v.vbs == 0 && v.vgs == 0 && v.vds == 0 &&
          (Engine.LoadMode == LoadTransient || Engine.DcKind != DcTransientOp || !Engine.UseInitialConditions))
        v = {-1, p * d.Threshold, 0};
      return false;
    default: break;
  }
  v = {};
  return false;
}

using MosPrediction = MosfetPrediction;

MosPrediction Predict(const MosfetInstance& d, const MosVoltages& v) {
  return PredictMosfetCurrents(d, v.vbs, v.vgs, v.vds);
}

bool CanBypass(const MosfetInstance& d, const MosVoltages& v, const MosPrediction& hat) {
  // A thousand times tighter than the convergence test, because a bypass reuses the old
  // conductances as well. With RELTOL 1e-3 and VNTOL 1e-6, a gate voltage near 5 V may move by
  // about 6e-6 V.
  const double r = Options.RELTOL / 1000, abstol = Options.ABSTOL, vntol = Options.VNTOL;
  const double cbStored = d.Cbs + d.Cbd;
  const double vbd = v.vbs - v.vds;
  auto small = [&](double now, double stored) {
    return std::fabs(now - stored) < r * std::max(std::fabs(now), std::fabs(stored)) + vntol;
  };
  return std::fabs(hat.cb - cbStored) < r * (std::max(std::fabs(hat.cb), std::fabs(cbStored)) + abstol) &&
         small(v.vbs, d.Vbs) && small(vbd, d.Vbd) && small(v.vgs, d.Vgs) && small(v.vds, d.Vds) &&
         std::fabs(hat.cd - d.Cd) < r * std::max(std::fabs(hat.cd), std::fabs(d.Cd)) + abstol;
}


// The exponent is capped at 300 so that it cannot overflow. In reverse the current is a straight
// line through the origin whose slope, is / vt + GMIN, equals that of the exponential at zero, so
// the conductance has no step there. The current is kept at least 1e-100 from zero.
void BulkJunction(double v, double is, double vt, double& current, double& conductance) {
  if (v > 0) {
    const double e = std::exp(std::min(v / vt, 300.0));
    current = is * (e - 1) + Options.GMIN * v;
    conductance = is * e / vt + Options.GMIN;
  } else {
    conductance = Options.GMIN + is / vt;
    current = conductance * v;
  }
  if (std::fabs(current) < 1e-100) current = current < 0 ? -1e-100 : 1e-100;
}

MosfetChannelCurrent Level1DrainCurrent(MosfetInstance& d, double p, double vgs, double vds, double vbs) {
  const double phi = d.Extension.Phi;
  const double temperature = d.Extension.Temperature + kKelvinOffset;
  double sarg = 0;
  if (vbs <= 0) {
    sarg = CheckedSquareRoot(d.ModelStatement, phi - vbs, temperature - kKelvinOffset);
  } else {
    sarg = CheckedSquareRoot(d.ModelStatement, phi, temperature - kKelvinOffset);
    // Under forward bulk bias the root is replaced by its tangent at vbs 0, which stays real
    // beyond phi and is cut at 0. With phi 0.6 and vbs 0.3, 0.775 becomes 0.581.
    sarg = std::max(0.0, sarg - vbs / (2 * sarg));
  }
  const double gamma = d.Extension.Gamma, lambda = d.Extension.Lambda, beta = d.Extension.Beta;
  MosfetChannelCurrent c;
  // The stored built-in voltage carries the channel sign; p takes it out, as the voltages here are
  // already normalised.
  c.von = p * d.Extension.BuiltInVoltage + gamma * sarg;
  const double vgst = vgs - c.von;
  c.vdsat = std::max(vgst, 0.0);
  const double arg = sarg > 0 ? gamma / (2 * sarg) : 0;
  if (vgst <= 0) {
    d.OperatingState = kCutOff;
    return c;
  }
  const double betap = beta * (1 + lambda * vds);
  // The two formulas meet at vds = vgst, and both carry the lambda factor, so the current has no
  // step. With beta 1e-4, lambda 0 and vgst 2, vds 1 gives 1.5e-4 A, and from vds 2 upward the
  // current stays at 2e-4 A.
  if (vgst > vds) {
    d.OperatingState = kLinear;
    c.cdrain = betap * vds * (vgst - vds / 2);
    c.gm = betap * vds;
    c.gds = betap * (vgst - vds) + lambda * beta * vds * (vgst - vds / 2);
  } else {
    d.OperatingState = kSaturated;
    c.cdrain = betap * vgst * vgst / 2;
    c.gm = betap * vgst;
    c.gds = lambda * beta * vgst * vgst / 2;
  }
  // arg is how fast the threshold falls with vbs, so the bulk acts as a weaker gate.
  c.gmbs = c.gm * arg;
  return c;
}

// The drain current of the device's level in its present orientation
// (source and drain exchanged for mode -1); nothing for an unknown level.
MosfetChannelCurrent ChannelCurrentOf(MosfetInstance& d, double p, const MosVoltages& v) {
  // In reverse the drain takes the part of the source, so voltages are counted from it: vgs 3 and
  // vds -2 are evaluated as vgs 5 and vds 2. The level's equations therefore see no negative vds.
  const bool normal = d.Mode > 0;
  const double vgs = normal ? v.vgs : v.vgs - v.vds;
  const double vds = normal ? v.vds : -v.vds;
  const double vbs = normal ? v.vbs : v.vbs - v.vds;
  const double level = d.Extension.ModelLevel;
  if (level == 1) return Level1DrainCurrent(d, p, vgs, vds, vbs);
  if (level == 2) return MosfetLevel2DrainCurrent(d, vgs, vds, vbs);
  if (level == 3) return MosfetLevel3DrainCurrent(d, vgs, vds, vbs);
  return {};
}

// Returns the charge of one bulk junction and sets cap to its derivative by v, transit-time part
// included. The depletion part follows the power law up to FC x PB and the f2, f3, f4 line above.
// Without bottom and sidewall capacitance both results are 0, and TT is not applied.
double BulkCharge(const MosfetInstance& d, double v, double current, double conductance, double cbot,
                  double cside, double f2, double f3, double f4, double& cap) {
  const MosfetExtension& x = d.Extension;
  const double tt = x.TransitTime;
  if (cbot == 0 && cside == 0) {
    cap = 0;
    return 0;
  }
  const double pb = x.Pb, mj = x.Mj, mjsw = x.Mjsw;
  if (v < x.DepletionThreshold) {
    // Below the threshold arg is at least 1 - FC for a positive PB, so the powers are finite. A
    // grading of 0.5, or one equal for bottom and sidewall, spares a call of pow.
    const double arg = 1 - v / pb;
    const double sarg = mj == 0.5 ? 1 / std::sqrt(std::fabs(arg)) : std::pow(arg, -mj);
    const double sargsw = mjsw == mj ? sarg : mjsw == 0.5 ? 1 / std::sqrt(std::fabs(arg)) : std::pow(arg, -mjsw);
    cap = cbot * sarg + cside * sargsw + tt * conductance;
    return pb * (cbot * (1 - arg * sarg) / (1 - mj) + cside * (1 - arg * sargsw) / (1 - mjsw)) + tt * current;
  }
  cap = f2 + f3 * v + tt * conductance;
  return f4 + v * (f2 + v * f3 / 2) + tt * current;
}

// The gate charge of one Meyer capacitance into its slot. The first point
// predicts as its voltages do, from the operating point alone: the slot
// before it holds no accepted point, and a charge extrapolated from it would
// stay in the history when the point is bypassed, a current out of nothing.
void GateCharge(int slot, double v, double vLast, double cap) {
  std::vector<double>& q = Engine.ChargeStates;
  if (Engine.InitState == InitTransient)
    q[slot] = q[slot + 1];
  else if (Engine.InitState == InitPredict)
    q[slot] = Engine.StepRatioPlusOne * q[slot + 1] - Engine.StepRatio * q[slot + 2];
  else if (Engine.LoadMode == LoadTransient)
    q[slot] = (v - vLast) * cap + q[slot + 1];
  else
    q[slot] = v * cap;
}

struct GateCompanion {
  double g = 0, ceq = 0;
};

// The Meyer values are halves, so adding the present and the previous point averages the two:
// 1e-15 and 3e-15 give 4e-15 F before overlap. In the operating point before a transient and in
// the small-signal pass the present half counts twice instead.
void SetCapacitanceSums(MosfetInstance& d) {
  const double* meyer = d.Extension.Meyer;
  const bool twice = (Engine.LoadMode == LoadDc && Engine.DcKind == DcTransientOp) ||
                     Engine.InitState == InitSmallSignal;
  d.CapGs = (twice ? 2 * meyer[0] : meyer[0] + meyer[3]) + d.OverlapGs;
  d.CapGd = (twice ? 2 * meyer[1] : meyer[1] + meyer[4]) + d.OverlapGd;
  d.CapGb = (twice ? 2 * meyer[2] : meyer[2] + meyer[5]) + d.OverlapGb;
}

struct StampValues {
  double vbs, vgs, vds, cdrain;
  GateCompanion gs, gd, gb;
};

// The companions of the three gate charges in the transient phase (not at its
// first point); a charge without capacitance first loses its current.
void IntegrateGates(const MosfetInstance& d, const MosVoltages& v, int state, StampValues& s) {
  const double caps[3] = {d.CapGs, d.CapGd, d.CapGb};
  const double volts[3] = {v.vgs, v.vgs - v.vds, v.vgs - v.vbs};
  double* i = &Engine.CurrentStates[static_cast<std::size_t>(state + kQgs)];
#pragma GCC unroll 3
  // The three gate charges lie four slots apart, in the order of caps and volts; changing one
  // order means changing all.
  for (int g = 0; g < 3; ++g)
    if (caps[g] == 0) i[4 * g] = 0;
  double geq[3] = {}, ceq[3] = {};
  IntegrateCharges(state + kQgs, 3, caps, geq, ceq);
  const double* q = &Engine.ChargeStates[static_cast<std::size_t>(state + kQgs)];
  const double ag0 = Engine.Ag0;
  // The charges were summed up in steps and are not simply capacitance times voltage, so the
  // source term takes out the conductance times the voltage and puts in Ag0 times the stored
  // charge.
  const auto companion = [&](int g) { return GateCompanion{geq[g], ceq[g] - volts[g] * geq[g] + ag0 * q[4 * g]}; };
  s.gs = companion(0);
  s.gd = companion(1);
  s.gb = companion(2);
}

// Adds the linearised device to the matrix and the right-hand side. Conductances are the same for
// both polarities, while currents take the sign p. The four entries on the right-hand side sum to
// zero, so the device creates no net current; a change to one needs its counterpart in another.
void Stamp(const MosfetInstance& d, double p, const StampValues& s) {
  const bool normal = d.Mode >= 0;
  const double xnrm = normal ? 1 : 0, xrev = normal ? 0 : 1;
  const double vbd = s.vbs - s.vds, vgd = s.vgs - s.vds;
  const double ceqbs = p * (d.Cbs - d.Gbs * s.vbs);
  const double ceqbd = p * (d.Cbd - d.Gbd * vbd);
  // What remains of the channel current after its linear part: 1e-3 A with Gm 1e-3 S at vgs 2
  // leaves -1e-3, and the matrix adds the 2e-3 back at that voltage. In reverse the voltages count
  // from the drain, and the whole term changes sign.
  const double cdreq = normal ? p * (s.cdrain - d.Gds * s.vds - d.Gm * s.vgs - d.Gmbs * s.vbs)
                              : -p * (s.cdrain + d.Gds * s.vds - d.Gm * vgd - d.Gmbs * vbd);
  std::vector<double>& rhs = Engine.RightHandSide;
  rhs[d.GatePrime] -= p * (s.gs.ceq + s.gd.ceq + s.gb.ceq);
  rhs[d.BulkPrime] -= ceqbs + ceqbd - p * s.gb.ceq;
  rhs[d.DrainPrime] += p * s.gd.ceq + ceqbd - cdreq;
  rhs[d.SourcePrime] += cdreq + p * s.gs.ceq + ceqbs;
  const double gD = d.DrainConductance, gS = d.SourceConductance, gG = d.GateConductance, gB = d.BulkConductance;
  const double gDS = d.Extension.ShuntConductance;
  const double gcgs = s.gs.g, gcgd = s.gd.g, gcgb = s.gb.g;
  const double gm = d.Gm, gds = d.Gds, gmbs = d.Gmbs, gbd = d.Gbd, gbs = d.Gbs;
  const double sign = xnrm - xrev;
  // The values must stay in the order of kMosfetElements, because they are written through a
  // cursor and not by node. Repeated positions, such as the shunt and channel parts of the inner
  // drain diagonal, add up.
  StampMosfetValues(d, {-gDS, -gDS, gDS, gDS, gD, gcgs + gcgd + gcgb + gG, -gG, -gG, gG, gS, gbs + gbd + gcgb + gB, -gB,
                        -gB, gB, gD + gds + gbd + xrev * (gm + gmbs) + gcgd, gS + gds + gbs + xnrm * (gm + gmbs) + gcgs,
                        -gD, -gcgb, -gcgd, -gcgs, -gS, -gbd, -gbs, -gds - xnrm * (gm + gmbs), -gD, -gcgb,
                        sign * gm - gcgd, -sign * gm - gcgs, -gS, -gbd + sign * gmbs, -gbs - sign * gmbs,
                        -gds - xrev * (gm + gmbs)});
}

void Outputs(MosfetInstance& d, double p, const StampValues& s, int state) {
  const std::vector<double>& i = Engine.CurrentStates;
  const double gDS = d.Extension.ShuntConductance;
  d.GateCurrent = p * (i[state + kQgs] + i[state + kQgd] + i[state + kQgb]);
  d.DrainCurrent = p * (d.Cd - i[state + kQgd] + gDS * s.vds);
  d.BulkCurrent = p * (d.Cbs + d.Cbd - i[state + kQgb]);
  // Taken from the other three, so that the terminal currents sum to zero.
  d.SourceCurrent = -(d.GateCurrent + d.DrainCurrent + d.BulkCurrent);
  const double vbd = s.vbs - s.vds;
  // Cbd and Cbs already contain the charging currents that BulkCharges added. They are taken out
  // of the dissipated power and counted in the stored one.
  double power = std::fabs(vbd * (d.Cbd - i[state + kQbd])) + std::fabs(s.vbs * (d.Cbs - i[state + kQbs])) +
                 std::fabs(s.vds * s.cdrain) + gDS * s.vds * s.vds;
  auto resistive = [&power](double current, double g) {
    // A conductance of 0 means no series resistor, so it must not be divided by.
    if (g != 0) power += current * current / g;
  };
  resistive(d.DrainCurrent, d.DrainConductance);
  resistive(d.SourceCurrent, d.SourceConductance);
  resistive(d.GateCurrent, d.GateConductance);
  resistive(d.BulkCurrent, d.BulkConductance);
  const double vgd = s.vgs - s.vds, vgb = s.vgs - s.vbs;
  d.Power.Dissipated = std::fabs(power);
  d.Power.Stored = s.vgs * i[state + kQgs] + vgd * i[state + kQgd] + vgb * i[state + kQgb] +
                   vbd * i[state + kQbd] + s.vbs * i[state + kQbs];
  Engine.DissipatedPower += d.Power.Dissipated;
  Engine.StoredPower += d.Power.Stored;
  if (d.Power.Dissipated > 0.1) d.OperatingState = kDissipating;
}

void BulkCharges(MosfetInstance& d, const MosVoltages& v, int state) {
  const MosfetExtension& x = d.Extension;
  std::vector<double>& q = Engine.ChargeStates;
  const double vbd = v.vbs - v.vds;
  double capbd = 0, capbs = 0;
  q[state + kQbd] = BulkCharge(d, vbd, d.Cbd, d.Gbd, d.DrainBottomCap, d.DrainSidewallCap, x.DrainF2, x.DrainF3,
                               x.DrainF4, capbd);
  q[state + kQbs] = BulkCharge(d, v.vbs, d.Cbs, d.Gbs, d.SourceBottomCap, d.SourceSidewallCap, x.SourceF2,
                               x.SourceF3, x.SourceF4, capbs);
  d.CapBd = capbd;
  d.CapBs = capbs;
  const bool firstPoint = Engine.InitState == InitTransient;
  // At the first transient point the older slots receive the present charge, so that the
  // integration sees no change of charge from history that was never computed.
  if (firstPoint && !(Engine.LoadMode != LoadTransient && Engine.UseInitialConditions)) {
    for (int slot : {state + kQbd, state + kQbs})
      for (int k = 1; k <= 3; ++k) q[slot + k] = q[slot];
  }
  if (Engine.LoadMode == LoadTransient || (firstPoint && !Engine.UseInitialConditions)) {
    const std::vector<double>& i = Engine.CurrentStates;
    double geq = 0;
    // The charging current joins the junction current and leaves the drain current, which keeps Cd
    // equal to the channel current minus the whole junction current. The bypass path relies on
    // this to recover the channel current.
    IntegrateState(geq, state + kQbd, capbd);
    d.Gbd += geq;
    d.Cbd += i[state + kQbd];
    d.Cd -= i[state + kQbd];
    IntegrateState(geq, state + kQbs, capbs);
    d.Gbs += geq;
    d.Cbs += i[state + kQbs];
  }
}

void GateCharges(const MosfetInstance& d, const MosVoltages& v, int state) {
  GateCharge(state + kQgs, v.vgs, d.LastVgs, d.CapGs);
  GateCharge(state + kQgd, v.vgs - v.vds, d.LastVgs - d.LastVds, d.CapGd);
  GateCharge(state + kQgb, v.vgs - v.vbs, d.LastVgs - d.LastVbs, d.CapGb);
}

void MeyerAndGateCharges(MosfetInstance& d, const MosVoltages& v, int state) {
  MosfetExtension& x = d.Extension;
  const double vgd = v.vgs - v.vds;
  MeyerValues meyer;
  if (x.OxideCapacitance > 0) {
    // The Meyer model expects the conducting orientation, so in reverse it receives vgd in place
    // of vgs and its two results are exchanged back. Von and Vdsat are stored with the channel
    // sign, which the product removes; both must already belong to the present voltages.
    if (d.Mode > 0) {
      meyer = MeyerCapacitances(v.vgs, vgd, d.Von * x.ChannelSign, d.Vdsat * x.ChannelSign, x.Phi,
                                x.OxideCapacitance);
    } else {
      meyer = MeyerCapacitances(vgd, v.vgs, d.Von * x.ChannelSign, d.Vdsat * x.ChannelSign, x.Phi,
                                x.OxideCapacitance);
      std::swap(meyer.cgs, meyer.cgd);
    }
  }
  x.Meyer[0] = meyer.cgs;
  x.Meyer[1] = meyer.cgd;
  x.Meyer[2] = meyer.cgb;
  SetCapacitanceSums(d);
  GateCharges(d, v, state);
}

StampValues GateIntegration(MosfetInstance& d, const MosVoltages& v, double cdrain, int state) {
  StampValues s{v.vbs, v.vgs, v.vds, cdrain, {}, {}, {}};
  if (Engine.InitState != InitTransient && Engine.LoadMode == LoadTransient) IntegrateGates(d, v, state, s);
  if (Engine.InitState == InitTransient) {
    std::vector<double>& i = Engine.CurrentStates;
    // Gives the gate currents a history for the next points; at the first point there is no
    // companion, and the gate terms of the stamp are zero.
    for (int slot : {state + kQgs, state + kQgd, state + kQgb})
      for (int k = 1; k <= 3; ++k) i[slot + k] = i[slot];
  }
  return s;
}

// Compares the currents predicted from the old linearisation with those just evaluated and records
// at most one cause per device. With RELTOL 1e-3 and ABSTOL 1e-12, 1.000 mA predicted against
// 1.002 mA found fails. A device declared off is not tested while its voltages are held at zero or
// taken over for the small-signal pass.
void TestConvergence(MosfetInstance& d, bool limited, const MosPrediction& hat) {
  if (d.Off && (Engine.InitState == InitFix || Engine.InitState == InitSmallSignal)) return;
  const double reltol = Options.RELTOL, abstol = Options.ABSTOL;
  const double cb = d.Cbs + d.Cbd;
  if (limited) {
    NoteLimitedJunction(d, kPnCode);
  } else if (std::fabs(hat.cd - d.Cd) >= reltol * std::max(std::fabs(hat.cd), std::fabs(d.Cd)) + abstol) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&d, kDrainCode, hat.cd);
  } else if (std::fabs(hat.cb - cb) > reltol * std::max(std::fabs(hat.cb), std::fabs(cb)) + abstol) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&d, kBulkCode, hat.cb);
  }
}

// One evaluation of a device: choose the voltages, predict, bypass or limit, evaluate, test,
// store, stamp. The prediction and the limiting read the stored state, so both must be finished
// before the new values overwrite it.
void LoadMosfet(MosfetInstance& d, int state) {
  const MosfetExtension& x = d.Extension;
  const double p = x.ChannelSign;
  MosVoltages v;
  const bool fromSolution = StartVoltages(d, p, v);
  MosPrediction hat{d.Cd, d.Cbs + d.Cbd};
  bool limited = false;
  if (fromSolution) {
    v = {ClampVoltage(v.vbs), ClampVoltage(v.vgs), ClampVoltage(v.vds)};
    // Taken at the voltages of the solution, before limiting changes them, so that the convergence
    // test judges the solution itself.
    hat = Predict(d, v);
    const bool bypassMode = (Engine.InitState == InitFloat || Engine.InitState == InitFix) && !Engine.BypassBarred;
    if (bypassMode && CanBypass(d, v, hat)) {
      const MosVoltages stored{d.Vbs, d.Vgs, d.Vds};
      // Solves Cd = Mode x cdrain - Cbd for the channel current, which is not stored; Mode is +1
      // or -1, so multiplying by it undoes it.
      const double cdrain = d.Mode * (d.Cd + d.Cbd);
      if (Engine.LoadMode == LoadTransient || Engine.DcKind == DcTransientOp) {
        const double* meyer = d.Extension.Meyer;
        d.CapGs = d.OverlapGs + meyer[0] + meyer[3];
        d.CapGd = d.OverlapGd + meyer[1] + meyer[4];
        d.CapGb = d.OverlapGb + meyer[2] + meyer[5];
      }
      // The point ends on the gate charges of the stored voltages: those of
      // the last evaluation may be the predictor's, extrapolated from the
      // last two points, in which the truncation estimate would find no
      // curvature and let the step grow.
      if (Engine.LoadMode == LoadTransient) GateCharges(d, stored, state);
      Stamp(d, p, GateIntegration(d, stored, cdrain, state));
      return;
    }
    limited = LimitMosfetVoltages(d, d.Von, x.ThermalVoltage, v.vbs, v.vgs, v.vds);
  }
  const double vbd = v.vbs - v.vds;
  BulkJunction(v.vbs, d.SourceSatCurrent, x.ThermalVoltage, d.Cbs, d.Gbs);
  BulkJunction(vbd, d.DrainSatCurrent, x.ThermalVoltage, d.Cbd, d.Gbd);
  d.Mode = v.vds >= 0 ? 1 : -1;
  const MosfetChannelCurrent c = ChannelCurrentOf(d, p, v);
  d.Von = p * c.von;
  d.Vdsat = p * c.vdsat;
  d.Gm = c.gm;
  d.Gds = c.gds;
  d.Gmbs = c.gmbs;
  d.Cd = d.Mode * c.cdrain - d.Cbd;
  const bool charges = Engine.TransientOpOrSmallSignal;
  // The charging currents have to enter Cd and Cbd before the convergence test, because the
  // prediction started from stored currents that include them.
  if (charges) BulkCharges(d, v, state);
  TestConvergence(d, limited, hat);
  // From here on the record describes the new point, the reference for the next pass's limiting,
  // prediction and bypass.
  d.Vbs = v.vbs;
  d.Vbd = vbd;
  d.Vgs = v.vgs;
  d.Vds = v.vds;
  if (charges) MeyerAndGateCharges(d, v, state);
  const StampValues s = GateIntegration(d, v, c.cdrain, state);
  Stamp(d, p, s);
  Outputs(d, p, s, state);
}

struct MosAcValues {
  double xnrm, xrev, xgs, xgd, xgb, xbd, xbs;
};

MosAcValues AcValuesOf(const MosfetInstance& d) {
  const double w = Engine.AcOmega;
  const double* meyer = d.Extension.Meyer;
  const bool normal = d.Mode >= 0;
  // The Meyer halves are doubled because AC has one bias point and no previous one: a half of
  // 1e-15 F and an overlap of 0.5e-15 F count as 2.5e-15 F.
  return {normal ? 1.0 : 0.0,
          normal ? 0.0 : 1.0,
          w * (2 * meyer[0] + d.OverlapGs),
          w * (2 * meyer[1] + d.OverlapGd),
          w * (2 * meyer[2] + d.OverlapGb),
          w * d.CapBd,
          w * d.CapBs};
}

int StampMosfetAc(const MosfetInstance& d, const MosAcValues& a) {
  using C = std::complex<double>;
  const C j(0, 1);
  const int g = d.GatePrime, dp = d.DrainPrime, sp = d.SourcePrime, bp = d.BulkPrime;
  const double gm = d.Gm, gds = d.Gds, gmbs = d.Gmbs, gbd = d.Gbd, gbs = d.Gbs;
  const double sign = a.xnrm - a.xrev;
  if (const int s = StampMosfetSeriesAc(d, d.Extension.ShuntConductance)) return s;
  // In each row the admittances sum to zero, so a voltage common to all four nodes drives no
  // current. The forward and reverse factors move Gm and Gmbs between the drain and source
  // diagonals. The first failing stamp ends the work.
  for (auto [row, col, y] : {std::tuple{g, g, j * (a.xgd + a.xgs + a.xgb)},
                             {bp, bp, gbd + gbs + j * (a.xgb + a.xbd + a.xbs)},
                             {dp, dp, gds + gbd + a.xrev * (gm + gmbs) + j * (a.xgd + a.xbd)},
                             {sp, sp, gds + gbs + a.xnrm * (gm + gmbs) + j * (a.xgs + a.xbs)},
                             {g, bp, -j * a.xgb},
                             {g, dp, -j * a.xgd},
                             {g, sp, -j * a.xgs},
                             {bp, g, -j * a.xgb},
                             {bp, dp, -gbd - j * a.xbd},
                             {bp, sp, -gbs - j * a.xbs},
                             {dp, g, sign * gm - j * a.xgd},
                             {dp, bp, -gbd + sign * gmbs - j * a.xbd},
                             {dp, sp, C(-gds - a.xnrm * (gm + gmbs))},
                             {sp, g, -sign * gm - j * a.xgs},
                             {sp, bp, -gbs - sign * gmbs - j * a.xbs},
                             {sp, dp, C(-gds - a.xrev * (gm + gmbs))}})
    if (const int s = StampAcAdmittance(row, col, y)) return s;
  return 0;
}

void MosfetAcCurrents(MosfetInstance& d, const MosAcValues& a) {
  using C = std::complex<double>;
  const C j(0, 1);
  const int g = d.GatePrime, dp = d.DrainPrime, sp = d.SourcePrime, bp = d.BulkPrime;
  const C vgs = AcVoltageAcross(g, sp), vgd = AcVoltageAcross(g, dp), vgb = AcVoltageAcross(g, bp);
  const C vds = AcVoltageAcross(dp, sp), vbd = AcVoltageAcross(bp, dp), vbs = AcVoltageAcross(bp, sp);
  const C ich = a.xnrm * (d.Gm * vgs + d.Gmbs * vbs) + a.xrev * (d.Gm * vgd + d.Gmbs * vbd);
  const C ig = j * (a.xgs * vgs + a.xgd * vgd + a.xgb * vgb);
  // The shunt lies between the same inner nodes as the channel, so its current belongs to the
  // drain and source. The four currents sum to zero.
  const double gds = d.Gds + d.Extension.ShuntConductance;
  const C id = ich - j * a.xgd * vgd + gds * vds - (d.Gbd + j * a.xbd) * vbd;
  const C is = -ich - j * a.xgs * vgs - gds * vds - (d.Gbs + j * a.xbs) * vbs;
  const C ib = (d.Gbs + j * a.xbs) * vbs + (d.Gbd + j * a.xbd) * vbd - j * a.xgb * vgb;
  StoreMosfetAcCurrents(d, {ig, id, is, ib});
}

}  // namespace

int LoadMosfetsAc(int mode) {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (!HandledHere(d)) continue;
    const MosAcValues a = AcValuesOf(d);
    // In this mode the voltages are already solved, so the currents are stored and the matrix is
    // left alone.
    if (mode == kAcCurrents) {
      MosfetAcCurrents(d, a);
      continue;
    }
    if (const int s = StampMosfetAc(d, a)) return s;
  }
  return 0;
}

// Returns half capacitances that join without steps at the region borders. For phi 0.6, cgb is
// half the oxide up to vgst -0.6, a quarter at -0.3, where cgs starts from 0, and 0 at threshold,
// where cgs reaches a third.
MeyerValues MeyerCapacitances(double vgs, double vgd, double von, double vdsat, double phi, double oxide) {
  const double vgst = vgs - von;
  MeyerValues m;
  if (vgst <= -phi) {
    m.cgb = oxide / 2;
  } else if (vgst <= -phi / 2) {
    m.cgb = -vgst * oxide / (2 * phi);
  } else if (vgst <= 0) {
    m.cgb = -vgst * oxide / (2 * phi);
    m.cgs = vgst * oxide / (1.5 * phi) + oxide / 3;
  } else {
    const double vds = vgs - vgd;
    if (vdsat <= vds) {
      m.cgs = oxide / 3;
    } else {
      // Here vdsat exceeds vds, so with a vds that is not negative u is above zero. At vds 0 both
      // halves are a quarter of the oxide; as vds nears vdsat, cgd falls to 0 and cgs rises to a
      // third, the saturated value.
      const double u = (2 * vdsat - vds) * (2 * vdsat - vds);
      m.cgd = oxide * (1 - vdsat * vdsat / u) / 3;
      m.cgs = oxide * (1 - (vdsat - vds) * (vdsat - vds) / u) / 3;
    }
  }
  return m;
}

int SetupMosfetLevels1To3() {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    d.LoadedByLevels1To3 = HandledHere(d);
    if (!d.LoadedByLevels1To3) continue;
    // Reserved in list order, the order in which the load later moves the element cursor.
    if (const int st = ReserveMosfetTerminalOrAllElements(d)) return st;
  }
  return 0;
}

// Each call starts again from the shared block, which must hold kSlotCount values: the later steps
// scale the copy in place and would otherwise build on an earlier temperature. A failing check
// does not stop the rest; its status is returned at the end.
int PrepareMosfetLevel1To3Model(MosfetInstance& d, double T) {
  d.ModelValues.assign(d.SharedModelValues, d.SharedModelValues + kSlotCount);
  // A model block from a netlist leaves the polarity to the part's kind.
  double& sign = d.ModelValues[kChannelSign];
  // Must be settled before the check, which uses the sign for the threshold.
  if (sign == 0) sign = d.Kind == device_kind::kPmos ? -1.0 : 1.0;
  const int status = CheckMosfetModel(d, T);
  LimitMosfetModelValues(d.ModelValues.data());
  ConvertMosfetModelUnits(d, T);
  ApplyGeometryDefaults(d);
  return status;
}

// Expects a copy and a geometry just renewed by PrepareMosfetLevel1To3Model, because the sizes,
// KP, UO, the saturation currents and the junction values are all changed in place.
void UpdateMosfetLevel1To3Temperature(MosfetInstance& d, double T) {
  PrepareMosfetDevice(d, {kRg, kRds, kRd, kRs, kRb, kRsh});
  double* v = d.ModelValues.data();
  const double s = v[kChannelSign];
  const double tDevice = ModelDeviceTemperature(v, kTMeasured, T, d.SharedModelValues);
  v[kDeviceTemperature] = tDevice;
  const double tn = v[kTMeasured] + kKelvinOffset, td = tDevice + kKelvinOffset;
  const double vt = kBoltzmannOverCharge * td, vtnom = kBoltzmannOverCharge * tn;
  const double egfet = SiliconBandGap(td), egfet1 = SiliconBandGap(tn);
  const double fact1 = tn / kReferenceKelvin, fact2 = td / kReferenceKelvin;
  auto potentialFactor = [](double vtAt, double fact, double eg, double kelvin) {
    return -2 * vtAt * (1.5 * std::log(fact) + kCharge * (-eg / (2 * kBoltzmannConstant * kelvin) + 1.3454442398941469e20));
  };
  const double pbfact1 = potentialFactor(vtnom, fact1, egfet1, tn);
  const double pbfact = potentialFactor(vt, fact2, egfet, td);
  const double ratio = td / tn;
  // The temperature ratio to the power 1.5, by which the mobility falls: from 300.15 K to 360.18 K
  // the ratio is 1.2, the divisor 1.315, and KP drops to 76 percent.
  const double ratio4 = ratio * std::sqrt(ratio);
  v[kKp] /= ratio4;
  v[kUo] /= ratio4;
  MosfetExtension& x = d.Extension;
  const double phi = v[kPhi];
  // Back to the reference temperature with the first pair of factors, then on to the device's with
  // the second; equal temperatures return PHI unchanged.
  x.Phi = (phi - pbfact1) / fact1 * fact2 + pbfact;
  const double tVbi = v[kVto] - s * v[kGamma] * CheckedSquareRoot(d.ModelStatement, phi, T) + 0.5 * (egfet1 - egfet) +
                      s * 0.5 * (x.Phi - phi);
  x.BuiltInVoltage = tVbi;
  d.Threshold = tVbi + s * v[kGamma] * CheckedSquareRoot(d.ModelStatement, x.Phi, T);
  v[kThermalVoltage] = vt;
  d.EmissionVt = v[kN] * vt;
  const double satFactor = std::exp(std::clamp(egfet1 / vtnom - egfet / vt, -350.0, 350.0));
  v[kIs] *= satFactor;
  v[kJs] *= satFactor;
  const double pbNominal = v[kPb];
  // FC was stored as a voltage; the fraction has to be recovered before AdjustMosfetJunctions
  // overwrites PB and is then applied to the new PB.
  const double fc = pbNominal != 0 ? v[kFc] / pbNominal : 0;
  const MosfetJunctionCaps caps = AdjustMosfetJunctions(v, kReferenceKelvin, tn, td, pbfact, pbfact1, fact1,
                                                        {kPb, kPbsw, kCbd, kCbs, kCj, kCjsw, kMj, kMjsw});
  x.DepletionThreshold = fc * v[kPb];
  const double js = v[kJs];
  // Current densities are used only when both areas are known; otherwise both junctions fall back
  // to IS, for the critical voltages as for the saturation currents.
  const bool areas = js != 0 && d.AD != 0 && d.AS != 0;
  // The voltage at which junction limiting sets in: for 1e-14 A at 27 Celsius it is about 0.73 V.
  d.DrainVcrit = vt * std::log(vt / (kFloatRootTwo * (areas ? js * d.AD : v[kIs])));
  d.SourceVcrit = vt * std::log(vt / (kFloatRootTwo * (areas ? js * d.AS : v[kIs])));
  // An absolute capacitance from the model wins over the one per area.
  d.DrainBottomCap = v[kCbd] != 0 ? v[kCbd] : caps.Cj * d.AD;
  d.DrainSidewallCap = caps.Cjsw * d.PD;
  d.SourceBottomCap = v[kCbs] != 0 ? v[kCbs] : caps.Cj * d.AS;
  d.SourceSidewallCap = caps.Cjsw * d.PS;
  const JunctionConstants drain = JunctionConstantsOf(d.DrainBottomCap, d.DrainSidewallCap, fc, v[kPb], v[kMj], v[kMjsw]);
  const JunctionConstants source =
      JunctionConstantsOf(d.SourceBottomCap, d.SourceSidewallCap, fc, v[kPb], v[kMj], v[kMjsw]);
  x.DrainF2 = drain.f2;
  x.DrainF3 = drain.f3;
  x.DrainF4 = drain.f4;
  x.SourceF2 = source.f2;
  x.SourceF3 = source.f3;
  x.SourceF4 = source.f4;
  if (areas) {
    d.DrainSatCurrent = js * d.AD + (v[kJssw] != 0 ? v[kJssw] * d.PD : 0);
    d.SourceSatCurrent = js * d.AS + (v[kJssw] != 0 ? v[kJssw] * d.PS : 0);
  } else {
    d.DrainSatCurrent = d.SourceSatCurrent = v[kIs];
  }
  // W already contains the multiplier, so the edge correction needs it too: W 10 um, WD 0.5 um and
  // M 2 give 20 - 2 = 18 um, twice the 9 um of one device.
  d.Weff = d.W - 2 * v[kWd] * d.M;
  d.Leff = d.L - 2 * v[kLd];
  d.OverlapGs = v[kCgso] * d.Weff;
  d.OverlapGd = v[kCgdo] * d.Weff;
  d.OverlapGb = v[kCgbo] * d.Leff;
  x.OxideCapacitance = v[kTox] * d.Leff * d.Weff;
  x.Beta = v[kKp] * d.Weff / d.Leff;
  // Until an operating point exists, old voltages must not serve as history; afterwards they are
  // kept for the analysis that continues from it.
  if (!Engine.OperatingPointDone) {
    d.Mode = 1;
    d.LastVgs = d.LastVbs = d.LastVds = d.OlderVgs = d.OlderVbs = d.OlderVds = 0;
  }
  if (Engine.CurrentAnalysisKind != 1)
    for (double& c : x.Meyer) c = 1e-12;
  // Copied last, when the slots hold their final values. The load reads these copies, so a later
  // change to the block does not reach it.
  x.ChannelSign = s;
  x.ThermalVoltage = vt;
  x.Temperature = tDevice;
  x.ShuntConductance = v[kRds];
  x.TransitTime = v[kTt];
  x.Pb = v[kPb];
  x.Mj = v[kMj];
  x.Mjsw = v[kMjsw];
  x.ModelLevel = v[kLevel];
  x.Gamma = v[kGamma];
  x.Lambda = v[kLambda];
}

// The structure pass (SetupDone still 0) only moves the element cursor past
// the devices' elements: it runs in the mode of the coming analysis (the
// first transient point after an operating point), and loading there would
// overwrite the stored voltages and the charge history of the operating
// point with those of a point never solved.
int LoadMosfetLevels1To3() {
  int state = FirstStateSlot(StateFamily::Mosfets);
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (d.next) PrefetchPassValues(static_cast<const MosfetInstance&>(*d.next));
    if (d.LoadedByLevels1To3) {
      if (Engine.SetupDone)
        LoadMosfet(d, state);
      else
        SkipReservations(MosfetTerminalOrAllElementCount(d));
    }
    // Advances for devices of other levels as well, so that a device's slots depend on its place
    // in the list alone.
    state += kStatesPerDevice;
  }
  return 0;
}
