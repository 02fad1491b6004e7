#pragma once
// Where the attribute dialog's four arrows lead, and how the circuit view
// scrolls so that the part the dialog shows is not hidden behind it.

#include "circuit/circuit_document.h"
#include "core/rect.h"

// "^", "V", "<" and ">".
enum class PartArrow { kUp, kDown, kPrior, kNext };

// "<" and ">": the last part of the same device kind before, the first one
// after the current part, wrapping around. "^" and "V": the first part of the
// nearest lower or higher device kind the circuit holds, wrapping from 0 to
// 136 and back and passing over shorts, grounds, jumpers and ties. The
// current part when nothing else qualifies.
CircuitObject& FindTargetPart(CircuitDocument& circuit, CircuitObject& current, PartArrow arrow);

struct ScrollOrigin {
  int x = 0;
  int y = 0;
};

// The scroll origin of a pane (zoom factor, screen rectangle) that puts the
// part (grid position) in the middle of the pane's area on the wider side of
// the dialog's screen rectangle.
ScrollOrigin PartScrollOrigin(const Rect& pane, double zoom, const Rect& dialog, int partX, int partY);
