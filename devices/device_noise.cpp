#include "devices/device_noise.h"

#include <algorithm>
#include <cmath>

#include "circuit/circuit_object.h"
#include "circuit/model_type.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_level8_parameters.h"
#include "devices/temperature_update.h"
#include "engine/ac_analysis.h"
#include "engine/behavioural_devices.h"
#include "engine/noise_sources.h"
#include "engine/source_devices.h"
#include "expr/expression_evaluator.h"

namespace {

// Thermal noise of a conductance g (siemens) at a temperature in Celsius.
void AddThermalNoise(int node1, int node2, double g, double celsius) {
  if (g == 0) return;
  AddNoiseSource(node1, node2, std::sqrt(4 * kBoltzmannConstant * (celsius + kKelvinOffset) * std::fabs(g)));
}

// Channel thermal noise power of a transconductance: 8kT/3 |gm|.
double ChannelThermal(double gm, double celsius) {
  return 8 * kBoltzmannConstant * (celsius + kKelvinOffset) * std::fabs(gm) / 3;
}

// |value|^exponent, with 0^exponent = 0.
double PowerOf(double value, double exponent) {
  const double a = std::fabs(value);
  return a > 0 ? std::pow(a, exponent) : 0;
}

void AddDiodeNoise() {
  using namespace diode_model;
  for (const DiodeRecord& d : Devices.DiodeList.As<DiodeRecord>()) {
    const double* m = d.ModelValues;
    AddShotFlickerNoise(d.InternalAnode, d.Cathode, 2 * kElectronCharge * std::fabs(d.Id), m[kKf], PowerOf(d.Id, m[kAf]),
                        1);
    if (m[kRs] != 0) AddThermalNoise(d.Anode, d.InternalAnode, d.Area / m[kRs], m[kDeviceTemperature]);
  }
}

void AddBjtNoise() {
  using namespace bjt_model;
  for (const BjtRecord& d : Devices.BjtList.As<BjtRecord>()) {
    const double* m = d.ModelValues;
    const double t = m[kDeviceTemperature];
    if (m[kRb] != 0) AddThermalNoise(d.Base, d.BasePrime, d.Area / m[kRb], t);
    AddThermalNoise(d.Collector, d.CollectorPrime, d.Scaled.Gcollector, t);
    AddThermalNoise(d.Emitter, d.EmitterPrime, d.Scaled.Gemitter, t);
    AddNoiseSource(d.CollectorPrime, d.EmitterPrime, std::sqrt(2 * kElectronCharge * std::fabs(d.Cc)));
    AddShotFlickerNoise(d.BasePrime, d.EmitterPrime, 2 * kElectronCharge * std::fabs(d.Cb), m[kKf], PowerOf(d.Cb, m[kAf]),
                        1);
  }
}

// The noise parameters of a MOSFET from its model copy.
struct MosfetNoiseValues {
  double kf = 0, af = 1, nlev = 0, gdsnoi = 1;
  double cox = 0;      // oxide capacitance per area
  double celsius = 0;  // device temperature
};

int MosfetModelType(const MosfetInstance& d) {
  switch (d.Level) {
    case 4: return model_type::kNmosLevel4;
    case 5: return model_type::kNmosLevel5;
    case 8: return model_type::kNmosLevel8;
    default: return model_type::kNmos;
  }
}

MosfetNoiseValues MosfetNoise(MosfetInstance& d) {
  const int type = MosfetModelType(d);
  double* v = d.ModelValues.data();
  const auto slot = [type](const char* name) { return ModelParamIndex(type, name); };
  MosfetNoiseValues n;
  n.kf = v[slot("KF")];
  n.af = v[slot("AF")];
  n.nlev = v[slot("NLEV")];
  n.gdsnoi = v[slot("GDSNOI")];
  if (d.Level == 8) {
    const bsim3::Slots& s = bsim3::Level8Slots();
    n.cox = v[s.cox];
    n.celsius = v[s.t];
  } else if (d.Level >= 4) {
    // The level 4 and 5 updates hold TOX as the oxide capacitance per area.
    n.cox = v[slot("TOX")];
    n.celsius = ModelDeviceTemperature(v, slot("T_MEASURED"), Engine.RunTemperature, d.SharedModelValues);
  } else {
    n.cox = v[mos_model::kTox];
    n.celsius = v[mos_model::kDeviceTemperature];
  }
  if (!IsGiven(n.cox)) n.cox = 0;
  return n;
}

// The channel's white noise power: 8kT/3 |gm|, or with NLEV 3 the form that
// follows the channel from the linear region (a = 1 at vds = 0) into
// saturation (a = 0), on the transconductance the channel has in saturation.
double MosfetChannelWhite(const MosfetInstance& d, const MosfetNoiseValues& n) {
  if (n.nlev != 3) return ChannelThermal(d.Gm, n.celsius);
  const double vdsat = std::fabs(d.Vdsat);
  const double a = vdsat > 0 && std::fabs(d.Vds) < vdsat ? 1 - std::fabs(d.Vds / vdsat) : 0;
  const double gmSaturated = d.Level <= 3 ? d.Extension.Beta * vdsat : d.Gm;
  return ChannelThermal(gmSaturated, n.celsius) * (1 + a + a * a) / (1 + a) * n.gdsnoi;
}

void AddMosfetChannelNoise(const MosfetInstance& d, const MosfetNoiseValues& n) {
  const double white = MosfetChannelWhite(d, n);
  const double area = d.Weff * d.Leff;
  double coefficient = 0, value = 0, exponent = 1;
  if (n.cox != 0 && area != 0) {
    if (n.nlev == 2 || n.nlev == 3) {
      coefficient = n.kf * d.Gm * d.Gm / (n.cox * area);
      value = 1;
      exponent = n.af;
    } else {
      coefficient = n.nlev == 1 ? n.kf / (n.cox * area) : n.kf / (n.cox * d.Leff * d.Leff);
      value = PowerOf(d.Cd, n.af);
    }
  }
  AddShotFlickerNoise(d.DrainPrime, d.SourcePrime, white, coefficient, value, exponent);
}

void AddMosfetSeriesNoise(const MosfetInstance& d, double celsius) {
  AddThermalNoise(d.Drain, d.DrainPrime, d.DrainConductance, celsius);
  AddThermalNoise(d.Source, d.SourcePrime, d.SourceConductance, celsius);
  AddThermalNoise(d.Gate, d.GatePrime, d.GateConductance, celsius);
  AddThermalNoise(d.Bulk, d.BulkPrime, d.BulkConductance, celsius);
}

bool UsesBsim3Noise(MosfetInstance& d) { return d.Level == 8 && MosfetNoise(d).nlev != -1; }

void AddMosfetNoise() {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (UsesBsim3Noise(d)) continue;
    const MosfetNoiseValues n = MosfetNoise(d);
    AddMosfetSeriesNoise(d, n.celsius);
    AddMosfetChannelNoise(d, n);
  }
}

