#pragma once
// Deep copies of circuit records, for transfers between the drawing, the
// clipboard, undo steps and snapshots.

class CircuitObject;
class GridText;

// Everything but the run-time links and the loaded picture (which the window
// loads again from its file): points, orientation, kind, flags, page, style,
// the AutoMacro box (duplicated), the node array and the attributes.
void CopyCircuitObject(CircuitObject& destination, const CircuitObject& source);
// Position, page, flags, font, style and text; the plain-name bit is then
// recomputed.
void CopyGridText(GridText& destination, const GridText& source);
