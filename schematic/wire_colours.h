#pragma once
// The colour of a digital wire by the state of its node during a run: the
// state's low three bits index "Digital 0 Color", "Digital R Color", "Digital F
// Color", "Digital 1 Color", "Digital X Color" and "Digital Z Color" (levels
// 6 and 7 take X) when any of the bits 0x1F8 is set; otherwise Z.

#include "circuit/circuit_document.h"

int DigitalWireSlot(const CircuitAppearance& look, int state);
