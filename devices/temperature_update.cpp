/*
 * Holds the arithmetic that the device families' temperature updates share, much of it rewriting
 * slots of a model block in place. A repeated conversion would act on values already converted,
 * which is why a block shared by several devices must be visited once. The junction adjustment
 * also returns the temperature ratio and thermal voltage from which the saturation-current factor
 * is computed.
 */
#include "devices/temperature_update.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "circuit/model_type.h"
#include "devices/relative_local_base.h"
#include "engine/engine_state.h"

namespace {

// Reference temperature of the junction-potential rule, kelvin.
constexpr double kReferenceKelvin = 300.15;

// The junction potential's temperature term at a kelvin temperature.
double PotentialFactor(double kelvin) {
  const double fact = kelvin / kReferenceKelvin;
  const double vt = kBoltzmannConstant * kelvin / kElectronCharge;
  // At 300.15 K this is practically 0: the logarithm vanishes and the band gap, about 1.11509 eV,
  // cancels the last term.
  return -3 * vt * std::log(fact) + SiliconBandGap(kelvin) - kelvin * (1.1150877 / kReferenceKelvin);
}

}  // namespace

double ThermalVoltageAtCelsius(double celsius) { return (celsius + kKelvinOffset) * kBoltzmannConstant / kElectronCharge; }

// Comparing bits avoids floating-point equality, under which a NaN differs from itself and -0
// equals 0.
bool IsGiven(double value) { return std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(NotGivenValue); }

void AvoidUnitGrading(double& m) {
  // The depletion charge divides by 1 - m, so m must stay away from 1.
  if (m > 0.999 && m < 1.001) m = 0.999;
}

void JunctionCapacitanceCoefficients(double* values, int fcSlot, int k1, int k2, int k0, double fc, double vj,
                                     double m) {
  const double t = m == 1 ? 1e-50 : std::max(1e-50, 1 - m);
  const double potential = std::max(1e-50, vj);
  values[fcSlot] = fc * potential;
  // fc must be below 1 here. For fc = 0.5, m = 0.5 and vj = 1, k1 is 0.707 and k2 is 1.414; at the
  // threshold 0.5 the line gives 1.414, which equals (1 - fc)^-m, so the capacitance is
  // continuous.
  const double e = std::pow(1 - fc, -1 - m);
  values[k1] = (1 - fc * (1 + m)) * e;
  values[k2] = m / potential * e;
  const double threshold = fc * potential;
  // k0 makes the charge k0 + k1 v + k2 v^2 / 2 meet the depletion charge at the threshold.
  values[k0] = potential / t * (1 - std::pow(1 - fc, t)) - 0.5 * values[k2] * threshold * threshold -
               threshold * values[k1];
}

void ResistanceToConductance(double* values, int slot) {
  if (values[slot] != 0) values[slot] = 1 / std::max(values[slot], Options.RMIN);
}

void ReciprocalModelValue(double* values, int slot) {
  if (values[slot] != 0) values[slot] = 1 / values[slot];
}

void ClampConductance(double& g) {
  if (g != 0 && Options.RMIN > 0) g = std::min(g, 1 / Options.RMIN);
}

void RaiseToRmin(double& r) {
  if (r != 0) r = std::max(r, Options.RMIN);
}

double ModelDeviceTemperature(double* values, int tMeasuredIndex, double T, const double* modelBlock) {
  double* t = values + tMeasuredIndex;
  if (!IsGiven(t[0])) t[0] = Options.TNOM;
  // The order of the tests decides which parameter wins when several are given: absolute, then
  // relative to the circuit, then relative to the base model.
  if (IsGiven(t[1])) return t[1];
  if (IsGiven(t[2])) return T + t[2];
  const double base = RelativeLocalBaseTemperature(modelBlock);
  if (IsGiven(t[3]) && IsGiven(base)) return base + t[3];
  return T;
}

JunctionTemperature AdjustJunctionForTemperature(double tMeasured, double tDevice, double* values, int capIndex,
                                                 int potentialIndex, double m) {
  const double tn = tMeasured + kKelvinOffset;
  const double td = tDevice + kKelvinOffset;
  double& cap = values[capIndex];
  double& potential = values[potentialIndex];
  // pbo is the potential taken back to 300.15 K.
  const double pbo = (potential - PotentialFactor(tn)) / (tn / kReferenceKelvin);
  // This takes the capacitance back to 300.15 K and needs the old potential, so it must precede
  // the next assignment. With equal temperatures the later multiplication undoes it.
  cap /= 1 + m * (4e-4 * (tn - kReferenceKelvin) - (potential - pbo) / pbo);
  potential = PotentialFactor(td) + td / kReferenceKelvin * pbo;
  cap *= 1 + m * (4e-4 * (td - kReferenceKelvin) - (potential - pbo) / pbo);
  JunctionTemperature result;
  result.ThermalVoltage = kBoltzmannConstant * td / kElectronCharge;
  result.Ratio = td / tn;
  result.LogRatio = std::log(result.Ratio);
  result.DeltaT = tDevice - tMeasured;
  result.DeltaT2 = result.DeltaT * result.DeltaT;
  return result;
}

double SaturationCurrentFactor(const JunctionTemperature& t, double xti, double eg, double n) {
  if (t.Ratio == 1) return 1;
  n = std::max(n, 0.01);
  const double power = std::clamp(xti / n, -500.0, 500.0);
  // Bounding the exponent keeps exp finite and above zero before the product is clamped.
  const double exponent = std::clamp((t.Ratio - 1) * eg / (n * t.ThermalVoltage), -350.0, 350.0);
  return std::clamp(std::pow(t.Ratio, power) * std::exp(exponent), 1e-50, 1e50);
}

void ForEachDistinctModel(const DeviceList& list, const std::function<double*(DeviceRecord&)>& blockOf,
                          const std::function<void(double*)>& visit) {
  std::vector<double*> seen;
  for (DeviceRecord* d = list.Records.Head(); d; d = d->next) {
    double* block = blockOf(*d);
    // Blocks are compared by address, so separate blocks with equal contents are both visited; a
    // null block is skipped.
    if (!block || std::find(seen.begin(), seen.end(), block) != seen.end()) continue;
    seen.push_back(block);
    visit(block);
  }
}
