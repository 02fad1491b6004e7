#pragma once
// What the temperature updates of the device models share: physical
// constants, the given test of model values, the conversions that prepare a
// model block for the loads, the device temperature of a model, the junction
// potential and capacitance at a temperature, and the saturation-current
// factor. The families' own updates sit in their family files and call these.
//
// A model block is the model's working values as one array of doubles: the
// parameters in the order of the model type's table, then the derived slots.

#include <functional>

#include "core/physical_constants.h"
#include "engine/device_lists.h"

// The energy gap of silicon in eV at a kelvin temperature.
inline double SiliconBandGap(double kelvin) { return 1.16 - 7.02e-4 * kelvin * kelvin / (kelvin + 1108); }

// kT/q at a temperature in Celsius.
double ThermalVoltageAtCelsius(double celsius);

// False for the value that marks a parameter as not given (compared bit for bit).
bool IsGiven(double value);

// A grading coefficient strictly between 0.999 and 1.001 becomes 0.999.
void AvoidUnitGrading(double& m);

// The depletion threshold FC x VJ into values[fcSlot] and the coefficients of
// the linear continuation of the capacitance above it into k1, k2, k0.
void JunctionCapacitanceCoefficients(double* values, int fcSlot, int k1, int k2, int k0, double fc, double vj,
                                     double m);

// A resistance slot becomes the conductance 1/max(R, RMIN); zero stays zero.
void ResistanceToConductance(double* values, int slot);
// A nonzero slot becomes its reciprocal.
void ReciprocalModelValue(double* values, int slot);

// Lowers a nonzero conductance to at most 1/RMIN (no bound when RMIN is 0).
void ClampConductance(double& g);
// Raises a nonzero resistance to at least RMIN.
void RaiseToRmin(double& r);

// The device temperature (Celsius) of a model at circuit temperature T from
// its four temperature parameters starting at tMeasuredIndex (T_MEASURED,
// T_ABS, T_REL_GLOBAL, T_REL_LOCAL); a T_MEASURED not given becomes TNOM.
// modelBlock is the model's block as the build made it (the values may be a
// device's private copy of it): its AKO base's T_ABS plus T_REL_LOCAL applies
// when the build found one.
double ModelDeviceTemperature(double* values, int tMeasuredIndex, double T, const double* modelBlock);

// What a junction's temperature adjustment gives back besides the rewritten
// capacitance and potential.
struct JunctionTemperature {
  double ThermalVoltage = 0;  // at the device temperature
  double Ratio = 1;           // T / Tnom in kelvin
  double LogRatio = 0;
  double DeltaT = 0;  // device temperature - measurement temperature
  double DeltaT2 = 0;
};
// Rewrites values[capIndex] and values[potentialIndex] from the measurement
// temperature to the device temperature (both Celsius).
JunctionTemperature AdjustJunctionForTemperature(double tMeasured, double tDevice, double* values, int capIndex,
                                                 int potentialIndex, double m);

// The factor of a saturation current between the two temperatures of a
// junction: (T/Tnom)^(XTI/n) x exp((T/Tnom - 1) x EG/(n x vt)), clamped.
double SaturationCurrentFactor(const JunctionTemperature& t, double xti, double eg, double n);

// Calls visit once for each distinct model block of the list's devices, in the
// order of their first device.
void ForEachDistinctModel(const DeviceList& list, const std::function<double*(DeviceRecord&)>& blockOf,
                          const std::function<void(double*)>& visit);
