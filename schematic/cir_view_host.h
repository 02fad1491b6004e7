#pragma once
// What the circuit view asks of its window: the scroll bars and page tab bars
// of each pane, the place of the text area, mouse capture, the auto-scroll
// timer, the cursor, invalidating and scrolling rectangles, a mouse move posted
// after the cursor was moved, and a drawing context for painting outside a
// paint pass (ghosts, the cross-hair). The Qt widget implements it; without a
// window the view keeps its state and draws nothing.

#include "core/rect.h"
#include "shell/document_view.h"

class DrawContext;

// Scroll bars of a pane.
inline constexpr int kPaneHorizontalBar = 0;
inline constexpr int kPaneVerticalBar = 1;

// Cursors the view shows: the splitter cursors, the system shapes and the
// view's own pictures (the mode cursors).
enum CirCursor : int {
  kCursorNone = -1,
  kCursorArrow = 0,
  kCursorWait = 1,
  kCursorSizeAll = 2,
  kCursorSizeWe = 3,
  kCursorSizeNs = 4,
  kCursorSplitBoth = 30979,
  kCursorSplitHorizontal = 30981,
  kCursorSplitVertical = 30980,
};

class CirViewHost {
 public:
  virtual ~CirViewHost() = default;

  // The client area in pixels and the system's scroll-bar width.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual int ScrollBarWidth() const = 0;
  virtual bool IsIconic() const = 0;

  // A pane's scroll bar: placed (shown or hidden) and its range, page and
  // position.
  virtual void PlaceScrollBar(int pane, int bar, const Rect& rect, bool shown) = 0;
  virtual void SetScrollBar(int pane, int bar, int maximum, int page, int position) = 0;
  // A pane's page tab bar: placed, and repainted.
  virtual void PlaceTabBar(int pane, const Rect& rect, bool shown) = 0;
  virtual void InvalidateTabBar(int pane) = 0;
  // The text area: placed in a pane (shown) or hidden, and given the keyboard.
  virtual void PlaceTextArea(const Rect& rect, bool shown) = 0;
  virtual void FocusTextArea() = 0;
  virtual bool TextAreaHasFocus() const = 0;
  virtual void TakeFocus() = 0;

  virtual void SetCapture(bool on) = 0;
  // Starts the timer (milliseconds > 0) or stops it (0); kAutoScrollTimer
  // scrolls a pane while a drag goes beyond its edge.
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void SetCursor(int cursor) = 0;
  // The mouse position in client pixels; MoveCursor puts it there and posts a
  // mouse move at the point.
  virtual Point CursorPosition() const = 0;
  virtual void MoveCursor(Point client) = 0;

  virtual void Invalidate(const Rect& rect, bool erase) = 0;
  virtual void InvalidateAll(bool erase) = 0;
  // Moves the pixels of the rectangle by (dx, dy) and invalidates what the
  // move uncovers.
  virtual void ScrollRect(const Rect& rect, int dx, int dy) = 0;
  // Paints what is invalid at once.
  virtual void UpdateNow() = 0;
  // A context on the window for drawing outside a paint pass; null when the
  // window cannot draw now. Released with ReleaseDrawContext. Acquiring again
  // before the release gives the same context, which lives until the last
  // release.
  virtual DrawContext* AcquireDrawContext() = 0;
  virtual void ReleaseDrawContext() = 0;
  // The rectangle of the program's current dialog in client pixels, empty when
  // none is open.
  virtual Rect DialogRect() const = 0;
};
