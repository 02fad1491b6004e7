#pragma once
// The option boxes of one curve row in the limits window: LINEARX and
// LINEARY (ticks evenly spaced for a linear axis, crowding for a
// logarithmic one), the swatch of the line colour, OUTPUT and, in AC, the
// chart type (rectangular, polar, Smith). A click reports the box under the
// mouse.

#include <QWidget>
#include <functional>

#include "circuit/analysis_state.h"

class LimitsOptionStrip : public QWidget {
 public:
  using Clicked = std::function<void(int box, const QPoint& global)>;
  LimitsOptionStrip(int kind, Clicked clicked, QWidget* parent = nullptr);

  // The row the boxes show; null shows none.
  void Show(const CurveRow* row);
  QSize sizeHint() const override;
  static constexpr int kBoxWidth = 18;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int kind_;
  Clicked clicked_;
  bool shown_ = false;
  CurveRow row_;
};
