#include "engine/noise_sources.h"

#include <cmath>

#include "engine/ac_analysis.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/run_host.h"

void AddNoiseSource(int node1, int node2, double density) {
  if (node1 == node2) return;
  NoiseSources.densities.push_back(density);
  NoiseSources.node1.push_back(node1 < 0 ? 0 : node1);
  NoiseSources.node2.push_back(node2 < 0 ? 0 : node2);
}

void AddShotFlickerNoise(int node1, int node2, double white, double coefficient, double value, double exponent) {
  const double f = Engine.AcFrequency > 0 ? Engine.AcFrequency : 1e-6;
  const double flicker = exponent == 1 ? coefficient * value / f : coefficient * value / std::pow(f, exponent);
  AddNoiseSource(node1, node2, std::sqrt(white + flicker));
}

int BuildNoiseSources(RunHost& host) {
  NoiseSources = NoiseSourceTable();
  if (!Engine.NoiseRequested) return 0;
  const double kelvin = Engine.RunTemperature + 273.15;
  for (const ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>()) {
    const double ohms = r.EffectiveValue != 0 ? r.EffectiveValue : r.Value;
    if (ohms > 0) AddNoiseSource(r.NodePlus, r.NodeMinus, std::sqrt(4 * kNoiseBoltzmann * kelvin / ohms));
  }
  return host.AddDeviceNoiseSources();
}

double OutputNoise() {
  const std::vector<double>& x = Engine.AcSolution;
  double sum = 0;
  for (int i = 0; i < NoiseSources.Count(); ++i) {
    const int a = NoiseSources.node1[i], b = NoiseSources.node2[i];
    const double re = x[2 * a] - x[2 * b], im = x[2 * a + 1] - x[2 * b + 1];
    sum += NoiseSources.densities[i] * NoiseSources.densities[i] * (re * re + im * im);
  }
  return std::sqrt(sum);
}
