#pragma once
// The 500 ms timer (id 5678) that a circuit window starts when it captures the
// mouse for a drag: each tick repeats the window's mouse move with the left
// button's state, unless the cursor rests inside the active pane less one
// pixel, so the drag and the scrolling at the pane's border go on. Stopping it
// belongs to the window.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <optional>

#include "core/rect.h"

class QWidget;

class HoverTarget {
 public:
  virtual ~HoverTarget() = default;
  virtual QWidget& HoverWindow() = 0;
  // The active pane (0-3) in client pixels; nothing when it is not valid.
  virtual std::optional<Rect> ActivePaneRect() const = 0;
  virtual void OnHoverMove(bool leftButton, QPoint client) = 0;
};

class HoverTimer : public QObject {
 public:
  explicit HoverTimer(HoverTarget& target);
  void StartHoverTimer() { timer_.start(); }
  void Stop() { timer_.stop(); }
  const QTimer& Timer() const { return timer_; }
  // One tick with the cursor at a client point.
  void HoverTimerProc(QPoint client);

 private:
  HoverTarget& target_;
  QTimer timer_;
};
