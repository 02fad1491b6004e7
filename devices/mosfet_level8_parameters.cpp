/*
 * Turns the model row and geometry of a level-8 MOSFET into the constants its evaluation reads at
 * the device temperature. Parameters are addressed by slot number in the device's own copy of the
 * model block, ModelValues, while sizes, binned values and derived constants go into its Size
 * record. The preparation step makes that copy and fills defaults; the update step then works out
 * temperatures, junction values, effective sizes, binning, checks and derived constants, in that
 * order, because each stage reads what earlier ones wrote. Several stages scale values in place,
 * so they rely on freshly binned fields. A nonzero status means the message has already been
 * written and ends the pass.
 */
#include "devices/mosfet_level8_parameters.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/message_table.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "devices/temperature_update.h"
#include "engine/digital/digital_warnings.h"
#include "circuit/model_type.h"

// A flag, not a count: the update pass clears it to 0 and WriteModelWarning sets it to 1, however
// many warnings follow.
int ModelWarningsWritten = 0;

namespace bsim3 {

namespace {

// Ties a slot member to its parameter name through a pointer to member, so one loop can fill the
// whole structure.
struct SlotName {
  int Slots::*slot;
  const char* name;
};

// A member of Slots that has no entry here keeps the value 0 from the initialization in
// Level8Slots and would silently address the first parameter of the block. Add an entry here with
// each new member.
constexpr SlotName kSlotNames[] = {
    {&Slots::level, "LEVEL"},       {&Slots::l, "L"},           {&Slots::w, "W"},
    {&Slots::rd, "RD"},             {&Slots::rs, "RS"},         {&Slots::rg, "RG"},
    {&Slots::rb, "RB"},             {&Slots::rds, "RDS"},       {&Slots::rsh, "RSH"},
    {&Slots::is, "IS"},             {&Slots::js, "JS"},         {&Slots::jssw, "JSSW"},
    {&Slots::n, "N"},               {&Slots::nj, "NJ"},         {&Slots::xti, "XTI"},
    {&Slots::pb, "PB"},             {&Slots::pbsw, "PBSW"},     {&Slots::pbswg, "PBSWG"},
    {&Slots::cbd, "CBD"},           {&Slots::cbs, "CBS"},       {&Slots::cj, "CJ"},
    {&Slots::cjsw, "CJSW"},         {&Slots::cjswg, "CJSWG"},   {&Slots::mj, "MJ"},
    {&Slots::mjsw, "MJSW"},         {&Slots::mjswg, "MJSWG"},   {&Slots::fc, "FC"},
    {&Slots::tt, "TT"},             {&Slots::cgso, "CGSO"},     {&Slots::cgdo, "CGDO"},
    {&Slots::cgbo, "CGBO"},         {&Slots::tMeasured, "T_MEASURED"},
    {&Slots::binUnit, "BINUNIT"},   {&Slots::paramChk, "PARAMCHK"},
    {&Slots::mobMod, "MOBMOD"},     {&Slots::capMod, "CAPMOD"}, {&Slots::nqsMod, "NQSMOD"},
    {&Slots::version, "VERSION"},   {&Slots::tox, "TOX"},       {&Slots::toxm, "TOXM"},
    {&Slots::xpart, "XPART"},       {&Slots::ijth, "IJTH"},     {&Slots::lint, "LINT"},
    {&Slots::ll, "LL"},             {&Slots::lw, "LW"},         {&Slots::lwl, "LWL"},
    {&Slots::lln, "LLN"},           {&Slots::lwn, "LWN"},       {&Slots::wint, "WINT"},
    {&Slots::wl, "WL"},             {&Slots::ww, "WW"},         {&Slots::wwl, "WWL"},
    {&Slots::wln, "WLN"},           {&Slots::wwn, "WWN"},       {&Slots::dlc, "DLC"},
    {&Slots::dwc, "DWC"},           {&Slots::llc, "LLC"},       {&Slots::lwc, "LWC"},
    {&Slots::lwlc, "LWLC"},         {&Slots::wlc, "WLC"},       {&Slots::wwc, "WWC"},
    {&Slots::wwlc, "WWLC"},         {&Slots::type, "TYPE"},     {&Slots::t, "T"},
    {&Slots::factor1, "FACTOR1"},   {&Slots::cox, "COX"},       {&Slots::ngateGiven, "NGATEGIVEN"},
    {&Slots::vtm, "VTM"},           {&Slots::u0, "U0"},         {&Slots::uc, "UC"},
    {&Slots::uc1, "UC1"},           {&Slots::cf, "CF"},         {&Slots::noia, "NOIA"},
    {&Slots::noib, "NOIB"},         {&Slots::noic, "NOIC"},     {&Slots::dsub, "DSUB"},
    {&Slots::drout, "DROUT"},       {&Slots::xj, "XJ"},         {&Slots::cgdl, "CGDL"},
    {&Slots::cgsl, "CGSL"},         {&Slots::nch, "NCH"},       {&Slots::ngate, "NGATE"},
    {&Slots::vth0, "VTH0"},         {&Slots::gamma1, "GAMMA1"}, {&Slots::gamma2, "GAMMA2"},
    {&Slots::k1, "K1"},             {&Slots::k2, "K2"},         {&Slots::nsub, "NSUB"},
    {&Slots::vbm, "VBM"},           {&Slots::xt, "XT"},         {&Slots::vbx, "VBX"},
    {&Slots::pscbe2, "PSCBE2"},
};

}  // namespace

// Looks the names up once, at the first call, and returns the same structure from then on.
// Initialization of a local static is thread-safe in C++.
const Slots& Level8Slots() {
  static const Slots slots = [] {
    Slots s{};
    for (const SlotName& entry : kSlotNames) s.*entry.slot = ModelParamIndex(model_type::kNmosLevel8, entry.name);
    return s;
  }();
  return slots;
}

// The number of parameters in the model table, which is also the number of doubles
// PrepareMosfetLevel8Model copies for each device.
int Level8BlockSize() { return static_cast<int>(ModelParams(model_type::kNmosLevel8).size()); }

}  // namespace bsim3

