#pragma once
// The shape canvas's view: the zoom, the scroll position and ranges, the
// canvas's place in the editor window, the position read-out and the
// conversions between editor-window points, canvas pixels and shape units.
// Canvas pixels are device pixels counted from the drawing area's top-left;
// the drawing area covers 0 to 750 shape units on both axes.

#include <string>

#include "circuit/shape_geometry.h"

constexpr int32_t kShapeExtent = 750;

// Display flags, kept for the program run.
constexpr uint16_t kDisplayGrid = 0x0004;
constexpr uint16_t kDisplayAutoScroll = 0x0008;
constexpr uint16_t kDisplaySnap = 0x0040;
constexpr uint16_t kDisplayFlagsAtStart = 0xF4F6;

// Scroll codes of a scroll bar.
enum ShapeScrollCode { kScrollLineBack, kScrollLineOn, kScrollPageBack, kScrollPageOn, kScrollThumb, kScrollOther };

enum ShapeAxis { kAxisX, kAxisY };

class ShapeCanvasView {
 public:
  double zoom = 4.0;
  uint16_t displayFlags = kDisplayFlagsAtStart;
  ShapePoint scroll;        // canvas pixels
  ShapePoint canvasOrigin;  // the canvas's top-left in the editor window
  ShapePoint canvasSize;    // pixels

  bool GridShown() const { return (displayFlags & kDisplayGrid) != 0; }
  bool Snapping() const { return (displayFlags & kDisplaySnap) != 0; }
  // Doubles (halves) the zoom within 0.5 to 8; false when it stays.
  bool ZoomIn();
  bool ZoomOut();

  // The largest scroll position of an axis: 750 x zoom less the canvas size, at least 0.
  int32_t ScrollRange(ShapeAxis axis) const;
  bool BarEnabled(ShapeAxis axis) const { return ScrollRange(axis) > 0; }
  // With reset, or without range, the positions become 0; else they are cut to the ranges.
  void UpdateScrollRanges(bool reset);
  // A scroll-bar step: a line is 8 shape units, a page ten lines. True when the position changed.
  bool Scroll(ShapeAxis axis, ShapeScrollCode code, int32_t position = 0);
  // Moves both positions by the pixels within their ranges; true when either moved.
  bool ScrollBy(int32_t dx, int32_t dy);
  // 17632 to the start of both ranges, 17633 to their ends.
  bool ScrollHomeEnd(int command);
  // The canvas is wider or higher than the drawing: the rest shows the background.
  bool DrawingSmallerThanCanvas() const;

  ShapePoint AddCanvasScroll(ShapePoint point) const;
  // Editor-window point to canvas pixels.
  ShapePoint ClientToCanvasPoint(ShapePoint point) const;
  // Canvas pixels to shape units (divided by the zoom, toward zero).
  ShapePoint CanvasToLogical(ShapePoint canvasPixel) const;
  ShapePoint ClientToLogical(ShapePoint point) const { return CanvasToLogical(ClientToCanvasPoint(point)); }
  // A rectangle in shape units to editor-window pixels.
  ShapeRect ShapeRectToClient(const ShapeRect& rect) const;
  bool ClientInsideCanvas(ShapePoint point) const;
  // A canvas pixel snapped to steps of 8 pixels, or of 8 units for blocks.
  ShapePoint SnapCanvasPoint(ShapePoint canvasPixel, bool toUnits) const;

  // The read-out panes for a point on the canvas (canvas client point).
  std::string ReadOutX(ShapePoint canvasClientPoint) const;
  std::string ReadOutY(ShapePoint canvasClientPoint) const;

 private:
  int32_t& Position(ShapeAxis axis) { return axis == kAxisX ? scroll.x : scroll.y; }
  int32_t LineStep() const;
};

// Moves the rectangle by (dx, dy) cut so that it stays within 0 to 750; 0 at once
// for no move, else 1 when nothing could move and 0 when it moved.
int ClampMoveToExtent(ShapeRect& rect, int32_t& dx, int32_t& dy);
