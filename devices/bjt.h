#pragma once
// The bipolar transistor: the Gummel-Poon load with Early voltages, the
// high-injection knee (exponent NK), base-resistance modulation, excess
// phase, bias-dependent transit time and depletion charges split between the
// internal and the external base, plus a substrate diode. Models of type
// LPNP put the substrate junction on the internal base; NPN and PNP on the
// internal collector.

#include "devices/device_conventions.h"
#include "expr/complex_value.h"

// Slots of a bipolar model block (types NPN, PNP, LPNP).
namespace bjt_model {
inline constexpr int kIs = 0, kBf = 1, kNf = 2, kVaf = 3, kIkf = 4, kIse = 5, kNe = 6, kBr = 7, kNr = 8, kVar = 9,
                     kIkr = 10, kIsc = 11, kNc = 12, kNk = 13, kIss = 14, kNs = 15, kRe = 16, kRb = 17, kRbm = 18,
                     kIrb = 19, kRc = 20, kCje = 21, kVje = 22, kMje = 23, kCjc = 24, kVjc = 25, kMjc = 26,
                     kXcjc = 27, kCjs = 28, kVjs = 29, kMjs = 30, kFc = 31, kTf = 32, kXtf = 33, kVtf = 34,
                     kItf = 35, kPtf = 36, kTr = 37, kEg = 38, kXtb = 39, kXti = 40, kTre1 = 41, kTre2 = 42,
                     kTrb1 = 43, kTrb2 = 44, kTrm1 = 45, kTrm2 = 46, kTrc1 = 47, kTrc2 = 48, kKf = 49, kAf = 50,
                     kTMeasured = 51;
// Derived slots.
inline constexpr int kDeviceTemperature = 55, kThermalVoltage = 56, kBeK1 = 58, kBeK2 = 59, kBeK0 = 60,
                     kBcDepletionThreshold = 61, kBcK1 = 62, kBcK2 = 63, kBcK0 = 64, kBeCriticalVoltage = 65,
                     kBcCriticalVoltage = 66;
inline constexpr int kSlotCount = 67;
}  // namespace bjt_model

// The per-device products of the model values and the area.
struct BjtScaledValues {
  double VtNf = 0, VtNr = 0, VtNe = 0, VtNc = 0, VtNs = 0;
  double BeThreshold = 0, BcThreshold = 0, SubThreshold = 0;  // -5 x VT x N
  double SubCriticalVoltage = 0;
  double Is = 0, Ise = 0, Isc = 0, Iss = 0, Irb = 0;
  double InverseIkf = 0, InverseIkr = 0;  // per area
  double Gcollector = 0, Gemitter = 0;    // series conductances times area
};

// What a load keeps of its evaluation, and what a bypassed load stamps again:
// the currents (with their charges' currents) and the conductances.
struct BjtLinearisation {
  double Cc = 0, Cb = 0, SubstrateCurrent = 0;
  double Gpi = 0, Gmu = 0, Gm = 0, Go = 0, Gx = 0, Geqcb = 0, Gcs = 0, Geqbx = 0;
  double SubstrateConductance = 0;  // the substrate diode alone, for the small-signal load
};

struct BjtRecord : DeviceRecord, BjtLinearisation {
  int Collector = 0, Base = 0, Emitter = 0, Substrate = 0;
  int CollectorPrime = 0, BasePrime = 0, EmitterPrime = 0;  // equal to the outer nodes without resistance
  double* ModelValues = nullptr;
  int ModelType = 2;        // 2 NPN, 15 PNP, 38 LPNP
  double Polarity = kNType;
  double Area = 1;
  int Off = 0;
  double IcVbe = 0, IcVce = 0;
  BjtScaledValues Scaled;

  // The voltages of the last evaluation (its linearisation is the base's).
  double Vbe = 0, Vbc = 0, Vsub = 0;
  // Capacitances for the small-signal load.
  double CapBe = 0, CapBc = 0, CapCs = 0, CapBx = 0;
  // Terminal currents (into the device) and power.
  double CollectorCurrent = 0, BaseCurrent = 0, EmitterCurrent = 0, SubstrateTerminalCurrent = 0;
  DevicePower Power;
  int OperatingState = kCutOff;
  // Terminal currents of the last AC solution.
  ComplexValue AcBaseCurrent, AcEmitterCurrent, AcCollectorCurrent, AcSubstrateCurrent;
};

// True when the substrate junction lies on the internal base.
bool HasLateralSubstrate(const BjtRecord& d);

int SetupBjts();

void PrepareBjtModel(double* values);
void UpdateBjtModelTemperature(double* values, double T);
// The per-device products from the model at temperature.
void ScaleBjtInstance(BjtRecord& d);

int LoadBjts();

// The small-signal load (kAcStamp or kAcCurrents).
int LoadBjtsAc(int mode);
