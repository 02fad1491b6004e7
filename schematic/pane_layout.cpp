/*
 * Works out where up to four panes and their scroll and tab bars lie in a client area divided by
 * two splits. Panes 1 and 0 are the top left and right, 2 and 3 the bottom left and right. A split
 * of 0 hides the left column or top row, and one too near the far edge hides the right column or
 * bottom row. The functions keep no state; PlacePane builds on PaneRect and CornerPane.
 */
#include "schematic/pane_layout.h"

#include <algorithm>

namespace {

bool IsLeftColumn(int pane) { return pane == 1 || pane == 2; }
bool IsTopRow(int pane) { return pane == 0 || pane == 1; }

}  // namespace

bool IsEmptyRect(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

bool RectContains(const Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

int EffectiveVerticalSplit(const PaneGeometry& g) {
  // A split leaving no room for a bar becomes clientWidth + 1, the value by which callers
  // recognise a missing right column.
  return g.verticalSplit > g.clientWidth - g.barWidth - kSplitterWidth ? g.clientWidth + 1 : g.verticalSplit;
}

int EffectiveHorizontalSplit(const PaneGeometry& g) {
  return g.horizontalSplit > g.clientHeight - g.barWidth - kSplitterWidth ? g.clientHeight + 1 : g.horizontalSplit;
}

Rect PaneRect(const PaneGeometry& g, int pane) {
  if (pane < 0 || pane > 3 || g.iconic) return {};
  const int v = EffectiveVerticalSplit(g);
  const int h = EffectiveHorizontalSplit(g);
  Rect rect{0, 0, g.clientWidth, g.clientHeight};
  const bool left = IsLeftColumn(pane);
  const bool top = IsTopRow(pane);
  if (v >= rect.right && !left) return {};
  if (h >= rect.bottom && !top) return {};
  if (v == 0 && left) return {};
  if (h == 0 && top) return {};
  // Nothing moves at split 0, so the right column then starts at the client edge.
  if (v > 0) (left ? rect.right : rect.left) = left ? v - 1 : v + kSplitterWidth;
  if (h > 0) (top ? rect.bottom : rect.top) = top ? h - 1 : h + kSplitterWidth;
  // Room for the bar is taken off here: with a split at 300 and a bar of 16, the left pane ends at
  // 284 and its bar fills 284 to 300.
  rect.right = rect.right + 1 - g.barWidth;
  rect.bottom = rect.bottom + 1 - g.barWidth;
  return IsEmptyRect(rect) ? Rect{} : rect;
}

int ClampSplit(int split, int clientSize, int barWidth) {
  if (split < 2 * barWidth) return 0;
  // Twice the client size lies beyond the limit in the effective split functions, so it reads as
  // undivided. For size 800 and bar 16, splits below 32 give 0 and those above 768 give 1600.
  if (split > clientSize - 2 * barWidth) return 2 * clientSize;
  return split;
}

int CornerPane(const PaneGeometry& g) {
  for (int pane : {3, 2, 0, 1}) {
    if (!IsEmptyRect(PaneRect(g, pane))) return pane;
  }
  return -1;
}

PanePlacement PlacePane(const PaneGeometry& g, int pane, int tabWidth) {
  PanePlacement placed;
  placed.pane = PaneRect(g, pane);
  placed.shown = !IsEmptyRect(placed.pane);
  if (!placed.shown) return placed;
  const Rect& r = placed.pane;
  const int width = r.right - r.left;
  const int bar = g.barWidth;
  // The scroll bar keeps at least two bar widths, or half of a narrower pane. At width 300 and bar
  // 16, a tabWidth of 290 leaves the bar 32 and the tabs 268.
  const int minimum = width < 2 * bar ? width / 2 : 2 * bar;
  const int barLength = std::max(width - tabWidth, minimum);
  const bool corner = pane == CornerPane(g);
  const bool noVertical = EffectiveVerticalSplit(g) > g.clientWidth;
  const bool noHorizontal = EffectiveHorizontalSplit(g) > g.clientHeight;
  int tabLeft = r.left;
  int barRight = r.right;
  // Only the corner pane's bars give up kSplitterWidth, at the edge where an undivided split
  // rests.
  if (corner && g.verticalSplit == 0) tabLeft += kSplitterWidth;
  if (corner && noVertical) barRight -= kSplitterWidth;
  placed.horizontalBar = {r.right - barLength, r.bottom, barRight, r.bottom + bar};
  placed.tabBar = {tabLeft, r.bottom, r.right - barLength, r.bottom + bar};
  placed.tabShown = tabWidth > 0 && placed.tabBar.right > placed.tabBar.left;
  int barTop = r.top - 1;
  int barBottom = r.bottom + 1;
  if (corner && g.horizontalSplit == 0) barTop += kSplitterWidth;
  if (corner && noHorizontal) barBottom -= kSplitterWidth;
  placed.verticalBar = {r.right, barTop, r.right + bar, barBottom};
  return placed;
}
