/*
 * Implements the parts of drawing that do not depend on the device: the selected state and its
 * stack, coordinate mapping, line clipping and text placement in pictures. Each selection is
 * stored in the state and announced through StateChanged, so a back end can apply it before the
 * next primitive. Clipped lines are cut in x first and then in y, and only what remains reaches
 * the primitives. The picture clip rectangle and the 16-bit switch are shared by all contexts and
 * are not part of what Save and Restore keep.
 */
#include "shell/draw_context.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

Rect metafileClip;
bool sixteenBit = false;

constexpr Rect kSixteenBitBox{0, 0, 32767, 32767};

// The box DrawClippedLine keeps a line in, if any: the picture clip rectangle
// replaces the 16-bit box.
std::optional<Rect> LineClipBox(int kind) {
  // Only the width decides whether the rectangle counts as set: equal left and right mean none,
  // whatever top and bottom hold.
  if (kind == kDrawMetafile && metafileClip.left != metafileClip.right) return metafileClip;
  if (sixteenBit) return kSixteenBitBox;
  return std::nullopt;
}

// a x b / c without overflow, truncated toward zero.
int MulDivTruncate(int a, int b, int c) { return static_cast<int>(static_cast<long long>(a) * b / c); }

struct ClipLine {
  int x1, y1, x2, y2;
};

// Clips in x, with the ends ordered so that x1 <= x2. The y of a cut end is
// taken on the unclipped line, in integer arithmetic from the end the slope
// falls from, as the devices that need this clipping expect. False when
// nothing is left.
bool ClipInX(ClipLine& line, const Rect& box, bool rectangle) {
  // Both cuts are computed from this copy, so cutting the right end does not disturb the slope
  // used for the left.
  const ClipLine whole = line;
  if (whole.x2 <= box.right && whole.x1 >= box.left) return true;
  if (whole.x2 < box.left || whole.x1 > box.right) return false;
  // Cannot be 0 here: a vertical line is either inside the box or outside it, and both cases have
  // returned above.
  const int dx = whole.x2 - whole.x1;
  const int dy = std::abs(whole.y2 - whole.y1);
  const bool falling = whole.y2 >= whole.y1;
  // For (0, 0) to (10, 5) cut at x = 4, this gives 5 - 5 * 6 / 10 = 2. Measuring from the other
  // end could round differently.
  const auto yAt = [&](int x) {
    return falling ? whole.y2 - MulDivTruncate(dy, whole.x2 - x, dx) : whole.y1 - MulDivTruncate(dy, x - whole.x1, dx);
  };
  if (whole.x2 > box.right) {
    // A rectangle's edges move straight in, so its y values stay.
    if (!rectangle) line.y2 = yAt(box.right);
    line.x2 = box.right;
  }
  if (whole.x1 < box.left) {
    if (!rectangle) line.y1 = yAt(box.left);
    line.x1 = box.left;
  }
  // A cut that leaves less than one unit of width counts as nothing left; a line that needed no
  // cut has already returned true.
  return line.x2 - line.x1 >= 1;
}

// Moves the end at y = from along the line to y = to; the other end stays.
void SlideEndToY(ClipLine& line, bool endOne, int from, int to, int dx, int dy) {
  const int shift = MulDivTruncate(dx, std::abs(from - to), dy);
  if (endOne) {
    line.x1 += shift;
    line.y1 = to;
  } else {
    line.x2 -= shift;
    line.y2 = to;
  }
}

// Clips in y (top is the smaller y). False when nothing is left.
bool ClipInY(ClipLine& line, const Rect& box, bool rectangle) {
  // Taken after the x clipping and before any y cut. The two cuts below move different ends, so
  // both can use the same dx and dy.
  const int dx = line.x2 - line.x1;
  const int dy = std::abs(line.y2 - line.y1);
  const bool endOneLower = line.y1 > line.y2;
  const int yMax = std::max(line.y1, line.y2);
  const int yMin = std::min(line.y1, line.y2);
  if (yMax < box.top || yMin > box.bottom) return false;
  const bool slide = !rectangle && dy != 0;
  if (yMax > box.bottom) {
    // For (0, 0) to (10, 20) with the bottom at 10, the lower end moves back by 10 * 10 / 20 = 5
    // and becomes (5, 10).
    if (slide) SlideEndToY(line, endOneLower, yMax, box.bottom, dx, dy);
    else (endOneLower ? line.y1 : line.y2) = box.bottom;
  }
  if (yMin < box.top) {
    if (slide) SlideEndToY(line, !endOneLower, yMin, box.top, dx, dy);
    else (endOneLower ? line.y2 : line.y1) = box.top;
  }
  return true;
}

int Scale(int value, int numerator, int denominator) {
  // A zero extent leaves the value unscaled instead of dividing by zero.
  return denominator == 0 ? value : MulDivTruncate(value, numerator, denominator);
}

}  // namespace

DrawPoint LogicalToDevice(const ViewMapping& mapping, DrawPoint point) {
  if (mapping.mode == MapMode::kText)
    return {point.x - mapping.windowOrigin.x + mapping.viewportOrigin.x,
            point.y - mapping.windowOrigin.y + mapping.viewportOrigin.y};
  // The origin is subtracted before scaling. With window origin 10, window extent 100, viewport
  // extent 50 and viewport origin 5, x = 30 gives 20 * 50 / 100 + 5 = 15.
  return {Scale(point.x - mapping.windowOrigin.x, mapping.viewportExtent.x, mapping.windowExtent.x) +
              mapping.viewportOrigin.x,
          Scale(point.y - mapping.windowOrigin.y, mapping.viewportExtent.y, mapping.windowExtent.y) +
              mapping.viewportOrigin.y};
}

