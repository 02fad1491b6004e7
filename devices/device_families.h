#pragma once
// Plugs the device families of this library into the engine's set-up
// and load passes.
//
// How to add a device family: its record, set-up (reservations), load
// (stamps), AC load and, for a semiconductor, its model preparation and
// temperature update go in its own files here. Then it takes one row in the
// table of each pass it joins:
// - a FamilySlot (engine/device_passes.h) and its row in the engine's
//   kFamilyRows (engine/device_passes.cpp): its place in the set-up and load
//   order, which one row gives both passes, and its load rule;
// - its set-up and load in kFamilyHooks (device_families.cpp);
// - its AC stamp, and whether it keeps AC currents, in kAcFamilies
//   (ac_loads.cpp);
// - its preparation and temperature update in kTemperatureRows
//   (semiconductor_temperatures.cpp).
// Its model parameters are a parameter list and a row of the model-type
// table in circuit/; netlist/ builds its records from parts and device lines.

void InstallDeviceFamilies();
