#pragma once
// The drain current and charges of a level-4 (BSIM1) MOSFET in the device's
// present orientation, without the channel-type sign.

#include "devices/mosfet_instance.h"

// Results of one evaluation: conductances, charges and the nine
// capacitances (gate, bulk and drain rows by gate, drain and source).
struct MosfetChargeResult {
  double cdrain = 0, gm = 0, gds = 0, gmbs = 0, von = 0, vdsat = 0;
  double qg = 0, qb = 0, qd = 0;
  double cggb = 0, cgdb = 0, cgsb = 0, cbgb = 0, cbdb = 0, cbsb = 0, cdgb = 0, cddb = 0, cdsb = 0;
  int state = 0;        // operating state of the current part
  int chargeState = 0;  // of the charge part, 0 when not computed
};

// computeCharges: also the charges and capacitances.
MosfetChargeResult EvaluateMosfetLevel4(const Bsim1Values& p, double vds, double vbs, double vgs, bool computeCharges);
