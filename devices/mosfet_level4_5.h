#pragma once
// MOSFETs of model levels 4 (BSIM1) and 5 (BSIM2): the model preparation,
// the per-device update at a temperature (effective size, junction values,
// size-dependent parameters and clamps), the matrix reservation, the
// large-signal load and the small-signal load.

#include "devices/mosfet_instance.h"

// The device's copy of its model: geometry defaults, IS and JS minimums and
// the resistances as conductances; the channel sign from the part's kind.
void PrepareMosfetLevel4Or5Model(MosfetInstance& d);

// Every device of the level at circuit temperature T (Celsius): 0, or 15055
// after a non-positive effective width or length was reported.
int UpdateMosfetLevel4Parameters(double T);
int UpdateMosfetLevel5Parameters(double T);

int SetupMosfetLevels4And5();
int LoadMosfetLevels4And5();

// kAcStamp: the small-signal admittances; kAcCurrents: the terminal currents
// of the stamped rows.
int LoadMosfetsLevels4And5Ac(int mode);
