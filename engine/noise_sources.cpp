/*
 * Rebuilds the table of noise current sources for the present frequency and turns a solved AC
 * vector into noise totals. BuildNoiseSources empties the table, adds thermal noise for resistors
 * and switches, then lets the host add the device families; everything enters through
 * AddNoiseSource, which keeps the three parallel vectors equally long. OutputNoise reads that
 * table together with Engine.AcSolution, so the table and the solution must belong to the same
 * frequency.
 */
#include "engine/noise_sources.h"

#include <cmath>

#include "engine/ac_analysis.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/run_host.h"

namespace {

constexpr double kKelvin = 273.15;

// What a model block holds for a parameter that was not given.
constexpr double kNotGiven = 1.232343e18;

// The comparison is exact because an absent parameter holds precisely this marker value.
bool Given(double value) { return value != kNotGiven; }

// A resistor's noise temperature (Celsius) and its multiplier NM from its
// model: T_ABS when given, else the circuit temperature plus T_REL_GLOBAL
// when given, else the circuit temperature; NM 1 without a model.
struct ResistorNoiseModel {
  double celsius = 0;
  double multiplier = 1;
};

ResistorNoiseModel ResistorNoise(const ResistorRecord& r) {
  ResistorNoiseModel n{Engine.RunTemperature, 1};
  const double* m = r.ModelValues;
  if (!m) return n;
  using namespace linear_model;
  n.multiplier = m[kResistorNm];
  if (Given(m[kResistorTAbs]))
    n.celsius = m[kResistorTAbs];
  else if (Given(m[kResistorTRelGlobal]))
    n.celsius += m[kResistorTRelGlobal];
  return n;
}

void AddResistorNoise() {
  for (const ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>()) {
    if (!r.IsPart) continue;
    const ResistorNoiseModel n = ResistorNoise(r);
    const double ohms = r.EffectiveValue != 0 ? r.EffectiveValue : r.Value;
    // The negated test also rejects a NaN resistance, so neither the division nor the root below
    // sees one.
    if (n.multiplier == 0 || !(ohms > 0)) continue;
    // Thermal density is sqrt(4kT/R) with T in kelvin: 1 kOhm at 27 C gives about 4.07e-12. NM
    // scales the density, so doubling it quadruples the noise power.
    AddNoiseSource(r.NodePlus, r.NodeMinus,
                   std::sqrt(4 * kBoltzmannConstant * (n.celsius + kKelvin) / ohms) * n.multiplier);
  }
}

void AddSwitchNoise(int plus, int minus, double resistance) {
  if (resistance > 0)
    AddNoiseSource(plus, minus, std::sqrt(4 * kBoltzmannConstant * (Engine.RunTemperature + kKelvin) / resistance));
}

void AddSwitchesNoise() {
  for (const RangeSwitchRecord& w : Devices.SwitchList.As<RangeSwitchRecord>())
    AddSwitchNoise(w.OutputPlus, w.OutputMinus, w.Resistance);
  for (const DeviceList* list : {&Devices.VoltageSwitchList, &Devices.CurrentSwitchList})
    for (const SmoothSwitchRecord& w : list->As<SmoothSwitchRecord>())
      AddSwitchNoise(w.OutputPlus, w.OutputMinus, w.Resistance);
}

}  // namespace

void AddNoiseSource(int node1, int node2, double density) {
  if (node1 == node2) return;
  NoiseSources.densities.push_back(density);
  // Negative nodes are stored as ground, index 0, because OutputNoise uses these numbers directly
  // as indices.
  NoiseSources.node1.push_back(node1 < 0 ? 0 : node1);
  NoiseSources.node2.push_back(node2 < 0 ? 0 : node2);
}

void AddShotFlickerNoise(int node1, int node2, double white, double coefficient, double value, double exponent) {
  // The floor of 1e-6 keeps the flicker division finite when the frequency is zero.
  const double f = Engine.AcFrequency > 0 ? Engine.AcFrequency : 1e-6;
  const double flicker = exponent == 1 ? coefficient * value / f : coefficient * value / std::pow(f, exponent);
  AddNoiseSource(node1, node2, std::sqrt(white + flicker));
}

int BuildNoiseSources(RunHost& host) {
  NoiseSources = NoiseSourceTable();
  if (!Engine.NoiseRequested) return 0;
  AddResistorNoise();
  AddSwitchesNoise();
  return host.AddDeviceNoiseSources();
}

double OutputNoise() {
  const std::vector<double>& x = Engine.AcSolution;
  double sum = 0;
  for (int i = 0; i < NoiseSources.Count(); ++i) {
    const int a = NoiseSources.node1[i], b = NoiseSources.node2[i];
    // Entry n of the solution lies at 2n (real) and 2n + 1 (imaginary). Squares are summed because
    // the sources are uncorrelated: density 2 with transfer 3 + 4i adds 4 x 25 = 100, which alone
    // yields 10.
    const double re = x[2 * a] - x[2 * b], im = x[2 * a + 1] - x[2 * b + 1];
    sum += NoiseSources.densities[i] * NoiseSources.densities[i] * (re * re + im * im);
  }
  return std::sqrt(sum);
}

double NoiseTransferSum(const std::vector<double>& excitation) {
  const std::vector<double>& x = Engine.AcSolution;
  const std::size_t entries = std::min(excitation.size(), x.size()) / 2;
  double sum = 0;
  // Magnitudes of the complex products are summed, so opposite phases do not cancel: 3 + 4i and -3
  // - 4i give 10.
  for (std::size_t i = 1; i < entries; ++i)
    sum += std::hypot(excitation[2 * i] * x[2 * i] - excitation[2 * i + 1] * x[2 * i + 1],
                      excitation[2 * i] * x[2 * i + 1] + excitation[2 * i + 1] * x[2 * i]);
  return sum;
}
