#pragma once
// The junction diode: LEVEL 1 (the SPICE3 diode with a plain reverse region,
// an optional leakage resistance RL and area scaling) and LEVEL 2 (with
// recombination current, high injection and a second breakdown current).

#include "devices/device_conventions.h"
#include "expr/complex_value.h"

// Slots of a diode model block (type D).
namespace diode_model {
inline constexpr int kLevel = 0, kIs = 1, kN = 2, kIsr = 3, kNr = 4, kIkf = 5, kBv = 6, kIbv = 7, kNbv = 8,
                     kIbvl = 9, kNbvl = 10, kRs = 11, kTt = 12, kCjo = 13, kVj = 14, kM = 15, kFc = 16, kEg = 17,
                     kXti = 18, kTikf = 19, kTbv1 = 20, kTbv2 = 21, kTrs1 = 22, kTrs2 = 23, kKf = 24, kAf = 25,
                     kRl = 26, kTMeasured = 27;
// Derived slots.
inline constexpr int kDeviceTemperature = 31, kThermalVoltage = 32, kK1 = 33, kK2 = 34, kK0 = 35,
                     kCriticalVoltage = 36;
inline constexpr int kSlotCount = 38;
}  // namespace diode_model

struct DiodeRecord : DeviceRecord {
  int Anode = 0;
  int Cathode = 0;
  int InternalAnode = 0;           // the anode node when RS is 0
  double* ModelValues = nullptr;   // the model block
  int Off = 0;
  double Area = 1;
  double Ic = 0;                   // initial-condition voltage
  double Vd = 0;                   // stored junction voltage
  double Id = 0;                   // stored current
  double IdCopy = 0;
  double Gd = 0;                   // stored conductance
  double Capacitance = 0;          // junction capacitance for the small-signal load
  int Region = kCutOff;            // kConducting, kBreakdown or kCutOff
  DevicePower Power;
  ComplexValue AcCurrent;          // junction current of the last AC solution
};

int SetupDiodes();

// Model preparation before the temperature update: limits and the junction
// coefficients, and the breakdown knee fit of LEVEL 1 models.
void PrepareDiodeModel(double* values);
// The model at circuit temperature T (Celsius).
void UpdateDiodeModelTemperature(double* values, double T);

int LoadDiodes();

// The small-signal load: kAcStamp stamps the admittances at AcOmega,
// kAcCurrents computes the AC currents from AcSolution.
int LoadDiodesAc(int mode);
