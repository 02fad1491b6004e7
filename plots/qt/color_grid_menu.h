#pragma once
// The colour menu: the 64 colour slots as square swatches, eight to a
// column (items 19800 + slot). A QMenu has no column breaks, so the swatches
// sit in one grid widget inside the menu.

#include <functional>

class QPoint;
class QWidget;

inline constexpr int kFirstColorItem = 19800;
inline constexpr int kColorMenuSlots = 64;

// The grid of swatches; a click reports the slot.
QWidget* BuildColorGrid(std::function<void(int slot)> chosen, QWidget* parent = nullptr);

// Shows the menu at a screen point: the slot chosen, -1 when none.
int ChooseColorSlot(const QPoint& at);
