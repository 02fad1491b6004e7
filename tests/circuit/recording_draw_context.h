/*
 * Lets tests compare drawing as plain strings. A drawer sets pen and brush and then calls the
 * drawing methods; Add stores the call in calls and the paints of that moment in inks, so the same
 * index in both belongs to one call. The text helpers are shared with the tests, which build
 * expected strings from them.
 */
#pragma once
// A shape drawing context that records every call as a line of text.

#include <string>
#include <vector>

#include "circuit/shape_draw_context.h"
#include "core/format_text.h"

namespace shape_test {

inline std::string PointText(ShapePoint p) { return FormatText("(%d,%d)", p.x, p.y); }
inline std::string RectText(const ShapeRect& r) {
  return FormatText("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
}
inline std::string PointsText(std::span<const ShapePoint> points) {
  std::string text;
  for (ShapePoint p : points) text += PointText(p);
  return text;
}
inline std::string PaintText(ShapePaint paint) {
  // Indexed by the value of ShapeInk, so the names must keep the order of that enum and grow with
  // it. Slot and level also carry their index, as in "slot9" or "level5".
  static const char* const kNames[] = {"hollow", "normal", "selected", "black", "arrow", "slot", "level"};
  std::string text = kNames[static_cast<int>(paint.ink)];
  if (paint.ink == ShapeInk::kColorSlot || paint.ink == ShapeInk::kDigitalLevel) text += std::to_string(paint.index);
  return text;
}

class RecordingDrawContext : public ShapeDrawContext {
 public:
  explicit RecordingDrawContext(double zoom = 1.0) : zoom_(zoom) {}
  // The zoom is just reported here; coordinates are recorded as they arrive, so scaling has to be
  // done by the drawer.
  double Zoom() const override { return zoom_; }
  ShapePaint Pen() const override { return pen_; }
  ShapePaint Brush() const override { return brush_; }
  // Setting a paint adds no line of its own; it shows in inks with the next drawing call.
  void SetPen(ShapePaint pen) override { pen_ = pen; }
  void SetBrush(ShapePaint brush) override { brush_ = brush; }
  void Line(ShapePoint from, ShapePoint to) override { Add("Line" + PointText(from) + PointText(to)); }
  void Rectangle(const ShapeRect& r) override { Add("Rectangle" + RectText(r)); }
  void RoundRect(const ShapeRect& r, int32_t w, int32_t h) override {
    Add("RoundRect" + RectText(r) + FormatText("%dx%d", w, h));
  }
  void Ellipse(const ShapeRect& r) override { Add("Ellipse" + RectText(r)); }
  void Arc(const ShapeRect& r, ShapePoint start, ShapePoint end) override {
    Add("Arc" + RectText(r) + PointText(start) + PointText(end));
  }
  void Polygon(std::span<const ShapePoint> points) override { Add("Polygon" + PointsText(points)); }
  void Polyline(std::span<const ShapePoint> points) override { Add("Polyline" + PointsText(points)); }
  void ArrowHead(ShapePoint from, ShapePoint to, int32_t size) override {
    Add("Arrow" + PointText(from) + PointText(to) + FormatText("%d", size));
  }
  // A fixed size of 6 by 10 per character keeps the results independent of fonts: "Hello" at (10,
  // 20) gives (10, 20, 40, 30). Calls are counted in measured instead of being recorded, so a test
  // can tell whether a stored rectangle was used.
  ShapeRect MeasureText(std::string_view text, const FontSpec&, const ShapeRect& at) override {
    ++measured;
    return {at.left, at.top, at.left + 6 * static_cast<int32_t>(text.size()), at.top + 10};
  }
  void Text(const ShapeRect& r, std::string_view text, const FontSpec& font) override {
    Add("Text" + RectText(r) + std::string(text) + FormatText(" style %d", font.style));
  }

  // Each call with the pen and brush it was made with.
  std::vector<std::string> calls;
  std::vector<std::string> inks;
  int measured = 0;

 private:
  void Add(std::string call) {
    calls.push_back(std::move(call));
    inks.push_back(PaintText(pen_) + "/" + PaintText(brush_));
  }
  double zoom_;
  // A drawer that restores its paints must end with these two, normal and hollow, unless the test
  // set others.
  ShapePaint pen_{ShapeInk::kNormal, 0};
  ShapePaint brush_{ShapeInk::kHollow, 0};
};

}  // namespace shape_test
