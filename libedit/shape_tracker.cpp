/*
 * Follows one drag of a rectangle, a resize handle or an arc point and draws its outline. Start
 * stores the rectangle and arc points twice: a moving set that Track changes, and a starting set
 * that End compares against. The rectangle may be inverted during the drag; End orders it only
 * under kTrackNormalise. Because the outline is drawn by exclusive-or, it must be drawn again with
 * unchanged state to vanish, before the next Track or swap.
 */
#include "libedit/shape_tracker.h"

#include <algorithm>

#include "circuit/shape_drawing.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_editing.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_canvas_view.h"
#include "shell/draw_context.h"

namespace {

ShapePoint Clamped(ShapePoint p) { return {std::clamp(p.x, 0, kShapeExtent), std::clamp(p.y, 0, kShapeExtent)}; }

}  // namespace

std::vector<uint8_t> MakeArcRecord(const ShapeRect& ellipse, ShapePoint start, ShapePoint end) {
  std::vector<uint8_t> data(kArcDataSize, 0);
  PutRect(data, 0, ellipse);
  PutPoint(data, kArcStartOffset, start);
  PutPoint(data, kArcEndOffset, end);
  return data;
}

ShapeRect TrackedRectOf(const ShapeObject& object) {
  if (object.kind == kShapeArc && object.data.size() >= kArcDataSize) return GetRect(object.data, 0);
  if (object.kind == kShapeBlock && object.data.size() >= kBlockHeaderSize) return BlockDataRect(object.data);
  return object.rect;
}

void ShapeTracker::Start(const ShapeRect& rect, int mode, int16_t kind, int handle, const ShapeObject* object) {
  active_ = true;
  mode_ = mode;
  kind_ = kind;
  handle_ = handle;
  start_ = rect_ = rect;
  // Defaults for an arc without a usable record: it runs from the left top to the right bottom
  // corner.
  arcStart_ = {rect.left, rect.top};
  arcEnd_ = {rect.right, rect.bottom};
  if (object != nullptr && object->kind == kShapeArc && object->data.size() >= kArcDataSize) {
    arcStart_ = GetPoint(object->data, kArcStartOffset);
    arcEnd_ = GetPoint(object->data, kArcEndOffset);
  }
  startArcStart_ = arcStart_;
  startArcEnd_ = arcEnd_;
}

void ShapeTracker::Track(ShapePoint point) {
  if (!active_) return;
  const ShapePoint p = Clamped(point);
  if (handle_ & kArcStartHandle) {
    arcStart_ = p;
    return;
  }
  if (handle_ & kArcEndHandle) {
    arcEnd_ = p;
    return;
  }
  // Handle 0 is a new rectangle: its first corner stays put while right and bottom follow the
  // pointer.
  const int edges = handle_ == 0 ? (kHandleRight | kHandleBottom) : handle_;
  if (edges & kHandleLeft) rect_.left = p.x;
  if (edges & kHandleRight) rect_.right = p.x;
  if (edges & kHandleTop) rect_.top = p.y;
  if (edges & kHandleBottom) rect_.bottom = p.y;
  if (handle_ == 0 && kind_ == kShapeArc) {
    arcStart_ = {rect_.left, rect_.top};
    arcEnd_ = {rect_.right, rect_.bottom};
  }
}

bool ShapeTracker::End(ShapeRect& rect) {
  const bool wasActive = std::exchange(active_, false);
  if (mode_ & kTrackNormalise) rect_ = NormalizedRect(rect_);
  rect = rect_;
  if (!wasActive) return false;
  // Both forms of the start rectangle count as unmoved, since rect_ may just have been normalised.
  // Arc points are compared too, because dragging one leaves the rectangle as it was.
  const bool moved = !(rect_ == NormalizedRect(start_) || rect_ == start_) || !(arcStart_ == startArcStart_) ||
                     !(arcEnd_ == startArcEnd_);
  // Only a collapse in both directions is refused; a horizontal or vertical line passes.
  const bool point = rect_.left == rect_.right && rect_.top == rect_.bottom;
  return moved && !point;
}

void ShapeTracker::SwapArcPoints() {
  if (kind_ != kShapeArc) return;
  std::swap(arcStart_, arcEnd_);
  // The held point changes its role in the swap. Flipping both bits turns a held start into a held
  // end, so the pointer keeps the point it was moving.
  if (handle_ & (kArcStartHandle | kArcEndHandle)) handle_ ^= kArcStartHandle | kArcEndHandle;
}

void ShapeTracker::DrawOutline(DrawContext& context, const ShapeCanvasView& view) const {
  if (!active_) return;
  context.Save();
  context.SetWindowOrigin({view.scroll.x, view.scroll.y});
  context.SetRasterOp(RasterOp::kXor);
  if (kind_ == 0) {  // a rubber band: four lines
    const ShapeRect r = rect_;
    DrawCanvasLine(context, view, {r.left, r.top}, {r.right, r.top}, true);
    DrawCanvasLine(context, view, {r.right, r.top}, {r.right, r.bottom}, true);
    DrawCanvasLine(context, view, {r.right, r.bottom}, {r.left, r.bottom}, true);
    DrawCanvasLine(context, view, {r.left, r.bottom}, {r.left, r.top}, true);
  } else {
    CanvasShapes shapes(context, view.zoom, true);
    ShapeDrawer drawer;
    InitShapeDrawContext(drawer, kDrawTracking, shapes);
    shapes.SetPen({ShapeInk::kNormal, 0});
    shapes.SetBrush({ShapeInk::kHollow, 0});
    const std::vector<uint8_t> arc = kind_ == kShapeArc ? MakeArcRecord(rect_, arcStart_, arcEnd_) : std::vector<uint8_t>{};
    // For these kinds the corner order carries the direction, so ordering the corners would turn
    // the shape round.
    const bool keepsOrder = kind_ == kShapeLine || kind_ == kShapeSwitch || kind_ == kShapeCurrent || kind_ == kShapeArc;
    const ShapeRect r = keepsOrder ? rect_ : NormalizedRect(rect_);
    DrawShapeObject(drawer, {kind_ == kShapeArc ? NormalizedRect(rect_) : r, kind_, 0, arc, nullptr}, 0, 0, 0,
                    kDrawChooseColors);
  }
  context.Restore();
}
