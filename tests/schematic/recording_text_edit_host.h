#pragma once
// The text editor's window host of the tests: it logs every call and answers
// with the clipboard, focus, mouse position and font metrics it is given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/text_edit_host.h"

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
