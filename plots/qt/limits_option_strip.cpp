/*
 * Paints the option boxes of one curve row and turns a left click into a box number for the owner.
 * Show hands in the row, paintEvent draws one icon per box from the copy, and mousePressEvent
 * finds the box from the x position alone. The strip changes no row itself: the callback does
 * that, and a new Show brings the result back.
 */
#include "plots/qt/limits_option_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "analysis/curve_rows.h"
#include "analysis/limits_grid.h"
#include "platform/qt_slot_pens.h"

namespace {

constexpr int kInset = 2;
constexpr int kTicks = 5;
const QColor kOnColor(0, 0, 0);
const QColor kOffColor(160, 160, 160);

// Ticks along the bottom (X) or the left (Y) edge: evenly spaced, or at
// log10 of 1 ... 10 for a logarithmic axis.
void DrawAxisIcon(QPainter& p, const QRect& box, bool vertical, bool linear) {
  p.setPen(kOnColor);
  // The distance from the first to the last pixel, one less than the size, so that the last tick
  // falls on the box's edge.
  const int length = (vertical ? box.height() : box.width()) - 1;
  vertical ? p.drawLine(box.left(), box.top(), box.left(), box.bottom())
           : p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
  for (int i = 0; i < kTicks; ++i) {
    // In a box of 14 pixels the length is 13. Linear ticks land at 0, 3, 7, 10 and 13; logarithmic
    // ones stand for 1, 3.25, 5.5, 7.75 and 10 and land at 0, 7, 10, 12 and 13.
    const double share = linear ? static_cast<double>(i) / (kTicks - 1) : std::log10(1.0 + 9.0 * i / (kTicks - 1));
    const int at = static_cast<int>(std::lround(share * length));
    vertical ? p.drawLine(box.left(), box.bottom() - at, box.left() + box.width() / 2, box.bottom() - at)
             : p.drawLine(box.left() + at, box.bottom(), box.left() + at, box.bottom() - box.height() / 2);
  }
}

void DrawOutputIcon(QPainter& p, const QRect& box, bool on) {
  p.setPen(on ? kOnColor : kOffColor);
  p.drawRect(box.adjusted(2, 0, -3, -1));
  // In the 14-pixel box this gives three text lines, 3, 6 and 9 pixels below the top.
  for (int y = box.top() + 3; y < box.bottom() - 1; y += 3) p.drawLine(box.left() + 4, y, box.right() - 5, y);
}

void DrawChartIcon(QPainter& p, const QRect& box, int chartType) {
  p.setPen(kOnColor);
  // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is made one
  // pixel smaller to stay in the box.
  const QRect square = box.adjusted(0, 0, -1, -1);
  if (chartType == 0) {
    p.drawRect(square);
    p.drawLine(square.center().x(), square.top(), square.center().x(), square.bottom());
    p.drawLine(square.left(), square.center().y(), square.right(), square.center().y());
    return;
  }
  p.drawEllipse(square);
  if (chartType == 1) {
    p.drawLine(square.center().x(), square.top(), square.center().x(), square.bottom());
    p.drawLine(square.left(), square.center().y(), square.right(), square.center().y());
    return;
  }
  p.drawLine(square.left(), square.center().y(), square.right(), square.center().y());
  // The small circle lies in the right half and touches the outer one at the right end of the
  // middle line.
  p.drawEllipse(square.adjusted(square.width() / 2, square.height() / 4, 0, -square.height() / 4));
}

}  // namespace

LimitsOptionStrip::LimitsOptionStrip(int kind, Clicked clicked, QWidget* parent)
    : QWidget(parent), kind_(kind), clicked_(std::move(clicked)) {
  // kind_ must be set by now, because sizeHint multiplies the kind's box count by the box width.
  setFixedSize(sizeHint());
}

void LimitsOptionStrip::Show(const CurveRow* row) {
  shown_ = row != nullptr;
  // The row is copied, so the strip holds no pointer into a vector that may grow or shrink. With
  // null the old copy stays but is neither drawn nor clickable.
  if (row) row_ = *row;
  update();
}

QSize LimitsOptionStrip::sizeHint() const { return {LimitsOptionBoxCount(kind_) * kBoxWidth, kBoxWidth}; }

void LimitsOptionStrip::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter p(this);
  const int top = (height() - kBoxWidth) / 2;
  for (int box = 0; box < LimitsOptionBoxCount(kind_); ++box) {
    const QRect area = QRect(box * kBoxWidth, top, kBoxWidth, kBoxWidth).adjusted(kInset, kInset, -kInset, -kInset);
    switch (box) {
      case kBoxLinearX: DrawAxisIcon(p, area, false, row_.options & kRowLinearX); break;
      case kBoxLinearY: DrawAxisIcon(p, area, true, row_.options & kRowLinearY); break;
      case kBoxColour: p.fillRect(area, QtSlotBrush(row_.lineColour).color()); break;
      case kBoxOutput: DrawOutputIcon(p, area, row_.options & kRowOutput); break;
      default: DrawChartIcon(p, area, row_.chartType);
    }
  }
}

void LimitsOptionStrip::mousePressEvent(QMouseEvent* event) {
  if (!shown_ || event->button() != Qt::LeftButton) return;
  const int box = LimitsOptionHitTest(kind_, static_cast<int>(event->position().x()), kBoxWidth);
  // The global position lets the owner open a menu at the mouse.
  if (box >= 0 && clicked_) clicked_(box, event->globalPosition().toPoint());
}
