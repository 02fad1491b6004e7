/*
 * Evaluates MOSFETs of levels 4 and 5 for the circuit matrix: size-adjusted parameters, channel
 * current, junctions, terminal charges and small-signal admittances. Preparation gives a device
 * its own copy of the model values, the parameter update then scales that copy in place for
 * geometry and temperature, and the load and AC passes read the result. A load pass picks start
 * voltages, bypasses or limits them, evaluates the level's equations with drain and source
 * exchanged when vds is negative, integrates the charges and stamps the linearised device. The AC
 * pass reuses the conductances and capacitances which the load left in the device, so it needs a
 * small-signal load before it. Voltages and currents inside are multiplied by the channel sign,
 * and the sign is put back on stamping.
 */
#include "devices/mosfet_level4_5.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <tuple>
#include <utility>

#include "circuit/device_kind.h"
#include "circuit/model_type.h"
#include "core/message_reporter.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "devices/ac_stamps.h"
#include "devices/mosfet_bsim1.h"
#include "devices/mosfet_bsim2.h"
#include "devices/mosfet_level8_parameters.h"
#include "devices/temperature_update.h"
#include "engine/integration.h"
#include "engine/junction_helpers.h"
#include "engine/matrix_reservation.h"
#include "engine/nonconvergence.h"

