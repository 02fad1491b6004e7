#pragma once
// A digital switch clicked while a transient analysis runs or waits: it
// flips at once and its new level enters the digital simulation one maximum
// time step after the present time.

class CircuitObject;

// Flips the part when it is a digital switch (its closed bit inverted) and,
// when the running circuit's digital tables hold it, schedules its output's
// new state (strong 1 or strong 0). False for any other object.
bool ToggleDigitalSwitchDuringRun(CircuitObject& part);
