#pragma once
// Orientation codes 0..7 of parts, pictures and embedded shapes: bits 0-1 count
// quarter turns, bit 2 mirrors (negates y after the turn). On the screen (y
// downwards) code 1 is a quarter turn clockwise, 4 mirrors top to bottom and
// 6 left to right. The same codes name the eight rotate/flip operations.

#include "circuit/shape_geometry.h"

// Turns an offset by the orientation code (only its low three bits count).
ShapePoint RotatePoint(int orientation, int32_t x, int32_t y);
// RotatePoint of (x, y) plus the origin.
ShapePoint TransformPoint(int orientation, int32_t x, int32_t y, int32_t originX, int32_t originY);
// The orientation of something of orientation o after operation op.
int OrientationAfter(int orientation, int op);
