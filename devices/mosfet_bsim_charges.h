#pragma once
// The results of one level-4 or level-5 (BSIM1, BSIM2) evaluation and the
// charge model the two share: gate, bulk and drain charges with their nine
// capacitances in accumulation, depletion and the linear and saturated
// inversion regions, split 40/60 or 0/100 between drain and source.

#include "devices/device_conventions.h"

// Conductances, charges and the nine capacitances (gate, bulk and drain
// rows by gate, drain and source) in the device's present orientation.
struct MosfetChargeResult {
  double cdrain = 0, gm = 0, gds = 0, gmbs = 0, von = 0, vdsat = 0;
  double qg = 0, qb = 0, qd = 0;
  double cggb = 0, cgdb = 0, cgsb = 0, cbgb = 0, cbdb = 0, cbsb = 0, cdgb = 0, cddb = 0, cdsb = 0;
  int state = 0;        // operating state of the current part
  int chargeState = 0;  // of the charge part, 0 when not computed
};

// What the charge model takes of a model at one bulk bias.
struct BsimChargeInputs {
  double vfb = 0, phi = 0, k1 = 0;
  double gateCapacitance = 0;  // Cox x Leff x Weff, farads
  bool zeroHundred = false;    // the 0/100 drain/source split, else 40/60
  double vth = 0, dVthdVbs = 0;  // long-channel threshold
  double a = 0, dAdVbs = 0;      // body-effect factor
};

// Fills the charges, the capacitances and the charge part's operating state
// (10 accumulation, 9 depletion, 6 linear, 1 saturated); returns the
// saturation voltage of the charge model.
double ComputeBsimCharges(const BsimChargeInputs& in, double vds, double vbs, double vgs, MosfetChargeResult& r);