ColorRef DrawContext::GetColor(int slot) const {
  const ColorSlot& entry = ColorTable::Slot(slot);
  return palette_ ? entry.palette : entry.rgb;
}

ColorRef DrawContext::PenColor(const DrawPen& pen) const { return pen.useRgb ? pen.rgb : GetColor(pen.slot); }

ColorRef DrawContext::BrushColor(const DrawBrush& brush) const {
  return brush.useRgb ? brush.rgb : GetColor(brush.slot);
}

// Change stores the new value, notifies the back end and hands back the old one, which a painter
// can select again when it is done.
DrawPen DrawContext::SelectPen(const DrawPen& pen) { return Change(state_.pen, pen); }
DrawBrush DrawContext::SelectBrush(const DrawBrush& brush) { return Change(state_.brush, brush); }
RasterOp DrawContext::SetRasterOp(RasterOp op) { return Change(state_.rasterOp, op); }

void DrawContext::SetTextColor(int slot) {
  // Set ahead of Change, so that the back end sees the flag and the colour together when it is
  // notified.
  state_.textUseRgb = false;
  Change(state_.textSlot, slot);
}

void DrawContext::SetTextRgb(ColorRef rgb) {
  state_.textUseRgb = true;
  Change(state_.textRgb, rgb);
}

void DrawContext::SetBkColor(int slot) { Change(state_.backgroundSlot, slot); }
bool DrawContext::SetTransparentText(bool transparent) { return Change(state_.transparentText, transparent); }
FontSpec DrawContext::SelectFont(const FontSpec& font) { return Change(state_.font, font); }
int DrawContext::SetTextEscapement(int tenths) { return Change(state_.escapement, tenths); }
void DrawContext::SetMapMode(MapMode mode) { Change(state_.mapping.mode, mode); }
void DrawContext::SetWindowOrigin(DrawPoint origin) { Change(state_.mapping.windowOrigin, origin); }
void DrawContext::SetWindowExtent(DrawPoint extent) { Change(state_.mapping.windowExtent, extent); }
void DrawContext::SetViewportOrigin(DrawPoint origin) { Change(state_.mapping.viewportOrigin, origin); }
void DrawContext::SetViewportExtent(DrawPoint extent) { Change(state_.mapping.viewportExtent, extent); }

void DrawContext::Save() {
  saved_.push_back(state_);
  DeviceSave();
}

void DrawContext::Restore() {
  // A Restore without a matching Save does nothing, on the device as well.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  DeviceRestore();
  // Comes after the device's own restore, so the back end applies the returned state to the
  // restored device.
  StateChanged();
}

void DrawContext::ResetClip() {
  if (kind_ == kDrawMetafile) {
    metafileClip = {};
    return;
  }
  DeviceResetClip();
}

void DrawContext::MoveTo(int x, int y) {
  state_.position = {x, y};
  DeviceMoveTo(state_.position);
}

void DrawContext::LineTo(int x, int y) {
  // The position is already the new end when the device draws, so the old one is passed along as
  // the start.
  const DrawPoint from = std::exchange(state_.position, DrawPoint{x, y});
  DeviceLineTo(from, state_.position);
}

void DrawContext::DrawClippedLine(int x1, int y1, int x2, int y2, bool rectangle) {
  ClipLine line{x1, y1, x2, y2};
  if (const std::optional<Rect> box = LineClipBox(kind_)) {
    // ClipInX and ClipInY need the ends in x order; y1 may still be greater than y2. Without a box
    // the ends keep the caller's order.
    if (line.x1 > line.x2) line = {line.x2, line.y2, line.x1, line.y1};
    // When nothing is left, the current position does not move either.
    if (!ClipInX(line, *box, rectangle) || !ClipInY(line, *box, rectangle)) return;
  }
  if (rectangle) {
    Rectangle({line.x1, line.y1, line.x2, line.y2});
    return;
  }
  MoveTo(line.x1, line.y1);
  LineTo(line.x2, line.y2);
}

void DrawContext::DrawText(std::string_view text, const Rect& rect, int flags) {
  if (kind_ != kDrawMetafile) {
    DeviceDrawText(text, rect, flags);
    return;
  }
  int x = rect.left;
  // Centring wins if both flags are given. In a rectangle from 0 to 100, text 40 wide starts at 30
  // and text 140 wide at -20, overhanging equally on both sides.
  if (flags & kTextCentre) x = rect.left + (rect.right - rect.left - TextWidth(text)) / 2;
  else if (flags & kTextRight) x = rect.right - TextWidth(text);
  int y = rect.top;
  if (flags & kTextVerticalCentre) y = rect.top + (rect.bottom - rect.top - LineHeight(*this)) / 2;
  // The caller's setting is put back after the text is written.
  const bool wasTransparent = SetTransparentText(true);
  TextOut(x, y, text);
  SetTransparentText(wasTransparent);
}

const Rect& MetafileClipRect() { return metafileClip; }
// No context is notified; the rectangle is read afresh at each DrawClippedLine.
void SetMetafileClipRect(const Rect& rect) { metafileClip = rect; }
bool SixteenBitCoordinates() { return sixteenBit; }
void SetSixteenBitCoordinates(bool on) { sixteenBit = on; }