namespace {

using bsim3::Level8Slots;
using bsim3::Slots;

// Parameters binned into the size record: X + LX/L + WX/W + PX/(L W), the
// three terms following X in the table.
struct BinnedParam {
  double SizeRecord::*field;
  const char* name;
};

// BinParameters walks this table and the slot list from BinnedSlots with the same index, so the
// order of entries is free, but each named parameter must be followed in the model table by its L,
// W and P terms.
constexpr BinnedParam kBinnedParams[] = {
    {&SizeRecord::Vsat, "VSAT"},       {&SizeRecord::At, "AT"},           {&SizeRecord::Nsub, "NSUB"},
    {&SizeRecord::Nch, "NCH"},         {&SizeRecord::Gamma1, "GAMMA1"},   {&SizeRecord::Gamma2, "GAMMA2"},
    {&SizeRecord::Vbm, "VBM"},         {&SizeRecord::Xt, "XT"},           {&SizeRecord::Drout, "DROUT"},
    {&SizeRecord::Dsub, "DSUB"},       {&SizeRecord::Ua1, "UA1"},         {&SizeRecord::Prt, "PRT"},
    {&SizeRecord::Pdiblc1, "PDIBLC1"}, {&SizeRecord::Pdiblc2, "PDIBLC2"}, {&SizeRecord::Ub1, "UB1"},
    {&SizeRecord::Uc1, "UC1"},         {&SizeRecord::U0, "U0"},           {&SizeRecord::Ute, "UTE"},
    {&SizeRecord::Rdsw, "RDSW"},       {&SizeRecord::Wr, "WR"},           {&SizeRecord::Clc, "CLC"},
    {&SizeRecord::Cle, "CLE"},         {&SizeRecord::Alpha1, "ALPHA1"},   {&SizeRecord::Noff, "NOFF"},
    {&SizeRecord::Voffcv, "VOFFCV"},   {&SizeRecord::Acde, "ACDE"},       {&SizeRecord::Moin, "MOIN"},
    {&SizeRecord::Dvt1, "DVT1"},       {&SizeRecord::Dvt1w, "DVT1W"},     {&SizeRecord::Dvt2, "DVT2"},
    {&SizeRecord::Dvt2w, "DVT2W"},     {&SizeRecord::Dvt0, "DVT0"},       {&SizeRecord::Dvt0w, "DVT0W"},
    {&SizeRecord::Nlx, "NLX"},         {&SizeRecord::Kt1, "KT1"},         {&SizeRecord::Kt1l, "KT1L"},
    {&SizeRecord::Kt2, "KT2"},         {&SizeRecord::W0, "W0"},           {&SizeRecord::Etab, "ETAB"},
    {&SizeRecord::Vth0, "VTH0"},       {&SizeRecord::K3, "K3"},           {&SizeRecord::K3b, "K3B"},
    {&SizeRecord::Nfactor, "NFACTOR"}, {&SizeRecord::Cdsc, "CDSC"},       {&SizeRecord::Cdscb, "CDSCB"},
    {&SizeRecord::Cdscd, "CDSCD"},     {&SizeRecord::Cit, "CIT"},         {&SizeRecord::Voff, "VOFF"},
    {&SizeRecord::Dwg, "DWG"},         {&SizeRecord::Dwb, "DWB"},         {&SizeRecord::Prwb, "PRWB"},
    {&SizeRecord::Keta, "KETA"},       {&SizeRecord::Xj, "XJ"},           {&SizeRecord::A0, "A0"},
    {&SizeRecord::B0, "B0"},           {&SizeRecord::Ags, "AGS"},         {&SizeRecord::Prwg, "PRWG"},
    {&SizeRecord::B1, "B1"},           {&SizeRecord::Ua, "UA"},           {&SizeRecord::Ub, "UB"},
    {&SizeRecord::Uc, "UC"},           {&SizeRecord::A1, "A1"},           {&SizeRecord::A2, "A2"},
    {&SizeRecord::Pclm, "PCLM"},       {&SizeRecord::Delta, "DELTA"},     {&SizeRecord::Pdiblcb, "PDIBLCB"},
    {&SizeRecord::Pvag, "PVAG"},       {&SizeRecord::Pscbe1, "PSCBE1"},   {&SizeRecord::Pscbe2, "PSCBE2"},
    {&SizeRecord::Alpha0, "ALPHA0"},   {&SizeRecord::Elm, "ELM"},         {&SizeRecord::Ckappa, "CKAPPA"},
    {&SizeRecord::Cgdl, "CGDL"},       {&SizeRecord::Cgsl, "CGSL"},       {&SizeRecord::K1, "K1"},
    {&SizeRecord::K2, "K2"},           {&SizeRecord::Eta0, "ETA0"},       {&SizeRecord::Beta0, "BETA0"},
    {&SizeRecord::Vfbcv, "VFBCV"},
};
// Binned only when given: the field keeps its previous content otherwise.
constexpr BinnedParam kBinnedWhenGiven[] = {
    {&SizeRecord::Ngate, "NGATE"}, {&SizeRecord::Vbx, "VBX"}, {&SizeRecord::Cf, "CF"}};

// Resolves the names of a table to slot numbers on first use and caches them. The cache is picked
// by the address of the table, and there are two caches, so a third table would need one of its
// own.
const std::vector<int>& BinnedSlots(std::span<const BinnedParam> params) {
  static std::vector<int> all, given;
  std::vector<int>& slots = params.data() == kBinnedParams ? all : given;
  if (slots.empty())
    for (const BinnedParam& p : params) slots.push_back(ModelParamIndex(model_type::kNmosLevel8, p.name));
  return slots;
}

constexpr double kNotGiven = NotGivenValue;
constexpr double kOxideRatio = 2.999990907106156;  // EPSSI / EPSOX
constexpr double kSiliconPermittivity = 1.03594e-10;
// This is exp(-34), so ShortChannelFactor has no jump where it changes from the exponential to the
// constant.
constexpr double kMinExp = 1.713908431e-15;
constexpr double kExpThreshold = 34;

// Limiting the argument to 350 keeps the result near 1e152 at most, so that e (1 + 2e), which
// squares it, still fits in a double (about 2e304).
double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }
// Zero stands for "not set" here, so an explicit zero falls through to the next candidate too.
double FirstNonZero(double a, double b) { return a != 0 ? a : b; }

// e x (1 + 2e) of an exponent, with the published floor.
double ShortChannelFactor(double exponent) {
  // An exponent of -2 gives e = 0.1353 and a factor of 0.1353 * 1.2707 = 0.172; anything at or
  // below -34 uses the floor.
  const double e = exponent > -kExpThreshold ? std::exp(exponent) : kMinExp;
  return e * (1 + 2 * e);
}

// After this call IsGiven is true for the value, so code that must know whether the user gave it
// has to ask beforehand.
void SetIfNotGiven(double& value, double fallback) {
  if (!IsGiven(value)) value = fallback;
}

