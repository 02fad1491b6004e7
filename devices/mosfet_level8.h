#pragma once
// MOSFETs of model level 8 (BSIM3 version 3.2): the matrix reservation, the
// large-signal load (start values, bypass, limiting, junctions, the drain
// and substrate currents, the charges of CAPMOD 0 to 3, the NQS charge node,
// integration, stamps and output quantities) and the small-signal load.

#include "devices/mosfet_instance.h"

// 32 elements per device, 40 with NQSMOD = 1.
int SetupMosfetLevel8();
int LoadMosfetLevel8();

// kAcStamp: the small-signal admittances; kAcCurrents: the terminal currents
// of the AC solution.
int LoadMosfetsLevel8Ac(int mode);
