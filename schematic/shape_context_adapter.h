#pragma once
// Shape painting on the circuit view's drawing context: the pens and brushes
// that shape painting names become colour slots of the paint (the part's
// colour, the selection colour, the digital-level colours of the circuit),
// and its primitives become the context's. In the ghost pass every ink is the
// exclusive-or slot 15, in the erase pass the background.

#include "circuit/shape_draw_context.h"
#include "shell/draw_context.h"

struct ShapeInks {
  int normal = 0;         // the part's colour of this paint
  int selected = 9;
  int currentArrow = 0;
  int pass = 0;
  int backgroundSlot = 15;
  const int* digitalLevels = nullptr;  // six slots: 0, R, F, 1, X, Z
};

class DrawContextShapes : public ShapeDrawContext {
 public:
  DrawContextShapes(DrawContext& context, const ShapeInks& inks);
  ~DrawContextShapes() override;
  DrawContextShapes(const DrawContextShapes&) = delete;
  DrawContextShapes& operator=(const DrawContextShapes&) = delete;

  // The mapping of the pane scales logical units already.
  double Zoom() const override { return 1.0; }
  ShapePaint Pen() const override { return pen_; }
  ShapePaint Brush() const override { return brush_; }
  void SetPen(ShapePaint pen) override;
  void SetBrush(ShapePaint brush) override;
  void Line(ShapePoint from, ShapePoint to) override;
  void Rectangle(const ShapeRect& rect) override;
  void RoundRect(const ShapeRect& rect, int32_t cornerWidth, int32_t cornerHeight) override;
  void Ellipse(const ShapeRect& rect) override;
  void Arc(const ShapeRect& ellipse, ShapePoint start, ShapePoint end) override;
  void Polygon(std::span<const ShapePoint> points) override;
  void Polyline(std::span<const ShapePoint> points) override;
  void ArrowHead(ShapePoint from, ShapePoint to, int32_t size) override;
  ShapeRect MeasureText(std::string_view text, const FontSpec& font, const ShapeRect& at) override;
  void Text(const ShapeRect& rect, std::string_view text, const FontSpec& font) override;

  // The slot an ink paints with in this pass; -1 for no colour.
  int SlotOf(ShapePaint paint) const;

 private:
  DrawContext& context_;
  ShapeInks inks_;
  ShapePaint pen_;
  ShapePaint brush_;
  DrawPen keptPen_;
  DrawBrush keptBrush_;
};
