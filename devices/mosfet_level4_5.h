#pragma once
// MOSFETs of model level 4 (BSIM1): the model preparation, the per-device
// update at a temperature (effective size, junction values, size-dependent
// parameters and clamps), the matrix reservation, the large-signal load and
// the small-signal load.

#include "devices/mosfet_instance.h"

// The device's copy of its model: geometry defaults, IS and JS minimums and
// the resistances as conductances; the channel sign from the part's kind.
void PrepareMosfetLevel4Model(MosfetInstance& d);

// Every level-4 device at circuit temperature T (Celsius): 0, or 15055 after
// a non-positive effective width or length was reported.
int UpdateMosfetLevel4Parameters(double T);

int SetupMosfetLevels4And5();
int LoadMosfetLevels4And5();

// kAcStamp: the small-signal admittances; kAcCurrents computes nothing for
// these levels.
int LoadMosfetsLevels4And5Ac(int mode);
