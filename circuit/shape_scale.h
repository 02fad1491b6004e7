#pragma once
// Coordinate helpers of shape painting and editing: zoom scaling, grid
// rounding and small rectangle helpers.

#include "circuit/shape_geometry.h"

// value x to / from, computed in floating point and truncated toward zero.
int32_t ScaleCoordinate(int32_t value, double from, double to);
// Both coordinates; nothing when from equals to.
void ScalePoint(ShapePoint& point, double from, double to);
void ScaleRectPoints(ShapeRect& rect, double from, double to);
// origin + step x ((step / 2 + value - origin) / step), every division an
// integer division truncating toward zero; step is taken as 16 bits.
int32_t RoundToGridStep(int32_t value, int32_t step, int32_t origin);
// Per axis: the larger of the two coordinates grows by one (the first when
// they are equal).
void IncludeRectEnd(ShapeRect& rect);
// The normalised rectangle spanned by the points.
ShapeRect MakeRectFromPoints(ShapePoint a, ShapePoint b);