namespace {

// Slots of the head shared by the level 4 and 5 tables.
constexpr int kL = 1, kW = 2, kRd = 3, kRs = 4, kRg = 5, kRb = 6, kRds = 7, kRsh = 8, kIs = 9, kJs = 10,
              kJssw = 11, kN = 12, kPb = 13, kPbsw = 14, kCbd = 15, kCbs = 16, kCj = 17, kCjsw = 18, kMj = 19,
              kMjsw = 20, kFc = 21, kTt = 22, kCgso = 23, kCgdo = 24, kCgbo = 25, kTMeasured = 28, kDl = 32,
              kDw = 33, kTox = 34;
// Where each level keeps its derived values after its parameters.
struct LevelSlots {
  // Indices into ModelValues. The device temperature is the highest slot of either level, so
  // sizing the array to that index plus one makes room for the other derived values too, such as
  // the level 5 slots 154 to 157.
  int modelType, channelSign, deviceTemperature;
};
constexpr LevelSlots kLevel4Slots{model_type::kNmosLevel4, 98, 99};
constexpr LevelSlots kLevel5Slots{model_type::kNmosLevel5, 158, 159};
// Level 5: 2 VDD, 2 VGG, 2 VBB and the thermal voltage.
constexpr int kVdd2 = 154, kVgg2 = 155, kVbb2 = 156, kThermalVoltage = 157;

// Offsets from a device's state index into the charge and current histories. They are four apart
// because a quantity keeps its present value followed by three older ones. The gate, bulk and
// drain charges are integrated; the two junction charges are just stored, as they already take
// part in the bulk and drain charges.
constexpr int kQg = 0, kQb = 4, kQd = 8, kQbd = 12, kQbs = 16;
constexpr int kPnCode = 1, kCurrentCode = 2;
constexpr double kReferenceKelvin = 300.15;

bool IsLevel4Or5(const MosfetInstance& d) { return d.Level == 4 || d.Level == 5; }
// Every level other than 5 gets the level 4 slots, so callers must have filtered the device by
// level first.
const LevelSlots& SlotsOf(const MosfetInstance& d) { return d.Level == 5 ? kLevel5Slots : kLevel4Slots; }

// Zero counts as "not set" here, so nesting two calls gives a priority list of three sources.
double FirstNonZero(double a, double b) { return a != 0 ? a : b; }

// The parameter triples P, PL, PW of a level (PL and PW follow P in the
// table).
template <class Values>
struct SizeParam {
  // Pointer to member: it lets one loop fill different fields of a value set, and the same
  // template serve both levels.
  double Values::*field;
  const char* name;
};
// The name is what is looked up in the parameter table, and several differ from the field, as X2MZ
// for BetaZeroB. MUZ has no entry because it is read without size terms in Level4SizeValues.
constexpr SizeParam<Bsim1Values> kLevel4SizeParams[] = {
    {&Bsim1Values::Vfb, "VFB"},   {&Bsim1Values::Phi, "PHI"},   {&Bsim1Values::K1, "K1"},
    {&Bsim1Values::K2, "K2"},     {&Bsim1Values::Eta, "ETA"},   {&Bsim1Values::X2E, "X2E"},
    {&Bsim1Values::X3E, "X3E"},   {&Bsim1Values::BetaZeroB, "X2MZ"}, {&Bsim1Values::BetaVdd, "MUS"},
    {&Bsim1Values::BetaVddB, "X2MS"}, {&Bsim1Values::BetaVddD, "X3MS"}, {&Bsim1Values::U0, "U0"},
    {&Bsim1Values::X2U0, "X2U0"}, {&Bsim1Values::U1, "U1"},   {&Bsim1Values::X2U1, "X2U1"},
    {&Bsim1Values::X3U1, "X3U1"}, {&Bsim1Values::N0, "N0"},   {&Bsim1Values::NB, "NB"},
    {&Bsim1Values::ND, "ND"},
};

using Bsim2 = Bsim2Values;
// MU0 is missing on purpose: Level5SizeValues reads it directly, without length and width terms.
constexpr SizeParam<Bsim2Values> kLevel5SizeParams[] = {
    {&Bsim2::Vfb, "VFB"},       {&Bsim2::Phi, "PHI"},     {&Bsim2::K1, "K1"},       {&Bsim2::K2, "K2"},
    {&Bsim2::Eta0, "ETA0"},     {&Bsim2::EtaB, "ETAB"},   {&Bsim2::Beta0B, "MU0B"}, {&Bsim2::BetaS0, "MUS0"},
    {&Bsim2::BetaSB, "MUSB"},   {&Bsim2::Mu20, "MU20"},   {&Bsim2::Mu2B, "MU2B"},   {&Bsim2::Mu2G, "MU2G"},
    {&Bsim2::Beta30, "MU30"},   {&Bsim2::Beta3B, "MU3B"}, {&Bsim2::Beta3G, "MU3G"}, {&Bsim2::Beta40, "MU40"},
    {&Bsim2::Beta4B, "MU4B"},   {&Bsim2::Beta4G, "MU4G"}, {&Bsim2::Ua0, "UA0"},     {&Bsim2::UaB, "UAB"},
    {&Bsim2::Ub0, "UB0"},       {&Bsim2::UbB, "UBB"},     {&Bsim2::U10, "U10"},     {&Bsim2::U1B, "U1B"},
    {&Bsim2::U1D, "U1D"},       {&Bsim2::N0, "N0"},       {&Bsim2::NB, "NB"},       {&Bsim2::ND, "ND"},
    {&Bsim2::Vof0, "VOF0"},     {&Bsim2::VofB, "VOFB"},   {&Bsim2::VofD, "VOFD"},   {&Bsim2::Ai0, "AI0"},
    {&Bsim2::AiB, "AIB"},       {&Bsim2::Bi0, "BI0"},     {&Bsim2::BiB, "BIB"},     {&Bsim2::Vghigh, "VGHIGH"},
    {&Bsim2::Vglow, "VGLOW"},
};

// Every triple of the table as P + PL / length + PW / width (lengths in
// micrometres, the width of one of the M parallel devices).
template <class Values, std::size_t N>
void ApplySizeTerms(const MosfetInstance& d, int modelType, const SizeParam<Values> (&table)[N], Values& p) {
  const double* v = d.ModelValues.data();
  // Weff covers all M parallel devices, so it is divided by M before the conversion from metres. A
  // Weff of 20e-6 with M = 2 gives a width of 10 for the PW term.
  const double leff = d.Leff * 1e6, weff = d.Weff / d.M * 1e6;
  for (const SizeParam<Values>& s : table) {
    const int slot = ModelParamIndex(modelType, s.name);
    const double value = IsGiven(v[slot]) ? v[slot] : 0;
    // Example: P = -0.8, PL = 0.2 and PW = 0.1 at length 2 and width 10 give -0.8 + 0.1 + 0.01 =
    // -0.69. A P that was not given contributes 0, while its size terms are still added.
    p.*s.field = value + v[slot + 1] / leff + v[slot + 2] / weff;
  }
}

int Level4Slot(const char* name) { return ModelParamIndex(model_type::kNmosLevel4, name); }
int Level5Slot(const char* name) { return ModelParamIndex(model_type::kNmosLevel5, name); }

// Needs Leff and Weff already checked, as they are divisors, and the TOX slot already turned from
// a thickness into a capacitance.
void Level4SizeValues(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  Bsim1Values& p = d.Bsim.Bsim1;
  const double leff = d.Leff * 1e6;
  ApplySizeTerms(d, model_type::kNmosLevel4, kLevel4SizeParams, p);
  p.BetaZero = v[Level4Slot("MUZ")];
  p.Vdd = v[Level4Slot("VDD")];
  p.ChargePartition = v[Level4Slot("XPART")];
  p.LeffMicrons = leff;
  // The floor must come before the square root of Phi in the threshold below.
  if (p.Phi < 0.1) p.Phi = 0.1;
  if (p.K1 < 0) p.K1 = 1e-50;
  if (p.K2 < 0) p.K2 = 1e-50;
  // Threshold without bulk bias. With Vfb = -0.5, Phi = 0.64, K1 = 0.5 and K2 = 0.05 it is -0.5 +
  // 0.64 + 0.4 - 0.032 = 0.508. Threshold serves as a starting gate voltage and Von as the first
  // reference for voltage limiting, until an evaluation replaces Von.
  d.Threshold = d.Von =
      p.Vfb + p.Phi + p.K1 * CheckedSquareRoot(d.ModelStatement, p.Phi, v[kLevel4Slots.deviceTemperature]) -
      p.K2 * p.Phi;
  const double cox = v[kTox];  // per square centimetre
  // Turns mobilities into current factors. A mobility of 600 with cox = 1.7265e-7 and W / L = 10
  // becomes about 1.04e-3 A per square volt.
  const double coxWL = cox * d.Weff / d.Leff;
  for (double Bsim1Values::*beta : {&Bsim1Values::BetaZero, &Bsim1Values::BetaZeroB, &Bsim1Values::BetaVdd,
                                    &Bsim1Values::BetaVddB, &Bsim1Values::BetaVddD})
    p.*beta *= coxWL;
  if (p.BetaVddD < 0) p.BetaVddD = 0;
  // The factor 1e4 takes cox from square centimetres to square metres, because Leff and Weff are
  // in metres.
  p.GateCapacitance = cox * d.Leff * d.Weff * 1e4;
}

// Has the same preconditions as the level 4 routine: checked effective sizes and a TOX slot that
// holds the capacitance.
void Level5SizeValues(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  Bsim2Values& p = d.Bsim.Bsim2;
  ApplySizeTerms(d, model_type::kNmosLevel5, kLevel5SizeParams, p);
  p.Beta0 = v[Level5Slot("MU0")];
  // BetaS stays above Beta0 at every bulk bias down to VBB.
  const double vbb = v[Level5Slot("VBB")];
  // First the condition without bulk bias: BetaS0 is kept at least one percent above a positive
  // Beta0.
  p.BetaS0 = std::max(p.BetaS0, 1.01 * p.Beta0);
  // The room that BetaS has above Beta0 at VBB before BetaSB is counted. With Beta0 = 600, BetaS0
  // = 650, Beta0B = 10 and VBB = -5 it is 650 - 600 + 50 = 100.
  const double headroom = p.BetaS0 - p.Beta0 - vbb * p.Beta0B;
  // Continuing the example, BetaSB = 30 would use up 150 of the 100, so it becomes 20, and both
  // factors then meet at 550 at VBB. With VBB = 0 and a positive Beta0 the test fails, so there is
  // no division by zero.
  if (-p.BetaSB * vbb > headroom) p.BetaSB = -headroom / vbb;
  p.N0 = std::max(p.N0, 0.0);
  const double cox = v[kTox];  // per square centimetre
  const double coxWL = d.Weff * cox / d.Leff;
  // The mobilities become current factors. Mu20, Mu2B and Mu2G are not in the list and keep their
  // values.
  for (double Bsim2Values::*beta : {&Bsim2::Beta0, &Bsim2::Beta0B, &Bsim2::BetaS0, &Bsim2::BetaSB, &Bsim2::Beta30,
                                    &Bsim2::Beta3B, &Bsim2::Beta3G, &Bsim2::Beta40, &Bsim2::Beta4B, &Bsim2::Beta4G})
    p.*beta *= coxWL;
  p.GateCapacitance = d.Leff * d.Weff * cox * 1e4;
  const double sqrtPhi = CheckedSquareRoot(d.ModelStatement, p.Phi, v[kLevel5Slots.deviceTemperature]);
  p.PhiSqrtPhi = p.Phi * sqrtPhi;
  p.Vdd = v[Level5Slot("VDD")];
  p.Vdd2 = v[kVdd2];
  p.Vgg2 = v[kVgg2];
  p.Vbb2 = v[kVbb2];
  p.Vtm = v[kThermalVoltage];
  p.ChargePartition = v[Level5Slot("XPART")];
  d.Threshold = d.Von = p.Vfb + p.Phi + p.K1 * sqrtPhi - p.K2 * p.Phi;
}

// Junction values at the device temperature (the level 1-3 rules).
void JunctionValues(MosfetInstance& d, double tn, double td) {
  // Temperatures are in kelvin, tn nominal and td that of the device. Results are written over the
  // device's own copy of the model values, so a second run on the same copy would scale the
  // saturation currents twice.
  double* v = d.ModelValues.data();
  const double vt = kBoltzmannOverCharge * td, vtnom = kBoltzmannOverCharge * tn;
  const double egfet = SiliconBandGap(td), egfet1 = SiliconBandGap(tn);
  const double fact1 = tn / kReferenceKelvin, fact2 = td / kReferenceKelvin;
  auto potentialFactor = [](double vtAt, double fact, double eg, double kelvin) {
    return -2 * vtAt *
           (1.5 * std::log(fact) + kElectronCharge * (-eg / (2 * kBoltzmannConstant * kelvin) + 1.3454442398941469e20));
  };
  const double pbfact1 = potentialFactor(vtnom, fact1, egfet1, tn);
  const double pbfact = potentialFactor(vt, fact2, egfet, td);
  d.EmissionVt = v[kN] * vt;
  // Equals 1 when the device is at the nominal temperature and grows with heating; the clamp keeps
  // the exponential finite at extreme temperatures.
  const double satFactor = std::exp(std::clamp(egfet1 / vtnom - egfet / vt, -350.0, 350.0));
  v[kIs] *= satFactor;
  v[kJs] *= satFactor;
  // The floors must precede the capacitance adjustment and the junction constants, since the
  // potentials are divisors in JunctionCharge.
  v[kPb] = std::max(v[kPb], 0.1);
  v[kPbsw] = std::max(v[kPbsw], 0.1);
  const MosfetJunctionCaps caps = AdjustMosfetJunctions(v, kReferenceKelvin, tn, td, pbfact, pbfact1, fact1,
                                                        {kPb, kPbsw, kCbd, kCbs, kCj, kCjsw, kMj, kMjsw});
  const double js = v[kJs];
  // The current density counts only if both areas are given. If just one of AD and AS is zero,
  // both junctions fall back to the total current IS.
  const bool areas = js != 0 && d.AD != 0 && d.AS != 0;
  // Critical voltage for limiting the junction steps. With vt = 0.02585 and a saturation current
  // of 1e-14 it is 0.02585 * ln(1.83e12), about 0.73 V. The logarithm needs a positive current,
  // which the defaults set in PrepareMosfetLevel4Or5Model provide.
  d.DrainVcrit = vt * std::log(vt / (kFloatRootTwo * (areas ? js * d.AD : v[kIs])));
  d.SourceVcrit = vt * std::log(vt / (kFloatRootTwo * (areas ? js * d.AS : v[kIs])));
  // An absolute capacitance CBD replaces the bottom part CJ * AD, but the sidewall part is still
  // added from the perimeter. The source follows the same rule with CBS.
  d.DrainBottomCap = v[kCbd] != 0 ? v[kCbd] : caps.Cj * d.AD;
  d.DrainSidewallCap = caps.Cjsw * d.PD;
  d.SourceBottomCap = v[kCbs] != 0 ? v[kCbs] : caps.Cj * d.AS;
  d.SourceSidewallCap = caps.Cjsw * d.PS;
  if (areas) {
    d.DrainSatCurrent = js * d.AD + (v[kJssw] != 0 ? v[kJssw] * d.PD : 0);
    d.SourceSatCurrent = js * d.AS + (v[kJssw] != 0 ? v[kJssw] * d.PS : 0);
  } else {
    d.DrainSatCurrent = d.SourceSatCurrent = v[kIs];
  }
  BsimExtension& x = d.Bsim;
  const double fc = v[kFc];
  // Above this voltage JunctionCharge leaves the power law for a straight-line capacitance. The
  // threshold comes from PB and is applied to the sidewall part as well.
  x.DepletionThreshold = fc * v[kPb];
  x.Drain = JunctionConstantsOf(d.DrainBottomCap, d.DrainSidewallCap, fc, v[kPb], v[kMj], v[kMjsw]);
  x.Source = JunctionConstantsOf(d.SourceBottomCap, d.SourceSidewallCap, fc, v[kPb], v[kMj], v[kMjsw]);
}

// The order of steps matters: sizes and the device temperature come first, then the junctions,
// then the conversion of TOX, then the size checks, and last the size-dependent parameters, which
// use all of these.
int UpdateLevel4Or5Device(MosfetInstance& d, double T) {
  PrepareMosfetDevice(d, {kRg, kRds, kRd, kRs, kRb, kRsh});
  double* v = d.ModelValues.data();
  // DW and DL are in micrometres and count twice, once for each edge; the width correction is also
  // taken M times. A length of 2e-6 with DL = 0.25 leaves 1.5e-6.
  d.Weff = d.W - 2e-6 * v[kDw] * d.M;
  d.Leff = d.L - 2e-6 * v[kDl];
  const double tDevice = ModelDeviceTemperature(v, kTMeasured, T, d.SharedModelValues);
  // Stored in its slot because the size routines below pass it on to CheckedSquareRoot.
  v[SlotsOf(d).deviceTemperature] = tDevice;
  if (d.Level == 5) {
    v[kVdd2] = 2 * v[Level5Slot("VDD")];
    v[kVgg2] = 2 * v[Level5Slot("VGG")];
    v[kVbb2] = 2 * v[Level5Slot("VBB")];
    // In volts: at 300.15 K this gives about 0.02589. The junctions do not use it, as
    // JunctionValues computes its own thermal voltage.
    v[kThermalVoltage] = 8.625e-5 * (tDevice + kKelvinOffset);
  }
  JunctionValues(d, v[kTMeasured] + kKelvinOffset, tDevice + kKelvinOffset);
  d.OverlapGs = v[kCgso] * d.Weff;
  d.OverlapGd = v[kCgdo] * d.Weff;
  d.OverlapGb = v[kCgbo] * d.Leff;
  // From here the slot holds the oxide capacitance per square centimetre instead of the thickness
  // in micrometres. A thickness of 0.02 gives 3.453e-13 / 2e-6 = 1.7265e-7.
  v[kTox] = 3.453e-13 / (v[kTox] * 1e-4);
  // Both checks must pass before the size routines, which divide by the effective length and
  // width.
  if (const int s = CheckEffectiveWidth(d, d.Weff)) return s;
  if (const int s = CheckEffectiveLength(d, d.Leff)) return s;
  if (d.Level == 5)
    Level5SizeValues(d);
  else
    Level4SizeValues(d);
  // Forward orientation is just the starting guess. Once an operating point exists, the
  // orientation it found is kept.
  if (!Engine.OperatingPointDone) d.Mode = 1;
  // Clears the voltage history that the transient and predictor starts read.
  d.LastVgs = d.LastVbs = d.LastVds = d.OlderVgs = d.OlderVbs = d.OlderVds = 0;
  for (int slot : {kRd, kRs, kRg, kRb, kRds}) ClampConductance(v[slot]);
  return 0;
}

// Every device of the level, in list order, until the first size error.
int UpdateLevel(int level, double T) {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>())
    if (d.Level == level)
      if (const int s = UpdateLevel4Or5Device(d, T)) return s;
  return 0;
}

