#pragma once
// The shape canvas (control 12107): it keeps the back buffer the editor paints
// into, hands mouse gestures to the editor in the editor window's client
// coordinates, turns its keys (all of them, Tab too) into editor commands and
// copies the buffer when Qt asks it to paint.

#include <QImage>
#include <QWidget>
#include <functional>

class DrawContext;
class ShapeEditor;

class ShapeCanvasWidget : public QWidget {
 public:
  ShapeCanvasWidget(ShapeEditor& editor, QWidget* editorWindow);
  // Draws on the back buffer and shows what changed.
  void DrawOnBuffer(const std::function<void(DrawContext&)>& draw);
  const QImage& Buffer() const { return buffer_; }
  // The controls of the editor window show the editor's state again.
  std::function<void()> onStateChanged;
  // The pointer moved over the canvas (client point of the editor window).
  std::function<void(QPoint)> onPointer;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Backtab stay on the canvas.
  bool focusNextPrevChild(bool) override { return false; }
  bool event(QEvent* event) override;

 private:
  QPoint ClientPoint(const QMouseEvent& event) const;
  void StateChanged();

  ShapeEditor& editor_;
  QWidget* editorWindow_;
  QImage buffer_;
  Qt::MouseButtons buttons_;
};

// The key flags of a mouse event as the editor reads them.
int ShapeMouseKeys(Qt::KeyboardModifiers modifiers);
