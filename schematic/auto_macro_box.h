#pragma once
// The geometry of a part drawn as an AutoMacro box: the box on the page, the
// stub from each pin to the box edge, and painting both.

#include "circuit/shape_geometry.h"
#include "core/rect.h"

class CircuitObject;
struct AutoMacroPins;
struct ShapeDrawer;

enum class BoxUnits { kGrid, kLogical };

struct PinLine {
  ShapePoint pin;
  ShapePoint boxEnd;
};

// The stub of a pin in the part's own frame: from the pin position to the
// nearest point of the box.
PinLine GetAutoMacroPinLine(const AutoMacroPins& record, int pin);
// The part's box turned by its orientation, moved to its position, in grid or
// logical units (grid x 8), normalised. An empty rectangle without a record.
Rect GetAutoMacroBox(const CircuitObject& part, BoxUnits units);
// The box rectangle and every pin stub, in logical units.
void DrawAutoMacroBox(ShapeDrawer& drawer, const CircuitObject& part);
// Orders the edges of the part's own box and recomputes its bounds.
void NormalizeAutoMacroBox(AutoMacroPins& record);
