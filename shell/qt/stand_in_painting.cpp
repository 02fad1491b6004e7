/*
 * Draws page 0 of a circuit into an image. DrawingBounds first gathers the area of the page's
 * wires and part boxes, FitTransform turns that area and the image size into one grid-to-pixel
 * mapping, and PaintStandInCircuit sends every line and box through it. Wires go down before
 * parts, so the boxes lie on top. Nothing is kept between calls.
 */
#include "shell/qt/stand_in_painting.h"

#include <QPainter>
#include <algorithm>

#include "circuit/circuit_document.h"
#include "circuit/pin_geometry.h"
#include "shell/color_table.h"

namespace {

constexpr int kMarginPixels = 20;
// Half the side of a part's box beyond its pins, in grid units.
constexpr double kPartPadding = 0.5;
constexpr int kWirePenWidth = 2;

// The slot's colour holds red in its lowest byte, then green, then blue: 0xFF8000 becomes red 0,
// green 128, blue 255.
QColor SlotColor(int slot) {
  const ColorRef rgb = ColorTable::Slot(slot).rgb;
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb >> 16 & 0xFF));
}

bool OnFirstPage(const CircuitObject& object) { return object.page == 0; }

// The box of a part in grid units: its origin and its pins.
QRectF PartBox(const CircuitObject& part) {
  // Starting from the origin gives a part without pins a box of 1 by 1. With the origin at (4, 4)
  // and pins at (2, 4) and (6, 4), the box runs from 1.5 to 6.5 across and from 3.5 to 4.5 down.
  double left = part.x1;
  double right = part.x1;
  double top = part.y1;
  double bottom = part.y1;
  for (int pin = 0; pin < PartPinCount(part); ++pin) {
    const ShapePoint p = GetPinPosition(&part, pin);
    left = std::min<double>(left, p.x);
    right = std::max<double>(right, p.x);
    top = std::min<double>(top, p.y);
    bottom = std::max<double>(bottom, p.y);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom))
      .adjusted(-kPartPadding, -kPartPadding, kPartPadding, kPartPadding);
}

QRectF DrawingBounds(const CircuitDocument& document) {
  // A null rectangle adds nothing to a union, so the point (0, 0) is not drawn into the bounds.
  QRectF bounds;
  for (const CircuitObject& object : document.objects) {
    if (!OnFirstPage(object)) continue;
    // A wire may run leftward or upward; normalized() swaps its ends so that the union never sees
    // a negative width or height.
    if (object.IsWire()) bounds |= QRectF(QPointF(object.x1, object.y1), QPointF(object.x2, object.y2)).normalized();
    if (object.IsPart()) bounds |= PartBox(object);
  }
  return bounds;
}

// Grid units to pixels: uniform scale, centred in the buffer.
QTransform FitTransform(const QRectF& bounds, const QSize& size) {
  const double width = std::max(1.0, size.width() - 2.0 * kMarginPixels);
  const double height = std::max(1.0, size.height() - 2.0 * kMarginPixels);
  // The tighter direction decides: a 40 by 10 drawing in a 440 by 240 buffer could grow 10 times
  // across and 20 times down, so the scale is 10. Counting sides below 1 as 1 avoids dividing by
  // zero for a single straight wire.
  const double scale = std::min(width / std::max(bounds.width(), 1.0), height / std::max(bounds.height(), 1.0));
  QTransform transform;
  // QTransform applies the last call first: a point is moved so that the drawing's centre is at
  // zero, then scaled, then moved to the buffer's centre.
  transform.translate(size.width() / 2.0, size.height() / 2.0);
  transform.scale(scale, scale);
  transform.translate(-bounds.center().x(), -bounds.center().y());
  return transform;
}

}  // namespace

void PaintStandInCircuit(QImage& buffer, const CircuitDocument& document) {
  QPainter painter(&buffer);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(buffer.rect(), SlotColor(document.appearance.windowBackground));
  const QRectF bounds = DrawingBounds(document);
  if (bounds.isNull()) return;
  const QTransform transform = FitTransform(bounds, buffer.size());
  painter.setPen(QPen(SlotColor(document.appearance.wireFont.colour), kWirePenWidth));
  for (const CircuitObject& object : document.objects) {
    if (object.IsWire() && OnFirstPage(object)) {
      // The points are mapped here instead of setting the transform on the painter, so the pen
      // keeps its width in pixels at every scale.
      painter.drawLine(transform.map(QPointF(object.x1, object.y1)), transform.map(QPointF(object.x2, object.y2)));
    }
  }
  painter.setPen(QPen(SlotColor(document.appearance.componentFont.colour), 1));
  painter.setBrush(Qt::NoBrush);
  for (const CircuitObject& object : document.objects) {
    if (object.IsPart() && OnFirstPage(object)) painter.drawRect(transform.mapRect(PartBox(object)));
  }
}
