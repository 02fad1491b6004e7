/*
 * Lays out, draws and operates the tab bar of one pane: four scroll buttons, a row of overlapping
 * tabs and a grip that changes the bar's width. Tab 0 is the text and tab n is page n - 1, a shift
 * that runs through all calls into the view. Painting and hit testing walk the tabs from the same
 * start with LayoutTab, so what is drawn is also what a click finds. The first visible tab, the
 * bar width and the shown tab live in the view, while this class keeps the state of a press, a
 * grip drag and the page menu.
 */
#include "schematic/cir_tabs.h"

#include <algorithm>

#include "analysis/analysis_kind.h"
#include "core/format_text.h"
#include "schematic/cir_draw.h"

namespace {

constexpr int kSlotBlack = 0;
constexpr int kSlotButtonText = 67;
constexpr int kSlotWindowFrame = 68;
constexpr int kSlotButtonFace = 69;
constexpr int kSlotButtonShadow = 70;
constexpr int kSlotButtonHighlight = 71;
constexpr int kMinimumBarWidth = 4;

// The height is kept at 1 or more, so a very low bar still asks for a usable font.
FontSpec TabFont(int height, bool bold) {
  FontSpec font;
  SetDefaultFontSpec(font);
  font.height = static_cast<std::int16_t>(std::max(height - 2, 1));
  font.style = bold ? kFontBold : 0;
  font.colour = kSlotButtonText;
  return font;
}

// Both slanted edges are interpolated by height. With corners (0,0), (9,18), (59,18) and (68,0), a
// point at y = 9 is inside from 4.5 to 63.5. Equal top and bottom are refused before the division.
bool Inside(const std::array<DrawPoint, 4>& q, Point p) {
  // The tab is a trapezoid: full width at the top edge, narrower below.
  const int top = q[0].y, bottom = q[1].y;
  if (p.y < top || p.y > bottom || bottom == top) return false;
  const double t = static_cast<double>(p.y - top) / (bottom - top);
  const double left = q[0].x + (q[1].x - q[0].x) * t;
  const double right = q[3].x + (q[2].x - q[3].x) * t;
  return p.x >= left && p.x <= right;
}

}  // namespace

// One more than the pages, for the text tab in front of them.
int CCirTabs::TabCount() const { return static_cast<int>(view_.Circuit().pages.size()) + 1; }

// A tab past the last page gives an empty name instead of reading outside the list.
std::string CCirTabs::TabName(int tab) const {
  if (tab == 0) return "Text";
  const auto& pages = view_.Circuit().pages;
  return tab - 1 < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(tab - 1)].name : std::string();
}

// Measures in bold for every tab, although bold is drawn just for the current one. Widths
// therefore do not change, and the tabs do not shift, when another tab becomes current.
int CCirTabs::TextWidth(int tab) const {
  DrawContext& measure = view_.MeasureContext();
  const FontSpec kept = measure.SelectFont(TabFont(height_, true));
  const int width = measure.TextWidth(TabName(tab));
  measure.SelectFont(kept);
  return width;
}

// Must equal the step from x to next in LayoutTab, because it places the tab before the first
// visible one.
int CCirTabs::GetTabAdvance(int tab) const { return (height_ - 2) / 2 + TextWidth(tab) + 2; }

// With height 20 and a text 48 wide, b = 18, e = 9 and d = 50. A tab at x = 0 ends at 68 along the
// top, but the next one starts at 59, so neighbours overlap by 9.
CCirTabs::TabShape CCirTabs::LayoutTab(int tab, int x) const {
  const int b = height_ - 2;
  const int e = b / 2;
  const int d = TextWidth(tab) + 2;
  TabShape shape;
  shape.corners = {{{x, 0}, {x + e, b}, {x + e + d, b}, {x + d + b, 0}}};
  shape.next = x + e + d;
  shape.overflows = x + d + b > AreaRight();
  return shape;
}