// ---- load ----

struct Voltages {
  // Voltages against the source, multiplied by the channel sign. Brace initialisers throughout
  // rely on the order vbs, vgs, vds, which is also the order of the limiting call but not of
  // Evaluate.
  double vbs = 0, vgs = 0, vds = 0;
};

// Start voltages by the initialisation state; true when they came from the
// solution (the predictor, bypass and limiting follow).
bool StartVoltages(MosfetInstance& d, double s, Voltages& v) {
  const std::vector<double>& x = Engine.Solution;
  switch (Engine.InitState) {
    case InitSmallSignal: v = {d.Vbs, d.Vgs, d.Vds}; return false;
    case InitTransient: v = {d.LastVbs, d.LastVgs, d.LastVds}; return false;
    case InitJunction:
      v = {};
      // A device marked off starts with all voltages at zero, whatever its initial conditions say.
      if (d.Off) return false;
      v = {s * d.IcVbs, s * d.IcVgs, s * d.IcVds};
      // With no initial conditions the device starts near its threshold with the bulk at -1. The
      // zeros are kept only for a transient operating point that uses initial conditions, where
      // they are meant literally.
      if (v.vbs == 0 && v.vgs == 0 && v.vds == 0 &&
          (Engine.TransientOrAc || Engine.DcKind != DcTransientOp || !Engine.UseInitialConditions))
        v = {-1, s * d.Threshold, 0};
      return false;
    case InitPredict: {
      // Straight-line extrapolation from the last two time points. With a step ratio of 0.5, a
      // last value of 2 and an older one of 1.8, the prediction is 1.5 * 2 - 0.5 * 1.8 = 2.1.
      const double r = Engine.StepRatio, r1 = Engine.StepRatioPlusOne;
      v = {r1 * d.LastVbs - r * d.OlderVbs, r1 * d.LastVgs - r * d.OlderVgs, r1 * d.LastVds - r * d.OlderVds};
      // The device goes back to its state at the last time point, since PredictMosfetCurrents
      // works from the stored device and its result must belong to these voltages.
      d.Vbs = d.LastVbs;
      d.Vgs = d.LastVgs;
      d.Vds = d.LastVds;
      d.Vbd = d.Vbs - d.Vds;
      BsimExtension& b = d.Bsim;
      // The order has to match that in which Saved is filled: swapping two entries would silently
      // exchange currents and conductances.
      double* present[8] = {&d.Cd, &d.Cbs, &d.Cbd, &d.Gm, &d.Gds, &d.Gmbs, &d.Gbd, &d.Gbs};
      for (int k = 0; k < 8; ++k) *present[k] = b.Saved[k];
      std::copy(std::begin(b.LastCaps), std::end(b.LastCaps), b.Caps);
      return true;
    }
    case InitFix:
      // Off devices are held at zero during this phase, while the others take their voltages from
      // the solution below.
      if (d.Off) {
        v = {};
        return false;
      }
      [[fallthrough]];
    default:
      v = {s * (x[d.BulkPrime] - x[d.SourcePrime]), s * (x[d.GatePrime] - x[d.SourcePrime]),
           s * (x[d.DrainPrime] - x[d.SourcePrime])};
      return true;
  }
}

