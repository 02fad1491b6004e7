#pragma once
// MOSFETs of model levels 1 to 3: the Shichman-Hodges drain current of
// level 1 with Meyer gate capacitances, bulk junction diodes, series gate and
// bulk resistances, a drain-source shunt, voltage clamps, a strict bypass and
// a one-iteration damping of drain-source reversals. Devices of level 4 and
// above in the same list are left to their own loads.

#include "devices/mosfet_instance.h"

int SetupMosfetLevels1To3();

// The device's model copy from its circuit model: checks and defaults,
// limits, unit conversions and the geometry defaults. 0, or 15055 after a
// model check failed (TOX or NSUB out of range; the value is replaced).
int PrepareMosfetLevel1To3Model(MosfetInstance& d, double T);
// The device at circuit temperature T.
void UpdateMosfetLevel1To3Temperature(MosfetInstance& d, double T);

// Gate-source, gate-drain and gate-bulk Meyer capacitances.
struct MeyerValues {
  double cgs = 0, cgd = 0, cgb = 0;
};
MeyerValues MeyerCapacitances(double vgs, double vgd, double von, double vdsat, double phi, double oxide);

int LoadMosfetLevels1To3();

// The small-signal load of the devices of levels 1 to 3 (kAcStamp or
// kAcCurrents); devices of level 4 and above are left to their own loads.
int LoadMosfetsAc(int mode);