bool CCirTabs::TabsOverflow(int first, int last) const {
  int x = AreaLeft();
  bool overflows = false;
  for (int tab = first; tab <= last; ++tab) {
    const TabShape shape = LayoutTab(tab, x);
    // Each tab overwrites the answer, so the last tab decides. It lies furthest right, and if it
    // fits, those before it do too.
    overflows = shape.overflows;
    x = shape.next;
  }
  return overflows;
}

int CCirTabs::GetLastFirstTab() const {
  const int last = TabCount() - 1;
  // Finds the smallest first tab with which the last one still fits. The search ends at the last
  // tab itself, even if that is too wide for the area.
  int first = 0;
  while (first < last && TabsOverflow(first, last)) ++first;
  return first;
}

int CCirTabs::ScrollButtonAt(Point p) const {
  if (p.y < 0 || p.y >= height_) return 0;
  for (int k = 1; k <= 4; ++k) {
    // Neighbouring buttons share a border column. With height 20 they start at -1, 18, 37 and 56,
    // and a point at x = 18 belongs to button 1, which is tested first.
    const int left = (k - 1) * (height_ - 1) - 1;
    if (p.x >= left && p.x < left + height_) return k;
  }
  return 0;
}

int CCirTabs::PromptAt(Point point) const {
  constexpr int kPromptFirstButton = 19200;
  constexpr int kPromptBar = 12363;
  const int button = ScrollButtonAt(point);
  // The four buttons have consecutive prompt numbers, 19200 to 19203; anywhere else on the bar
  // gets the common one.
  return button != 0 ? kPromptFirstButton + button - 1 : kPromptBar;
}

int CCirTabs::TabAtPoint(Point p, bool* overflows) const {
  if (p.x < AreaLeft() || p.x > AreaRight()) return -1;
  const int first = view_.Panes().firstTab[static_cast<std::size_t>(pane_)];
  const int current = view_.GetPaneTab(pane_);
  int x = AreaLeft();
  int start = first;
  // The slanted end of the tab before the first visible one still reaches into the area. The walk
  // therefore starts one tab earlier, to the left of the area.
  if (first > 0) {
    x -= GetTabAdvance(first - 1);
    start = first - 1;
  }
  std::vector<TabShape> shapes;
  for (int tab = start; tab < TabCount() && x <= AreaRight(); ++tab) {
    shapes.push_back(LayoutTab(tab, x));
    x = shapes.back().next;
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const int tab = start + static_cast<int>(i);
    if (!Inside(shapes[i].corners, p)) continue;
    // Where two tabs overlap the later one wins, unless the earlier one is current. This matches
    // Paint, which draws later tabs over earlier ones and the current tab on top.
    const bool inNext = i + 1 < shapes.size() && Inside(shapes[i + 1].corners, p);
    if (tab == current || !inNext) {
      if (overflows) *overflows = shapes[i].overflows;
      return tab;
    }
  }
  return -1;
}

