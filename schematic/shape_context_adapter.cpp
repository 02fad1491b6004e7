/*
 * Carries shape painting over to a DrawContext, turning named inks into colour slots and shape
 * coordinates into the context's own types. SetPen and SetBrush resolve an ink through SlotOf,
 * which depends on the pass, and select the result; the primitives then draw with whatever was
 * selected last. The constructor notes the context's pen and brush and the destructor selects them
 * again, so the context must outlive this object.
 */
#include "schematic/shape_context_adapter.h"

#include <vector>

#include "shell/paint_primitives.h"
#include "schematic/pane_context.h"

namespace {

Rect ToRect(const ShapeRect& r) { return {r.left, r.top, r.right, r.bottom}; }
DrawPoint ToPoint(ShapePoint p) { return {p.x, p.y}; }

std::vector<DrawPoint> ToPoints(std::span<const ShapePoint> points) {
  std::vector<DrawPoint> out;
  out.reserve(points.size());
  for (ShapePoint p : points) out.push_back(ToPoint(p));
  return out;
}

// The digital level 0-5 of "0RF1XZ"; 6 and 7 show as X.
int LevelIndex(int level) { return level >= 0 && level <= 5 ? level : 4; }

}  // namespace

DrawContextShapes::DrawContextShapes(DrawContext& context, const ShapeInks& inks)
    : context_(context), inks_(inks), keptPen_(context.State().pen), keptBrush_(context.State().brush) {}

DrawContextShapes::~DrawContextShapes() {
  context_.SelectPen(keptPen_);
  context_.SelectBrush(keptBrush_);
}

// The order of the tests matters: hollow comes first, so it stays without colour in every pass,
// and the ghost and erase passes then override whatever ink was named.
int DrawContextShapes::SlotOf(ShapePaint paint) const {
  if (paint.ink == ShapeInk::kHollow) return -1;
  if (inks_.pass == kPassGhost) return 15;
  if (inks_.pass == kPassErase) return inks_.backgroundSlot;
  switch (paint.ink) {
    case ShapeInk::kNormal: return inks_.normal;
    case ShapeInk::kSelected: return inks_.selected;
    case ShapeInk::kBlack: return 0;
    case ShapeInk::kCurrentArrow: return inks_.currentArrow;
    case ShapeInk::kColorSlot: return paint.index;
    case ShapeInk::kDigitalLevel:
      // Without a level table the part's normal colour stands in; with one, level 7 reads entry 4,
      // the slot for X.
      return inks_.digitalLevels ? inks_.digitalLevels[LevelIndex(paint.index)] : inks_.normal;
    default: return inks_.normal;
  }
}

void DrawContextShapes::SetPen(ShapePaint pen) {
  // The ink is kept as named, so Pen() returns it unchanged whatever slot the pass turns it into.
  pen_ = pen;
  const int slot = SlotOf(pen);
  context_.SelectPen(slot < 0 ? NullPen() : SlotPen(slot));
}

void DrawContextShapes::SetBrush(ShapePaint brush) {
  brush_ = brush;
  const int slot = SlotOf(brush);
  // The ghost pass selects no fill even for a coloured brush, so closed shapes show as outlines.
  context_.SelectBrush(slot < 0 || inks_.pass == kPassGhost ? NullBrush() : SlotBrush(slot));
}

void DrawContextShapes::Line(ShapePoint from, ShapePoint to) {
  context_.MoveTo(from.x, from.y);
  context_.LineTo(to.x, to.y);
}

void DrawContextShapes::Rectangle(const ShapeRect& rect) { context_.Rectangle(ToRect(rect)); }

void DrawContextShapes::RoundRect(const ShapeRect& rect, int32_t cornerWidth, int32_t cornerHeight) {
  context_.RoundRect(ToRect(rect), cornerWidth, cornerHeight);
}

void DrawContextShapes::Ellipse(const ShapeRect& rect) { context_.Ellipse(ToRect(rect)); }

void DrawContextShapes::Arc(const ShapeRect& ellipse, ShapePoint start, ShapePoint end) {
  context_.Arc(ToRect(ellipse), ToPoint(start), ToPoint(end));
}

void DrawContextShapes::Polygon(std::span<const ShapePoint> points) {
  const std::vector<DrawPoint> out = ToPoints(points);
  context_.Polygon(out);
}

void DrawContextShapes::Polyline(std::span<const ShapePoint> points) {
  const std::vector<DrawPoint> out = ToPoints(points);
  context_.Polyline(out);
}

void DrawContextShapes::ArrowHead(ShapePoint from, ShapePoint to, int32_t size) {
  // The fill flag follows the named brush ink and not the selected brush, so a coloured brush
  // still asks for a filled head in the ghost pass.
  DrawArrowHead(context_, ToPoint(from), ToPoint(to), brush_.ink != ShapeInk::kHollow, size);
}

ShapeRect DrawContextShapes::MeasureText(std::string_view text, const FontSpec& font, const ShapeRect& at) {
  const FontSpec kept = context_.SelectFont(font);
  // Starts empty at the top left corner of the given rectangle, whose right and bottom are not
  // used.
  Rect rect{at.left, at.top, at.left, at.top};
  RotatedTextRect(context_, text, font.style, rect);
  context_.SelectFont(kept);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

void DrawContextShapes::Text(const ShapeRect& rect, std::string_view text, const FontSpec& font) {
  const FontSpec kept = context_.SelectFont(font);
  // Text takes the pen's ink; a hollow pen would give slot -1, so the normal ink replaces it.
  const int slot = SlotOf(pen_.ink == ShapeInk::kHollow ? ShapePaint{ShapeInk::kNormal, 0} : pen_);
  const int keptSlot = context_.State().textSlot;
  const bool transparent = context_.SetTransparentText(true);
  context_.SetTextColor(slot);
  DrawTextBlock(context_, ToRect(rect), text, inks_.pass, 0, font.style, 0);
  context_.SetTextColor(keptSlot);
  context_.SetTransparentText(transparent);
  context_.SelectFont(kept);
}