// The BSIM3 unified flicker model's parameters, and the rounded Boltzmann
// constant in electronvolts per kelvin that its equations use.
struct Bsim3FlickerValues {
  double noia = 0, noib = 0, noic = 0, em = 0, cox = 0, kelvin = 0;
};
inline constexpr double kBsim3BoltzmannEv = 8.62e-5;

// The strong-inversion flicker noise power at 1 Hz: the trap-density terms
// integrated over the channel's carrier densities N0 (source) and Nl (drain
// end), plus the velocity-saturated region of length DelClm beyond pinch-off.
double Bsim3FlickerNoise(const MosfetInstance& d, const Bsim3FlickerValues& f, double vgs, double vds) {
  const SizeRecord& s = d.Size;
  const double cd = std::fabs(d.Cd), leff = s.Leff;
  double delClm = 0;
  if (vds > d.Vdsat) {
    const double esat = 2 * s.VsatTemp / s.Ueff;
    const double t0 = ((vds - s.Vdseff) / s.Litl + f.em) / esat;
    delClm = s.Litl * std::log(std::max(t0, 1e-38));
  }
  // Carrier densities at the source and at the drain end of the channel, from
  // the gate overdrive and the drain voltage up to saturation; a drain end
  // past the overdrive holds no carriers.
  const double vgst = vgs - d.Von;
  const double n0 = f.cox * vgst / kElectronCharge;
  const double nl = std::max(0.0, f.cox * (vgst - std::min(vds, d.Vdsat)) / kElectronCharge);
  const double traps = f.noia * std::log(std::max((n0 + 2e14) / (nl + 2e14), 1e-38)) + f.noib * (n0 - nl) +
                       f.noic * 0.5 * (n0 * n0 - nl * nl);
  const double channel = kElectronCharge * kElectronCharge * kBsim3BoltzmannEv * cd * f.kelvin * s.Ueff /
                         (1e8 * f.cox * leff * leff) * traps;
  const double drainEnd = f.noia + f.noib * nl + f.noic * nl * nl;
  const double pinchOff = kBsim3BoltzmannEv * f.kelvin * cd * cd / (1e8 * leff * leff * s.Weff) * delClm *
                          drainEnd / ((nl + 2e14) * (nl + 2e14));
  return channel + pinchOff;
}

