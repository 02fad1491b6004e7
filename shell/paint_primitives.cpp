/*
 * Turns anchor points, rectangles and colour slots into calls on a DrawContext, so the same
 * geometry serves a screen or a metafile. Shapes build on each other: an outline adds its handles
 * through DrawResizeHandles, which calls DrawHandle per spot, and a text block ends in
 * DrawTextLines. In the ghost and erase passes, outlines and dots use the pen, brush and raster
 * operation the caller has already selected. Selected tools live in the context, which is why
 * functions keep what a Select call returns and put it back.
 */
#include "shell/paint_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/paint_pass.h"

namespace {

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, so offsets mirrored about zero round to
// mirrored pixels; a bare cast would cut towards zero.
int RoundAway(double value) { return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5)); }

Rect Normalized(const Rect& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

// The handles in their order: enable bit and which of the six values.
enum Axis { kLeft, kMiddleX, kRight, kTop, kMiddleY, kBottom };
// The axes are indexes into the six values DrawResizeHandles computes, so the order of Axis and of
// that array must change together.
struct HandleSpot {
  int bit;
  Axis x;
  Axis y;
};
// Clockwise from the top left, which is the drawing order; the bits do not follow it. The four
// corners alone are mask 0xA5.
constexpr std::array<HandleSpot, 8> kHandleSpots = {{{0x01, kLeft, kTop},
                                                     {0x08, kMiddleX, kTop},
                                                     {0x20, kRight, kTop},
                                                     {0x40, kRight, kMiddleY},
                                                     {0x80, kRight, kBottom},
                                                     {0x10, kMiddleX, kBottom},
                                                     {0x04, kLeft, kBottom},
                                                     {0x02, kLeft, kMiddleY}}};

}  // namespace

// Steps back 2a from the tip along the line to the base, then a to each side at right angles. From
// (0,0) to tip (10,0) with size 2 the base is (6,0) and the wings are (6,-2) and (6,2).
ArrowHead ArrowHeadPoints(DrawPoint from, DrawPoint tip, int size) {
  const double dx0 = from.x - tip.x;
  const double dy0 = from.y - tip.y;
  double length = std::sqrt(dx0 * dx0 + dy0 * dy0);
  // Coinciding points would divide by zero; with this the base falls on the tip and the wings lie
  // a above and below it.
  if (length == 0) length = 1e-22;
  const double a = size;
  const double bx = tip.x + (2 * a / length) * dx0;
  const double by = tip.y + (2 * a / length) * dy0;
  const double dy = tip.y - from.y;
  double dx = tip.x - from.x;
  // A vertical line has no finite slope. The tiny value, signed against dy, gives about -pi/2 from
  // atan whether the line points up or down, so wing1 is on the left both times.
  if (dx == 0) dx = tip.y < from.y ? 1e-22 : -1e-22;
  const double theta = std::numbers::pi / 2 - std::atan(dy / dx);
  return {tip,
          {RoundAway(bx + a * std::cos(theta)), RoundAway(by - a * std::sin(theta))},
          {RoundAway(bx - a * std::cos(theta)), RoundAway(by + a * std::sin(theta))}};
}

void DrawArrowHead(DrawContext& context, DrawPoint from, DrawPoint tip, bool filled, int size) {
  const ArrowHead head = ArrowHeadPoints(from, tip, size);
  if (filled) {
    const DrawPoint points[] = {head.tip, head.wing1, head.wing2, head.tip};
    context.Polygon(points);
    return;
  }
  context.MoveTo(head.wing1.x, head.wing1.y);
  context.LineTo(head.tip.x, head.tip.y);
  context.LineTo(head.wing2.x, head.wing2.y);
}

bool AdjustColorAgainstBackground(int backgroundSlot, int& slot) {
  if (slot < 0 || slot >= kColorSlotCount || backgroundSlot < 0 || backgroundSlot >= kColorSlotCount) return false;
  // Compares colours, not slot numbers, so two slots holding the same rgb also clash. The range
  // test comes first because both numbers index the table.
  if (ColorTable::Slot(slot).rgb != ColorTable::Slot(backgroundSlot).rgb) return false;
  // Pairs the slots within each sixteen: 0 with 15, 3 with 12.
  slot ^= 15;
  return true;
}

int ScalePenWidth(const DrawContext& /*context*/, int width, bool /*force*/) {
  // Printing draws through the same logical mapping as the screen, so widths
  // need no conversion between device resolutions.
  return width <= 0 ? 1 : width;
}

void DrawHandle(DrawContext& context, int x, int y, int slot, int pass, int backgroundSlot) {
  if (context.State().rasterOp == RasterOp::kXor && context.GetDeviceKind() != kDrawMetafile) {
    const DrawPen pen = context.SelectPen(NullPen());
    const DrawBrush brush = context.SelectBrush(slot);
    // Under GDI rules a null pen makes the rectangle one pixel smaller at right and bottom, so x +
    // 4 covers the same five pixels, x - 2 to x + 2, as the FillRect below. Unlike a plain fill,
    // Rectangle obeys the exclusive-or, so a second drawing removes the handle.
    context.Rectangle({x - 2, y - 2, x + 4, y + 4});
    context.SelectBrush(brush);
    context.SelectPen(pen);
    return;
  }
  context.FillRect({x - 2, y - 2, x + 3, y + 3}, SlotBrush(pass == kPassNormal ? slot : backgroundSlot));
}

