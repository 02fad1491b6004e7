#pragma once
// Painting the shape of a graphic object's style word (line with arrow heads,
// ellipse, rectangle, rounded rectangle, diamond, arc, pie) between its two
// points, in a paint pass, with its resize handles when it is selected. The
// schematic's objects and the objects on plots share it.

#include <cstdint>

#include "circuit/object_style.h"
#include "core/rect.h"
#include "shell/draw_context.h"

struct GraphicPaint {
  int pass = 0;
  int selectionSlot = 9;
  int backgroundSlot = 15;
  int monochromeSlot = -1;  // every colour becomes it, -1 none
  bool selected = false;
  int arrowSize = 4;
};

// The shape from points (left, top) to (right, bottom), in the context's
// logical units.
void DrawGraphicShape(DrawContext& context, std::uint16_t styleWord, const ObjectStyle& style, const Rect& points,
                      const GraphicPaint& paint);
