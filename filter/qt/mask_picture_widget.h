#pragma once
// The Design page's picture control (16199): the requirement mask of the
// current type and mode, painted into the control's back buffer.

#include <QImage>
#include <QWidget>

class CMaskPictureWidget : public QWidget {
 public:
  static constexpr int kId = 16199;
  CMaskPictureWidget();
  // Paints the picture of the type and mode again.
  void Redraw(int type, int mode);
  const QImage& Buffer() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage buffer_;
  int type_ = 0;
  int mode_ = 1;
};
