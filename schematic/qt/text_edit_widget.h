#pragma once
// The window of a text area: a plain scroll area that hands keys, mouse,
// wheel, focus and scroll-bar actions to the editor and shows its back
// buffer, into which the editor paints its rows. The editor decides
// everything; this only binds Qt to it.

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <QTimer>

#include "schematic/text_edit_host.h"

class CCTDraw;

// The cells of a font in the editor on the screen: its fixed-pitch face's
// line height and the width of a digit.
TextMetrics MeasureEditorFont(const FontSpec& font);

class TextEditWidget : public QAbstractScrollArea, public TextEditHost {
 public:
  explicit TextEditWidget(CCTDraw& view, QWidget* parent = nullptr);
  ~TextEditWidget() override;

  // The back buffer as last painted.
  const QImage& BackBuffer() const { return buffer_; }
  // Paints what is invalid into the back buffer now.
  void PaintPending();

  // TextEditHost.
  void InvalidateCells(const Rect& cells) override;
  void InvalidateAll() override;
  void ScrollContent(int rows, int columns) override;
  void UpdateNow() override;
  void SetScrollBar(int bar, int maximum, int page, int position) override;
  void SetScrollPosition(int bar, int position) override;
  void SetCapture(bool) override {}
  void SetTimer(int id, int milliseconds) override;
  std::optional<std::string> ClipboardText() override;
  void SetClipboardText(std::string_view text) override;
  void Beep() override;
  void TakeFocus() override;
  bool HasFocus() const override;
  void ShowCaret(int x, int y, int height) override;
  void HideCaret() override;
  void HideMouseCursor() override;
  void SetWaitCursor(bool on) override;
  Point CursorPosition() const override;
  TextMetrics MeasureFont(const FontSpec& font) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The status bar's prompt follows the mouse: the editor's while it is over
  // the editor, the idle one once it left (for a window that covered it too).
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int, int) override {}
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void OnBarAction(int bar, int action);

  CCTDraw& view_;
  QImage buffer_;
  int dirtyFirst_ = 0;
  int dirtyLast_ = 0;
  QRect caret_;
  bool caretVisible_ = false;
  bool promptShown_ = false;
  QTimer timer_;
};