// The stored evaluation may be reused when all four voltages and both predicted currents have
// hardly moved since it was made. With r = 0.001 and vntol = 1e-6, a voltage of 2 V may differ by
// just under 0.002001 V.
bool CanBypass(const MosfetInstance& d, const Voltages& v, const MosfetPrediction& p) {
  const double r = Engine.RelTolMilli, vntol = Engine.VnTolCopy, abstol = Engine.AbsTolCopy;
  auto near = [&](double now, double old, double tol) {
    return std::fabs(now - old) < r * std::max(std::fabs(now), std::fabs(old)) + tol;
  };
  return near(v.vbs, d.Vbs, vntol) && near(v.vbs - v.vds, d.Vbd, vntol) && near(v.vgs, d.Vgs, vntol) &&
         near(v.vds, d.Vds, vntol) && near(p.cd, d.Cd, abstol) && near(p.cb, d.Cbs + d.Cbd, abstol);
}


// Exponential in forward bias and a straight line in reverse. The branches meet at v = 0 with zero
// current and the same conductance isat / nvt + gmin, so Newton steps see no jump there. GMIN is
// part of both results.
void JunctionCurrent(double v, double isat, double nvt, double& current, double& conductance) {
  const double gmin = Options.GMIN;
  if (v > 0) {
    const double e = std::exp(std::clamp(v / nvt, -350.0, 350.0));
    conductance = isat * e / nvt + gmin;
    current = isat * (e - 1) + gmin * v;
  } else {
    conductance = isat / nvt + gmin;
    current = conductance * v;
  }
}

double JunctionCharge(const MosfetInstance& d, double v, double cb, double cs, const JunctionConstants& k,
                      double& cap) {
  const double* m = d.ModelValues.data();
  const double pb = m[kPb], pbsw = m[kPbsw], mj = m[kMj], mjsw = m[kMjsw];
  if (v < d.Bsim.DepletionThreshold) {
    const double arg = 1 - v / pb, argsw = 1 - v / pbsw;
    const double sarg = std::exp(std::clamp(-mj * std::log(arg), -350.0, 350.0));
    const double sargsw = std::exp(std::clamp(-mjsw * std::log(argsw), -350.0, 350.0));
    cap = cb * sarg + cs * sargsw;
    return pb * cb * (1 - arg * sarg) / (1 - mj) + pbsw * cs * (1 - argsw * sargsw) / (1 - mjsw);
  }
  // Above the threshold the capacitance is linear in v, and the charge returned next is its
  // integral plus the constant f4.
  cap = k.f2 + k.f3 * v;
  return k.f4 + v * (k.f2 + v * k.f3 / 2);
}

