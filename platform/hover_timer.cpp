/*
 * Turns each timer tick into a repeated mouse move at the cursor's present position, if
 * HoverRepeatsMove allows it for the active pane.
 */
#include "platform/hover_timer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "shell/hover_rule.h"

HoverTimer::HoverTimer(HoverTarget& target) : target_(target) {
  timer_.setObjectName(QString("timer %1").arg(kHoverTimerId));
  timer_.setInterval(kHoverPeriodMs);
  // The cursor position is global, while the pane is in client pixels.
  connect(&timer_, &QTimer::timeout, this, [this] { HoverTimerProc(target_.HoverWindow().mapFromGlobal(QCursor::pos())); });
}

void HoverTimer::HoverTimerProc(QPoint client) {
  if (!HoverRepeatsMove(target_.ActivePaneRect(), client.x(), client.y())) return;
  target_.OnHoverMove(QGuiApplication::mouseButtons() & Qt::LeftButton, client);
}
