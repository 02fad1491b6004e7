#pragma once
// The parts whose value a slider turns in dynamic DC mode (battery,
// resistor, the SPICE current and voltage sources) and the range such a
// part's slider starts with.

class CircuitDocument;
class CircuitObject;

bool HasSliderValue(int deviceKind);

// The bound on the side of the part's VALUE (SLIDER_MAX for a value of 0 or
// more, else SLIDER_MIN) becomes the value ("%g") when the value is larger
// in magnitude; nothing changes when the VALUE does not evaluate or the part
// lacks that bound.
void SetDefaultSliderRange(CircuitDocument& circuit, CircuitObject& part);