// What one load pass works with. The channel current ich is in the evaluated orientation, so Stamp
// has to turn it round in reverse mode.
struct Step {
  Voltages v;
  double vbd = 0, vgd = 0, vgb = 0, ich = 0;
  bool bypassed = false;
};

// Capacitance conductances of the charge routine (gate, bulk, drain and
// source rows by gate, drain and source) and the equivalent charge currents.
struct Companion {
  // The last letters of a name give row and column, as in gcgdb for gate by drain. There is no
  // bulk column: it is minus the sum of the other three and is formed when stamping. The zero
  // defaults make a DC load stamp no capacitance at all.
  double gcggb = 0, gcgdb = 0, gcgsb = 0, gcbgb = 0, gcbdb = 0, gcbsb = 0, gcdgb = 0, gcddb = 0, gcdsb = 0,
         gcsgb = 0, gcsdb = 0, gcssb = 0;
  // The cq values are the integrated charge currents; the ceqq values are what is left of them
  // after the part carried by the conductances.
  double ceqqg = 0, ceqqb = 0, ceqqd = 0, cqg = 0, cqb = 0, cqd = 0;
};

// The terminal charges with the overlap charges.
struct TerminalCharges {
  // The source charge is left out, being minus the sum of these three.
  double qg = 0, qb = 0, qd = 0;
};

// The nine capacitances (physical orientation) with the overlap and junction
// capacitances as conductances, and the terminal charges.
Companion CapacitanceConductances(const MosfetInstance& d, const double* c, const Step& st, const double (&q)[3],
                                  TerminalCharges& out) {
  const double ag0 = Engine.Ag0, overlapD = d.OverlapGd, overlapS = d.OverlapGs, overlapB = d.OverlapGb;
  const double capbd = d.CapBd, capbs = d.CapBs;
  const double cggb = c[0], cgdb = c[1], cgsb = c[2], cbgb = c[3], cbdb = c[4], cbsb = c[5], cdgb = c[6],
               cddb = c[7], cdsb = c[8];
  Companion k;
  // An overlap or junction capacitance enters its own diagonal with a plus and the two cross terms
  // with a minus. The source row is minus the sum of the others, so each column adds up to zero
  // and charge is conserved.
  k.gcdgb = (cdgb - overlapD) * ag0;
  k.gcddb = (cddb + capbd + overlapD) * ag0;
  k.gcdsb = cdsb * ag0;
  k.gcsgb = -(cggb + cbgb + cdgb + overlapS) * ag0;
  k.gcsdb = -(cgdb + cbdb + cddb) * ag0;
  k.gcssb = (capbs + overlapS - (cgsb + cbsb + cdsb)) * ag0;
  k.gcggb = (cggb + overlapD + overlapS + overlapB) * ag0;
  k.gcgdb = (cgdb - overlapD) * ag0;
  k.gcgsb = (cgsb - overlapS) * ag0;
  k.gcbgb = (cbgb - overlapB) * ag0;
  k.gcbdb = (cbdb - capbd) * ag0;
  k.gcbsb = (cbsb - capbs) * ag0;
  // Overlap charges are added to the gate and taken from the opposite terminal. The source share
  // appears in the gate charge alone, because the source row is implied.
  const double qgd = overlapD * st.vgd, qgs = overlapS * st.v.vgs, qgb = overlapB * st.vgb;
  out.qg = q[0] + qgd + qgs + qgb;
  out.qb = q[1] - qgb;
  out.qd = q[2] - qgd;
  return k;
}

// The nine capacitances of the physical orientation from those of the
// evaluation (drain and source exchanged in reverse mode).
void PhysicalCapacitances(const MosfetChargeResult& r, bool normal, double* c) {
  if (normal) {
    const double x[9] = {r.cggb, r.cgdb, r.cgsb, r.cbgb, r.cbdb, r.cbsb, r.cdgb, r.cddb, r.cdsb};
    std::copy(x, x + 9, c);
    return;
  }
  // The evaluated source row is minus the sum of the others.
  c[0] = r.cggb;
  // In reverse mode the evaluated source is the physical drain, so the drain and source columns
  // change places, and the physical drain row is the evaluated source row. With cggb = 10, cbgb =
  // -2 and cdgb = -4, the drain-by-gate entry is -(10 - 2 - 4) = -4.
  c[1] = r.cgsb;
  c[2] = r.cgdb;
  c[3] = r.cbgb;
  c[4] = r.cbsb;
  c[5] = r.cbdb;
  c[6] = -(r.cggb + r.cbgb + r.cdgb);
  c[7] = -(r.cgsb + r.cbsb + r.cdsb);
  c[8] = -(r.cgdb + r.cbdb + r.cddb);
}

void Stamp(const MosfetInstance& d, double s, const Step& st, const Companion& c) {
  const bool normal = d.Mode >= 0;
  const double xnrm = normal ? 1 : 0, xrev = normal ? 0 : 1;
  const double gmin = Options.GMIN;
  const double vbs = st.v.vbs, vgs = st.v.vgs, vds = st.v.vds, vbd = st.vbd, vgd = st.vgd;
  const double ceqbs = s * (d.Cbs - (d.Gbs - gmin) * vbs);
  const double ceqbd = s * (d.Cbd - (d.Gbd - gmin) * vbd);
  const double ceqqg = s * c.ceqqg, ceqqb = s * c.ceqqb, ceqqd = s * c.ceqqd;
  // Part of the channel current not covered by the conductances. In reverse mode gm and gmbs act
  // on vgd and vbd, and the evaluated drain voltage is -vds, which flips the sign of the gds term;
  // the leading minus turns the current round.
  const double cdreq = normal ? s * (st.ich - d.Gds * vds - d.Gm * vgs - d.Gmbs * vbs)
                              : -s * (st.ich + d.Gds * vds - d.Gm * vgd - d.Gmbs * vbd);
  std::vector<double>& rhs = Engine.RightHandSide;
  // The four contributions sum to zero, so the device adds no net current to the circuit.
  rhs[d.GatePrime] -= ceqqg;
  rhs[d.BulkPrime] -= ceqbs + ceqbd + ceqqb;
  rhs[d.DrainPrime] += ceqbd - cdreq - ceqqd;
  rhs[d.SourcePrime] += cdreq + ceqbs + ceqqg + ceqqb + ceqqd;
  const double gD = d.DrainConductance, gS = d.SourceConductance, gG = d.GateConductance, gB = d.BulkConductance;
  const double gR = d.ModelValues[kRds];
  const double gm = d.Gm, gds = d.Gds, gmbs = d.Gmbs, gbd = d.Gbd, gbs = d.Gbs;
  const double sign = xnrm - xrev;
  // The values must stand in the order of kMosfetElements, the list with which
  // SetupMosfetLevels4And5 reserved the matrix elements. In reverse mode xrev moves the gm and
  // gmbs terms to the drain diagonal.
  MosfetElements(d, kMosfetElements, StampElement, -gR, -gR, gR, gR, gD, c.gcggb + gG, -gG, -gG, gG, gS,
               gbd + gbs - c.gcbgb - c.gcbdb - c.gcbsb + gB, -gB, -gB, gB,
               gD + gds + gbd + xrev * (gm + gmbs) + c.gcddb, gS + gds + gbs + xnrm * (gm + gmbs) + c.gcssb,
               -gD, -c.gcggb - c.gcgdb - c.gcgsb, c.gcgdb, c.gcgsb, -gS, c.gcbdb - gbd, c.gcbsb - gbs,
               c.gcdsb - gds - xnrm * (gm + gmbs), -gD, c.gcbgb, sign * gm + c.gcdgb, c.gcsgb - sign * gm, -gS,
               sign * gmbs - gbd - c.gcdgb - c.gcddb - c.gcdsb,
               -gbs - sign * gmbs - c.gcsgb - c.gcsdb - c.gcssb, c.gcsdb - gds - xrev * (gm + gmbs));
}

