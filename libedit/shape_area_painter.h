#pragma once
// Painting the shape canvas: the background, the grid, the origin mark, the
// objects of the draw range and the polygon being drawn, and the selection in
// exclusive-or while it is dragged. Everything is drawn in canvas pixels: the
// context's window origin is the scroll position.

#include <cstdint>
#include <span>
#include <vector>

#include "circuit/shape_object.h"
#include "schematic/shape_context_adapter.h"

class DrawContext;
class ShapeCanvasView;

// Paint flags.
constexpr int kPaintClear = 0x0001;
constexpr int kPaintGrid = 0x0004;
constexpr int kPaintSkipSelected = 0x0008;
constexpr int kPaintWholeList = 0x0010;
constexpr int kPaintRange = 0x00A0;
constexpr int kPaintAdded = 0xA0;    // the draw range only
constexpr int kPaintAllObjects = 0xB0;  // every object without clearing

constexpr int kCanvasBackgroundSlot = 64;
constexpr int kShapeInkSlot = 0;
constexpr int kShapeSelectedSlot = 9;

// Shape painting at the canvas's zoom.
class CanvasShapes : public DrawContextShapes {
 public:
  CanvasShapes(DrawContext& context, double zoom, bool exclusiveOr);
  double Zoom() const override { return zoom_; }

 private:
  double zoom_;
};

struct ShapeAreaScene {
  ShapeObjectList* objects = nullptr;
  ShapeObjectList::iterator first;  // the draw range
  ShapeObjectList::iterator stop;
  bool movingSelection = false;      // selected objects are left out
  std::span<const uint8_t> polygon;  // a polygon record being drawn, or empty
  int16_t polygonKind = 0;
};

void PaintShapeArea(DrawContext& context, const ShapeCanvasView& view, ShapeAreaScene& scene, int flags);
// Every selected object in exclusive-or.
void DrawSelectionXor(DrawContext& context, const ShapeCanvasView& view, ShapeObjectList& objects);
// A one-pixel line in slot 0 between two shape points (polygon edges and the
// rubber line), in exclusive-or when asked.
void DrawCanvasLine(DrawContext& context, const ShapeCanvasView& view, ShapePoint from, ShapePoint to,
                    bool exclusiveOr);
