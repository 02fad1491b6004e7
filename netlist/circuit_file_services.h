#pragma once
// What the circuit file reader and writer take from the netlist layer: the
// conversion of QV4 circuits and the model-type lookup of stepping slots.
// Installed once at start-up.

void InstallCircuitFileServices();
