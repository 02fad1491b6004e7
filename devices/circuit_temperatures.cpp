#include "devices/circuit_temperatures.h"

#include <array>
#include <cmath>
#include <span>

#include "core/message_args.h"
#include "devices/inductors.h"
#include "devices/lossy_lines.h"
#include "devices/opamp_parameters.h"
#include "devices/semiconductor_temperatures.h"
#include "devices/temperature_update.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "expr/math_errors.h"
#include "expr/run_variables.h"

namespace {

// Model slots shared by the CAP, IND and RES types.
constexpr int kTMeasured = 5;
constexpr int kCapIndTc1 = 3, kCapIndTc2 = 4;
constexpr int kResTc1 = 1, kResTc2 = 2, kResTce = 3;

double GivenOrZero(double value) { return IsGiven(value) ? value : 0; }

// dT of a passive's model: the device temperature by the model's four
// temperature parameters, less the measurement temperature.
double ModelDeltaT(const double* model, double T) {
  std::array<double, 4> t{model[kTMeasured], model[kTMeasured + 1], model[kTMeasured + 2], model[kTMeasured + 3]};
  const double device = ModelDeviceTemperature(t.data(), 0, T, model);
  return device - t[0];
}

double Polynomial(double tc1, double tc2, double dT) { return 1 + tc1 * dT + tc2 * dT * dT; }

// Capacitors and inductors: 1 + TC1 dT + TC2 dT^2 from the model; linear
// when both nonlinear coefficients are 0.
template <class Record>
void UpdateReactive(Record& device, double T, int nonlinear1, int nonlinear2, int& linear) {
  const double* m = device.ModelValues;
  device.TemperatureFactor = 1.0;
  linear = 1;
  if (!m) return;
  const double dT = ModelDeltaT(m, T);
  device.TemperatureFactor = Polynomial(GivenOrZero(m[kCapIndTc1]), GivenOrZero(m[kCapIndTc2]), dT);
  linear = GivenOrZero(m[nonlinear1]) == 0 && GivenOrZero(m[nonlinear2]) == 0 ? 1 : 0;
}

void UpdateResistor(ResistorRecord& r, double T) {
  const double* m = r.ModelValues;
  if (!m) {
    const double dT = T - Options.TNOM;
    r.TemperatureFactor = Polynomial(r.Tc1Given ? r.Tc1 : 0, r.Tc2Given ? r.Tc2 : 0, dT);
    return;
  }
  const double dT = ModelDeltaT(m, T);
  const double tce = GivenOrZero(m[kResTce]);
  if (!r.Tc1Given && !r.Tc2Given && tce != 0) {
    r.TemperatureFactor = std::pow(1.01, tce * dT);
    return;
  }
  const double tc1 = r.Tc1Given ? r.Tc1 : GivenOrZero(m[kResTc1]);
  const double tc2 = r.Tc2Given ? r.Tc2 : GivenOrZero(m[kResTc2]);
  r.TemperatureFactor = Polynomial(tc1, tc2, dT);
}

void UpdatePassiveTemperatures(double T) {
  for (CapacitorRecord& c : Devices.CapacitorList.As<CapacitorRecord>())
    UpdateReactive(c, T, linear_model::kCapacitorVc1, linear_model::kCapacitorVc2, c.IsLinear);
  for (InductorRecord& l : Devices.InductorList.As<InductorRecord>())
    UpdateReactive(l, T, inductor_model::kIl1, inductor_model::kIl2, l.ConstantInductance);
  for (ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>()) UpdateResistor(r, T);
}

// Pulse sources take their edges from the period where they have none; the
// corners of their models must then still be in order (11851, unreported).
int PreparePulseSources() {
  using namespace pulse_model;
  for (PulseSourceRecord& s : Devices.PulseSourceList.As<PulseSourceRecord>()) {
    double* m = s.ModelValues;
    if (!m) continue;
    PulseSpec spec{m[kVzero], m[kVone], m[kP1], m[kP2], m[kP3], m[kP4], m[kP5]};
    if (AdjustPulseEdges(spec)) {
      m[kP2] = spec.EndRise;
      m[kP3] = spec.EndWidth;
    }
    if (const int status = CheckPulseCorners(std::span<double, 5>(m + kP1, 5))) return status;
  }
  return 0;
}

void PrepareSpicePulseSources() {
  for (SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    if (s.WaveformKind != kWavePulse) continue;
    PulseSpec spec = PulseSpec::FromSource(s);
    if (AdjustPulseEdges(spec)) SetPulse(s, spec);
  }
}

// A failure leaves the op-amp's name and the detail as the message's
// arguments for the caller's report.
int PrepareOpamps(double T) {
  for (OpampRecord& o : Devices.OpampList.As<OpampRecord>()) {
    std::string detail;
    const int s = PrepareOpampDevice(o, T, detail);
    if (!s) continue;
    SetMessageArg(DevicePartName(o));
    SetSecondMessageArg(detail);
    return s;
  }
  return 0;
}

}  // namespace

int AdjustPulseEdges(PulseSpec& spec) {
  const double d = 0.001 * spec.Period;
  if (d <= 0) return 0;  // a single pulse has no period to take the edges from
  int changed = 0;
  if (spec.Delay == spec.EndRise && spec.EndRise + d <= spec.EndWidth) {
    spec.EndRise += d;
    changed = 1;
  }
  if (spec.EndWidth == spec.EndFall && spec.EndWidth - d >= spec.EndRise) {
    spec.EndWidth -= d;
    changed = 1;
  }
  return changed;
}

int UpdateModelTemperatures(double T) {
  gRunVariables.thermalVoltage = ThermalVoltageAtCelsius(T);
  if (const int s = PrepareOpamps(T)) return s;
  PrepareSemiconductorModels();
  if (const int s = PreparePulseSources()) return s;
  PrepareSpicePulseSources();
  return PrepareLtraModels();
}

int UpdateInstanceTemperatures(double T) {
  CircuitTempKelvin = T + kKelvinOffset;
  UpdatePassiveTemperatures(T);
  if (const int s = UpdateSemiconductorTemperatures(T)) return s;
  if (const int s = ComputeLtraModelValues()) return s;
  return TakeMathError();
}
