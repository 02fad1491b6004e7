/*
 * Draws page 0 of a circuit in two passes over its objects, first the wires and then the part
 * boxes. DrawingBounds gathers the extent in grid units, and FitToArea turns it into one scale and
 * two centres that map every coordinate to pixels. PartBox serves both the bounds and the drawing,
 * so a box that is drawn has been counted in the fit.
 */
#include "shell/stand_in_circuit_painter.h"

#include <algorithm>
#include <cmath>

#include "circuit/circuit_document.h"
#include "circuit/pin_geometry.h"
#include "shell/draw_context.h"

namespace {

constexpr int kMarginPixels = 20;
// How far a part's box reaches beyond its pins, in grid units.
constexpr double kPartPadding = 0.5;
constexpr int kWirePenWidth = 2;

struct GridBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool empty = true;

  // The first point sets all four sides. Without the empty flag the initial zeros would pull each
  // box out to the grid origin.
  void Add(double x, double y) {
    left = empty ? x : std::min(left, x);
    right = empty ? x : std::max(right, x);
    top = empty ? y : std::min(top, y);
    bottom = empty ? y : std::max(bottom, y);
    empty = false;
  }
  void Add(const GridBox& box) {
    // An empty box still holds zeros, which must not be added as if they were a point.
    if (box.empty) return;
    Add(box.left, box.top);
    Add(box.right, box.bottom);
  }
};

bool OnFirstPage(const CircuitObject& object) { return object.page == 0; }

// The padding is applied after all points are in, so a part without pins still gets a box of 1 by
// 1 grid units around its origin.
GridBox PartBox(const CircuitObject& part) {
  GridBox box;
  box.Add(part.x1, part.y1);
  for (int pin = 0; pin < PartPinCount(part); ++pin) {
    const ShapePoint p = GetPinPosition(&part, pin);
    box.Add(p.x, p.y);
  }
  box.left -= kPartPadding;
  box.top -= kPartPadding;
  box.right += kPartPadding;
  box.bottom += kPartPadding;
  return box;
}

GridBox DrawingBounds(const CircuitDocument& document) {
  GridBox bounds;
  for (const CircuitObject& object : document.objects) {
    if (!OnFirstPage(object)) continue;
    if (object.IsWire()) {
      bounds.Add(object.x1, object.y1);
      bounds.Add(object.x2, object.y2);
    }
    if (object.IsPart()) bounds.Add(PartBox(object));
  }
  return bounds;
}

// Grid units to pixels: one scale for both axes, the drawing centred.
class FitToArea {
 public:
  FitToArea(const GridBox& bounds, const Rect& area) {
    // An area smaller than its two margins would give a zero or negative size; the lower limit of
    // 1 keeps the scale positive.
    const double width = std::max(1, area.right - area.left - 2 * kMarginPixels);
    const double height = std::max(1, area.bottom - area.top - 2 * kMarginPixels);
    // The smaller ratio wins so that both axes fit: an area of 440 by 240 leaves 400 by 200, and a
    // drawing of 40 by 10 units gets min(10, 20) = 10 pixels per unit. The floor of 1.0 avoids a
    // division by zero for a single straight wire.
    scale_ = std::min(width / std::max(bounds.right - bounds.left, 1.0), height / std::max(bounds.bottom - bounds.top, 1.0));
    centreX_ = (bounds.left + bounds.right) / 2;
    centreY_ = (bounds.top + bounds.bottom) / 2;
    areaX_ = (area.left + area.right) / 2.0;
    areaY_ = (area.top + area.bottom) / 2.0;
  }
  int X(double x) const { return static_cast<int>(std::lround(areaX_ + (x - centreX_) * scale_)); }
  int Y(double y) const { return static_cast<int>(std::lround(areaY_ + (y - centreY_) * scale_)); }

 private:
  double scale_ = 1;
  double centreX_ = 0;
  double centreY_ = 0;
  double areaX_ = 0;
  double areaY_ = 0;
};

}  // namespace

void PaintStandInCircuit(DrawContext& context, const CircuitDocument& document, const Rect& area) {
  // The background is filled before the test for an empty drawing, so a circuit with nothing on
  // page 0 still clears the area.
  context.FillRect(area, SlotBrush(document.appearance.windowBackground));
  const GridBox bounds = DrawingBounds(document);
  if (bounds.empty) return;
  const FitToArea fit(bounds, area);
  const DrawPen oldPen = context.SelectPen(SlotPen(document.appearance.wireFont.colour, kWirePenWidth));
  for (const CircuitObject& wire : document.objects) {
    if (!wire.IsWire() || !OnFirstPage(wire)) continue;
    context.MoveTo(fit.X(wire.x1), fit.Y(wire.y1));
    context.LineTo(fit.X(wire.x2), fit.Y(wire.y2));
  }
  // The pen returned here is the wire pen and is dropped; oldPen from the first selection is the
  // one to restore at the end.
  context.SelectPen(SlotPen(document.appearance.componentFont.colour));
  // With the null brush the boxes are outlines only, and the wires already drawn stay visible
  // beneath them.
  const DrawBrush oldBrush = context.SelectBrush(NullBrush());
  for (const CircuitObject& part : document.objects) {
    if (!part.IsPart() || !OnFirstPage(part)) continue;
    const GridBox box = PartBox(part);
    context.Rectangle({fit.X(box.left), fit.Y(box.top), fit.X(box.right), fit.Y(box.bottom)});
  }
  context.SelectBrush(oldBrush);
  context.SelectPen(oldPen);
}
