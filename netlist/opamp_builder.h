#pragma once
// Opamp parts (five pins: plus input, minus input, VEE, output, VCC) by the
// LEVEL of their OPA model: a transconductance stage with an output resistor
// (level 1) or three stages with two poles (level 2).

class CircuitObject;

// The current part of the build state. 0, or 15055 after the message.
int BuildOpamp();
