/*
 * Computes where a dialog opens next to its parent, from rectangles alone, and trims a dialog to
 * the work area as a separate step.
 */
#include "plots/plot_host_placement.h"

#include <algorithm>

Rect PlaceBesideParent(const Rect& workArea, const Rect& parent, int savedWidth, int savedHeight) {
  const int desired = parent.bottom - parent.top;
  Rect placed{0, parent.top, 0, parent.bottom};
  const int leftRoom = parent.left - workArea.left;
  int width = desired;
  if (workArea.right - parent.right < leftRoom) {
    placed.left = workArea.left;
    width = std::min(width, leftRoom);
  } else {
    placed.left = parent.right;
  }
  placed.right = std::min(placed.left + width, workArea.right);
  // Parent 100 to 1820 in a work area 0 to 1920, 800 high: only 100 pixels are free, so the dialog
  // takes 1120 to 1920, over the parent.
  if (placed.right - placed.left < desired / 2) {
    placed.right = workArea.right;
    placed.left = workArea.right - desired;
  }
  if (savedWidth > 0 && savedHeight > 0) {
    placed.right = placed.left + savedWidth;
    placed.bottom = placed.top + savedHeight;
  }
  return placed;
}

Rect CutToWorkArea(const Rect& dialog, const Rect& workArea) {
  Rect cut = dialog;
  cut.right = std::min(cut.right, workArea.right);
  cut.bottom = std::min(cut.bottom, workArea.bottom);
  return cut;
}
