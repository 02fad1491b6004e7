#pragma once
// The axis box of a 3D plot: the three planes at the low ends of X, Y and Z
// with their fill, grid lines and axis lines; the tick labels and titles of
// the three axes, turned to follow the box's edges on screen; and the title
// line at the top. The same routines measure what they would draw, for the
// fit into the window.

#include <string>

#include "core/rect.h"
#include "shell/draw_context.h"

class Plot3dView;
struct Plot3dProjection;

// The direction of a screen vector in whole degrees 0 ... 359,
// counter-clockwise from +x with screen y pointing down; (0, 0) gives 0.
int DirectionAngle(int dx, int dy);
// p lies within one pixel of q1, q2 or q3.
bool PointsNear(DrawPoint p, DrawPoint q1, DrawPoint q2, DrawPoint q3);

// The three planes. With outline (while an axis end is dragged) everything
// is a white dotted XOR line and nothing is filled.
void DrawAxisBox(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, bool outline);
// Grows the extent by the projected corners of the three planes.
void MeasureAxisBox(const Plot3dProjection& p, const Plot3dView& view, Rect& extent);
// Tick labels and axis titles; with an extent it only measures.
void DrawAxisLabels(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, Rect* extent);
// The title centred in a line at the top of the drawing rectangle.
void DrawPlot3dTitle(DrawContext& dc, const Plot3dView& view, const std::string& text, const Rect& drawRect);