void CCirTabs::DrawButton(DrawContext& dc, int button, bool pressed) const {
  const int h = height_;
  const int left = (button - 1) * (h - 1) - 1;
  const Rect box{left, 0, left + h, h};
  dc.FillRect(box, SlotBrush(kSlotButtonFace));
  dc.FrameRect(box, SlotBrush(kSlotWindowFrame));
  // Light edges at left and top with dark ones at bottom and right make the button look raised.
  // Pressed, it gets dark left and top edges alone.
  const DrawPen pen = dc.SelectPen(pressed ? kSlotButtonShadow : kSlotButtonHighlight);
  dc.MoveTo(box.left + 1, box.bottom - 2);
  dc.LineTo(box.left + 1, box.top + 1);
  dc.LineTo(box.right - 1, box.top + 1);
  if (!pressed) {
    dc.SelectPen(kSlotButtonShadow);
    dc.MoveTo(box.left + 1, box.bottom - 2);
    dc.LineTo(box.right - 2, box.bottom - 2);
    dc.LineTo(box.right - 2, box.top);
  }
  // The arrow: left for first and previous, right for next and last, with a
  // bar at the point for first and last.
  const int size = std::max(((h + 1) / 2) * 2 - 9, 2);
  // The arrow moves one pixel right and down with the pressed button.
  const int shift = pressed ? 1 : 0;
  const int cx = left + h / 2 + shift, cy = h / 2 + shift;
  const int half = size / 2;
  const bool leftward = button <= 2;
  // For height 20, size is 11 and half is 5. A leftward arrow then has its tip 2 left of the
  // centre and its back 3 right of it.
  const int tip = leftward ? cx - half / 2 : cx + half / 2;
  const int back = leftward ? tip + half : tip - half;
  const DrawPoint arrow[] = {{tip, cy}, {back, cy - half}, {back, cy + half}};
  dc.SelectPen(kSlotButtonText);
  const DrawBrush brush = dc.SelectBrush(kSlotButtonText);
  dc.Polygon(arrow);
  if (button == 1 || button == 4) {
    const int bar = leftward ? tip - 2 : tip + 1;
    dc.FillRect({bar, cy - half, bar + 1, cy + half + 1}, SlotBrush(kSlotButtonText));
  }
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}

void CCirTabs::DrawTab(DrawContext& dc, int tab, int x, bool current) const {
  const TabShape shape = LayoutTab(tab, x);
  const auto& c = shape.corners;
  // The current tab takes the background of what its pane shows, so the two look joined.
  const int fill = !current ? kSlotButtonFace
                   : tab == 0 ? view_.textBackground
                              : view_.Circuit().appearance.windowBackground;
  // The polygon is filled without an outline because its edges differ: black on the slants, shadow
  // along the bottom and none at the top, where the tab meets the pane.
  const DrawPen pen = dc.SelectPen(NullPen());
  const DrawBrush brush = dc.SelectBrush(fill);
  const DrawPoint corners[] = {c[0], c[1], c[2], c[3]};
  dc.Polygon(corners);
  dc.SelectPen(kSlotBlack);
  dc.MoveTo(c[0].x, c[0].y);
  dc.LineTo(c[1].x, c[1].y);
  dc.MoveTo(c[2].x, c[2].y);
  dc.LineTo(c[3].x, c[3].y);
  dc.SelectPen(kSlotButtonShadow);
  dc.MoveTo(c[1].x, c[1].y);
  dc.LineTo(c[2].x, c[2].y);
  if (!current) {
    dc.MoveTo(c[2].x - 1, c[2].y - 1);
    dc.LineTo(c[3].x - 1, c[3].y);
  }
  const FontSpec kept = dc.SelectFont(TabFont(height_, current));
  dc.SetTransparentText(true);
  dc.SetTextColor(kSlotButtonText);
  const int e = (height_ - 2) / 2;
  dc.DrawText(TabName(tab), {x + e + 1, 1, shape.next, height_ - 1}, kTextCentre | kTextVerticalCentre);
  dc.SelectFont(kept);
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}

