#pragma once
// The rubber outline of the shape canvas: a rectangle being created, an
// object being resized by a handle or an arc point, or a rubber band. It
// follows the pointer in shape units, clamped to the drawing area, and is
// drawn in exclusive-or so that drawing it twice removes it.

#include <cstdint>
#include <vector>

#include "circuit/shape_object.h"

class DrawContext;
class ShapeCanvasView;

// Tracker modes: the steps of the request's bits 0xF0 and the option bits.
constexpr int kTrackNormalise = 0x8000;      // the rectangle is normalised when the drag ends
constexpr int kTrackCreate = 0x0500;         // the second corner follows the pointer
constexpr int kTrackRubberBand = 0xCF14;
constexpr int kTrackKeepsDirection = 0x4018;  // LINE, ARC, SWITCH and CURRENT
constexpr int kTrackNormalises = 0xC018;
// Edges of a resize-handle code (the handle's second byte).
constexpr int kHandleLeft = 0x100;
constexpr int kHandleRight = 0x200;
constexpr int kHandleTop = 0x400;
constexpr int kHandleBottom = 0x800;

// A 32-byte ARC record: the ellipse as dragged, the start and the end point.
std::vector<uint8_t> MakeArcRecord(const ShapeRect& ellipse, ShapePoint start, ShapePoint end);

// The rectangle a resize tracks: an arc's ellipse as stored, a block's
// outline, else the object's rectangle.
ShapeRect TrackedRectOf(const ShapeObject& object);

class ShapeTracker {
 public:
  // Starts on the rectangle; a resize names the handle code (edge bits, or an
  // arc point) and the object.
  void Start(const ShapeRect& rect, int mode, int16_t kind, int handle, const ShapeObject* object);
  bool Active() const { return active_; }
  // The pointer in shape units: clamped to 0 to 750, it moves the corner, the
  // edges or the arc point the drag holds. Erases and redraws the outline when
  // a context is given.
  void Track(ShapePoint point);
  // Ends the drag: the rectangle (normalised under kTrackNormalise); false when
  // it never moved away from where it started or collapsed to a point.
  bool End(ShapeRect& rect);
  // The right button while an arc is dragged: its start and end exchange.
  void SwapArcPoints();
  ShapePoint ArcStart() const { return arcStart_; }
  ShapePoint ArcEnd() const { return arcEnd_; }
  const ShapeRect& Rect() const { return rect_; }
  // The outline in exclusive-or on the canvas (canvas pixels: the context's
  // window origin is the scroll position).
  void DrawOutline(DrawContext& context, const ShapeCanvasView& view) const;

 private:
  bool active_ = false;
  int mode_ = 0;
  int handle_ = 0;
  int16_t kind_ = 0;
  ShapeRect start_;
  ShapeRect rect_;
  ShapePoint arcStart_;
  ShapePoint arcEnd_;
  ShapePoint startArcStart_;
  ShapePoint startArcEnd_;
};