// The terminal currents when the run asks for them (and for the power,
// whose resistive terms need them); the power figures when asked.
void Outputs(MosfetInstance& d, double s, const Step& st, const Companion& c, bool evaluated) {
  const DeviceList& list = Devices.MosfetList;
  if (!list.OutputRequest && !list.PowerRequest) return;
  const double gR = d.ModelValues[kRds];
  // A bypassed pass keeps the currents and power figures of the last evaluation.
  if (evaluated) {
    d.GateCurrent = s * c.cqg;
    d.DrainCurrent = s * (d.Cd + c.cqd + gR * st.v.vds);
    d.BulkCurrent = s * (c.cqb + d.Cbd + d.Cbs);
    // Taken as minus the sum of the others, so the terminal currents balance exactly.
    d.SourceCurrent = -(d.GateCurrent + d.DrainCurrent + d.BulkCurrent);
  }
  if (!list.PowerRequest) return;
  if (evaluated) {
    // Magnitudes of the channel, RDS and junction power, to which the loop adds the squared
    // current over the conductance of each series resistor. A zero conductance means that no
    // resistor is there and is skipped to avoid dividing by it.
    double power = std::fabs(st.v.vds * (st.ich + gR * st.v.vds)) + std::fabs(st.vbd * d.Cbd) +
                   std::fabs(st.v.vbs * d.Cbs);
    for (auto [current, g] : {std::pair{d.DrainCurrent, d.DrainConductance}, {d.SourceCurrent, d.SourceConductance},
                              {d.GateCurrent, d.GateConductance}, {d.BulkCurrent, d.BulkConductance}})
      if (g != 0) power += current * current / g;
    d.Power.Dissipated = std::fabs(power);
    d.Power.Stored = st.v.vds * c.cqd + st.v.vbs * c.cqb + st.v.vgs * c.cqg;
  }
  AccountDevicePower(Devices.MosfetList, d.Power, d.Power, d.OperatingState);
}

// Compares the currents predicted from the previous linearisation with those just evaluated. A
// limited device is noted without comparing, as its currents belong to other voltages than the
// solution's. At most one of the two current tests counts against a device.
void TestConvergence(MosfetInstance& d, bool limited, const MosfetPrediction& hat) {
  if (d.Off && Engine.InitState == InitFix) return;
  if (limited) {
    NoteLimitedJunction(d, kPnCode);
    return;
  }
  const double reltol = Engine.RelTolCopy, abstol = Engine.AbsTolCopy;
  const double cb = d.Cbs + d.Cbd;
  if (std::fabs(hat.cd - d.Cd) >= reltol * std::max(std::fabs(hat.cd), std::fabs(d.Cd)) + abstol) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&d, kCurrentCode, hat.cd);
  } else if (std::fabs(hat.cb - cb) > reltol * std::max(std::fabs(hat.cb), std::fabs(cb)) + abstol) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&d, kCurrentCode, hat.cb);
  }
}

// The gate-drain, gate-source and gate-bulk capacitances of the operating
// point (overlaps included) from the gate row of the charge model.
void StoreGateCapacitances(MosfetInstance& d) {
  // The drain and source entries of the gate row are normally negative. With cggb = 10, cgdb = -3
  // and cgsb = -5, the parts without overlap are 3 to the drain, 5 to the source and 2 to the
  // bulk.
  const double cggb = d.Bsim.Caps[0], cgdb = d.Bsim.Caps[1], cgsb = d.Bsim.Caps[2];
  d.CapGd = d.OverlapGd - cgdb;
  d.CapGs = d.OverlapGs - cgsb;
  d.CapGb = d.OverlapGb + cggb + cgdb + cgsb;
}

MosfetChargeResult Evaluate(const MosfetInstance& d, double vds, double vbs, double vgs, bool charges) {
  return d.Level == 5 ? EvaluateMosfetLevel5(d.Bsim.Bsim2, vds, vbs, vgs, charges)
                      : EvaluateMosfetLevel4(d.Bsim.Bsim1, vds, vbs, vgs, charges);
}

