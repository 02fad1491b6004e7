#pragma once
// The circuit view's window host of the tests: it logs every call and answers
// with the client size, focus, cursor, dialog rectangle and drawing context it
// is given.

#include <string>
#include <string_view>
#include <vector>

#include "schematic/cir_view_host.h"

class RecordingCirViewHost : public CirViewHost {
 public:
  // "scroll bar place", "scroll bar", "tab place", "tab invalidate", "text
  // place", "text focus", "focus", "capture", "timer", "cursor", "move cursor",
  // "invalidate", "invalidate all", "scroll", "update", "acquire", "release";
  // the numbers are the call's arguments in order.
  struct Call {
    std::string what;
    std::vector<int> numbers;
  };

  std::vector<Call> calls;
  int width = 800;
  int height = 600;
  int barWidth = 16;
  bool iconic = false;
  bool textFocus = false;
  Point cursor;
  Rect dialog;
  DrawContext* context = nullptr;  // handed out by AcquireDrawContext

  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  int ScrollBarWidth() const override { return barWidth; }
  bool IsIconic() const override { return iconic; }
  void PlaceScrollBar(int pane, int bar, const Rect& rect, bool shown) override {
    Log("scroll bar place", {pane, bar, rect.left, rect.top, rect.right, rect.bottom, shown ? 1 : 0});
  }
  void SetScrollBar(int pane, int bar, int maximum, int page, int position) override {
    Log("scroll bar", {pane, bar, maximum, page, position});
  }
  void PlaceTabBar(int pane, const Rect& rect, bool shown) override {
    Log("tab place", {pane, rect.left, rect.top, rect.right, rect.bottom, shown ? 1 : 0});
  }
  void InvalidateTabBar(int pane) override { Log("tab invalidate", {pane}); }
  void PlaceTextArea(const Rect& rect, bool shown) override {
    Log("text place", {rect.left, rect.top, rect.right, rect.bottom, shown ? 1 : 0});
  }
  void FocusTextArea() override {
    textFocus = true;
    Log("text focus", {});
  }
  bool TextAreaHasFocus() const override { return textFocus; }
  void TakeFocus() override {
    textFocus = false;
    Log("focus", {});
  }
  void SetCapture(bool on) override { Log("capture", {on ? 1 : 0}); }
  void SetTimer(int id, int milliseconds) override { Log("timer", {id, milliseconds}); }
  void SetCursor(int id) override { Log("cursor", {id}); }
  Point CursorPosition() const override { return cursor; }
  void MoveCursor(Point client) override {
    cursor = client;
    Log("move cursor", {client.x, client.y});
  }
  void Invalidate(const Rect& rect, bool erase) override {
    Log("invalidate", {rect.left, rect.top, rect.right, rect.bottom, erase ? 1 : 0});
  }
  void InvalidateAll(bool erase) override { Log("invalidate all", {erase ? 1 : 0}); }
  void ScrollRect(const Rect& rect, int dx, int dy) override {
    Log("scroll", {rect.left, rect.top, rect.right, rect.bottom, dx, dy});
  }
  void UpdateNow() override { Log("update", {}); }
  DrawContext* AcquireDrawContext() override {
    Log("acquire", {});
    return context;
  }
  void ReleaseDrawContext() override { Log("release", {}); }
  Rect DialogRect() const override { return dialog; }

  int Count(std::string_view what) const {
    int n = 0;
    for (const Call& call : calls) n += call.what == what ? 1 : 0;
    return n;
  }

 private:
  void Log(std::string_view what, std::vector<int> numbers) { calls.push_back({std::string(what), std::move(numbers)}); }
};