// The order matters: cox is needed by the overlap defaults, and dlc and dwc must be settled before
// the capacitances derived from them. It writes to the device's copy, so the shared model row
// keeps its marks of what was given.
void FillModelDefaults(double* v, const Slots& k) {
  const bool nType = v[k.type] == 1.0;
  const bool mobility3 = v[k.mobMod] == 3.0;
  SetIfNotGiven(v[k.u0], nType ? 0.067 : 0.025);
  // Oxide permittivity over thickness, set whatever the row held. A tox of 1.5e-8 m gives 2.302e-3
  // F/m^2.
  v[k.cox] = 3.453133e-11 / v[k.tox];
  SetIfNotGiven(v[k.toxm], v[k.tox]);
  // The fringing capacitance 2 eps/pi ln(1 + 4e-7/tox): for tox = 1.5e-8 the logarithm is 3.320
  // and cf is 7.30e-11 F/m.
  SetIfNotGiven(v[k.cf], 2.1983396197111725e-11 * std::log(1 + 4e-7 / v[k.tox]));
  // The defaults for mobility mode 3 are 1e9 times larger because that mode uses these
  // coefficients in another unit.
  SetIfNotGiven(v[k.uc], mobility3 ? -0.0465 : -4.65e-11);
  SetIfNotGiven(v[k.uc1], mobility3 ? -0.056 : -5.6e-11);
  // Taken before the next line gives dlc a value; afterwards a default could not be told from a
  // given length.
  const bool dlcGiven = IsGiven(v[k.dlc]);
  SetIfNotGiven(v[k.dlc], v[k.lint]);
  SetIfNotGiven(v[k.dwc], v[k.wint]);
  const double cox = v[k.cox];
  // With a given positive dlc the overlap is cox * dlc less the edge part, not below zero;
  // otherwise it is estimated from the junction depth. With cox = 2.302e-3, a dlc of 5e-8 and no
  // edge part give 1.15e-10 F/m, while xj = 1.5e-7 without dlc gives 2.07e-10 F/m.
  auto overlap = [&](double edge) {
    return dlcGiven && v[k.dlc] > 0 ? std::max(cox * v[k.dlc] - edge, 0.0) : 0.6 * v[k.xj] * cox;
  };
  SetIfNotGiven(v[k.cgdo], overlap(v[k.cgdl]));
  SetIfNotGiven(v[k.cgso], overlap(v[k.cgsl]));
  // NJ wins over N. The junction code below reads only the N slot, so it works with the NJ value.
  if (v[k.n] != v[k.nj]) v[k.n] = v[k.nj];
  SetIfNotGiven(v[k.cgbo], 2 * v[k.dwc] * cox);
  SetIfNotGiven(v[k.pbswg], v[k.pbsw]);
  SetIfNotGiven(v[k.cjswg], v[k.cjsw]);
  SetIfNotGiven(v[k.mjswg], v[k.mjsw]);
  SetIfNotGiven(v[k.noia], nType ? 1e20 : 9.9e18);
  SetIfNotGiven(v[k.noib], nType ? 50000 : 2400);
  SetIfNotGiven(v[k.noic], nType ? -1.4e-12 : 1.4e-12);
  SetIfNotGiven(v[k.dsub], v[k.drout]);
}

// The returned status tells callers to stop without writing a second message.
int ReportValue(const MosfetInstance& d, int message, double value) {
  ReportMessage("NE", d.Part, message, value);
  return status::kAlreadyReported;
}

// Written as a test for greater than zero, so zero and NaN are rejected along with negative
// values.
int CheckPositive(const MosfetInstance& d, double value, int message) {
  return value > 0 ? 0 : ReportValue(d, message, value);
}

// Device temperature of the model (Celsius), written into T.
double Level8DeviceTemperature(MosfetInstance& d, double T) {
  double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  return ModelDeviceTemperature(v, k.tMeasured, T, d.SharedModelValues);
}

// t, tn and tref are the device, measurement and nominal temperatures in kelvin. vt belongs to the
// device temperature, but vtm0 and ni belong to the measurement temperature, so they must not be
// interchanged.
struct Temperatures {
  double t, tn, tref, vt, vtm0, ni, pbfact, pbfact1, fact1, ratio;
};

// For a device at 127 C measured at 27 C, t = 400.15, tn = 300.15, ratio = 1.333, vt = 0.0345 V
// and vtm0 = 0.02586 V.
Temperatures TemperaturesOf(double deviceCelsius, double measuredCelsius) {
  Temperatures x{};
  x.t = deviceCelsius + kKelvinOffset;
  x.tn = measuredCelsius + kKelvinOffset;
  x.tref = Options.TNOM + kKelvinOffset;
  x.fact1 = x.tn / x.tref;
  const double fact2 = x.t / x.tref;
  const double vtnom = x.tn * kBoltzmannOverCharge;
  x.vt = x.t * kBoltzmannOverCharge;
  const double q = kElectronCharge, kB = kBoltzmannConstant;
  // The same expression as pbfact below, taken at the measurement temperature instead of the
  // device temperature; the junction adjustment needs both.
  x.pbfact1 = -2 * vtnom * (1.5 * std::log(x.fact1) + q * (1.1150877 / (2 * kB * x.tref) - SiliconBandGap(x.tn) / (2 * kB * x.tn)));
  x.pbfact = -2 * x.vt * (1.5 * std::log(fact2) + q * (1.1150877 / (2 * kB * x.tref) - SiliconBandGap(x.t) / (2 * kB * x.t)));
  x.vtm0 = 8.617087e-5 * x.tn;
  const double r = x.tn / 300.15;
  // The intrinsic density per cubic centimetre. At 300.15 K r is 1, and a band gap of 1.1150877 eV
  // makes the exponent practically 0, leaving 1.45e10.
  x.ni = 1.45e10 * r * std::sqrt(r) * ClampedExp(21.5565981 - SiliconBandGap(x.tn) / (2 * x.vtm0));
  x.ratio = x.t / x.tn;
  return x;
}

