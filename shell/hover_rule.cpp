/*
 * Tests the cursor against the shrunken pane: with edges 0 and 100, 1 to 98 is inside.
 */
#include "shell/hover_rule.h"

bool HoverRepeatsMove(const std::optional<Rect>& activePane, int x, int y) {
  if (!activePane) return true;
  const Rect& pane = *activePane;
  const bool inside = x >= pane.left + 1 && x < pane.right - 1 && y >= pane.top + 1 && y < pane.bottom - 1;
  return !inside;
}