void LoadDevice(MosfetInstance& d, int state) {
  double* m = d.ModelValues.data();
  const double s = m[SlotsOf(d).channelSign];
  BsimExtension& x = d.Bsim;
  Step st;
  const bool fromSolution = StartVoltages(d, s, st.v);
  MosfetPrediction hat{d.Cd, d.Cbs + d.Cbd};
  // Stays true for voltages that did not come from the solution, so such a pass is not accepted on
  // the strength of its currents.
  bool limited = true;
  if (fromSolution) {
    // Must run before the junction and channel evaluation, which overwrites the currents and
    // conductances it extrapolates from.
    hat = PredictMosfetCurrents(d, st.v.vbs, st.v.vgs, st.v.vds);
    if (Engine.InitState != InitPredict && !Engine.BypassBarred && CanBypass(d, st.v, hat)) {
      // Back to the voltages of the stored evaluation, so that the currents and conductances
      // stamped later belong to the same point.
      st.v = {d.Vbs, d.Vgs, d.Vds};
      st.bypassed = true;
    } else {
      limited = LimitMosfetVoltages(d, s * d.Von, d.EmissionVt, st.v.vbs, st.v.vgs, st.v.vds);
    }
  }
  // Formed after limiting, which may have changed all three voltages.
  st.vbd = st.v.vbs - st.v.vds;
  st.vgd = st.v.vgs - st.v.vds;
  st.vgb = st.v.vgs - st.v.vbs;
  const bool charges = Engine.TransientOrAc || Engine.TransientOpWithUic || Engine.InitState == InitSmallSignal;
  double q[3] = {};
  double qbd = 0, qbs = 0;
  if (st.bypassed) {
    // Recovers the channel current by undoing the later step Cd = Mode * cdrain - Cbd. In reverse
    // mode with cdrain = 1 mA and no junction current, Cd is -1 mA and ich is 1 mA again.
    st.ich = d.Mode * (d.Cd + d.Cbd);
  } else {
    JunctionCurrent(st.v.vbs, d.SourceSatCurrent, d.EmissionVt, d.Cbs, d.Gbs);
    JunctionCurrent(st.vbd, d.DrainSatCurrent, d.EmissionVt, d.Cbd, d.Gbd);
    d.Mode = st.v.vds >= 0 ? 1 : -1;
    const bool normal = d.Mode > 0;
    // With negative vds the drain plays the source. For vds = -2, vbs = -3 and vgs = 1, vbd is -1
    // and vgd is 3, so the equations see 2, -1 and 3 and get a positive drain voltage.
    const MosfetChargeResult r = normal ? Evaluate(d, st.v.vds, st.v.vbs, st.v.vgs, charges)
                                        : Evaluate(d, -st.v.vds, st.vbd, st.vgd, charges);
    // Level 5 leaves the code of a saturated device as it was without charges.
    if (const int code = r.chargeState ? r.chargeState : r.state) d.OperatingState = code;
    d.Von = s * r.von;
    d.Vdsat = s * r.vdsat;
    d.Gm = r.gm;
    d.Gds = r.gds;
    d.Gmbs = r.gmbs;
    st.ich = r.cdrain;
    d.Cd = d.Mode * r.cdrain - d.Cbd;
    PhysicalCapacitances(r, normal, x.Caps);
    q[0] = r.qg;
    q[1] = r.qb;
    // In reverse mode the physical drain charge is the evaluated source charge, which is minus the
    // sum of the three returned.
    q[2] = normal ? r.qd : -(r.qg + r.qb + r.qd);
    if (charges) {
      qbd = JunctionCharge(d, st.vbd, d.DrainBottomCap, d.DrainSidewallCap, x.Drain, d.CapBd);
      qbs = JunctionCharge(d, st.v.vbs, d.SourceBottomCap, d.SourceSidewallCap, x.Source, d.CapBs);
      const double tt = m[kTt];
      // The transit time adds the diffusion charge, proportional to the junction current, and its
      // derivative, proportional to the junction conductance.
      if (tt > 0) {
        qbd += tt * d.Cbd;
        d.CapBd += tt * d.Gbd;
        qbs += tt * d.Cbs;
        d.CapBs += tt * d.Gbs;
      }
      Engine.ChargeStates[state + kQbd] = qbd;
      Engine.ChargeStates[state + kQbs] = qbs;
    }
    TestConvergence(d, limited, hat);
    // These become the reference for the next prediction and bypass test, so they are written only
    // after an evaluation.
    d.Vbs = st.v.vbs;
    d.Vbd = st.vbd;
    d.Vgs = st.v.vgs;
    d.Vds = st.v.vds;
  }
  Companion c;
  // In an operating point with initial conditions the charges are evaluated but not stamped. A
  // bypassed pass still builds the companion, since the matrix must be filled every time.
  const bool withCharges = charges && (!st.bypassed || Engine.TransientOrAc || Engine.TransientOpWithUic) &&
                           !(Engine.TransientOpWithUic && !Engine.TransientOrAc && Engine.InitState != InitSmallSignal);
  if (withCharges) {
    TerminalCharges tq;
    c = CapacitanceConductances(d, x.Caps, st, q, tq);
    std::vector<double>& qs = Engine.ChargeStates;
    if (!st.bypassed) {
      qs[state + kQg] = tq.qg;
      // The junction charges sit on the bulk and are taken from the drain; the source part is
      // implied by the balance of the four terminals.
      qs[state + kQb] = tq.qb + qbd + qbs;
      qs[state + kQd] = tq.qd - qbd;
    }
    if (Engine.InitState == InitSmallSignal) {
      // The capacitances are all this pass wants: the stamps are stepped over.
      SkipReservations(kMosfetElementCount);
      StoreGateCapacitances(d);
      Outputs(d, s, st, c, !st.bypassed);
      return;
    }
    if (!st.bypassed) {
      // At the first time point the previous charge is set equal to the present one, so the
      // integration sees no change and starts without a false current step.
      if (Engine.InitState == InitTransient)
        for (int g : {kQg, kQb, kQd}) qs[state + g + 1] = qs[state + g];
      for (int g : {kQg, kQb, kQd}) IntegrateMosCharge(state + g);
    }
    std::vector<double>& is = Engine.CurrentStates;
    // On a bypass these are the currents of the last integration, as neither the charges nor their
    // integrals were renewed.
    c.cqg = is[state + kQg];
    c.cqb = is[state + kQb];
    c.cqd = is[state + kQd];
    if (Engine.InitState == InitTransient)
      for (int g : {kQg, kQb, kQd})
        for (int k = 1; k <= 3; ++k) is[state + g + k] = is[state + g];
    // The conductances refer to voltages against the bulk. The gate uses vgb, whereas drain and
    // source against bulk are -vbd and -vbs, which explains the plus signs.
    c.ceqqg = c.cqg - c.gcggb * st.vgb + c.gcgdb * st.vbd + c.gcgsb * st.v.vbs;
    c.ceqqb = c.cqb - c.gcbgb * st.vgb + c.gcbdb * st.vbd + c.gcbsb * st.v.vbs;
    c.ceqqd = c.cqd - c.gcdgb * st.vgb + c.gcddb * st.vbd + c.gcdsb * st.v.vbs;
  } else if (Engine.InitState == InitSmallSignal) {
    SkipReservations(kMosfetElementCount);
    return;
  }
  Stamp(d, s, st, c);
  Outputs(d, s, st, c, !st.bypassed);
}

// The small-signal admittance rows g', d', s', b' by columns g', d', s', b'.
struct AcRows {
  std::complex<double> y[4][4];
};

