#pragma once
// The temperature passes over the semiconductor families: model preparation
// (limits, conversions, junction coefficients), then the models and devices at
// the circuit temperature. Each model block is treated once, however many
// devices share it. The callers restore the nominal model values first.

// Limits and conversions of every semiconductor model block.
void PrepareSemiconductorModels();
// Every semiconductor model and device at circuit temperature T (Celsius).
void UpdateSemiconductorTemperatures(double T);