// The scaled saturation currents and floored potentials overwrite their slots, so the critical
// voltages and saturation currents further down use device-temperature values.
void JunctionValues(MosfetInstance& d, const Temperatures& x) {
  double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  d.EmissionVt = x.vt * v[k.n];
  if (x.t != x.tn) {
    JunctionTemperature jt;
    jt.ThermalVoltage = x.vt;
    jt.Ratio = x.t / x.tn;
    const double factor = SaturationCurrentFactor(jt, v[k.xti], SiliconBandGap(x.tn), v[k.n]);
    for (int slot : {k.is, k.js, k.jssw}) v[slot] *= factor;
  }
  // The floors of 0.1 V come before the capacitance adjustment, which then receives positive
  // potentials.
  v[k.pb] = std::max(v[k.pb], 0.1);
  v[k.pbsw] = std::max(v[k.pbsw], 0.1);
  SetIfNotGiven(v[k.pbswg], v[k.pbsw]);
  const MosfetJunctionCaps caps = AdjustMosfetJunctionsWithGateEdge(
      v, x.tref, x.tn, x.t, x.pbfact, x.pbfact1, x.fact1, {k.pb, k.pbsw, k.cbd, k.cbs, k.cj, k.cjsw, k.mj, k.mjsw},
      k.pbswg, k.cjswg, k.mjswg);
  const double js = v[k.js], vt = x.vt;
  // Both areas must be set for the current density to be used; if either is zero, both junctions
  // fall back to IS. With IS = 1e-15 and vt = 0.02586 the critical voltage is about 0.79 V.
  const bool areas = js != 0 && d.AD != 0 && d.AS != 0;
  d.DrainVcrit = vt * std::log(vt / (kFloatRootTwo * (areas ? js * d.AD : v[k.is])));
  d.SourceVcrit = vt * std::log(vt / (kFloatRootTwo * (areas ? js * d.AS : v[k.is])));
  // A nonzero absolute capacitance, CBD or CBS, takes precedence over the capacitance per area
  // times the junction area.
  d.DrainBottomCap = v[k.cbd] != 0 ? v[k.cbd] : caps.Cj * d.AD;
  d.SourceBottomCap = v[k.cbs] != 0 ? v[k.cbs] : caps.Cj * d.AS;
  d.DrainSidewallCap = caps.Cjsw * d.PD;
  d.SourceSidewallCap = caps.Cjsw * d.PS;
  d.DrainGateEdgeCap = caps.Cjswg * d.PD;
  d.SourceGateEdgeCap = caps.Cjswg * d.PS;
  // A junction with neither area nor perimeter still gets 1e-14 A. One positive dimension is
  // enough for the sum: AS = 1e-11 and PS = 0 with js = 1e-4 give 1e-15 A.
  d.SourceSatCurrent = d.AS <= 0 && d.PS <= 0 ? 1e-14 : js * d.AS + v[k.jssw] * d.PS;
  d.DrainSatCurrent = d.AD <= 0 && d.PD <= 0 ? 1e-14 : js * d.AD + v[k.jssw] * d.PD;
  // Clears both steps of the voltage history, so values from before the update are not carried on.
  d.LastVgs = d.LastVbs = d.LastVds = d.OlderVgs = d.OlderVbs = d.OlderVds = 0;
}

// dX = X0 + XL/L^a + XW/W^b + XWL/(L^a W^b).
double SizeReduction(double x0, double xl, double xw, double xwl, double la, double wb) {
  return x0 + xl / la + xw / wb + xwl / (la * wb);
}

// Works out separate sizes for the current (Leff, Weff) and for the charges (LeffCV, WeffCV). Both
// use the same powers of the drawn L and W and differ in their coefficients. The results can be
// zero or negative, so the caller checks them before anything divides by them.
void EffectiveSizes(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  const double lla = std::pow(d.L, v[k.lln]), lwb = std::pow(d.W, v[k.lwn]);
  const double wla = std::pow(d.L, v[k.wln]), wwb = std::pow(d.W, v[k.wwn]);
  s.dL = SizeReduction(v[k.lint], v[k.ll], v[k.lw], v[k.lwl], lla, lwb);
  s.dLc = SizeReduction(v[k.dlc], v[k.llc], v[k.lwc], v[k.lwlc], lla, lwb);
  s.dW = SizeReduction(v[k.wint], v[k.wl], v[k.ww], v[k.wwl], wla, wwb);
  s.dWc = SizeReduction(v[k.dwc], v[k.wlc], v[k.wwc], v[k.wwlc], wla, wwb);
  s.Leff = d.L - 2 * s.dL;
  // Each of the M parallel devices loses dW at both edges: W = 2e-5, M = 2 and dW = 1e-7 leave
  // 1.96e-5.
  s.Weff = d.W - 2 * s.dW * d.M;
  s.LeffCV = d.L - 2 * s.dLc;
  s.WeffCV = d.W - 2 * s.dWc * d.M;
}

// Marks of the parameters that were not given and took their defaults
// before binning.
struct NotGivenMarks {
  bool nch, vth0, gamma1, gamma2, k1, k2, nsub, vbm, xt, vbx;
};

// Records what was missing before overwriting it, because the later choice between given and
// derived body-effect values depends on it. The values filled in here are what BinParameters
// reads.
NotGivenMarks DefaultsBeforeBinning(double* v, const Slots& k) {
  NotGivenMarks m{};
  m.nch = !IsGiven(v[k.nch]);
  // A doping above 1e20 is taken as per cubic metre and converted: 1.7e23 becomes 1.7e17 per cubic
  // centimetre.
  if (m.nch)
    v[k.nch] = 1.7e17;
  else if (v[k.nch] > 1e20)
    v[k.nch] *= 1e-6;
  // Kept as 1 or 0 in the model block, so that checks reading only the block can tell whether a
  // gate doping was given.
  v[k.ngateGiven] = IsGiven(v[k.ngate]) ? 1 : 0;
  m.vth0 = !IsGiven(v[k.vth0]);
  if (m.vth0) v[k.vth0] = v[k.type] == 1 ? 0.7 : -0.7;
  struct Default {
    bool NotGivenMarks::*mark;
    int slot;
    double value;
  };
  for (const Default& x : {Default{&NotGivenMarks::gamma1, k.gamma1, 0.0}, {&NotGivenMarks::gamma2, k.gamma2, 0.0},
                           {&NotGivenMarks::k1, k.k1, 0.0}, {&NotGivenMarks::k2, k.k2, 0.0},
                           {&NotGivenMarks::nsub, k.nsub, 6e16}, {&NotGivenMarks::vbm, k.vbm, -3.0},
                           {&NotGivenMarks::xt, k.xt, 1.55e-7}}) {
    m.*x.mark = !IsGiven(v[x.slot]);
    if (m.*x.mark) v[x.slot] = x.value;
  }
  // Only marked, not defaulted: BinParameters sets the field to 0, and K1K2 computes it when it is
  // needed.
  m.vbx = !IsGiven(v[k.vbx]);
  return m;
}

