#pragma once
// The print-all sheet of the analysis windows: each printed window's place
// as fractions of the printable area, the automatic tiling into columns, and
// moving and resizing a place with the mouse.

#include <vector>

#include "core/rect.h"

struct LayoutFractions {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const LayoutFractions&) const = default;
};

// Fractions never set (right edge 0) become the whole sheet.
LayoutFractions DefaultFractions(const LayoutFractions& fractions);

// n places in floor(sqrt(n)) columns filled in order, one above the other;
// the last columns take one more row when n is no square (5: columns of 2
// and 3, 7: 3 and 4, 3: one column of 3).
std::vector<LayoutFractions> TileLayout(int n);

// A place on the sheet: left + width x fraction for each edge.
Rect LayoutRect(const Rect& sheet, const LayoutFractions& fractions);

// Resize handle bits: the edges a handle moves.
inline constexpr int kHandleLeft = 0x100;
inline constexpr int kHandleRight = 0x200;
inline constexpr int kHandleTop = 0x400;
inline constexpr int kHandleBottom = 0x800;

// The mouse at (x, y) in sheet fractions (clamped to 0..1) drags the edges of
// the handle; an edge stops 0.02 short of the opposite one.
void ResizeLayoutPlace(LayoutFractions& fractions, int handle, double x, double y);
// Moves the place by (dx, dy) along each axis where it stays on the sheet.
void MoveLayoutPlace(LayoutFractions& fractions, double dx, double dy);
