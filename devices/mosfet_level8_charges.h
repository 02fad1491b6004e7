#pragma once
// The intrinsic charges of a level-8 (BSIM3 version 3.2) MOSFET by its
// capacitance model (CAPMOD 0 to 3) with the XPART partition, their nine
// derivatives, and the bias-dependent overlap charges.

#include "devices/mosfet_level8_current.h"

// Charges of the device's present orientation at vds (the evaluation's
// drain voltage); all zero for a CAPMOD outside 0..3.
Bsim3Charges Bsim3IntrinsicCharges(const SizeRecord& s, const Bsim3DeviceConstants& c, const Bsim3Evaluation& e,
                                   int capMod, double xpart, double vds);

// A gate overlap charge and its capacitance at the gate-to-diffusion voltage
// v: constant overlap for CAPMOD 0, with the lightly doped part (CGDL or
// CGSL as edge) for 1, smoothed for 2 and 3.
struct Bsim3Overlap {
  double charge = 0, capacitance = 0;
};
Bsim3Overlap Bsim3OverlapCharge(int capMod, double overlap, double edge, double weffCV, double ckappa, double v);
