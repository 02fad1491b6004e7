#pragma once
// The main window's menu: its seven pop-ups with their items (Help holds
// the Demos sub-menu). The window list
// (Windows), the recent files and Exit (File) and the components (Component)
// are added when their pop-up opens.

#include <span>
#include <string_view>

struct MenuPopup;

struct MenuItem {
  std::string_view text;  // "&" marks the mnemonic, "\t" precedes the key
  int command;            // 0: a separator, unless the item opens a sub-menu
  const MenuPopup* submenu = nullptr;
};

struct MenuPopup {
  std::string_view title;
  std::span<const MenuItem> items;
};

std::span<const MenuPopup> MainMenu();

// Ids of the dynamic parts.
constexpr int kFirstRecentFileCommand = 57616;
constexpr int kRecentSeparator = 57615;
constexpr int kExitCommand = 12513;
constexpr int kExitText = 17340;
constexpr int kFirstWindowCommand = 65280;
constexpr int kWindowListLength = 9;
constexpr int kMoreWindowsCommand = 65289;
