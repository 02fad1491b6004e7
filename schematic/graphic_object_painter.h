#pragma once
// Painting a graphic object of a schematic: its shape between its points,
// which lie in grid units of eight logical units.

#include "shell/graphic_shape_painter.h"

class CircuitObject;

void DrawGraphicObject(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint);
