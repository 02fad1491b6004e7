#pragma once
// The AC small-signal system: every family stamps its admittances at AcOmega
// and its excitations, from the values the operating point left in the
// device records; a second pass computes the devices' AC currents.

// 0 or the first family's status.
int LoadAllDevicesAc();
// The AC terminal currents of the families that keep them; nothing in noise mode.
int ComputeAcDeviceCurrents();
