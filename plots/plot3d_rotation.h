#pragma once
// Turning a 3D plot by dragging the end of an axis: the handles are the
// projected far ends of the X, Y and Z axes; while one is dragged, the other
// two angles are searched over 0, 4, ... 88 degrees for the view that
// brings the handle nearest to the mouse.

#include <array>

#include "core/rect.h"
#include "shell/draw_context.h"

class Plot3dView;
struct Plot3dProjection;

// The projected far end of axis 0 (X), 1 (Y) or 2 (Z).
DrawPoint AxisHandle(const Plot3dProjection& p, const Plot3dView& view, int axis);
// The axis whose handle lies within 2 pixels of the point, else -1.
int AxisHandleAt(const Plot3dProjection& p, const Plot3dView& view, DrawPoint point);
// The angles that bring the dragged axis's handle nearest to the point; that
// axis keeps the integer part of its angle. The fit of p is kept.
std::array<double, 3> RotateToPoint(const Plot3dProjection& p, const Plot3dView& view, int axis, DrawPoint point);