// Leff and Weff must already be known to be positive. With binUnit 1 the terms count in
// micrometres: Leff = 5e-7 and Weff = 5e-6 give iL = 2, iW = 0.2 and iP = 0.4, so X = 1, LX = 0.1,
// WX = 0.5, PX = 0 yields 1.3.
void BinParameters(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  const bool micro = v[k.binUnit] == 1;
  const double iL = (micro ? 1e-6 : 1.0) / s.Leff, iW = (micro ? 1e-6 : 1.0) / s.Weff;
  const double iP = (micro ? 1e-12 : 1.0) / (s.Leff * s.Weff);
  auto binned = [&](int slot) { return v[slot] + v[slot + 1] * iL + v[slot + 2] * iW + v[slot + 3] * iP; };
  const std::vector<int>& slots = BinnedSlots(kBinnedParams);
  for (std::size_t i = 0; i < slots.size(); ++i) s.*kBinnedParams[i].field = binned(slots[i]);
  const std::vector<int>& optional = BinnedSlots(kBinnedWhenGiven);
  for (std::size_t i = 0; i < optional.size(); ++i)
    if (IsGiven(v[optional[i]])) s.*kBinnedWhenGiven[i].field = binned(optional[i]);
  // K1K2 may have stored a computed value here in an earlier update; the reset keeps it from being
  // carried over.
  if (!IsGiven(v[k.vbx])) s.Vbx = 0;
}

// r is device over measurement temperature, so at r = 1 the corrections vanish. Ua, Ub and Uc are
// changed in place, so this may run once per binning; a second run would add the correction again.
void TemperatureValues(MosfetInstance& d, double r) {
  SizeRecord& s = d.Size;
  s.Ua += s.Ua1 * (r - 1);
  s.Ub += s.Ub1 * (r - 1);
  s.Uc += s.Uc1 * (r - 1);
  // A mobility above 1 is taken as cm^2/Vs and converted: 670 becomes 0.067 m^2/Vs.
  if (s.U0 > 1) s.U0 *= 1e-4;
  s.U0Temp = s.U0 * std::pow(r, s.Ute);
  s.VsatTemp = s.Vsat - s.At * (r - 1);
  // The width enters in micrometres: Rdsw = 1000, Weff = 5e-6 and Wr = 1 give 200 ohms at r = 1.
  s.Rds0 = (s.Rdsw + s.Prt * (r - 1)) / std::pow(s.Weff * 1e6, s.Wr);
}

// The models whose k1/k2 warnings this update has written already.
std::vector<int>& WarnedStatements() {
  // UpdateMosfetLevel8Parameters clears this list at the start of a pass, so a model shared by
  // many devices warns once per pass.
  static std::vector<int> statements;
  return statements;
}

// With neither K1 nor K2 given, both are computed from the body-effect coefficients and doping. If
// at least one is given, a missing partner gets a fixed default instead, and the parameters of the
// other route only cause warnings. Needs Phi, SqrtPhi and Nch from DerivedConstants.
void K1K2(MosfetInstance& d, const NotGivenMarks& m, double tCelsius) {
  double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  const double cox = v[k.cox], phi = s.Phi;
  auto root = [&](double x) { return CheckedSquareRoot(d.ModelStatement, x, tCelsius); };
  if (m.k1 && m.k2) {
    // With phi = 0.842, Nch = 1.7e17 and Xt = 1.55e-7 the subtracted term is 3.159, so Vbx is
    // -2.317 V.
    if (m.vbx) s.Vbx = phi - 7.7348e-4 * s.Nch * s.Xt * s.Xt;
    // Body voltages are kept negative, so a row given as 3 acts as -3 and the differences under
    // the roots below stay above phi.
    if (s.Vbx > 0) s.Vbx = -s.Vbx;
    if (s.Vbm > 0) s.Vbm = -s.Vbm;
    // For Nch = 1.7e17 and cox = 2.302e-3 this gives 1.03; a substrate doping of 6e16 gives 0.61
    // for Gamma2.
    if (m.gamma1) s.Gamma1 = 5.753e-12 * std::sqrt(s.Nch) / cox;
    if (m.gamma2) s.Gamma2 = 5.753e-12 * std::sqrt(s.Nsub) / cox;
    // K2 has to come first, since K1 is computed from it.
    s.K2 = (s.Gamma1 - s.Gamma2) * (root(phi - s.Vbx) - s.SqrtPhi) / (2 * (root(phi * (phi - s.Vbm)) - phi) + s.Vbm);
    s.K1 = s.Gamma2 - 2 * s.K2 * root(phi - s.Vbm);
    return;
  }
  std::vector<int>& warned = WarnedStatements();
  // A negative statement number identifies no model and is never recorded, so such devices warn
  // each time.
  const bool firstTime = d.ModelStatement < 0 ||
                         std::find(warned.begin(), warned.end(), d.ModelStatement) == warned.end();
  // A repeat visit takes the same defaults as the first one and leaves out just the warnings.
  if (!firstTime) {
    if (m.k1) s.K1 = 0.53;
    if (m.k2) s.K2 = -0.0186;
    return;
  }
  if (d.ModelStatement >= 0) warned.push_back(d.ModelStatement);
  if (m.k1) {
    WriteModelWarning(13680, d);
    s.K1 = 0.53;
  }
  if (m.k2) {
    WriteModelWarning(13681, d);
    s.K2 = -0.0186;
  }
  // The flag is the not-given mark, so a warning goes out for each of these parameters that the
  // user did give alongside K1 or K2.
  for (auto [ignored, message] : {std::pair{m.nsub, 13682}, {m.xt, 13683}, {m.vbx, 13684}, {m.vbm, 13685},
                                  {m.gamma1, 13686}, {m.gamma2, 13687}})
    if (!ignored) WriteModelWarning(message, d);
}