// The order decides what covers what: background, buttons, the other tabs, the current tab, and
// last the grip, outside the clipping.
void CCirTabs::Paint(DrawContext& dc) const {
  const int h = height_, w = width_;
  dc.FillRect({0, 0, w, h}, SlotBrush(kSlotButtonFace));
  const DrawPen pen = dc.SelectPen(kSlotBlack);
  dc.MoveTo(0, h - 1);
  dc.LineTo(w, h - 1);
  for (int button = 1; button <= 4; ++button) DrawButton(dc, button, buttonDrawnPressed && button == pressedButton);
  dc.Save();
  // Clipping keeps the tab that starts left of the area off the buttons and a tab that is too long
  // off the grip.
  dc.ClipToRect({AreaLeft(), 0, AreaRight(), h});
  const int first = view_.Panes().firstTab[static_cast<std::size_t>(pane_)];
  const int current = view_.GetPaneTab(pane_);
  int x = AreaLeft();
  int start = first;
  if (first > 0) {
    x -= GetTabAdvance(first - 1);
    start = first - 1;
  }
  int currentX = -1;
  for (int tab = start; tab < TabCount() && x <= AreaRight(); ++tab) {
    // The current tab is just noted here and drawn after the loop, so that neither neighbour
    // covers its slanted sides.
    if (tab == current) {
      currentX = x;
    } else {
      DrawTab(dc, tab, x, false);
    }
    x = LayoutTab(tab, x).next;
  }
  dc.SelectPen(kSlotBlack);
  if (currentX >= 0) {
    const TabShape shape = LayoutTab(current, currentX);
    DrawTab(dc, current, currentX, true);
    dc.SelectPen(kSlotBlack);
    // The line along the top is left open between the current tab's upper corners, so nothing
    // separates the tab from its pane.
    dc.MoveTo(0, 0);
    dc.LineTo(shape.corners[0].x, 0);
    dc.MoveTo(shape.corners[3].x, 0);
    dc.LineTo(w, 0);
  } else {
    dc.MoveTo(0, 0);
    dc.LineTo(w, 0);
  }
  dc.Restore();
  dc.SelectPen(kSlotBlack);
  dc.MoveTo(w - 5, 0);
  dc.LineTo(w - 5, h - 1);
  constexpr int kGripSlots[] = {kSlotButtonHighlight, kSlotButtonFace, kSlotButtonShadow, kSlotWindowFrame};
  for (int i = 0; i < 4; ++i) {
    dc.SelectPen(kGripSlots[i]);
    // The grip takes the last four columns, with the black line beside it at w - 5. For a width of
    // 200 these are 196 to 199 and 195.
    dc.MoveTo(w - 4 + i, 0);
    dc.LineTo(w - 4 + i, i == 3 ? h : h - 1);
  }
  dc.SelectPen(pen);
}

// An edit in progress is finished before the active pane changes, as it belongs to the state
// before the click. The result is true for a press on empty bar, the right-button flag for one on
// a tab, and false for the grip or a scroll button.
bool CCirTabs::OnButtonDown(Point p, bool right) {
  view_.Hooks().FinishInPlaceEdit();
  view_.View().activePane = pane_;
  view_.FollowActivePage();
  if (OnGrip(p)) {
    draggingGrip = true;
    gripX_ = p.x;
    return false;
  }
  if (const int button = ScrollButtonAt(p)) {
    // The press is just recorded and shown; the scrolling itself waits for OnButtonUp.
    pressedButton = button;
    buttonDrawnPressed = true;
    return false;
  }
  bool overflows = false;
  const int tab = TabAtPoint(p, &overflows);
  if (tab >= 0) {
    // Held by reference, so that the comparison below sees a value which ScrollTabsToShow may have
    // changed.
    int& first = view_.Panes().firstTab[static_cast<std::size_t>(pane_)];
    if (overflows && first < TabCount() - 1) view_.ScrollTabsToShow(tab);
    // A click on the visible end of the tab before the first one brings that tab fully into view.
    if (tab < first) first = tab;
    if (tab != view_.GetPaneTab(pane_)) {
      // The view counts pages from 0, so the text tab is passed as -1.
      view_.ShowTabInPane(pane_, tab - 1);
      view_.View().activePane = view_.GetActivePane();
      view_.FollowActivePage();
    }
    view_.InvalidatePageTabs(pane_);
    return right;
  }
  return true;
}

