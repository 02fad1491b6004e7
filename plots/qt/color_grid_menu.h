#pragma once
// The colour menu of the limits window: the 64 colour slots in one grid
// (items 19800 + slot), the present colour pressed. A QMenu has no column
// breaks, so the grid sits inside the menu as one widget.

class QPoint;

inline constexpr int kFirstColorItem = 19800;

// Shows the menu at a screen point: the slot chosen, -1 when none.
int ChooseColorSlot(const QPoint& at, int current);
