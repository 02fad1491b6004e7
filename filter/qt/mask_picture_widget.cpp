/*
 * Draws the picture into an off-screen image when the type, mode or size changes, so that painting
 * the widget only copies that image.
 */
#include "filter/qt/mask_picture_widget.h"

#include <QPainter>

#include "filter/mask_picture.h"
#include "platform/control_id.h"
#include "platform/qt_draw_context.h"

CMaskPictureWidget::CMaskPictureWidget() {
  WithControlId(this, kId);
  setFixedSize(200, 150);
}

void CMaskPictureWidget::Redraw(int type, int mode) {
  type_ = type;
  mode_ = mode;
  buffer_ = QImage(size(), QImage::Format_RGB32);
  {
    QtDrawContext dc(buffer_);
    filter::PaintMaskPicture(dc, width(), height(), type, mode);
  }
  update();
}

void CMaskPictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, buffer_);
}

void CMaskPictureWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The image takes the widget's size, so the last type and mode are drawn again.
  Redraw(type_, mode_);
}
