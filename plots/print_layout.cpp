/*
 * Computes places on the print sheet as fractions from 0 to 1, changes them for the mouse and
 * turns them into rectangles. Sheet units come in only at LayoutRect, so a place fits a sheet of
 * any size.
 */
#include "plots/print_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestSpan = 0.02;

int Scaled(int start, int span, double fraction) { return start + static_cast<int>(std::lround(span * fraction)); }

}  // namespace

LayoutFractions DefaultFractions(const LayoutFractions& fractions) {
  return fractions.right == 0 ? LayoutFractions{0, 0, 1, 1} : fractions;
}

std::vector<LayoutFractions> TileLayout(int n) {
  std::vector<LayoutFractions> places;
  if (n <= 0) return places;
  const int columns = static_cast<int>(std::floor(std::sqrt(static_cast<double>(n))));
  // For 7 there are 2 columns and 3 spare; one more full row uses 2 of them, leaving 3 rows and 1
  // spare, so the last column gets 4.
  int spare = n - columns * columns;
  int rows = columns;
  while (spare >= columns) {
    spare -= columns;
    ++rows;
  }
  int column = 0, row = 0;
  for (int k = 0; k < n; ++k) {
    if (row == rows) {
      row = 0;
      ++column;
      // The last `spare` columns hold one more.
      if (column == columns - spare) ++rows;
    }
    places.push_back({static_cast<double>(column) / columns, static_cast<double>(row) / rows,
                      static_cast<double>(column + 1) / columns, static_cast<double>(row + 1) / rows});
    ++row;
  }
  return places;
}

// Each edge is rounded from the sheet's origin, so places that share a fraction meet without a gap
// or overlap.
Rect LayoutRect(const Rect& sheet, const LayoutFractions& f) {
  const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
  return {Scaled(sheet.left, width, f.left), Scaled(sheet.top, height, f.top), Scaled(sheet.left, width, f.right),
          Scaled(sheet.top, height, f.bottom)};
}

void ResizeLayoutPlace(LayoutFractions& f, int handle, double x, double y) {
  x = std::clamp(x, 0.0, 1.0);
  y = std::clamp(y, 0.0, 1.0);
  // A position too near the opposite edge is ignored, not pinned: with right at 0.5, an x of 0.49
  // leaves the left edge where it was.
  if ((handle & kHandleLeft) && x + kSmallestSpan < f.right) f.left = x;
  if ((handle & kHandleRight) && x - kSmallestSpan > f.left) f.right = x;
  if ((handle & kHandleTop) && y + kSmallestSpan < f.bottom) f.top = y;
  if ((handle & kHandleBottom) && y - kSmallestSpan > f.top) f.bottom = y;
}

void MoveLayoutPlace(LayoutFractions& f, double dx, double dy) {
  // A step that would cross the border is dropped whole for that axis: with right at 0.95, a dx of
  // 0.1 moves nothing sideways.
  if (f.left + dx >= 0 && f.right + dx <= 1) f.left += dx, f.right += dx;
  if (f.top + dy >= 0 && f.bottom + dy <= 1) f.top += dy, f.bottom += dy;
}
