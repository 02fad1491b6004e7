/*
 * Paints graphic objects by passing their style and points on to the shape painter, or to the
 * picture painter for pictures. DrawObjectRectangle instead takes its rectangle and colours from
 * the caller and applies the selection colour itself.
 */
#include "schematic/graphic_object_painter.h"

#include "circuit/circuit_object.h"
#include "circuit/object_kinds.h"
#include "schematic/picture_painter.h"
#include "shell/paint_pass.h"

namespace {

// A slot of a selected object's normal paint is the selection's.
int SelectionInk(int slot, const GraphicPaint& paint) {
  // kNoColour is kept, so an unfilled rectangle does not become filled when selected.
  return slot != kNoColour && paint.selected && paint.pass == kPassNormal ? paint.selectionSlot : slot;
}

}  // namespace

void DrawObjectRectangle(DrawContext& context, const CircuitObject& object, const Rect& r, int line, int fill,
                         const GraphicPaint& paint) {
  // Works on a copy; the object's own colours stay as they are.
  ObjectStyle style = object.style;
  style.colour = SelectionInk(line, paint);
  style.fillColour = SelectionInk(fill, paint);
  // The caller draws the handles of a selected object.
  GraphicPaint plain = paint;
  plain.selected = false;
  DrawGraphicShape(context, kObjectRectangle, style, r, plain);
}

void DrawGraphicObject(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint) {
  if ((object.styleWord & kObjectKindMask) == kObjectPicture) {
    DrawPicture(context, object, paint);
    return;
  }
  constexpr int kUnitsPerGrid = 8;
  // Grid point (3, 2) becomes (24, 16).
  const Rect points{object.x1 * kUnitsPerGrid, object.y1 * kUnitsPerGrid, object.x2 * kUnitsPerGrid,
                    object.y2 * kUnitsPerGrid};
  DrawGraphicShape(context, object.styleWord, object.style, points, paint);
}
