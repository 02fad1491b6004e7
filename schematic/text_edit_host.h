#pragma once
// What the text editor asks of its window: repainting and scrolling cells,
// scroll bars, mouse capture, the auto-scroll timer, the clipboard, the
// caret, the focus and the beep. The Qt widget implements it; without a
// window the editor keeps its text and state and draws nothing.

#include <optional>
#include <string>
#include <string_view>

#include "core/font_record.h"
#include "core/rect.h"
#include "core/text_metrics.h"
#include "shell/document_view.h"

// Scroll bars.
inline constexpr int kHorizontalBar = 0;
inline constexpr int kVerticalBar = 1;

class TextEditHost {
 public:
  virtual ~TextEditHost() = default;

  // Cells are given as a rectangle of columns (left, right) and rows (top,
  // bottom), right and bottom excluded.
  virtual void InvalidateCells(const Rect& cells) = 0;
  virtual void InvalidateAll() = 0;
  // Moves the window content by whole cells (positive: down or right).
  virtual void ScrollContent(int rows, int columns) = 0;
  // Paints what is invalid at once.
  virtual void UpdateNow() = 0;
  virtual void SetScrollBar(int bar, int maximum, int page, int position) = 0;
  virtual void SetScrollPosition(int bar, int position) = 0;
  virtual void SetCapture(bool on) = 0;
  // Starts the timer (milliseconds > 0) or stops it (0).
  virtual void SetTimer(int id, int milliseconds) = 0;
  // The system clipboard's text (LF line ends), none when it holds no text.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
  virtual void Beep() = 0;
  virtual void TakeFocus() = 0;
  virtual bool HasFocus() const = 0;
  // Shows the caret at a pixel position, or hides it.
  virtual void ShowCaret(int x, int y, int height) = 0;
  virtual void HideCaret() = 0;
  virtual void HideMouseCursor() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The mouse position in client pixels.
  virtual Point CursorPosition() const = 0;
  // Line height and character width come from the font's metrics.
  virtual TextMetrics MeasureFont(const FontSpec& font) = 0;
};
