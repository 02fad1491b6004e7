/*
 * Keeps the zoom and scroll arithmetic of the canvas; it draws nothing itself. Positions are held
 * in canvas pixels, so their limits depend on the zoom and the canvas size, and UpdateScrollRanges
 * has to run after either changes. Points go from the window to canvas pixels by adding the scroll
 * and subtracting the canvas origin, then to shape units by dividing by the zoom. The scrolling
 * methods clamp first and then report whether the position really changed.
 */
#include "libedit/shape_canvas_view.h"

#include <algorithm>

#include "circuit/shape_scale.h"
#include "core/format_text.h"

namespace {

constexpr double kMostZoom = 8.0;
constexpr double kLeastZoom = 0.5;
constexpr int32_t kUnitsPerLine = 8;
constexpr int32_t kLinesPerPage = 10;
constexpr int kCommandScrollHome = 17632;
constexpr int kCommandScrollEnd = 17633;

// Cuts a move along one axis. For an object from 700 to 740 a move of 30 becomes 10; for one from
// 10 to 60 a move of -30 becomes -10.
int32_t ClampedMove(int32_t low, int32_t high, int32_t move) {
  if (low + move < 0) move = -low;
  if (high + move > kShapeExtent) move = kShapeExtent - high;
  return move;
}

}  // namespace

// Doubling and halving from 4.0 stays on 0.5, 1, 2, 4 and 8, which a double holds exactly, so the
// limits are hit without rounding.
bool ShapeCanvasView::ZoomIn() {
  if (zoom >= kMostZoom) return false;
  zoom *= 2;
  return true;
}

bool ShapeCanvasView::ZoomOut() {
  if (zoom <= kLeastZoom) return false;
  zoom /= 2;
  return true;
}

int32_t ShapeCanvasView::ScrollRange(ShapeAxis axis) const {
  const int32_t size = axis == kAxisX ? canvasSize.x : canvasSize.y;
  // At zoom 4 the drawing is 3000 pixels, so a canvas of 500 scrolls up to 2500.
  return std::max(0, ScaleCoordinate(kShapeExtent, 1.0, zoom) - size);
}

void ShapeCanvasView::UpdateScrollRanges(bool reset) {
  for (ShapeAxis axis : {kAxisX, kAxisY}) {
    const int32_t range = ScrollRange(axis);
    // A reference into scroll, so the assignment below stores the new position.
    int32_t& position = Position(axis);
    position = reset || range == 0 ? 0 : std::clamp(position, 0, range);
  }
}

int32_t ShapeCanvasView::LineStep() const { return ScaleCoordinate(kUnitsPerLine, 1.0, zoom); }

bool ShapeCanvasView::Scroll(ShapeAxis axis, ShapeScrollCode code, int32_t position) {
  int32_t& at = Position(axis);
  const int32_t line = LineStep();
  int32_t next = at;
  switch (code) {
    case kScrollLineBack: next -= line; break;
    case kScrollLineOn: next += line; break;
    case kScrollPageBack: next -= kLinesPerPage * line; break;
    case kScrollPageOn: next += kLinesPerPage * line; break;
    case kScrollThumb: next = position; break;
    case kScrollOther: break;
  }
  // The clamp also runs for kScrollOther, and it cuts a thumb position outside the range.
  next = std::clamp(next, 0, ScrollRange(axis));
  if (next == at) return false;
  at = next;
  return true;
}

bool ShapeCanvasView::ScrollBy(int32_t dx, int32_t dy) {
  const ShapePoint before = scroll;
  scroll.x = std::clamp(scroll.x + dx, 0, ScrollRange(kAxisX));
  scroll.y = std::clamp(scroll.y + dy, 0, ScrollRange(kAxisY));
  return !(scroll == before);
}

bool ShapeCanvasView::ScrollHomeEnd(int command) {
  const ShapePoint before = scroll;
  if (command == kCommandScrollHome) scroll = {0, 0};
  if (command == kCommandScrollEnd) scroll = {ScrollRange(kAxisX), ScrollRange(kAxisY)};
  // A command other than these two moves nothing and gives false.
  return !(scroll == before);
}

bool ShapeCanvasView::DrawingSmallerThanCanvas() const {
  const int32_t drawing = ScaleCoordinate(kShapeExtent, 1.0, zoom);
  return drawing < canvasSize.x || drawing < canvasSize.y;
}

ShapePoint ShapeCanvasView::AddCanvasScroll(ShapePoint point) const {
  return {point.x + scroll.x, point.y + scroll.y};
}

// With scroll 200 and canvas origin 10, window position 110 becomes pixel 300, which is unit 75 at
// zoom 4.
ShapePoint ShapeCanvasView::ClientToCanvasPoint(ShapePoint point) const {
  ShapePoint p = AddCanvasScroll(point);
  return {p.x - canvasOrigin.x, p.y - canvasOrigin.y};
}

ShapePoint ShapeCanvasView::CanvasToLogical(ShapePoint canvasPixel) const {
  ScalePoint(canvasPixel, zoom, 1.0);
  return canvasPixel;
}

// The reverse path: unit 75 at zoom 4 is pixel 300, less scroll 200 plus origin 10 gives 110.
ShapeRect ShapeCanvasView::ShapeRectToClient(const ShapeRect& rect) const {
  ShapeRect r = rect;
  ScaleRectPoints(r, 1.0, zoom);
  return OffsetRect(r, canvasOrigin.x - scroll.x, canvasOrigin.y - scroll.y);
}

// The right and bottom edges are outside, so a canvas of width 500 covers offsets 0 to 499.
bool ShapeCanvasView::ClientInsideCanvas(ShapePoint point) const {
  return point.x >= canvasOrigin.x && point.y >= canvasOrigin.y && point.x < canvasOrigin.x + canvasSize.x &&
         point.y < canvasOrigin.y + canvasSize.y;
}

ShapePoint ShapeCanvasView::SnapCanvasPoint(ShapePoint p, bool toUnits) const {
  // The result stays in canvas pixels either way; at zoom 4 the unit step is 32 pixels.
  const int32_t step = toUnits ? ScaleCoordinate(kShapeGrid, 1.0, zoom) : kShapeGrid;
  return {RoundToGridStep(p.x, step, step), RoundToGridStep(p.y, step, step)};
}

std::string ShapeCanvasView::ReadOutX(ShapePoint p) const {
  // The point is already counted from the canvas corner, so the canvas origin is not subtracted
  // here.
  return FormatText("x=%d", CanvasToLogical(AddCanvasScroll(p)).x);
}

std::string ShapeCanvasView::ReadOutY(ShapePoint p) const {
  return FormatText("y=%d", CanvasToLogical(AddCanvasScroll(p)).y);
}

// The caller's dx and dy are cut to what was really applied, and the rectangle is moved along with
// them.
int ClampMoveToExtent(ShapeRect& rect, int32_t& dx, int32_t& dy) {
  if (dx == 0 && dy == 0) return 0;
  dx = ClampedMove(rect.left, rect.right, dx);
  dy = ClampedMove(rect.top, rect.bottom, dy);
  rect = OffsetRect(rect, dx, dy);
  return dx == 0 && dy == 0 ? 1 : 0;
}
