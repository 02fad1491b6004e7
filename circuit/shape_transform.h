#pragma once
// The eight rotate/flip operations on shape objects (the orientation codes of
// circuit/orientation.h applied to vectors). Centres are halves and are kept
// as doubles; rectangles are placed by rounding.

#include <span>

#include "circuit/shape_object.h"

struct ShapeCentre {
  double x = 0;
  double y = 0;
};

// Options of TransformShapeObjects.
constexpr int kTransformAll = 0x01;          // every object, not only the selected ones
constexpr int kTransformOrientation = 0x02;  // embedded shapes compose their orientation

ShapeCentre RectCentre(const ShapeRect& rect);
// The new centre of the rectangle: its centre turned about the pivot.
ShapeCentre TransformShapePoint(const ShapeRect& rect, int op, ShapeCentre pivot);
// The rectangle's signed width and height (exchanged for odd operations)
// placed with its first corner at the centre minus half the size.
ShapeRect TransformedRect(const ShapeRect& old, int op, ShapeCentre centre);
// Maps a point of rectangle from onto rectangle to (both normalised) by op.
ShapePoint MapPointToRect(ShapePoint point, const ShapeRect& from, const ShapeRect& to, int op);
// Restores the side order of a BLOCK's pins after op; wide is judged on the
// block's new rectangle.
void ReorderBlockPins(std::span<uint8_t> block, int op);
// Moves the object so that its centre lies at newCentre and turns it by op.
void TransformShapeObject(ShapeObject& object, int op, ShapeCentre newCentre);
void TransformShapeObjects(ShapeObjectList& list, int op, int options, ShapeCentre pivot);
void TransformEmbeddedShape(ShapeObject& object, int op, int options, ShapeCentre pivot);