// The unified flicker noise power at 1 Hz: the strong-inversion form from
// 0.1 V above threshold, below it the product over the sum of that form and
// the subthreshold form NOIA kT Id^2 / (W L 4e36).
double Bsim3UnifiedFlicker(const MosfetInstance& d, const Bsim3FlickerValues& f) {
  double vgs = d.Vgs, vds = d.Vds;
  if (vds < 0) {
    vds = -vds;
    vgs += vds;
  }
  if (vgs >= d.Von + 0.1) return Bsim3FlickerNoise(d, f, vgs, vds);
  const double strong = Bsim3FlickerNoise(d, f, d.Von + 0.1, vds);
  const double weak = f.noia * kBsim3BoltzmannEv * f.kelvin * d.Cd * d.Cd / (d.Size.Weff * d.Size.Leff * 4e36);
  const double sum = strong + weak;
  return sum > 0 ? strong * weak / sum : 0;
}

// The BSIM3 noise of level 8 by NOIMOD: channel thermal from the
// conductances (1, 3) or from the inversion charge (2, 4); flicker from the
// drain current (1, 4) or the unified form (2, 3), both falling as 1/f^EF.
void AddBsim3NoiseSources(MosfetInstance& d) {
  const bsim3::Slots& s = bsim3::Level8Slots();
  const double* v = d.ModelValues.data();
  const auto param = [v](const char* name) { return v[ModelParamIndex(model_type::kNmosLevel8, name)]; };
  const double celsius = v[s.t];
  const int noiseModel = static_cast<int>(param("NOIMOD"));
  AddThermalNoise(d.Drain, d.DrainPrime, d.DrainConductance, celsius);
  AddThermalNoise(d.Source, d.SourcePrime, d.SourceConductance, celsius);
  const double leff = d.Size.Leff;
  double white = 0;
  if (noiseModel == 2 || noiseModel == 4) {
    const double kelvin = celsius + kKelvinOffset;
    const double qinv = std::fabs(d.Size.Charges.qinv);
    white = leff > 0 ? 4 * kBoltzmannConstant * kelvin * d.Size.Ueff * qinv / (leff * leff) : 0;
  } else {
    white = ChannelThermal(d.Gm + d.Gds + d.Gmbs, celsius);
  }
  double coefficient = 0, value = 0;
  const double cox = v[s.cox];
  if (cox != 0 && leff != 0) {
    if (noiseModel == 1 || noiseModel == 4) {
      coefficient = param("KF") / (cox * leff * leff);
      value = PowerOf(d.Cd, param("AF"));
    } else if (noiseModel == 2 || noiseModel == 3) {
      coefficient = Bsim3UnifiedFlicker(
          d, {param("NOIA"), param("NOIB"), param("NOIC"), param("EM"), cox, celsius + kKelvinOffset});
      value = 1;
    }
  }
  AddShotFlickerNoise(d.DrainPrime, d.SourcePrime, white, coefficient, value, param("EF"));
}

