#pragma once
// Where the panes of a circuit window lie. Pane 0 is top right, 1 top left, 2
// bottom left and 3 bottom right; one vertical and one horizontal splitter,
// each 5 pixels wide, divide the client area, and every pane gives room to its
// own scroll bars on its right and bottom. The page tab bar shares the bottom
// line with the horizontal scroll bar.

#include <array>

#include "core/rect.h"

struct PaneGeometry {
  int clientWidth = 0;
  int clientHeight = 0;
  int barWidth = 16;
  int verticalSplit = 0;    // x of the vertical splitter, client pixels
  int horizontalSplit = 0;  // y of the horizontal splitter
  bool iconic = false;
};

inline constexpr int kSplitterWidth = 5;

bool IsEmptyRect(const Rect& rect);
bool RectContains(const Rect& rect, int x, int y);
// A stored split beyond the client size less the bar and the splitter reads
// as no split (the client size plus 1).
int EffectiveVerticalSplit(const PaneGeometry& geometry);
int EffectiveHorizontalSplit(const PaneGeometry& geometry);
// The client rectangle of a pane; all zero for pane -1, a pane that is not
// shown or an iconic window.
Rect PaneRect(const PaneGeometry& geometry, int pane);
// A split dragged to within two bar widths of an edge goes: 0 at the start,
// twice the client size at the end.
int ClampSplit(int split, int clientSize, int barWidth);

// The child windows of one pane.
struct PanePlacement {
  Rect pane;
  Rect tabBar;
  Rect horizontalBar;
  Rect verticalBar;
  bool shown = false;
  bool tabShown = false;
};
// The pane holding the bottom-right corner: the first shown of 3, 2, 0, 1.
int CornerPane(const PaneGeometry& geometry);
PanePlacement PlacePane(const PaneGeometry& geometry, int pane, int tabWidth);
