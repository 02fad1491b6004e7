#pragma once
// One of the component editor's preview panes: painted through a back
// buffer by ComponentPreview, its mouse handed to the preview's gestures.

#include <QImage>
#include <QWidget>
#include <functional>

class ComponentPreview;

class PreviewPaneWidget : public QWidget {
 public:
  PreviewPaneWidget(ComponentPreview& preview, int paneId, QWidget* parent);
  // After a gesture changed the part: every pane is painted again.
  std::function<void()> onChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  ComponentPreview& preview_;
  int paneId_;
  QImage buffer_;
};
