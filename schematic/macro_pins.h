#pragma once
// The pins of a macro made from a boxed region: a grid text of the macro
// circuit wherever the box boundary cuts the circuit, named after the
// source's node names, or "Pin1", "Pin2", ... where it has none.

#include <vector>

#include "core/rect.h"

class CircuitDocument;
class GridText;
class MakeMacroHost;

struct MacroPin {
  GridText* text = nullptr;
  bool digital = false;
};

// Part pins of the macro circuit not strictly inside the box and wire ends on
// its boundary become pins, unless two macro objects already meet there or
// (off the boundary) nothing of the source page touches the point. A node
// with one name on the source page gives the pin its name; with several the
// host asks which. Pins are in the macro circuit's list order.
std::vector<MacroPin> FindMacroPins(CircuitDocument& source, int page, CircuitDocument& macro, const Rect& box,
                                    MakeMacroHost& host);

// Unnamed pins become "Pin%d"; a pin whose name another pin has (case-blind)
// is named so until the names are unique.
void NameMacroPins(const std::vector<MacroPin>& pins);
