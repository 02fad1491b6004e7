#include "schematic/graphic_object_painter.h"

#include "circuit/circuit_object.h"

void DrawGraphicObject(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint) {
  constexpr int kUnitsPerGrid = 8;
  const Rect points{object.x1 * kUnitsPerGrid, object.y1 * kUnitsPerGrid, object.x2 * kUnitsPerGrid,
                    object.y2 * kUnitsPerGrid};
  DrawGraphicShape(context, object.styleWord, object.style, points, paint);
}
