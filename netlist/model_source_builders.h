#pragma once
// Builders of the independent sources that take their waveform from a
// model (pulse: a PUL model, sine: a SIN model) or a waveform file (user
// source), and of the digital displays (LED, seven-segment).

class CircuitObject;

// Build the current part of the build state. 0 or 15055.
int BuildPulseSource(CircuitObject& part);
int BuildSineSource(CircuitObject& part);
int BuildUserSource(CircuitObject& part);
int BuildDigitalLed(CircuitObject& part);
int BuildSevenSegment(CircuitObject& part);
