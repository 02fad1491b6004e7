#pragma once
// The junction FET: Shichman-Hodges drain current with channel-length
// modulation, two gate diodes and the depletion charges of the gate junctions.

#include "devices/junction_fet_common.h"

// Slots of a JFET model block (types NJF, PJF).
namespace jfet_model {
inline constexpr int kVto = 0, kBeta = 1, kLambda = 2, kIs = 3, kRd = 4, kRs = 5, kCgd = 6, kCgs = 7, kM = 8,
                     kPb = 9, kFc = 10, kVtotc = 11, kBetatce = 12, kXti = 13, kKf = 14, kAf = 15, kTMeasured = 16;
// Derived slots.
inline constexpr int kDeviceTemperature = 20, kThermalVoltage = 21, kK1 = 22, kK2 = 23, kK0 = 24,
                     kCriticalVoltage = 25;
inline constexpr int kSlotCount = 26;
}  // namespace jfet_model

struct JfetRecord : DeviceRecord {
  int Gate = 0, Drain = 0, Source = 0;
  int DrainPrime = 0, SourcePrime = 0;  // equal to the outer nodes without resistance
  double* ModelValues = nullptr;
  double Polarity = kNType;
  int Off = 0;
  double Area = 1;
  double IcVds = 0, IcVgs = 0;
  FetValues Stored;
  double CapGs = 0, CapGd = 0;  // for the small-signal load
  double GateCurrent = 0, DrainCurrent = 0, SourceCurrent = 0;
  DevicePower Power;
  int OperatingState = kCutOff;
  // AC currents of the last AC solution.
  ComplexValue AcGateCurrent, AcDrainCurrent, AcSourceCurrent;
};

int SetupJfets();

void PrepareJfetModel(double* values);
void UpdateJfetModelTemperature(double* values, double T);

int LoadJfets();

// The small-signal load (kAcStamp or kAcCurrents).
int LoadJfetsAc(int mode);
