#pragma once
// The drain current and charges of a level-4 (BSIM1) MOSFET in the device's
// present orientation, without the channel-type sign.

#include "devices/mosfet_bsim_charges.h"
#include "devices/mosfet_bsim_record.h"

// computeCharges: also the charges and capacitances.
MosfetChargeResult EvaluateMosfetLevel4(const Bsim1Values& p, double vds, double vbs, double vgs, bool computeCharges);
