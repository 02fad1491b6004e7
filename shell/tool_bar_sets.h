#pragma once
// The button lists of the tool bars: the default set of every document window
// type, the main frame's button list for its six bars, the twenty user
// component buttons with their glyphs, the names of the nine component
// palettes, and the preferences sections that keep them all.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SectionFile;

// One button of a bar's list: command 0 is a separator (group and row -1).
struct ToolBarButton {
  int command = 0;
  int shown = 0;
  int group = -1;
  int row = -1;
};

struct DefaultButtonSet {
  int windowType = 0;
  std::vector<ToolBarButton> entries;
  int positionTop = 1;  // 1 docked at the top, 0 at the left
};

// The screen width decides which buttons are shown by default: flag 0x20
// buttons only from 1024 pixels.
inline int ScreenWidth = 1024;
inline int ScreenHeight = 768;

void BuildDefaultButtonSets();
// The set of a window type (1, 2, 3, 5, 6, 8, 10, 11, 12, 19); null for a type
// without one.
DefaultButtonSet* GetDefaultButtonSet(int windowType);

// The main frame's list: one entry per table row on a main bar, in table
// order, none shown.
std::vector<ToolBarButton>& MainButtonList();
void BuildMainButtonList();

bool IsButtonShownByDefault(const ToolBarButton& entry, int windowType, bool applyDefaults, int mask);
// Applies the default visibility to every entry; with the user names given,
// then hides each user component button whose name is empty.
void SetDefaultToolBarButtons(int windowType, std::span<ToolBarButton> list, bool applyDefaults,
                              const std::array<std::string, 20>* userNames);

// The user component buttons: the component each one places (empty for none)
// and its 16x15 glyph, bit i of row j for the pixel in column i.
using ButtonGlyph = std::array<int, 15>;
struct UserComponentButtons {
  std::array<std::string, 20> names;
  std::array<ButtonGlyph, 20> glyphs{};
  std::array<int, 20> listIndex{};  // the entry of the main list, -1 for none
};
UserComponentButtons& UserButtons();
std::array<std::string, 9>& ComponentPaletteNames();

// The default component names, glyphs and palette names.
void ResetComponentPaletteDefaults();
// The main-list entry of every user button.
void MapUserButtonsToList();
// Gives each user button the dynamic command of the first library component of
// its name (32000 + k, k counted over all components of all libraries in
// order) and hides the buttons left without one.
void ResolveUserComponentButtons();
// 14200 + n of the first shown user button placing that component, else -1.
int FindUserButtonCommand(std::string_view componentName);

// The defaults of every set and of the main list, the user buttons and the
// palette names.
void ResetToolBarDefaults();

int ServeToolWindowsSection(SectionFile& file);
int ServeComponentPaletteSection(SectionFile& file);
// A button list's section: "Pos" for a default set, then every button's key
// with "On" or "Off".
int ServeToolBarSection(SectionFile& file, std::span<ToolBarButton> list, int* positionTop);
int ServeToolBitmapsSection(SectionFile& file);