void DrawResizeHandles(DrawContext& context, const Rect& rect, int mask, int slot, int pass, int backgroundSlot) {
  // Only the outer edges move, the middles stay: edges 10 and 20 give 7, 15 and 23 with the bit
  // set.
  const int out = (mask & 0x100) != 0 ? 3 : 0;
  const int values[] = {rect.left - out, rect.left + (rect.right - rect.left) / 2, rect.right + out,
                        rect.top - out,  rect.top + (rect.bottom - rect.top) / 2, rect.bottom + out};
  for (const HandleSpot& spot : kHandleSpots) {
    if ((mask & spot.bit) != 0) DrawHandle(context, values[spot.x], values[spot.y], slot, pass, backgroundSlot);
  }
}

void DrawShapeInRect(DrawContext& context, const Rect& given, int flags, int slot, int mask, int pass,
                     int backgroundSlot) {
  const Rect rect = (mask & 0xF000) != 0 ? Normalized(given) : given;
  // The null brush keeps the outline from painting over what lies inside it.
  const DrawBrush keptBrush = context.SelectBrush(NullBrush());
  const DrawPen keptPen = pass == kPassNormal ? context.SelectPen(slot) : context.State().pen;
  // Rectangle leaves out its right and bottom edges, so the added 1 puts the outline on the given
  // ones, where the handles are centred.
  if ((flags & 1) != 0) context.Rectangle({rect.left, rect.top, rect.right + 1, rect.bottom + 1});
  if (pass == kPassErase) context.SelectBrush(keptBrush);
  if ((flags & 2) != 0 && pass != kPassGhost) DrawResizeHandles(context, rect, mask, slot, pass, backgroundSlot);
  if (pass == kPassNormal) {
    context.SelectPen(keptPen);
    context.SelectBrush(keptBrush);
  } else if (pass == kPassGhost) {
    context.SelectBrush(keptBrush);
  }
}

void DrawJunctionDot(DrawContext& context, int x, int y, int pass) {
  const Rect dot{x - 2, y - 2, x + 3, y + 3};
  if (pass == kPassErase) {
    // The square also covers the corners that the ellipse of the same bounds leaves out.
    context.Rectangle(dot);
  } else {
    context.Ellipse(dot);
  }
}

void DrawBox(DrawContext& context, const Rect& given, int lineSlot, int fillSlot, int width) {
  if (lineSlot == kNoColour && fillSlot == kNoColour) return;
  Rect rect = Normalized(given);
  const DrawBrush brush = context.SelectBrush(fillSlot == kNoColour ? NullBrush() : SlotBrush(fillSlot));
  DrawPen pen = NullPen();
  if (lineSlot != kNoColour) {
    const int scaled = ScalePenWidth(context, width, false);
    pen = SlotPen(lineSlot, scaled < 2 ? 1 : scaled);
    // A pen straddles its path, so growing by half the width moves a thick line outwards, off the
    // box's content. For 10,20,30,40 and width 3 the call below gets 7,19,32,41; for width 1 it
    // gets 8,20,31,40.
    if (scaled >= 2) rect = {rect.left - scaled / 2, rect.top - scaled / 2, rect.right + scaled / 2, rect.bottom + scaled / 2};
    if (scaled % 2 == 1) --rect.left;
  }
  const DrawPen keptPen = context.SelectPen(pen);
  context.Rectangle({rect.left - 1, rect.top, rect.right + 1, rect.bottom});
  context.SelectPen(keptPen);
  context.SelectBrush(brush);
}

void DrawTextLines(DrawContext& context, const Rect& rect, std::string_view text, int format, int style) {
  const bool upsideDown = (style & 0x40) != 0;
  int x = rect.left;
  int y = upsideDown ? rect.bottom : rect.top;
  if ((format & kFormatSingleLine) != 0) {
    context.TextOut(x, y, text);
    return;
  }
  // The spacing comes from the font selected now, so the caller must select it first.
  const int step = context.GetMetrics().height;
  int dx = 0, dy = step;
  if (upsideDown) {
    dy = -step;
  } else if ((style & 0x10) != 0) {
    dx = step, dy = 0;
  } else if ((style & 0x20) != 0) {
    dx = -step, dy = 0;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t cr = text.find('\r', start);
    context.TextOut(x, y, text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start));
    if (cr == std::string_view::npos) break;
    start = cr + 1;
    // CR LF counts as one break, while a lone LF stays in the line. A text ending in CR yields a
    // last empty line; start is then the text's size, which substr still accepts.
    if (start < text.size() && text[start] == '\n') ++start;
    x += dx;
    y += dy;
  }
}

void DrawTextBlock(DrawContext& context, const Rect& rect, std::string_view text, int pass, int format, int style,
                   int margin) {
  if (pass == kPassErase) {
    const Rect r = Normalized(rect);
    const int grow = margin + 3;
    // The text itself is not read. With margin 2, edges 10 and 50 become 5 and 56, the last one
    // exclusive.
    context.Rectangle({r.left - grow, r.top - grow, r.right + grow + 1, r.bottom + grow + 1});
    return;
  }
  if (pass == kPassGhost) {
    // The ghost pass draws with exclusive-or in slot 15, so drawing the same
    // text twice restores the picture without a bitmap.
    const Rect r = Normalized(rect);
    if (r.right == r.left || r.bottom == r.top) return;
    const int slot = context.State().textSlot;
    // An opaque background would put the whole text cell into the exclusive-or, not just the
    // glyphs.
    const bool transparent = context.SetTransparentText(true);
    context.SetTextColor(15);
    DrawTextLines(context, rect, text, format, style);
    context.SetTextColor(slot);
    context.SetTransparentText(transparent);
    return;
  }
  DrawTextLines(context, rect, text, format, style);
}
