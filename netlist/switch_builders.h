#pragma once
// Builders of the three switches: the Switch (time, voltage or inductor
// current between two thresholds, its values in the VALUE text), the S
// switch (VSWITCH model, controlled by a node pair) and the W switch
// (ISWITCH model, controlled by a voltage source's current); and the two
// build phases that find what controls them once every part is built.

class CircuitObject;
class SpiceCircuit;

// Build the current part of the build state. 0 or 15055.
int BuildSwitch(CircuitObject& part);
int BuildSSwitch(CircuitObject& part);
int BuildWSwitch(CircuitObject& part);

// Every Switch of type I takes the inductor across its controlling nodes;
// every switch is checked, 15055 when any has none.
int CheckSwitchInductors();
// Every W switch takes the voltage source its REF attribute names in the
// switch's scope; the first failure ends the pass with 15055.
int ResolveWControls(SpiceCircuit& circuit);
