#pragma once
// The hover timer keeps a drag going while the mouse stands still: every
// 500 ms it repeats the mouse move, unless the cursor rests inside the active
// pane (shrunk by one pixel on every side), where nothing needs to scroll.

#include <optional>

#include "core/rect.h"

inline constexpr int kHoverTimerId = 5678;
inline constexpr int kHoverPeriodMs = 500;

// Whether a tick repeats the mouse move: the pane is the window's active
// pane, nothing when the window has no valid one; x, y in client pixels.
bool HoverRepeatsMove(const std::optional<Rect>& activePane, int x, int y);
