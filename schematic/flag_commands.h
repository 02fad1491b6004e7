#pragma once
// Flags are grid texts that name a net. The circuit window lists those with a
// text for Go to Flag (17317) and for the drop-down menu of its tool-bar
// button (ids 22000-22499, twenty to a column), and shows a chosen flag
// centred in a pane.

#include <string>
#include <vector>

class CCirDraw;
class CircuitDocument;
class GridText;

inline constexpr int kCmdGoToFlag = 17317;
inline constexpr int kFirstFlagMenuId = 22000;
inline constexpr int kLastFlagMenuId = 22499;
inline constexpr int kFlagMenuColumn = 20;

// The flags with a text, in the order of the grid-text list.
std::vector<GridText*> ListFlags(CircuitDocument& circuit);
bool HasListedFlag(const CircuitDocument& circuit);

struct FlagMenuItem {
  int id = 0;
  std::string text;
  bool startsColumn = false;  // the first item of a new column
};
// One item per listed flag, at most 500.
std::vector<FlagMenuItem> FlagMenuItems(CircuitDocument& circuit);

// The drop-down of the Go to Flag button opens: the active pane becomes the
// pane a chosen item is shown in; the items.
std::vector<FlagMenuItem> OpenFlagMenu(CCirDraw& view);

// The pane shows the flag's page centred on it.
void ShowFlagInPane(CCirDraw& view, const GridText& flag, int pane);
// A flag-menu item: any in-place edit ends first, then the item's flag is
// shown in the pane the menu was opened from. False for an id that names no
// flag.
bool OnFlagMenuCommand(CCirDraw& view, int id);
