#pragma once
// The temperature passes over the semiconductor families: model preparation
// (limits, conversions, junction coefficients), then the models and devices at
// the circuit temperature. Each model block is treated once, however many
// devices share it. The callers restore the nominal model values first.

// Limits and conversions of every semiconductor model block.
void PrepareSemiconductorModels();
// Every semiconductor model and device at circuit temperature T (Celsius);
// MOSFETs of levels 1 to 3 and 8 first take a fresh copy of their circuit
// model. 0, or 15055 after a MOSFET model check or a level-8 parameter
// check failed (the run is to stop).
int UpdateSemiconductorTemperatures(double T);
