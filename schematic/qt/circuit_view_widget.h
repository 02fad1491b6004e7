#pragma once
// The window of a circuit view: a back buffer into which the view paints its
// panes, a horizontal and a vertical scroll bar and a page tab bar per pane,
// and the text area's widget in the text pane. It hands mouse, wheel, keys and
// scroll-bar actions to the view and serves the view's window requests; the
// view decides everything.

#include <QImage>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "platform/qt_draw_context.h"
#include "schematic/cir_view_host.h"

class CCirDraw;
class CirTabsWidget;
class TextEditWidget;

class CircuitViewWidget : public QWidget, public CirViewHost {
 public:
  explicit CircuitViewWidget(CCirDraw& view, QWidget* parent = nullptr);
  ~CircuitViewWidget() override;

  // The back buffer with everything invalid painted into it.
  const QImage& BackBuffer();
  TextEditWidget& TextArea() { return *text_; }

  // CirViewHost.
  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  int ScrollBarWidth() const override;
  bool IsIconic() const override;
  void PlaceScrollBar(int pane, int bar, const Rect& rect, bool shown) override;
  void SetScrollBar(int pane, int bar, int maximum, int page, int position) override;
  void PlaceTabBar(int pane, const Rect& rect, bool shown) override;
  void InvalidateTabBar(int pane) override;
  void PlaceTextArea(const Rect& rect, bool shown) override;
  void FocusTextArea() override;
  bool TextAreaHasFocus() const override;
  void TakeFocus() override { setFocus(); }
  void SetCapture(bool on) override;
  void SetTimer(int id, int milliseconds) override;
  void SetCursor(int cursor) override;
  Point CursorPosition() const override;
  void MoveCursor(Point client) override;
  void Invalidate(const Rect& rect, bool erase) override;
  void InvalidateAll(bool erase) override;
  void ScrollRect(const Rect& rect, int dx, int dy) override;
  void UpdateNow() override;
  DrawContext* AcquireDrawContext() override;
  void ReleaseDrawContext() override;
  Rect DialogRect() const override { return {}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void PaintPending();
  void OnBarAction(int pane, int bar, int action);

  CCirDraw& view_;
  QImage buffer_;
  QRegion dirty_;
  std::unique_ptr<QtDrawContext> direct_;
  int directHolds_ = 0;  // acquisitions of direct_ not yet released
  QImage measureImage_{1, 1, QImage::Format_RGB32};
  std::unique_ptr<QtDrawContext> measure_;
  std::array<QScrollBar*, 4> horizontal_{};
  std::array<QScrollBar*, 4> vertical_{};
  std::array<CirTabsWidget*, 4> tabs_{};
  TextEditWidget* text_ = nullptr;
  QTimer timer_;
  bool settingBars_ = false;
};
