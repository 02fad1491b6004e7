#pragma once
// The cursors of a 3D plot in Cursor mode: a left and a right cursor on
// nodes of the surface, drawn as XOR crosses that follow the surface along
// X and Z, placed by a click on a patch and moved with the cursor keys, and
// the read-out table under the plot with both cursors' X, Y and Z, their
// difference and the slope.

#include <string>

#include "core/rect.h"
#include "shell/draw_context.h"

class Plot3dView;
struct Plot3dProjection;

// Both cursors (cursor -1) or one: drawing twice removes them.
void DrawCursorMarks(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, int cursor);
// The table in the lowest five lines of the drawing rectangle.
void DrawCursorTable(DrawContext& dc, const Plot3dView& view, const Rect& drawRect);
// A click inside the box's outline on a patch moves the left cursor (left
// button) or the right one to the nearest node of the patch's nearest row;
// false when the click places nothing.
bool PlaceCursorByClick(Plot3dView& view, const Plot3dProjection& p, bool left, DrawPoint click);
// A cursor key: the cursor moves one column (dx) or one row (dz) within the
// grid; a cursor not yet placed starts at the first node.
void MoveCursor(Plot3dView& view, int cursor, int dx, int dz);
// The text of a value of the table's row 0 X, 1 Y, 2 Z.
std::string FormatCursorValue(const Plot3dView& view, int row, double value);
