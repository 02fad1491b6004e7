#pragma once
// CCirTabs: the page tab bar of one pane of a circuit window. Tab 0 is the
// text area ("Text"), tab n page n - 1. Four scroll buttons at the left, the
// tabs (slanted sides, overlapping their neighbours) and a grip at the right
// that resizes the bar. Geometry, hit tests, painting and the mouse are here;
// the window only shows what it paints and passes the mouse on.

#include <array>
#include <string>

#include "core/rect.h"
#include "shell/document_view.h"
#include "shell/draw_context.h"

class CCirDraw;

// Commands of the context menu.
inline constexpr int kCmdAddPage = 12200;
inline constexpr int kCmdDeletePage = 12201;
inline constexpr int kCmdRenamePage = 12202;

class CCirTabs {
 public:
  CCirTabs(CCirDraw& view, int pane) : view_(view), pane_(pane) {}

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The tab area from 4h - 4 to W - 5.
  int AreaLeft() const { return 4 * height_ - 4; }
  int AreaRight() const { return width_ - 5; }
  std::string TabName(int tab) const;
  int TabCount() const;
  // e + d: how far the next tab starts after this one.
  int GetTabAdvance(int tab) const;
  // The tab's corners when it starts at x (top left, bottom left, bottom
  // right, top right), and whether it reaches past the area.
  struct TabShape {
    std::array<DrawPoint, 4> corners;
    int next = 0;
    bool overflows = false;
  };
  TabShape LayoutTab(int tab, int x) const;
  bool TabsOverflow(int first, int last) const;
  // The smallest first tab at which the last tab shows whole.
  int GetLastFirstTab() const;
  // 1 first, 2 previous, 3 next, 4 last; 0 none.
  int ScrollButtonAt(Point point) const;
  // The tab under the point, -1 none; overflows tells whether it reaches past
  // the area.
  int TabAtPoint(Point point, bool* overflows) const;
  // The status-bar prompt over the point: the scroll buttons', else the bar's.
  int PromptAt(Point point) const;
  bool OnGrip(Point point) const { return point.x >= width_ - 5 && point.x < width_; }

  void Paint(DrawContext& context) const;

  // The mouse. Button down returns true when the context menu is to open.
  bool OnButtonDown(Point point, bool right);
  void OnMouseMove(Point point);
  void OnButtonUp(Point point);
  void OnDoubleClick(Point point);
  // The menu's entries for the tab under the point: Add Page always, Delete
  // (with the page's name) and Rename on a page tab; remembers where Add Page
  // inserts. Empty while an analysis is active.
  struct MenuItem {
    int command;
    std::string text;
  };
  std::vector<MenuItem> PageMenu(Point point);
  void OnMenuCommand(int command);
  // The text the rename dialog should start from.
  int MenuTab() const { return menuTab_; }

  int pressedButton = 0;
  bool buttonDrawnPressed = false;
  bool draggingGrip = false;

 private:
  int TextWidth(int tab) const;
  void DrawButton(DrawContext& context, int button, bool pressed) const;
  void DrawTab(DrawContext& context, int tab, int x, bool current) const;

  CCirDraw& view_;
  int pane_;
  int width_ = 0;
  int height_ = 0;
  int gripX_ = 0;
  int menuTab_ = -1;
  int insertAt_ = 0;
};