void AddLevel8Noise() {
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>())
    if (UsesBsim3Noise(d)) AddBsim3NoiseSources(d);
}

// JFETs and GaAsFETs: drain and source resistances, and the channel's
// thermal and flicker noise in one entry.
struct GateFetSlots {
  int rd, rs, kf, af, temperature;
};

template <class Record>
void AddGateFetNoise(const DeviceList& list, const GateFetSlots& slots) {
  for (const Record& d : list.template As<Record>()) {
    const double* m = d.ModelValues;
    const double t = m[slots.temperature];
    AddThermalNoise(d.Drain, d.DrainPrime, m[slots.rd] * d.Area, t);
    AddThermalNoise(d.Source, d.SourcePrime, m[slots.rs] * d.Area, t);
    AddShotFlickerNoise(d.DrainPrime, d.SourcePrime, ChannelThermal(d.Stored.gm, t), m[slots.kf],
                        PowerOf(d.Stored.cd, m[slots.af]), 1);
  }
}

int AddFunctionSourceNoise() {
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>()) {
    if (s.NoiseExpression.tokens.empty()) continue;
    ComplexValue result;
    if (const int st = EvaluateExpression(s.NoiseExpression, &result)) {
      ReportMessage("NE", s.Part, st);
      return status::kAlreadyReported;
    }
    if (result.re != 0) AddNoiseSource(s.OutputPlus, s.OutputMinus, result.re);
  }
  return 0;
}

template <class Record>
const Record* FindSourceOfPart(const DeviceList& list, std::string_view name) {
  for (const Record& r : list.template As<Record>())
    if (r.Part != nullptr && EqualsNoCase(r.Part->scopedName, name)) return &r;
  return nullptr;
}

template <class Record>
bool TakeSource(const Record* r, double magnitude, NoiseInputSource& source) {
  if (!r) return false;
  source.node1 = r->NodePlus;
  source.node2 = r->NodeMinus;
  source.branchRow = r->BranchRow;
  source.magnitude = magnitude;
  return true;
}

}  // namespace

int AddDeviceNoiseSources() {
  AddDiodeNoise();
  AddBjtNoise();
  AddMosfetNoise();
  AddLevel8Noise();
  using namespace jfet_model;
  AddGateFetNoise<JfetRecord>(Devices.JfetList, {kRd, kRs, kKf, kAf, kDeviceTemperature});
  AddGateFetNoise<GaAsFetRecord>(Devices.GaAsFetList,
                                 {gaasfet_model::kRd, gaasfet_model::kRs, gaasfet_model::kKf, gaasfet_model::kAf,
                                  gaasfet_model::kDeviceTemperature});
  return AddFunctionSourceNoise();
}

bool FindNoiseInputSource(std::string_view name, NoiseInputSource& source) {
  if (const auto* r = FindSourceOfPart<SpiceSourceRecord>(Devices.SpiceSourceList, name))
    return TakeSource(r, r->AcMagnitude, source);
  return TakeSource(FindSourceOfPart<PulseSourceRecord>(Devices.PulseSourceList, name), 1.0, source) ||
         TakeSource(FindSourceOfPart<UserSourceRecord>(Devices.UserSourceList, name), 1.0, source) ||
         TakeSource(FindSourceOfPart<SineSourceRecord>(Devices.SineSourceList, name), 1.0, source);
}