AcRows AcRowsOf(const MosfetInstance& d) {
  using C = std::complex<double>;
  // The capacitances are multiplied by the angular frequency where the load uses the integration
  // factor Ag0; otherwise the terms are the same.
  const double w = Engine.AcOmega;
  const double* c = d.Bsim.Caps;
  const bool normal = d.Mode >= 0;
  const double xnrm = normal ? 1 : 0, xrev = normal ? 0 : 1;
  const double cgdo = d.OverlapGd, cgso = d.OverlapGs;
  const double cgbo = d.OverlapGb, capbd = d.CapBd, capbs = d.CapBs;
  const double cgg = c[0], cgd = c[1], cgs = c[2], cbg = c[3], cbd = c[4], cbs = c[5], cdg = c[6], cdd = c[7],
               cds = c[8];
  const double xcdg = (cdg - cgdo) * w, xcdd = (cdd + capbd + cgdo) * w, xcds = cds * w;
  const double xcsg = -(cgg + cbg + cdg + cgso) * w, xcsd = -(cgd + cbd + cdd) * w;
  const double xcss = (capbs + cgso - (cgs + cbs + cds)) * w;
  const double xcgg = (cgg + cgdo + cgso + cgbo) * w, xcgd = (cgd - cgdo) * w, xcgs = (cgs - cgso) * w;
  const double xcbg = (cbg - cgbo) * w, xcbd = (cbd - capbd) * w, xcbs = (cbs - capbs) * w;
  const double gm = d.Gm, gds = d.Gds, gmbs = d.Gmbs, gbd = d.Gbd, gbs = d.Gbs;
  const double sign = xnrm - xrev;
  const C j(0, 1);
  enum { G, D, S, B };
  AcRows a;
  a.y[G][G] = j * xcgg;
  a.y[G][D] = j * xcgd;
  a.y[G][S] = j * xcgs;
  // The bulk column is minus the sum of the others in every row, so a voltage common to all four
  // nodes drives no current.
  a.y[G][B] = -j * (xcgg + xcgd + xcgs);
  a.y[B][G] = j * xcbg;
  a.y[B][D] = -gbd + j * xcbd;
  a.y[B][S] = -gbs + j * xcbs;
  a.y[B][B] = gbd + gbs - j * (xcbg + xcbd + xcbs);
  a.y[D][G] = sign * gm + j * xcdg;
  a.y[D][D] = gds + gbd + xrev * (gm + gmbs) + j * xcdd;
  a.y[D][S] = -gds - xnrm * (gm + gmbs) + j * xcds;
  a.y[D][B] = -gbd + sign * gmbs - j * (xcdg + xcdd + xcds);
  a.y[S][G] = -sign * gm + j * xcsg;
  a.y[S][D] = -gds - xrev * (gm + gmbs) + j * xcsd;
  a.y[S][S] = gds + gbs + xnrm * (gm + gmbs) + j * xcss;
  a.y[S][B] = -gbs - sign * gmbs - j * (xcsg + xcsd + xcss);
  return a;
}

}  // namespace

void PrepareMosfetLevel4Or5Model(MosfetInstance& d) {
  const LevelSlots& slots = SlotsOf(d);
  const int size = static_cast<int>(ModelParams(slots.modelType).size());
  // Each device needs its own copy, because the update writes scaled values over it. The resize
  // then appends zeroed slots for the derived values.
  d.ModelValues.assign(d.SharedModelValues, d.SharedModelValues + size);
  d.ModelValues.resize(slots.deviceTemperature + 1, 0.0);
  double* v = d.ModelValues.data();
  double& sign = v[slots.channelSign];
  // A sign already present is kept; zero means that none was set, and the device kind decides.
  if (sign == 0) sign = d.Kind == device_kind::kPmos ? -1.0 : 1.0;
  // A positive saturation current is required later by the logarithm of the critical voltage.
  if (!IsGiven(v[kIs]) || v[kIs] <= 0) v[kIs] = 1e-15;
  if (!IsGiven(v[kJs]) || v[kJs] <= 0) v[kJs] = 1e-4;
  RestoreNominalGeometry(d);
  if (!d.WGiven) d.W = 0;
  // The first nonzero value wins: the instance's own width, then the model's, then the DEFW
  // option. The length follows the same order with DEFL.
  d.W = FirstNonZero(FirstNonZero(d.W, IsGiven(v[kW]) ? v[kW] : 0), Options.DEFW);
  if (!d.LGiven) d.L = 0;
  d.L = FirstNonZero(FirstNonZero(d.L, IsGiven(v[kL]) ? v[kL] : 0), Options.DEFL);
  d.AD = FirstNonZero(d.AD, Options.DEFAD);
  d.AS = FirstNonZero(d.AS, Options.DEFAS);
  if (d.NRD == 0) d.NRD = 1;
  if (d.NRS == 0) d.NRS = 1;
  // From here on these slots hold conductances, which is how the stamps and the power figures use
  // them.
  for (int slot : {kRds, kRg, kRd, kRs, kRb, kRsh}) ResistanceToConductance(v, slot);
}

int UpdateMosfetLevel4Parameters(double T) { return UpdateLevel(4, T); }

int UpdateMosfetLevel5Parameters(double T) { return UpdateLevel(5, T); }

int SetupMosfetLevels4And5() {
  // Uses the same element list as Stamp, so the reserved elements and the stamped values line up.
  for (const MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>())
    if (IsLevel4Or5(d))
      if (const int st = ReserveMosfetElements(d, kMosfetElements)) return st;
  return 0;
}

int LoadMosfetLevels4And5() {
  return LoadMosfetsOfLevel(IsLevel4Or5, LoadDevice, [](const MosfetInstance&) { return kMosfetElementCount; });
}

int LoadMosfetsLevels4And5Ac(int mode) {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (!IsLevel4Or5(d)) continue;
    const AcRows a = AcRowsOf(d);
    // The order must match the row and column numbering in AcRowsOf: gate, drain, source, bulk.
    const int n[4] = {d.GatePrime, d.DrainPrime, d.SourcePrime, d.BulkPrime};
    if (mode == kAcCurrents) {
      // The terminal currents of the stamped rows, I = Y V.
      std::complex<double> current[4];
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) current[r] += a.y[r][c] * AcVoltage(n[c]);
      // RDS is not in the admittance rows, so its current is added at the drain and taken from the
      // source separately.
      const std::complex<double> shunt = d.ModelValues[kRds] * AcVoltageAcross(d.DrainPrime, d.SourcePrime);
      current[1] += shunt;
      current[2] -= shunt;
      StoreMosfetAcCurrents(d, current);
      continue;
    }
    // Adds the series conductances and RDS, which AcRowsOf leaves out.
    if (const int s = StampMosfetSeriesAc(d, d.ModelValues[kRds])) return s;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (const int s = StampAcAdmittance(n[r], n[c], a.y[r][c])) return s;
  }
  return 0;
}