// Doping comes first, then Phi and its root, then K1 and K2, which use them, and last the
// body-bias limit and flat-band voltage, which use K1 and K2.
void DerivedConstants(MosfetInstance& d, const NotGivenMarks& m, const Temperatures& x, double tCelsius) {
  double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  const double q = kElectronCharge, cox = v[k.cox], tox = v[k.tox];
  // The inverse of the Gamma1 formula in K1K2: Gamma1 = 1.03 with cox = 2.302e-3 gives back about
  // 1.7e17. A Gamma1 of 0 gives 0 here, which the next line replaces with the default.
  if (m.nch && !m.gamma1) s.Nch = 3.021e22 * (cox * s.Gamma1) * (cox * s.Gamma1);
  if (s.Nch <= 0) s.Nch = 1.7e17;
  // Nch = 1.7e17 and ni = 1.45e10 at 300.15 K give 0.842 V.
  s.Phi = 2 * x.vtm0 * std::log(s.Nch / x.ni);
  s.SqrtPhi = CheckedSquareRoot(d.ModelStatement, s.Phi, tCelsius);
  s.Phis3 = s.SqrtPhi * s.Phi;
  // The factor 1e6 turns the doping into a density per cubic metre; Nch = 1.7e17 with Phi = 0.842
  // gives a depletion width of about 8.0e-8 m.
  s.Xdep0 = std::sqrt(2.07188e-10 / (q * s.Nch * 1e6)) * s.SqrtPhi;
  s.Litl = std::sqrt(3 * s.Xj * tox);
  s.Vbi = x.vtm0 * std::log(1e20 * s.Nch / (x.ni * x.ni));
  s.Cdep0 = CheckedSquareRoot(d.ModelStatement, q * s.Nch * 5.1797e-5 / s.Phi, tCelsius);
  K1K2(d, m, tCelsius);
  if (s.K2 < 0) {
    // K1 = 0.5 and K2 = -0.1 give t0 = -2.5 and, with Phi = 0.842, a limit of -4.87 V. K1 = 0.53
    // and K2 = -0.0186 would give about -182 V, which is clamped to -30.
    const double t0 = 0.5 * s.K1 / s.K2;
    s.Vbsc = std::clamp(0.9 * (s.Phi - t0 * t0), -30.0, -3.0);
  } else {
    s.Vbsc = -30;
  }
  // The limit may not lie above Vbm: -4.87 with Vbm = -5 becomes -5.
  if (s.Vbsc > s.Vbm) s.Vbsc = s.Vbm;
  const double type = v[k.type];
  // A given threshold fixes the flat-band voltage. Otherwise the flat band is set to -1 V and the
  // threshold follows from it, replacing the 0.7 V placeholder: K1 = 0.5 and Phi = 0.842 give
  // 0.301 V, with the sign of the channel type.
  if (!m.vth0) {
    s.Vfb = type * s.Vth0 - s.Phi - s.K1 * s.SqrtPhi;
  } else {
    s.Vfb = -1;
    s.Vth0 = type * (s.K1 * s.SqrtPhi + s.Phi - 1);
  }
}

// Finds the voltage at which the junction current reaches ijth, and the current there. With isat =
// 1e-14, ijth = 0.1 and nvtm = 0.02586 that is 0.774 V. For a non-positive isat or ijth the limits
// in the size record are left as they are.
void JunctionLimits(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  const double nvtm = v[k.vtm] * v[k.n], ijth = v[k.ijth];
  auto limit = [&](double isat, double& voltage, double& current) {
    if (isat <= 0 || ijth <= 0) return;
    voltage = nvtm * std::log(ijth / isat + 1);
    current = isat * ClampedExp(voltage / nvtm);
  };
  limit(d.SourceSatCurrent, s.SourceLimitVoltage, s.SourceLimitCurrent);
  limit(d.DrainSatCurrent, s.DrainLimitVoltage, s.DrainLimitCurrent);
}

// Runs after DerivedConstants, whose K1, K2, Vth0, Vbi, Phi and Xdep0 it combines with the binned
// coefficients.
void ShortChannelConstants(MosfetInstance& d, double r) {
  double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  if (v[k.toxm] <= 0) v[k.toxm] = v[k.tox];
  const double tox = v[k.tox], toxm = v[k.toxm];
  // When toxm defaulted to tox the ratio is 1 and the coefficients are unchanged.
  s.K1ox = s.K1 * tox / toxm;
  s.K2ox = s.K2 * tox / toxm;
  // One third of the Debye length: about 3.3e-9 m for Nch = 1.7e17 at 300.15 K.
  s.Ldeb = std::sqrt(v[k.vtm] * kSiliconPermittivity / (kElectronCharge * s.Nch * 1e6)) / 3;
  // Scaled in place after the range check of 0.4 to 1.6, which therefore applies to the binned
  // value. The factor is 1 at Nch = 2e16 and 0.586 at 1.7e17.
  s.Acde *= std::pow(s.Nch * 5e-17, -0.25);
  const double lt0 = std::sqrt(kOxideRatio * tox * s.Xdep0);
  // The same e (1 + 2e) form as ShortChannelFactor, but with the exponent limited on both sides
  // instead of a floor.
  auto dibl = [&](double coefficient) {
    const double e = ClampedExp(-0.5 * coefficient * s.Leff / lt0);
    return e * (1 + 2 * e);
  };
  s.Theta0vb0 = dibl(s.Dsub);
  s.ThetaRout = s.Pdiblc1 * dibl(s.Drout) + s.Pdiblc2;
  const double ltw = v[k.factor1] * std::sqrt(s.Xdep0);
  const double narrow = s.Dvt0w * ShortChannelFactor(-0.5 * s.Dvt1w * s.Weff * s.Leff / ltw) * (s.Vbi - s.Phi);
  const double shortChannel = s.Dvt0 * ShortChannelFactor(-0.5 * s.Dvt1 * s.Leff / ltw) * (s.Vbi - s.Phi);
  const double t4 = tox * s.Phi / (s.Weff + s.W0);
  const double t5 = s.K1ox * (std::sqrt(1 + s.Nlx / s.Leff) - 1) * s.SqrtPhi + (s.Kt1 + s.Kt1l / s.Leff) * (r - 1);
  // The threshold with the narrow-width, short-channel and temperature shifts applied, less Phi
  // and the K1 body term. Multiplying Vth0 by the type makes both channel types work with positive
  // thresholds.
  s.Vfbzb = v[k.type] * s.Vth0 - narrow - shortChannel + s.K3 * t4 + t5 - s.Phi - s.K1 * s.SqrtPhi;
  // The published drift time constant has the C-V length squared: with the
  // cube the NQS charge would follow the channel charge a million times too
  // fast for micrometre channels.
  s.Tconst = s.U0Temp * s.Elm / (v[k.cox] * s.WeffCV * s.LeffCV * s.LeffCV);
}

// Drain and source overlaps scale with the C-V width and include the fringing part; the
// gate-to-bulk overlap scales with the C-V length.
void SetOverlaps(MosfetInstance& d) {
  const double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  s.OverlapGd = (v[k.cgdo] + s.Cf) * s.WeffCV;
  s.OverlapGs = (v[k.cgso] + s.Cf) * s.WeffCV;
  s.OverlapGb = v[k.cgbo] * s.LeffCV;
}

// The statuses are evaluated left to right while the list is built, so every failing check has
// written its message before this runs. It returns the last nonzero one.
int ReportEach(std::initializer_list<int> statuses) {
  int result = 0;
  for (int s : statuses)
    if (s) result = s;
  return result;
}

}  // namespace

bool IsMosfetLevel8(const MosfetInstance& d) { return d.Level == 8; }

