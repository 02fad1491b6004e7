#pragma once
// Selection in a circuit: counting and (de)selecting records, and the origin of
// the selection.

#include "circuit/shape_geometry.h"

class CircuitDocument;

// Kind flags of the selection operations.
inline constexpr int kSelectObjects = 1;
inline constexpr int kSelectGridTexts = 2;
inline constexpr int kSelectAttributeText = 8;

// Selected records over all pages (objects, the selected attribute text, grid
// texts, by the flags).
int CountSelected(const CircuitDocument& circuit, int kindFlags);
// Selecting marks only the records on the current page of the active pane;
// deselecting clears every page and the node-label marks. Either ends the
// selection of an attribute text on its own. Returns whether any selection
// (or mark) changed.
bool SelectObjects(CircuitDocument& circuit, int kindFlags, bool select);
// The smallest x and y of the selected objects' origins and grid texts on the
// current page; (30000, 30000) when nothing is selected.
ShapePoint GetSelectionOrigin(const CircuitDocument& circuit);
