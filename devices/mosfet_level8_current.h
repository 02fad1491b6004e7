#pragma once
// The drain current of a level-8 (BSIM3 version 3.2) MOSFET and its
// derivatives, and the intermediate values its charge models read. The
// voltages are those of the device's present orientation (drain and source
// exchanged in reverse mode), without the channel-type sign.

#include "devices/mosfet_instance.h"

// Exponent thresholds and limited values of the published model.
inline constexpr double kBsim3ExpThreshold = 34.0;
inline constexpr double kBsim3MinExp = 1.713908431e-15;
inline constexpr double kBsim3MaxExp = 5.834617425e14;

struct Bsim3Evaluation {
  // Body bias and surface potential.
  double Vbseff = 0, dVbseff_dVb = 0, Phis = 0, dPhis_dVb = 0, sqrtPhis = 0, dsqrtPhis_dVb = 0;
  // Threshold and subthreshold swing.
  double Vth = 0, dVth_dVb = 0, dVth_dVd = 0, n = 0, dn_dVb = 0, dn_dVd = 0;
  double Vgs_eff = 0, dVgs_eff_dVg = 0, Vgst = 0;
  double Vgsteff = 0, dVgsteff_dVg = 0, dVgsteff_dVd = 0, dVgsteff_dVb = 0;
  double Abulk0 = 0, dAbulk0_dVb = 0;
  // The saturation and effective drain voltages.
  double Vdsat = 0, Vdseff = 0;
  // Channel current and its derivatives; the substrate current and its.
  double Ids = 0, Gm = 0, Gds = 0, Gmbs = 0;
  double Isub = 0, Gbg = 0, Gbd = 0, Gbb = 0;
  double Ueff = 0;
};

// The per-device constants the evaluation reads besides the size record.
struct Bsim3DeviceConstants {
  double type = 1, cox = 0, tox = 0, vtm = 0, factor1 = 0, temperatureRatio = 1;
  double width1 = 0;      // the effective width of one of the M parallel devices
  double multiplier = 1;  // M
  int mobMod = 1;
};

Bsim3DeviceConstants Bsim3ConstantsOf(const MosfetInstance& d);

Bsim3Evaluation EvaluateBsim3(const SizeRecord& s, const Bsim3DeviceConstants& c, double vds, double vgs,
                              double vbs);