void WriteModelWarning(int message, const MosfetInstance& d) {
  std::string_view text = FindMessageText(message);
  // Drops a two-character marker that starts with a percent sign, so that it does not reach the
  // formatter. The place for the model name must therefore come later in the text.
  if (text.size() >= 2 && text[0] == '%') text.remove_prefix(2);
  std::string name = d.Part ? GetPartAttributeUpper(d.Part, kAttrModel) : std::string();
  if (name.empty()) name = "N/A";
  WriteDigitalWarningText(FormatText(std::string(text).c_str(), name));
  ModelWarningsWritten = 1;
}

int CheckEffectiveLength(const MosfetInstance& d, double value) { return CheckPositive(d, value, 14548); }
int CheckEffectiveWidth(const MosfetInstance& d, double value) { return CheckPositive(d, value, 14549); }
int CheckEffectiveLengthCV(const MosfetInstance& d, double value) { return CheckPositive(d, value, 14550); }
int CheckEffectiveWidthCV(const MosfetInstance& d, double value) { return CheckPositive(d, value, 14551); }

// Works on a private copy of the shared row, so defaults and conversions for one device do not
// affect others with the same model. The pointer is taken after the assignment, which may move the
// storage.
void PrepareMosfetLevel8Model(MosfetInstance& d) {
  const Slots& k = Level8Slots();
  d.ModelValues.assign(d.SharedModelValues, d.SharedModelValues + bsim3::Level8BlockSize());
  double* v = d.ModelValues.data();
  RestoreNominalGeometry(d);
  // An omitted width is zeroed when the model has one, so that the chain below picks the model's
  // value; otherwise it becomes 5e-6. A width given as 0 falls back to the model and then to DEFW.
  // The length follows the same rule.
  if (!d.WGiven) d.W = IsGiven(v[k.w]) ? 0 : 5e-6;
  if (!d.LGiven) d.L = IsGiven(v[k.l]) ? 0 : 5e-6;
  d.W = FirstNonZero(FirstNonZero(d.W, IsGiven(v[k.w]) ? v[k.w] : 0), Options.DEFW);
  d.L = FirstNonZero(FirstNonZero(d.L, IsGiven(v[k.l]) ? v[k.l] : 0), Options.DEFL);
  d.AD = FirstNonZero(d.AD, Options.DEFAD);
  d.AS = FirstNonZero(d.AS, Options.DEFAS);
  // Zero squares counts as unset and becomes one square.
  if (d.NRD == 0) d.NRD = 1;
  if (d.NRS == 0) d.NRS = 1;
  for (int slot : {k.rds, k.rg, k.rd, k.rs, k.rb, k.rsh}) ResistanceToConductance(v, slot);
  // A non-positive saturation current is treated as missing; JunctionValues later divides by it
  // inside a logarithm.
  if (!IsGiven(v[k.is]) || v[k.is] <= 0) v[k.is] = 1e-15;
  if (!IsGiven(v[k.js]) || v[k.js] <= 0) v[k.js] = 1e-4;
  FillModelDefaults(v, k);
}

// Returns at the first failed check, so a device with an error is left partly updated. Nothing
// after a nonzero status should read its size record.
int UpdateMosfetLevel8Device(MosfetInstance& d, double T) {
  const Slots& k = Level8Slots();
  PrepareMosfetDevice(d, {k.rg, k.rds, k.rd, k.rs, k.rb, k.rsh});
  double* v = d.ModelValues.data();
  SizeRecord& s = d.Size;
  SetIfNotGiven(v[k.version], 3.2);
  // The measurement temperature defaults to TNOM inside the device
  // temperature rule; the model's own TNOM row is not read.
  const double tCelsius = Level8DeviceTemperature(d, T);
  v[k.t] = tCelsius;
  v[k.factor1] = std::sqrt(kOxideRatio * v[k.tox]);
  // Each missing C-V coefficient takes its counterpart from the current model. EffectiveSizes
  // reads them, so they must be settled first.
  for (auto [target, source] : {std::pair{k.llc, k.ll}, {k.lwc, k.lw}, {k.lwlc, k.lwl}, {k.wlc, k.wl},
                                {k.wwc, k.ww}, {k.wwlc, k.wwl}})
    SetIfNotGiven(v[target], v[source]);
  const Temperatures x = TemperaturesOf(tCelsius, v[k.tMeasured]);
  // The thermal voltage at the measurement temperature, not the device temperature; JunctionLimits
  // and ShortChannelConstants read it from this slot.
  v[k.vtm] = x.vtm0;
  JunctionValues(d, x);
  EffectiveSizes(d);
  // The binning divides by the length and width, so all four sizes must have passed before it
  // starts.
  if (const int st = CheckEffectiveWidth(d, s.Weff)) return st;
  if (const int st = CheckEffectiveLength(d, s.Leff)) return st;
  if (const int st = CheckEffectiveWidthCV(d, s.WeffCV)) return st;
  if (const int st = CheckEffectiveLengthCV(d, s.LeffCV)) return st;
  const NotGivenMarks marks = DefaultsBeforeBinning(v, k);
  BinParameters(d);
  s.NqsMod = v[k.nqsMod];
  // Clc = 1e-7, Leff = 5e-7 and Cle = 0.6 give 1 + 0.381 = 1.381.
  s.AbulkCVfactor = 1 + std::pow(s.Clc / s.Leff, s.Cle);
  TemperatureValues(d, x.ratio);
  if (v[k.ngateGiven] != 0 && s.Ngate <= 0) return ReportValue(d, 14401, s.Ngate);
  if (IsGiven(v[k.pscbe2]) && s.Pscbe2 <= 0) return ReportValue(d, 14402, s.Pscbe2);
  if (const int st = CheckMosfetLevel8Parameters(d)) return st;
  // Follows the parameter check because that sets negative overlap capacitances to zero.
  if (!Engine.OperatingPointDone) SetOverlaps(d);
  DerivedConstants(d, marks, x, tCelsius);
  JunctionLimits(d);
  // Once the operating point is done, a further update leaves the device's overlaps and Mode
  // untouched.
  if (!Engine.OperatingPointDone) {
    d.Level8OverlapGb = s.OverlapGb;
    d.Level8OverlapGd = s.OverlapGd;
    d.Level8OverlapGs = s.OverlapGs;
    d.Mode = 1;
  }
  ShortChannelConstants(d, x.ratio);
  return 0;
}

// Stops at the first device that fails; those after it in the list are not updated in this pass.
int UpdateMosfetLevel8Parameters(double T) {
  ModelWarningsWritten = 0;
  WarnedStatements().clear();
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (!IsMosfetLevel8(d)) continue;
    if (const int s = UpdateMosfetLevel8Device(d, T)) return s;
  }
  return 0;
}

