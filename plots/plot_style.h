#pragma once
// How a plot view draws its frames and grids: its colour slots, the frame pen
// width, the grid line width and style and the per-kind option word.

#include "shell/draw_context.h"

// Bits of the option word of an analysis kind.
inline constexpr int kOptionTickMarks = 2;
inline constexpr int kOptionXGrid = 8;
inline constexpr int kOptionYGrid = 16;
inline constexpr int kOptionMinorLogGrid = 32;
inline constexpr int kOptionZeroLine = 0x10000;

struct PlotStyle {
  int backgroundSlot = 15;
  int gridSlot = 7;
  int frameSlot = 0;
  int textSlot = 0;
  int frameWidth = 1;
  int gridWidth = 1;
  PenStyle gridStyle = PenStyle::kDot;
  int options = kOptionXGrid | kOptionYGrid;
  bool pluses = false;  // pluses at the grid nodes
  int gridCount = 5;
};
