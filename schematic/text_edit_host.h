#pragma once
// What the text editor asks of its window: repainting and scrolling cells,
// scroll bars, mouse capture, the auto-scroll timer, the clipboard, the
// caret, the focus and the beep. The Qt widget implements it; without a
// window the editor keeps its text and state and draws nothing.
// RecordingTextEditHost logs every call for tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class RecordingTextEditHost : public TextEditHost {
 public:
  // "invalidate", "invalidate all", "scroll", "update", "bar", "position",
  // "capture", "timer", "set clipboard", "beep", "focus", "caret", "hide
  // caret", "hide cursor", "wait"; a, b, c, d are the call's numbers.
  struct Call {
    std::string what;
    int a = 0, b = 0, c = 0, d = 0;
    std::string text;
  };

  std::vector<Call> calls;
  std::optional<std::string> clipboard;
  bool focus = false;
  Point cursor;
  TextMetrics metrics{16, 13, 3, 0, 8};

  void InvalidateCells(const Rect& cells) override {
    Log({"invalidate", cells.left, cells.top, cells.right, cells.bottom, {}});
  }
  void InvalidateAll() override { Log({"invalidate all", 0, 0, 0, 0, {}}); }
  void ScrollContent(int rows, int columns) override { Log({"scroll", rows, columns, 0, 0, {}}); }
  void UpdateNow() override { Log({"update", 0, 0, 0, 0, {}}); }
  void SetScrollBar(int bar, int maximum, int page, int position) override {
    Log({"bar", bar, maximum, page, position, {}});
  }
  void SetScrollPosition(int bar, int position) override { Log({"position", bar, position, 0, 0, {}}); }
  void SetCapture(bool on) override { Log({"capture", on ? 1 : 0, 0, 0, 0, {}}); }
  void SetTimer(int id, int milliseconds) override { Log({"timer", id, milliseconds, 0, 0, {}}); }
  std::optional<std::string> ClipboardText() override { return clipboard; }
  void SetClipboardText(std::string_view text) override {
    clipboard = std::string(text);
    Log({"set clipboard", 0, 0, 0, 0, std::string(text)});
  }
  void Beep() override { Log({"beep", 0, 0, 0, 0, {}}); }
  void TakeFocus() override {
    focus = true;
    Log({"focus", 0, 0, 0, 0, {}});
  }
  bool HasFocus() const override { return focus; }
  void ShowCaret(int x, int y, int height) override { Log({"caret", x, y, height, 0, {}}); }
  void HideCaret() override { Log({"hide caret", 0, 0, 0, 0, {}}); }
  void HideMouseCursor() override { Log({"hide cursor", 0, 0, 0, 0, {}}); }
  void SetWaitCursor(bool on) override { Log({"wait", on ? 1 : 0, 0, 0, 0, {}}); }
  Point CursorPosition() const override { return cursor; }
  TextMetrics MeasureFont(const FontSpec& /*font*/) override { return metrics; }

  int Count(std::string_view what) const {
    int n = 0;
    for (const Call& call : calls) n += call.what == what ? 1 : 0;
    return n;
  }

 private:
  void Log(Call call) { calls.push_back(std::move(call)); }
};
