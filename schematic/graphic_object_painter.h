#pragma once
// Painting a graphic object of a schematic (line with arrow heads, ellipse,
// rectangle, rounded rectangle, diamond, arc, pie) in a paint pass, with its
// resize handles when it is selected.

#include "shell/draw_context.h"

class CircuitObject;

struct GraphicPaint {
  int pass = 0;
  int selectionSlot = 9;
  int backgroundSlot = 15;
  int monochromeSlot = -1;  // every colour becomes it, -1 none
  bool selected = false;
};

// The shape of the object's style word, its points times 8.
void DrawGraphicObject(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint);
// A rectangle covering r (right and bottom edges included) in the pass with
// the object's width and patterns but the given frame and fill slots.
void DrawObjectRectangle(DrawContext& context, const CircuitObject& object, const Rect& r, int line, int fill,
                         const GraphicPaint& paint);
