/*
 * Paints one preview pane and passes its mouse events to the shared ComponentPreview, naming the
 * pane with each position. A press, move or double-click that reports a change calls onChanged if
 * it is set. Releases carry no pane or position; they just end the gesture.
 */
#include "libedit/qt/preview_pane_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "libedit/component_preview.h"
#include "platform/qt_draw_context.h"

PreviewPaneWidget::PreviewPaneWidget(ComponentPreview& preview, int paneId, QWidget* parent)
    : QWidget(parent), preview_(preview), paneId_(paneId) {
  setProperty("qvId", paneId);
  setMinimumSize(120, 90);
}

void PreviewPaneWidget::paintEvent(QPaintEvent*) {
  // A fresh QImage has undefined pixels, so Paint has to cover the whole pane after a resize.
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  {
    QtDrawContext context(buffer_);
    preview_.Paint(context, paneId_, PaneSize{width(), height()});
  }
  QPainter(this).drawImage(0, 0, buffer_);
}

void PreviewPaneWidget::mousePressEvent(QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  bool changed = false;
  if (event->button() == Qt::LeftButton) changed = preview_.Press(paneId_, PaneSize{width(), height()}, at.x(), at.y());
  if (event->button() == Qt::RightButton) preview_.RightPress(paneId_, at.x(), at.y());
  setFocus();
  if (changed && onChanged) onChanged();
}

void PreviewPaneWidget::mouseMoveEvent(QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  bool changed = false;
  // With both buttons held the right one wins, so one move feeds a single gesture.
  if (event->buttons() & Qt::RightButton) changed = preview_.RightMove(paneId_, at.x(), at.y());
  else if (event->buttons() & Qt::LeftButton) changed = preview_.Move(paneId_, PaneSize{width(), height()}, at.x(), at.y());
  if (changed && onChanged) onChanged();
}

void PreviewPaneWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) preview_.Release();
  if (event->button() == Qt::RightButton) preview_.RightRelease();
}

// QWidget's own handler would send the second click to mousePressEvent; this override turns it
// into DoubleClick instead.
void PreviewPaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  if (event->button() != Qt::LeftButton) return;
  if (preview_.DoubleClick(paneId_, PaneSize{width(), height()}, at.x(), at.y()) && onChanged) onChanged();
}
