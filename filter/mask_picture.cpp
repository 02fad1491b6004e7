#include "filter/mask_picture.h"

#include <array>
#include <vector>

#include "core/face_names.h"
#include "core/font_record.h"
#include "filter/filter_design.h"

namespace filter {

namespace {

constexpr int kFontPoints = 8;

// What the annotations need: the context, the picture's rectangle and the
// label widths.
struct Canvas {
  DrawContext& dc;
  Rect area;
  int wF, wA, wR, textHeight;

  void Line(int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
  }
  void Text(int x, int y, const char* text) { dc.TextOut(x, y, text); }
  // An arrow head at (x, y) pointing up (dir -1) or down (dir +1).
  void VerticalHead(int x, int y, int dir) {
    Line(x - 3, y - 3 * dir, x, y);
    Line(x + 3, y - 3 * dir, x, y);
  }
  // An arrow head at (x, y) pointing left (dir -1) or right (dir +1).
  void HorizontalHead(int x, int y, int dir) {
    Line(x - 3 * dir, y - 3, x, y);
    Line(x - 3 * dir, y + 3, x, y);
  }

  // "R" between two levels, with its ticks and the arrows that point at them
  // from outside.
  void Ripple(int x, int upper, int lower) {
    Text(x - wR / 2, (upper + lower) / 2 - textHeight / 2, "R");
    Line(x - wR, upper, x + wR, upper);
    Line(x - wR, lower, x + wR, lower);
    const int length = upper - (area.top + 2);
    Line(x, area.top + 2, x, upper);
    VerticalHead(x, upper - 2, 1);
    Line(x, lower, x, lower + length);
    VerticalHead(x, lower + 2, -1);
  }
  // The tick of an edge frequency below the mask with "F" and its subscript.
  void EdgeTick(int x, const char* subscript) {
    const int below = area.bottom;
    Line(x, below + 2, x, below + 6);
    Text(x - wF - 1, below + 2, "F");
    Text(x + 1, below + 8, subscript);
  }
  // A vertical arrow between two levels, heads inside, "A" at (textX, textY).
  void Attenuation(int x, int upper, int lower, int textX, int textY) {
    Line(x, upper, x, lower);
    VerticalHead(x, upper + 2, -1);
    VerticalHead(x, lower - 2, 1);
    Text(textX, textY - textHeight / 2, "A");
  }
  // A width arrow from left to right at level y, heads inside.
  void WidthArrow(int left, int right, int y) {
    Line(left, y, right, y);
    HorizontalHead(left + 2, y, -1);
    HorizontalHead(right - 2, y, 1);
  }
  // The full form: end lines from top to bottom, the arrow half-way with
  // its label above.
  void FullWidth(int left, int right, int top, int bottom, const char* label) {
    Line(left, top, left, bottom);
    Line(right, top, right, bottom);
    const int y = (top + bottom) / 2;
    WidthArrow(left, right, y);
    Text((left + right) / 2 - static_cast<int>(dc.TextWidth(label)) / 2, y - textHeight, label);
  }
  // The short form: the arrow at the level, its label centred on it.
  void ShortWidth(int left, int right, int y, const char* label) {
    WidthArrow(left, right, y);
    Text((left + right) / 2 - static_cast<int>(dc.TextWidth(label)) / 2, y - textHeight / 2, label);
  }
  // Dotted guides down the band edges, between the mask's outer levels.
  void Guides(std::initializer_list<int> xs, int top, int bottom) {
    const DrawPen old = dc.SelectPen(SlotPen(kMaskLineSlot, 1, PenStyle::kDot));
    for (const int x : xs) Line(x, top, x, bottom);
    dc.SelectPen(old);
  }
};

void Polygon(DrawContext& dc, std::initializer_list<DrawPoint> points) {
  const std::vector<DrawPoint> corners(points);
  dc.Polygon(corners);
}

void PaintLowHigh(Canvas& c, bool lowPass) {
  const Rect& a = c.area;
  const int w = a.right - a.left, h = a.bottom - a.top;
  const int x0 = a.left, x1 = a.left + w / 3, x2 = a.left + 2 * w / 3, x3 = a.right - 1;
  const int y0 = a.top + h / 8, y1 = a.top + 3 * h / 8, y2 = a.top + 6 * h / 8, y3 = a.bottom - 1;
  if (lowPass) {
    Polygon(c.dc, {{x0, y0}, {x2, y0}, {x2, y2}, {x3, y2}, {x3, y3}, {x1, y3}, {x1, y1}, {x0, y1}});
    c.Guides({x1, x2}, y0, y3);
    c.Ripple(x2 + c.wF + 4, y0, y1);
    c.Attenuation(x3 - c.wA - 6, y0, y2, x3 - c.wA - 3, y1);
    c.EdgeTick(x1, "c");
    c.EdgeTick(x2, "s");
    return;
  }
  Polygon(c.dc, {{x0, y2}, {x1, y2}, {x1, y0}, {x3, y0}, {x3, y1}, {x2, y1}, {x2, y3}, {x0, y3}});
  c.Guides({x1, x2}, y0, y3);
  c.Ripple(x1 - c.wF - 4, y0, y1);
  c.Attenuation(x0 + c.wA + 4, y0, y2, x0 + 3, y1);
  c.EdgeTick(x2, "c");
  c.EdgeTick(x1, "s");
}

void PaintBand(Canvas& c, bool bandPass) {
  const Rect& a = c.area;
  const int w = a.right - a.left, h = a.bottom - a.top;
  const int x0 = a.left, x1 = a.left + 2 * w / 8, x2 = a.left + 3 * w / 8, x3 = a.left + 5 * w / 8,
            x4 = a.left + 6 * w / 8, x5 = a.right - 1;
  const int y0 = a.top + h / 5, y1 = a.top + 2 * h / 5, y2 = a.top + 4 * h / 5, y3 = a.bottom - 1;
  const int shortLevel = y1 + (y1 - y0) / 2;
  if (bandPass) {
    Polygon(c.dc, {{x0, y2}, {x1, y2}, {x1, y0}, {x4, y0}, {x4, y2}, {x5, y2}, {x5, y3}, {x3, y3}, {x3, y1}, {x2, y1},
                   {x2, y3}, {x0, y3}});
    c.Guides({x1, x2, x3, x4}, y0, y3);
    c.Ripple((x0 + x1) / 2, y0, y1);
    c.EdgeTick((x2 + x3) / 2, "c");
    c.FullWidth(x1, x4, a.top, y0, "SB");
    c.ShortWidth(x2, x3, shortLevel, "PB");
    c.Attenuation(x4 + 3 + c.wA, y0, y2, x4 + 5 + c.wA, y1);
    return;
  }
  Polygon(c.dc, {{x0, y0}, {x2, y0}, {x2, y2}, {x3, y2}, {x3, y0}, {x5, y0}, {x5, y1}, {x4, y1}, {x4, y3}, {x1, y3},
                 {x1, y1}, {x0, y1}});
  c.Guides({x1, x2, x3, x4}, y0, y3);
  c.Ripple((x0 + x1) / 2, y0, y1);
  c.EdgeTick((x2 + x3) / 2, "c");
  c.FullWidth(x1, x4, a.top, y0, "PB");
  c.ShortWidth(x2, x3, shortLevel, "SB");
  const int x = x4 + c.wA + 3;
  c.Attenuation(x, y1, y2, x + 2, (y1 + y2) / 2);
  c.Line(x - 3, y2, x + 4, y2);
}

// The sunken edge round a rectangle: shadow and frame top-left, highlight
// and face bottom-right.
void SunkenEdge(DrawContext& dc, const Rect& r) {
  auto edge = [&dc](int slot, int x1, int y1, int xm, int ym, int x2, int y2) {
    dc.SelectPen(slot);
    dc.MoveTo(x1, y1);
    dc.LineTo(xm, ym);
    dc.LineTo(x2, y2);
  };
  edge(70, r.left, r.bottom - 1, r.left, r.top, r.right - 1, r.top);
  edge(71, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1);
  edge(68, r.left + 1, r.bottom - 2, r.left + 1, r.top + 1, r.right - 2, r.top + 1);
  edge(kMaskPlainSlot, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, r.right - 2, r.top);
}

}  // namespace

void PaintMaskPicture(DrawContext& dc, int width, int height, int type, int mode) {
  Rect area{0, 0, width, height};
  if (type == kDelay || mode == 2) {
    dc.FillRect(area, SlotBrush(kMaskPlainSlot));
    return;
  }
  dc.Save();
  dc.FillRect(area, SlotBrush(kMaskPlainSlot));
  SunkenEdge(dc, area);
  area.bottom = (height - area.top) * 3 / 4 + 4;
  area = {area.left + 4, area.top + 4, area.right - 4, area.bottom - 4};
  dc.FrameRect(area, SlotBrush(kMaskFrameSlot));
  area = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  dc.FillRect(area, SlotBrush(kMaskBackgroundSlot));
  FontSpec font;
  font.height = static_cast<std::int16_t>(PointsToFontHeight(kFontPoints));
  font.face = static_cast<std::uint16_t>(FindOrAddFaceName("Arial"));
  dc.SelectFont(font);
  dc.SelectPen(SlotPen(kMaskLineSlot));
  dc.SelectBrush(SlotBrush(kMaskFillSlot));
  dc.SetTextColor(kMaskLineSlot);
  dc.SetTransparentText(true);
  Canvas canvas{dc, area, dc.TextWidth("F"), dc.TextWidth("A"), dc.TextWidth("R"), dc.GetMetrics().height};
  if (type == kLowPass || type == kHighPass) PaintLowHigh(canvas, type == kLowPass);
  else PaintBand(canvas, type == kBandPass);
  dc.Restore();
}

}  // namespace filter