void CCirTabs::OnMouseMove(Point p) {
  if (pressedButton != 0) {
    // Leaving the button with the mouse held shows it released, and coming back shows it pressed
    // again. The bar is invalidated when that look changes, not on each move.
    const bool over = ScrollButtonAt(p) == pressedButton;
    if (over != buttonDrawnPressed) {
      buttonDrawnPressed = over;
      view_.InvalidatePageTabs(pane_);
    }
  }
  if (!draggingGrip) return;
  int& size = view_.Panes().tabSize[static_cast<std::size_t>(pane_)];
  const int grown = size + p.x - gripX_;
  const int clamped = std::max(grown, kMinimumBarWidth);
  // What the clamp took away is kept in the reference point. With size 10 and gripX_ 100, a move
  // to 90 gives 0, clamped to 4, and gripX_ 94: the bar grows again once the pointer passes 94, so
  // the grip stays under it.
  gripX_ = p.x - (grown - clamped);
  size = clamped;
  view_.LayoutPanes(false);
}

void CCirTabs::OnButtonUp(Point) {
  draggingGrip = false;
  if (pressedButton == 0) return;
  int& first = view_.Panes().firstTab[static_cast<std::size_t>(pane_)];
  const int last = GetLastFirstTab();
  const int moved = pressedButton == 1 ? 0 : pressedButton == 2 ? first - 1 : pressedButton == 3 ? first + 1 : last;
  // Stepping stops at both ends. With last = 3, previous from 0 gives -1 and stays 0, and next
  // from 3 gives 4 and stays 3.
  first = std::clamp(moved, 0, last);
  pressedButton = 0;
  buttonDrawnPressed = false;
  view_.InvalidatePageTabs(pane_);
}

void CCirTabs::OnDoubleClick(Point p) {
  const int tab = TabAtPoint(p, nullptr);
  // The text tab and the empty bar are left out, as there is no page to rename.
  if (tab >= 1) {
    menuTab_ = tab;
    OnMenuCommand(kCmdRenamePage);
  }
}

// Besides building the items it stores menuTab_ and insertAt_, which OnMenuCommand reads later, so
// it must run before a command from this menu. During an analysis the menu is empty and menuTab_
// is -1.
std::vector<CCirTabs::MenuItem> CCirTabs::PageMenu(Point p) {
  std::vector<MenuItem> items;
  menuTab_ = -1;
  if (CurrentAnalysisKind != kNoAnalysis) return items;
  menuTab_ = TabAtPoint(p, nullptr);
  items.push_back({kCmdAddPage, "Add Page"});
  const int pages = TabCount() - 1;
  if (menuTab_ >= 1) {
    // From a page's tab, a new page goes to the end of the list, whichever page was clicked.
    insertAt_ = pages;
    // The last remaining page can't be deleted from here, so the item is left out.
    if (pages > 1) items.push_back({kCmdDeletePage, FormatText("Delete '%s'", TabName(menuTab_))});
    items.push_back({kCmdRenamePage, "Rename..."});
    return items;
  }
  insertAt_ = 0;
  // Beside the tabs, the nearest page tab to the left is searched in steps of 3 pixels. Tab 2 is
  // page index 1, so its number 2 is already the index just after it; with no page tab found, the
  // index stays 0.
  for (int x = p.x - 3; x >= 3; x -= 3) {
    const int tab = TabAtPoint({x, p.y}, nullptr);
    if (tab >= 1) {
      insertAt_ = tab;
      break;
    }
  }
  return items;
}

void CCirTabs::OnMenuCommand(int command) {
  if (command == kCmdAddPage) {
    view_.AddPage(insertAt_, nullptr, true, true);
  } else if (command == kCmdDeletePage && menuTab_ >= 1) {
    // Undo is saved while the page still exists, and the follow-up work runs just when DeletePage
    // reports success.
    view_.SaveUndo("Delete Page");
    if (view_.DeletePage(menuTab_ - 1)) view_.AfterPagesDeleted();
  } else if (command == kCmdRenamePage && menuTab_ >= 1) {
    view_.RenamePageByDialog(menuTab_);
  }
}
