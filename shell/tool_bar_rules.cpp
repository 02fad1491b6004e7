/*
 * Works out the contents and wrapping of tool bars from button lists and sizes alone. MainBarItems
 * and WindowBarItems turn list entries into bar items and then let ApplySeparatorRule decide which
 * separators stand, so the shown flag of a separator in the source list has no effect. The row and
 * column functions use integer arithmetic on sizes passed in and keep no state.
 */
#include "shell/tool_bar_rules.h"

#include <algorithm>

#include "core/format_text.h"
#include "shell/command_strings.h"
#include "shell/tool_button_table.h"

namespace {

constexpr std::size_t kMaxTipLength = 79;
constexpr int kHelpCommand = 9;
constexpr int kHelpTipString = 18009;
constexpr int kToolBarPromptString = 17892;
constexpr int kMaxLeftBarColumns = 8;

bool IsSeparator(const BarItem& item) { return item.command == 0; }

}  // namespace

std::vector<BarItem> MainBarItems(int group) {
  std::vector<BarItem> items;
  const std::span<const ToolButtonDef> table = ToolButtonTable();
  for (const ToolBarButton& entry : MainButtonList()) {
    if (entry.group != group || entry.row < 0) continue;
    items.push_back({entry.command, entry.row, entry.shown != 0});
    // The separator is added even after a hidden button; ApplySeparatorRule drops it if nothing
    // shown is left to divide.
    if (table[static_cast<std::size_t>(entry.row)].flags & kButtonSeparatorAfter) items.push_back({});
  }
  ApplySeparatorRule(items);
  return items;
}

std::vector<BarItem> WindowBarItems(std::span<const ToolBarButton> list) {
  std::vector<BarItem> items;
  for (const ToolBarButton& entry : list) {
    // A command without a row in the button table has no button to draw and is skipped, while
    // separators pass.
    if (entry.command != 0 && entry.row < 0) continue;
    items.push_back({entry.command, entry.command != 0 ? entry.row : -1, entry.command != 0 && entry.shown != 0});
  }
  ApplySeparatorRule(items);
  return items;
}

// A hidden separator leaves buttonBefore set. With A shown, B hidden and C shown in "A / B / C",
// the first separator finds nothing after it and is hidden; the second still counts A and stands,
// so A and C are divided once.
void ApplySeparatorRule(std::span<BarItem> items) {
  bool buttonBefore = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!IsSeparator(items[i])) {
      buttonBefore = buttonBefore || items[i].shown;
      continue;
    }
    bool buttonAfter = false;
    for (std::size_t j = i + 1; j < items.size() && !IsSeparator(items[j]); ++j) buttonAfter = buttonAfter || items[j].shown;
    items[i].shown = buttonBefore && buttonAfter;
    if (items[i].shown) buttonBefore = false;
  }
}

bool HasShownButton(std::span<const BarItem> items) {
  return std::any_of(items.begin(), items.end(), [](const BarItem& item) { return !IsSeparator(item) && item.shown; });
}

std::string ButtonTipText(int command) {
  std::string tip;
  if (command >= kFirstUserButtonCommand && command < kFirstUserButtonCommand + kUserButtonCount) {
    tip = UserButtons().names[static_cast<std::size_t>(command - kFirstUserButtonCommand)];
  } else {
    tip = CommandTip(command == kHelpCommand ? kHelpTipString : command);
  }
  if (tip.size() > kMaxTipLength) tip.resize(kMaxTipLength);
  return tip;
}

std::string PaletteTipText(int palette) {
  const auto& names = ComponentPaletteNames();
  if (palette < 1 || palette > static_cast<int>(names.size())) return {};
  return FormatText("%s (Ctrl+%d)", names[static_cast<std::size_t>(palette - 1)], palette);
}

std::string BarPromptText(std::string_view caption) {
  return std::string(CommandString(kToolBarPromptString)) + ":" + std::string(caption);
}

int TopBarRows(int buttons, int buttonWidth, int clientWidth) {
  if (buttons <= 0) return 0;
  // Both max calls keep the divisors at 1 or more, and a client narrower than a button still gets
  // one button per row. Ten buttons of width 24 in 100 make 4 per row and (10 + 3) / 4 = 3 rows.
  const int perRow = std::max(1, clientWidth / std::max(1, buttonWidth));
  return (buttons + perRow - 1) / perRow;
}

std::vector<bool> BarRowBreaks(const std::vector<int>& widths, int room) {
  std::vector<bool> breaks(widths.size(), false);
  int used = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] <= 0) continue;
    // Testing used > 0 keeps a first bar wider than the room from starting a needless row. Widths
    // 100, 0, 80, 50 in a room of 200 reach 180, then 230, so just the last one breaks and used
    // restarts at 50.
    breaks[i] = used > 0 && used + widths[i] > room;
    used = breaks[i] ? widths[i] : used + widths[i];
  }
  return breaks;
}

int LeftBarColumns(int buttons, int buttonWidth, int buttonHeight, int clientWidth, int clientHeight) {
  int columns = 1;
  for (; columns < kMaxLeftBarColumns; ++columns) {
    const int rows = (buttons + columns - 1) / columns;
    // The width test looks one column ahead, so the loop stops before a column that would not fit,
    // even if the bar is still too high. With 20 buttons of 24 x 24 in a client of 100 x 200, the
    // heights are 480, 240 and 168, which gives 3 columns.
    if (rows * buttonHeight <= clientHeight || (columns + 1) * buttonWidth > clientWidth) break;
  }
  return columns;
}
