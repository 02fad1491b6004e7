#pragma once
// Painting a graphic object of a schematic: its shape between its points,
// which lie in grid units of eight logical units.

#include "shell/graphic_shape_painter.h"

class CircuitObject;

void DrawGraphicObject(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint);
// A rectangle covering r (right and bottom edges included) in the pass with
// the object's width and patterns but the given frame and fill slots.
void DrawObjectRectangle(DrawContext& context, const CircuitObject& object, const Rect& r, int line, int fill,
                         const GraphicPaint& paint);
