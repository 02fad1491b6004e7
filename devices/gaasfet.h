#pragma once
// The GaAs MESFET with three drain-current models by LEVEL: 1 Curtice
// (quadratic with tanh saturation), 2 Statz (Raytheon), any other TriQuint;
// gate diodes, depletion gate charges at level 1 and the Statz gate charge
// with its partition at levels 2 and 3, a drain-source capacitance and series
// gate, drain and source resistances.

#include "devices/junction_fet_common.h"

// Slots of a GaAsFET model block (type GASFET).
namespace gaasfet_model {
inline constexpr int kLevel = 0, kVto = 1, kAlpha = 2, kBeta = 3, kB = 4, kLambda = 5, kGamma = 6, kDelta = 7,
                     kQ = 8, kTau = 9, kRg = 10, kRd = 11, kRs = 12, kIs = 13, kN = 14, kM = 15, kVbi = 16,
                     kCgd = 17, kCgs = 18, kCds = 19, kFc = 20, kVdelta = 21, kVmax = 22, kEg = 23, kXti = 24,
                     kVtotc = 25, kBetatce = 26, kTrg1 = 27, kTrd1 = 28, kTrs1 = 29, kKf = 30, kAf = 31,
                     kTMeasured = 32;
// Derived slots.
inline constexpr int kDeviceTemperature = 36, kThermalVoltage = 37, kK1 = 38, kK2 = 39, kK0 = 40,
                     kCriticalVoltage = 41;
inline constexpr int kSlotCount = 42;
}  // namespace gaasfet_model

struct GaAsFetRecord : DeviceRecord {
  int Gate = 0, Drain = 0, Source = 0;
  int GatePrime = 0, DrainPrime = 0, SourcePrime = 0;  // equal to the outer nodes without resistance
  double* ModelValues = nullptr;
  double Polarity = kNType;
  double Area = 1;
  int Off = 0;
  double IcVds = 0, IcVgs = 0;
  FetValues Stored;
  double CapGs = 0, CapGd = 0, CapDs = 0;  // for the small-signal load
  double GateCurrent = 0, DrainCurrent = 0, SourceCurrent = 0;
  DevicePower Power;
  int OperatingState = kCutOff;
  // AC currents of the last AC solution.
  ComplexValue AcGateCurrent, AcDrainCurrent, AcSourceCurrent;
};

// A drain current with its derivatives by vgs and vds.
struct GaAsFetCurrent {
  double cdrain = 0, gm = 0, gds = 0;
  int state = 3;
};
// The model values a drain-current routine reads (BETA already times area).
struct GaAsFetParams {
  double vto, alpha, beta, b, lambda, gamma, delta, q;
};
GaAsFetCurrent CurticeDrainCurrent(const GaAsFetParams& m, double vgs, double vgd);
GaAsFetCurrent StatzDrainCurrent(const GaAsFetParams& m, double vgs, double vgd);
GaAsFetCurrent TriQuintDrainCurrent(const GaAsFetParams& m, double vgs, double vgd);

struct StatzCharge {
  double charge = 0, capgs = 0, capgd = 0;
};
StatzCharge StatzGateCharge(double vgs, double vgd, double vbi, double inverseAlpha, double vto, double cgs,
                            double cgd, double vdelta, double vmax);

int SetupGaAsFets();

void PrepareGaAsFetModel(double* values);
void UpdateGaAsFetModelTemperature(double* values, double T);

int LoadGaAsFets();

// The small-signal load (kAcStamp or kAcCurrents).
int LoadGaAsFetsAc(int mode);
