#pragma once
// What the tool bars show, decided without a window: the items of the six
// main bars and of a window's bar, which separators stand, the tool tips and
// the prompt over a bar, and how a window's bar wraps into rows or stacks
// into columns.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/tool_bar_sets.h"

// One item of a bar: a command's button, or a separator (command 0).
struct BarItem {
  int command = 0;
  int row = -1;  // its row of the button table; -1 for a separator
  bool shown = false;
};

inline constexpr int kMainBarCount = 6;
inline constexpr std::array<std::string_view, kMainBarCount> kMainBarCaptions = {"File",    "Edit",    "Component",
                                                                                 "Windows", "Options", "Analysis"};

// The buttons of main bar group 0-5 from the main list, in list order, with a
// separator after every button whose row asks for one.
std::vector<BarItem> MainBarItems(int group);
// The buttons of a window's bar, its separators where the list has them.
std::vector<BarItem> WindowBarItems(std::span<const ToolBarButton> list);
// A separator stands only between shown buttons: a shown button before it
// since the last standing separator and one after it before the next.
void ApplySeparatorRule(std::span<BarItem> items);
bool HasShownButton(std::span<const BarItem> items);

// The tip of a button: the component of a user button, else the text after
// the first "\n" of the command's string (18009 for command 9); at most 79
// characters, empty when there is none.
std::string ButtonTipText(int command);
// "Analog (Ctrl+1)": the tip of palette n's list and combo (n from 1).
std::string PaletteTipText(int palette);
// The prompt over a bar where no button is: "Tool bar:" and its caption.
std::string BarPromptText(std::string_view caption);

// A window's bar at the top wraps into rows; at the left it tries 1, 2, ...
// columns (at most 8) until its height fits the client height or its width
// passes the client width.
int TopBarRows(int buttons, int buttonWidth, int clientWidth);
// The main bars docked one right of the other: true for each bar that starts a
// new row because it would pass the room's right edge (a bar of width 0 is
// hidden and takes no room).
std::vector<bool> BarRowBreaks(const std::vector<int>& widths, int room);
int LeftBarColumns(int buttons, int buttonWidth, int buttonHeight, int clientWidth, int clientHeight);