// Reports every failed condition rather than stopping at the first, and returns the last status.
// It also corrects some values in place, so it must run after TemperatureValues, which sets
// U0Temp, VsatTemp and Rds0, and before the stages that use the corrected values.
int CheckMosfetLevel8Parameters(MosfetInstance& d) {
  double* v = d.ModelValues.data();
  const Slots& k = Level8Slots();
  SizeRecord& s = d.Size;
  auto error = [&](bool failed, int message, double value) { return failed ? ReportValue(d, message, value) : 0; };
  auto noValue = [&](bool failed, int message) {
    if (!failed) return 0;
    ReportMessage("NE", d.Part, message);
    return status::kAlreadyReported;
  };
  int result = ReportEach({
      error(s.Nlx < -s.Leff, 14500, s.Nlx),
      error(v[k.tox] <= 0, 14501, v[k.tox]),
      error(v[k.toxm] <= 0, 14552, v[k.toxm]),
      error(s.Nch <= 0, 14502, s.Nch),
      error(s.Nsub <= 0, 14503, s.Nsub),
      error(v[k.ngateGiven] != 0 && s.Ngate <= 0, 14504, s.Ngate),
      error(s.Ngate > 1e25, 14505, s.Ngate),
      error(s.Xj <= 0, 14506, s.Xj),
      error(s.Dvt1 < 0, 14507, s.Dvt1),
      error(s.Dvt1w < 0, 14508, s.Dvt1w),
      noValue(s.W0 == -s.Weff, 14509),
      error(s.Dsub < 0, 14510, s.Dsub),
      noValue(s.B1 == -s.Weff, 14511),
      error(s.U0Temp <= 0, 14512, s.U0Temp),
      error(s.Delta < 0, 14513, s.Delta),
      error(s.VsatTemp <= 0, 14514, s.VsatTemp),
      error(s.Pclm <= 0, 14515, s.Pclm),
      error(s.Drout < 0, 14516, s.Drout),
  });
  // With sidewall capacitance the perimeters are raised to at least the channel width: PD = 0 with
  // Weff = 5e-6 becomes 5e-6, and larger values stay.
  if (v[k.cjsw] > 0 || v[k.cjswg] > 0) {
    d.PD = std::max(d.PD, s.Weff);
    d.PS = std::max(d.PS, s.Weff);
  }
  // A low Noff is only reported and does not change the status, whereas a value above 4 fails
  // below.
  if (s.Noff < 0.1) ReportMessage("NE", d.Part, 14553, s.Noff);
  // The earlier result goes in first, so a failure from the first group survives when this group
  // passes.
  result = ReportEach({
      result,
      error(s.Noff > 4, 14554, s.Noff),
      error(s.Voffcv < -0.5, 14555, s.Voffcv),
      error(s.Voffcv > 0.5, 14556, s.Voffcv),
      error(v[k.ijth] < 0, 14561, v[k.ijth]),
      error(s.Clc < 0, 14519, s.Clc),
      error(s.Moin < 5, 14557, s.Moin),
      error(s.Moin > 25, 14558, s.Moin),
      error(s.Acde < 0.4, 14559, s.Acde),
      error(s.Acde > 1.6, 14560, s.Acde),
  });
  // These extra checks leave the status alone. The corrections to A2, A1, Rdsw and Rds0 in this
  // block take place only when paramChk is 1.
  if (v[k.paramChk] == 1) {
    auto warn = [&](bool condition, int message, double value) {
      if (condition) ReportMessage("NE", d.Part, message, value);
    };
    warn(s.Leff < 5e-8, 14520, s.Leff);
    warn(s.LeffCV < 5e-8, 14521, s.LeffCV);
    warn(s.Weff < 1e-7, 14522, s.Weff);
    warn(s.WeffCV < 1e-7, 14523, s.WeffCV);
    warn(s.Nlx < 0, 14524, s.Nlx);
    warn(v[k.tox] < 1e-9, 14525, v[k.tox]);
    warn(s.Nch <= 1e15, 14526, s.Nch);
    warn(s.Nch > 1e15 && s.Nch >= 1e21, 14527, s.Nch);
    warn(s.Nsub <= 1e14, 14528, s.Nsub);
    warn(s.Nsub > 1e14 && s.Nsub >= 1e21, 14529, s.Nsub);
    warn(s.Ngate > 0 && s.Ngate <= 1e18, 14530, s.Ngate);
    warn(s.Dvt0 < 0, 14531, s.Dvt0);
    // True when the sum is within 1e-7 m of zero: a sum of 5e-8 gives 20.
    if (std::fabs(1e-6 / (s.Weff + s.W0)) > 10) ReportMessage("NE", d.Part, 14532);
    if (std::fabs(1e-6 / (s.Weff + s.B1)) > 10) ReportMessage("NE", d.Part, 14563);
    warn(s.Nfactor < 0, 14533, s.Nfactor);
    warn(s.Cdsc < 0, 14534, s.Cdsc);
    warn(s.Cdscd < 0, 14535, s.Cdscd);
    warn(s.Eta0 < 0, 14537, s.Eta0);
    if (s.A2 < 0.01) {
      ReportMessage("NE", d.Part, 14538, s.A2);
      s.A2 = 0.01;
    } else if (s.A2 > 1) {
      // A2 is limited to the range 0.01 to 1, and at the upper limit A1 is dropped as well.
      ReportMessage("NE", d.Part, 14539, s.A2);
      s.A2 = 1;
      s.A1 = 0;
    }
    // Rds0 was already computed from Rdsw, so both have to be cleared.
    if (s.Rdsw < 0) {
      ReportMessage("NE", d.Part, 14540, s.Rdsw);
      s.Rdsw = 0;
      s.Rds0 = 0;
    } else if (s.Rds0 > 0 && s.Rds0 < 0.001) {
      // A resistance below a milliohm is treated as none.
      ReportMessage("NE", d.Part, 14541, s.Rds0);
      s.Rds0 = 0;
    }
    warn(s.VsatTemp < 1000, 14542, s.VsatTemp);
    warn(s.Pdiblc1 < 0, 14543, s.Pdiblc1);
    warn(s.Pdiblc2 < 0, 14544, s.Pdiblc2);
  }
  // Done whatever paramChk says: a negative overlap capacitance is reported and set to zero,
  // without failing the device.
  for (auto [slot, message] : {std::pair{k.cgdo, 14545}, {k.cgso, 14546}, {k.cgbo, 14562}}) {
    if (v[slot] >= 0) continue;
    ReportMessage("NE", d.Part, message, v[slot]);
    v[slot] = 0;
  }
  return result;
}
