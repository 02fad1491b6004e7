/*
 * Turns the values of an op-amp model block into the numbers its circuit elements use.
 * PrepareOpampDevice branches on the level: 1 sets a stage gain, 2 adds pole capacitors and
 * resistors, and 3 goes through ApplyOpampMacroValues, which has ComputeOpampParameters fill one
 * shared array and spreads it over the macro elements only when the status is 0. The order inside
 * that computation matters, because the input stage needs the collector resistance first and the
 * supply power check then needs the tail current in out[2].
 */
#include "devices/opamp_parameters.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "core/physical_constants.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/jfet.h"
#include "devices/temperature_update.h"
#include "engine/opamp_macro.h"
#include "engine/engine_state.h"

namespace {

using namespace opamp_model;

constexpr double kTwoPi = 6.283185307179586;
constexpr double kNpnIsDefault = 1e-16;

enum InputType { kNpnInputs = 1, kPnpInputs = 2, kJfetInputs = 3 };

// The parameters that divide: none may be 0 or negative.
int CheckPositive(const double* m, std::initializer_list<std::pair<int, const char*>> slots, std::string& detail) {
  for (const auto& [slot, name] : slots) {
    // Written as a positive test, so a NaN fails it as well as 0 and negatives.
    if (m[slot] > 0) continue;
    detail = name;
    return kOpampNotPositive;
  }
  return 0;
}

// An exact 0 becomes a tiny positive capacitance, so the callers have only negative results left
// to reject.
double NonZeroCapacitance(double ce) { return ce == 0 ? 1e-19 : ce; }

// The input stage of bipolar inputs: the first-stage current from the slew
// rate of the input type, then the betas, IEE and the emitter resistances.
int BipolarInputStage(const double* m, int type, double rc, double vt, double io, double ib, OpampMacroValues& out) {
  const bool npn = type == kNpnInputs;
  // With C = 30 pF and a slew rate of 0.5e6 V/s, i1 is 7.5 uA.
  const double i1 = m[kC] * std::fabs(npn ? m[kSrp] : m[kSrn]) / 2;
  // Algebraically this is C * (own rate / opposite rate - 1). Rates of 0.6 and 0.5 with C = 30 pF
  // give 6 pF; an own rate clearly below the opposite one gives a negative value and an error.
  const double ce = NonZeroCapacitance(2 * i1 / std::fabs(npn ? m[kSrn] : m[kSrp]) - m[kC]);
  if (ce < 0) return npn ? 15019 : 15020;
  out[14] = ce;
  // io is half the offset current, so the two base currents differ by exactly IOFF: 80 nA bias and
  // 20 nA offset give 90 nA and 70 nA. StageStatus has already ensured ib > io, which keeps the
  // second divisor positive.
  const double beta1 = i1 / (ib + io);
  const double beta2 = i1 / (ib - io);
  out[23] = beta1;
  out[24] = beta2;
  // The tail current is the sum of both emitter currents, each i1 * (beta + 1) / beta.
  out[2] = i1 * ((beta1 + 1) / beta1 + (beta2 + 1) / beta2);
  // vt / i1 is the transistor's own emitter resistance; what remains of rc must be positive to be
  // a usable external resistor.
  const double r = rc - vt / i1;
  if (r <= 0) return npn ? 15017 : 15027;
  const double s = beta1 + beta2;
  out[17] = out[18] = r * s / (s + 2);
  out[19] = 200 / out[2];
  return 0;
}

// Here the tail current follows directly from SRN and the capacitance from SRP. The beta comes
// from the square law: at half the tail current each, gm1 squared equals 2 * beta * out[2].
int JfetInputStage(const double* m, double gm1, OpampMacroValues& out) {
  out[2] = std::fabs(m[kSrn]) * m[kC];
  const double ce = NonZeroCapacitance(out[2] / std::fabs(m[kSrp]) - m[kC]);
  if (ce < 0) return 15020;
  out[14] = ce;
  out[19] = 200 / out[2];
  out[17] = out[18] = 1.0;
  out[23] = out[24] = 0.5 * gm1 * gm1 / out[2];
  return 0;
}

std::string FormatG(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

int StageStatus(const double* m, int type, double rc, double vt, double gm1, OpampMacroValues& out) {
  const double io = std::fabs(m[kIoff]) / 2;
  const double ib = std::fabs(m[kIbias]);
  // Checked before the type is looked at, so it applies to JFET inputs too.
  if (ib <= io) return kOpampIbiasTooSmall;
  if (type == kNpnInputs || type == kPnpInputs) return BipolarInputStage(m, type, rc, vt, io, ib, out);
  if (type == kJfetInputs) return JfetInputStage(m, gm1, out);
  return 0;
}

int PrepareLevel2(OpampRecord& device, double rs) {
  const double* m = device.ModelValues;
  const double p1 = m[kGbw] / m[kA];
  // GBW / p1 is the gain A, so for a large A the arctangent is close to 90 degrees and phi is
  // about 90 degrees minus the phase margin. A margin of 60 leaves 30 degrees and puts p2 at about
  // 1.73 * GBW.
  const double phi = 3.141592653589793 - std::atan(m[kGbw] / p1) - m[kPm] * kRadiansPerDegree;
  const double p2 = m[kGbw] / std::tan(phi);
  const double c2 = 1 / (kTwoPi * p2 * rs);
  const double c1 = 1 / (kTwoPi * p1 * rs);
  const double values[2] = {c1, c2};
  for (int i = 0; i < 2; ++i)
    if (CapacitorRecord* c = device.PoleCapacitors[i]) c->NominalValue = c->Value = values[i];
  for (ResistorRecord* r : device.StageResistors)
    if (r) r->NominalValue = r->Value = rs;
  // The cube of StageGain * rs is A: a gain of 1e6 gives 100 per stage.
  device.StageGain = std::pow(m[kA], 0.3333333333333) / rs;
  // The elements have already been written when this status is returned. A margin of 100 degrees
  // makes phi about -10 degrees, hence p2 and c2 negative.
  return c2 <= 0 ? kOpampC2Negative : 0;
}

// Which macro value each element takes.
using M = OpampMacroElements;
// The numbers in these three tables index OpampMacroValues, so they must change together with the
// slots ComputeOpampParameters fills.
constexpr std::pair<SpiceSourceRecord* M::*, int> kMacroSourceValues[] = {
    {&M::Iee, 2}, {&M::Vc, 3}, {&M::Ve, 4}, {&M::Vlp, 5}, {&M::Vln, 6}};
constexpr std::pair<CapacitorRecord* M::*, int> kMacroCapacitorValues[] = {{&M::C1, 12}, {&M::Ce, 14}, {&M::C2, 13}};
constexpr std::pair<ResistorRecord* M::*, int> kMacroResistorValues[] = {
    {&M::Rc1, 15}, {&M::Rc2, 16}, {&M::Re1, 17}, {&M::Re2, 18}, {&M::Ree, 19},
    {&M::Rp, 20},  {&M::R2, 21},  {&M::Ro2, 0},  {&M::Ro1, 22}};

void SetValue(TwoTerminalRecord* record, double value) {
  if (record) record->NominalValue = record->Value = value;
}

void SetSource(SpiceSourceRecord* source, double value) {
  if (source) source->DcValue = source->NominalDcValue = value;
}

// T_MEASURED (TNOM when not given), T_ABS, T_REL_GLOBAL and T_REL_LOCAL of
// the op-amp model into the four temperature slots of a macro model.
void CopyTemperatureKeys(const double* opamp, double* model, int firstSlot) {
  model[firstSlot] = IsGiven(opamp[kTMeasured]) ? opamp[kTMeasured] : Options.TNOM;
  // Relies on the four temperature keys being adjacent and in the same order in both blocks.
  for (int i = 1; i < 4; ++i) model[firstSlot + i] = opamp[kTMeasured + i];
}

void ApplyInputPairValues(const double* m, OpampMacroElements& e, const OpampMacroValues& out) {
  if (!e.FirstInputModel || !e.SecondInputModel) return;
  if (e.InputType == kJfetInputs) {
    e.FirstInputModel[jfet_model::kBeta] = out[23];
    e.SecondInputModel[jfet_model::kBeta] = out[24];
    e.SecondInputModel[jfet_model::kVto] += m[kVoff];
    // A JFET has two gate junctions, so each takes half of its gate current: IBIAS = 30 pA and
    // IOFF = 4 pA give 16 pA here and 14 pA for the second device.
    e.FirstInputModel[jfet_model::kIs] = (m[kIoff] / 2 + m[kIbias]) / 2;
    e.SecondInputModel[jfet_model::kIs] = (m[kIbias] - m[kIoff] / 2) / 2;
    CopyTemperatureKeys(m, e.FirstInputModel, jfet_model::kTMeasured);
    CopyTemperatureKeys(m, e.SecondInputModel, jfet_model::kTMeasured);
    return;
  }
  e.FirstInputModel[bjt_model::kBf] = out[23];
  e.SecondInputModel[bjt_model::kBf] = out[24];
  e.SecondInputModel[bjt_model::kIs] = out[1];
  CopyTemperatureKeys(m, e.SecondInputModel, bjt_model::kTMeasured);
}

}  // namespace

int ApplyOpampMacroValues(OpampRecord& device, double T, std::string& detail) {
  OpampMacroValues out{};
  // Runs even for a device without a macro, so bad model values are still reported.
  if (const int s = ComputeOpampParameters(device, out, T, detail)) return s;
  if (!device.Macro) return 0;
  OpampMacroElements& e = *device.Macro;
  for (const auto& [source, slot] : kMacroSourceValues) SetSource(e.*source, out[slot]);
  // The leading 0 is the constant term; the linear terms come out as +gb, -gb, +gb, +gb, -gb.
  if (e.Fb) e.Fb->Coefficients = {0, out[7], out[8], out[9], out[9], out[8]};
  if (e.Gcm) e.Gcm->Coefficients = {0, out[10]};
  if (e.Ga) e.Ga->Coefficients = {0, out[11]};
  for (const auto& [capacitor, slot] : kMacroCapacitorValues) SetValue(e.*capacitor, out[slot]);
  for (const auto& [resistor, slot] : kMacroResistorValues) SetValue(e.*resistor, out[slot]);
  const double* m = device.ModelValues;
  if (e.HasDiode && e.DiodeModel) CopyTemperatureKeys(m, e.DiodeModel, diode_model::kTMeasured);
  ApplyInputPairValues(m, e, out);
  return 0;
}

int ComputeOpampParameters(const OpampRecord& device, OpampMacroValues& out, double T, std::string& detail) {
  const double* m = device.ModelValues;
  if (const int s = CheckPositive(m, {{kC, "C"}, {kGbw, "GBW"}, {kA, "A"}, {kCmrr, "CMRR"}}, detail)) return s;
  const double vt = ThermalVoltageAtCelsius(T);
  out[21] = 100000;
  out[13] = m[kC];
  // GBW = 1 MHz and C = 30 pF give about 5305 ohms, and so gm1 of about 188 uS.
  const double rc = 1 / (m[kGbw] * m[kC] * kTwoPi);
  out[15] = out[16] = rc;
  // A phase margin of 60 degrees gives 0.5 * C * tan(30), about 8.7 pF for C = 30 pF.
  out[12] = 0.5 * m[kC] * std::tan((90 - m[kPm]) * kRadiansPerDegree);
  const double gm1 = 1 / rc;
  out[11] = gm1;
  out[22] = m[kRoutac];
  const int type = static_cast<int>(m[kType]);
  if (const int s = StageStatus(m, type, rc, vt, gm1, out)) return s;

  int status = 0;
  const double pq = (std::fabs(m[kVcc]) + std::fabs(m[kVee])) * std::fabs(out[2]);
  if (m[kPd] - pq > 0) {
    // The resistor burns the dissipation the tail current does not account for. With supplies of
    // +15 and -15 V, PD = 50 mW and pq = 0.45 mW, it is 900 / 0.04955, about 18.2 kohm.
    out[20] = (m[kVcc] - m[kVee]) * (m[kVcc] - m[kVee]) / (m[kPd] - pq);
  } else {
    detail = FormatG(pq);
    out[20] = 1 / Options.GMIN;
    // Kept rather than returned, so the remaining values are still filled; a later failed check
    // returns its own code instead.
    status = kOpampPdTooSmall;
  }
  // Equality is refused too, because the difference is the divisor of gb below.
  if (m[kRoutac] >= m[kRoutdc]) return 15018;
  out[0] = m[kRoutdc] - m[kRoutac];
  out[10] = 1 / (rc * m[kCmrr]);
  const double gb = rc * m[kA] / out[0];
  out[7] = out[9] = gb;
  out[8] = -gb;
  out[5] = out[6] = 1000 * m[kIosc];
  out[3] = m[kVcc] - m[kVps];
  out[4] = m[kVns] - m[kVee];
  if (m[kVee] > m[kVns]) return 15029;
  if (m[kVcc] < m[kVps]) return 15028;
  if (type == kNpnInputs || type == kPnpInputs)
    out[1] = (m[kVoff] / vt + 1) * (device.FirstInputIs ? *device.FirstInputIs : kNpnIsDefault);
  // The sign turns only here, after the input stage and the power check have used the current.
  if (type == kPnpInputs || type == kJfetInputs) out[2] = -out[2];
  return status;
}

int PrepareOpampDevice(OpampRecord& device, double T, std::string& detail) {
  const double* m = device.ModelValues;
  // A device without a model block is accepted and left unchanged.
  if (!m) return 0;
  const double rs = m[kRoutac] + m[kRoutdc];
  switch (static_cast<int>(m[kLevel])) {
    case 1:
      if (const int s = CheckPositive(m, {{kA, "A"}}, detail)) return s;
      device.StageGain = m[kA] / rs;
      return 0;
    case 2:
      if (const int s = CheckPositive(m, {{kA, "A"}, {kGbw, "GBW"}}, detail)) return s;
      return PrepareLevel2(device, rs);
    case 3: return ApplyOpampMacroValues(device, T, detail);
    default: return 0;
  }
}
