/*
 * Connects the shape editor to a widget through a back buffer. The editor draws through
 * DrawOnBuffer, which schedules a repaint, and paintEvent only copies pixels. Mouse and key events
 * go the other way, into the editor, and most are followed by StateChanged so that the window can
 * refresh its controls. A resize replaces the buffer, updates the editor's view and repaints
 * everything.
 */
#include "libedit/qt/shape_canvas_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "libedit/shape_area_painter.h"
#include "libedit/shape_canvas_keys.h"
#include "libedit/shape_editor.h"
#include "platform/control_id.h"
#include "platform/key_strokes.h"
#include "platform/qt_draw_context.h"

namespace {

ShapePoint ToShapePoint(QPoint p) { return {p.x(), p.y()}; }

}  // namespace

// Only Shift and Control are carried over; Ctrl+Alt gives just kMouseControl.
int ShapeMouseKeys(Qt::KeyboardModifiers modifiers) {
  return ((modifiers & Qt::ShiftModifier) ? kMouseShift : 0) | ((modifiers & Qt::ControlModifier) ? kMouseControl : 0);
}

ShapeCanvasWidget::ShapeCanvasWidget(ShapeEditor& editor, QWidget* editorWindow)
    : QWidget(editorWindow), editor_(editor), editorWindow_(editorWindow) {
  WithControlId(this, shape_cmd::kCanvas);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends moves only while a button is held, and the read-out and the polygon
  // gesture need the others too.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapeCanvasWidget::DrawOnBuffer(const std::function<void(DrawContext&)>& draw) {
  // Until the first resize event there is no buffer and drawing is dropped; resizeEvent then
  // paints in full.
  if (buffer_.isNull()) return;
  {
    QtDrawContext context(buffer_);
    draw(context);
  }
  update();
}

void ShapeCanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

void ShapeCanvasWidget::resizeEvent(QResizeEvent*) {
  // A QImage of zero width or height is null, so an empty widget still gets a 1 by 1 buffer. The
  // new pixels are undefined, hence the full repaint below, once the view knows its new size and
  // origin.
  buffer_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  ShapeCanvasView& view = editor_.View();
  view.canvasSize = {width(), height()};
  const QPoint origin = mapTo(editorWindow_, QPoint(0, 0));
  view.canvasOrigin = {origin.x(), origin.y()};
  view.UpdateScrollRanges(false);
  editor_.Paint(editor_.FullRepaintFlags());
  StateChanged();
}

QPoint ShapeCanvasWidget::ClientPoint(const QMouseEvent& event) const {
  return mapTo(editorWindow_, event.position().toPoint());
}

void ShapeCanvasWidget::StateChanged() {
  if (onStateChanged) onStateChanged();
}

void ShapeCanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (editor_.CurrentShape() == nullptr) return;
  const int button = event->button() == Qt::RightButton ? kRightButton : kLeftButton;
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  editor_.CanvasButtonDown(ShapeMouseKeys(event->modifiers()), ToShapePoint(ClientPoint(*event)), button);
  setFocus();
  StateChanged();
}

void ShapeCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  // Reported before the shape test, so the pointer position is followed even with no shape loaded.
  if (onPointer) onPointer(ClientPoint(*event));
  if (editor_.CurrentShape() == nullptr) return;
  // A polygon gesture goes on between clicks, so it alone receives moves with no button down.
  if (event->buttons() == Qt::NoButton && !(editor_.Gesture() & kGesturePolygon)) return;
  editor_.CanvasMouseMove(ShapeMouseKeys(event->modifiers()), ToShapePoint(ClientPoint(*event)));
}

void ShapeCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    editor_.CanvasRightButtonUp();
  } else if (event->button() == Qt::LeftButton) {
    editor_.CanvasButtonUp(ToShapePoint(ClientPoint(*event)));
  }
  StateChanged();
}

void ShapeCanvasWidget::mouseDoubleClickEvent(QMouseEvent*) {
  editor_.CanvasDoubleClick();
  StateChanged();
}

void ShapeCanvasWidget::keyPressEvent(QKeyEvent* event) {
  const int command = ShapeCanvasKeyCommand(KeyStrokeOf(*event));
  if (command == 0) return QWidget::keyPressEvent(event);
  editor_.OnCommand(command);
  StateChanged();
}

bool ShapeCanvasWidget::event(QEvent* event) {
  // The canvas's own keys come to it before any shortcut; the others (the
  // dialog's mnemonics among them) go on as usual.
  if (event->type() == QEvent::ShortcutOverride &&
      ShapeCanvasKeyCommand(KeyStrokeOf(*static_cast<QKeyEvent*>(event))) != 0) {
    // Accepting the override makes Qt deliver the key as an ordinary press, which keyPressEvent
    // looks up with the same function.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}
