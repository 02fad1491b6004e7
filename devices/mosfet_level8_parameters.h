#pragma once
// MOSFET level 8 (BSIM3 version 3.2): the slots of its model block, the model
// preparation (geometry defaults, conductances, the model defaults) and the
// per-device update at a temperature: effective sizes, binning, temperature
// values, the derived constants and the parameter checks.

#include "devices/mosfet_instance.h"

namespace bsim3 {

// Indices of the level-8 model block, found by name in the model-type table.
struct Slots {
  int level, l, w, rd, rs, rg, rb, rds, rsh, is, js, jssw, n, nj, xti, pb, pbsw, pbswg, cbd, cbs, cj, cjsw,
      cjswg, mj, mjsw, mjswg, fc, tt, cgso, cgdo, cgbo, tMeasured, binUnit, paramChk, mobMod, capMod, nqsMod,
      version, tox, toxm, xpart, ijth, lint, ll, lw, lwl, lln, lwn, wint, wl, ww, wwl, wln, wwn, dlc, dwc, llc,
      lwc, lwlc, wlc, wwc, wwlc, type, t, factor1, cox, ngateGiven, vtm, u0, uc, uc1, cf, noia, noib, noic,
      dsub, drout, xj, cgdl, cgsl, nch, ngate, vth0, gamma1, gamma2, k1, k2, nsub, vbm, xt, vbx, pscbe2;
};
const Slots& Level8Slots();

// Number of values of a level-8 model block.
int Level8BlockSize();

}  // namespace bsim3

// True for a device of model level 8.
bool IsMosfetLevel8(const MosfetInstance& d);

// The device's copy of its model with geometry defaults, resistances turned
// into conductances and the model defaults filled in.
void PrepareMosfetLevel8Model(MosfetInstance& d);

// The device at circuit temperature T (Celsius): 0, or 15055 after a
// reported error (the run does not start).
int UpdateMosfetLevel8Device(MosfetInstance& d, double T);

// Every level-8 device of the MOSFET list, in list order; stops at the first
// failing device. ModelWarningsWritten is cleared first.
int UpdateMosfetLevel8Parameters(double T);

// Set when a level-8 update wrote a model warning to the numeric output.
extern int ModelWarningsWritten;

// The string-table text of the message as a format with the name of the
// device's model as its argument, into the numeric output; then
// ModelWarningsWritten = 1.
void WriteModelWarning(int message, const MosfetInstance& d);

// 0 when value > 0; else the message with the value, the part as subject,
// and 15055.
int CheckEffectiveLength(const MosfetInstance& d, double value);
int CheckEffectiveWidth(const MosfetInstance& d, double value);
int CheckEffectiveLengthCV(const MosfetInstance& d, double value);
int CheckEffectiveWidthCV(const MosfetInstance& d, double value);

// The errors and warnings of a level-8 device's values: 0 or 15055.
int CheckMosfetLevel8Parameters(MosfetInstance& d);
