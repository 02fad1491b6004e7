#pragma once
// Where a dialog that hosts a plot opens: beside its parent window, as high
// as the parent and (wanting) as wide as the parent is high, on the side
// with more room; against the work area's right edge when less than half
// that width is free; with the size the owner saved, when it saved one.

#include "core/rect.h"

// The dialog's screen rectangle from the work area and the parent's screen
// rectangle; a saved width and height (both above 0) replace the size.
Rect PlaceBesideParent(const Rect& workArea, const Rect& parent, int savedWidth, int savedHeight);

// A dialog reaching below the work area's bottom or beyond its right edge is
// cut back to it.
Rect CutToWorkArea(const Rect& dialog, const Rect& workArea);
