/*
 * Holds the arithmetic and texts behind the component palettes: which components belong to one,
 * how large its list and combo box become, its menu line and its first place on the screen. The
 * functions keep no state of their own; the component ones read the global ComponentFiles afresh
 * on every call. Sizes and places are plain calculations on their arguments.
 */
#include "shell/palette_rules.h"

#include <algorithm>

#include "circuit/component_editor_state.h"
#include "circuit/component_file.h"
#include "core/format_text.h"
#include "shell/tool_bar_sets.h"

namespace {

constexpr int kListMargin = 6;
constexpr int kScrollingListMargin = 8;
constexpr int kListWidthMargin = 12;
constexpr int kScrollingListWidthMargin = 4;
constexpr int kComboWidthMargin = 8;
constexpr int kComboDropMargin = 12;
// The first-start places of the floating palettes: their distance from the
// right scroll bar and from each other in the row along the top.
constexpr int kCornerGap = 4;
constexpr int kRowGap = 8;

}  // namespace

// Entries come in file order, then entry order. The pointers lead into the files' own entries, so
// they must not be used once those entries are freed or read again.
std::vector<ComponentEntry*> PaletteComponents(int palette) {
  std::vector<ComponentEntry*> components;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if ((entry.mask & kMaskPalette) == palette) components.push_back(&entry);
    }
  }
  return components;
}

PaletteSizes ComputePaletteSizes(int widest, int itemHeight, int count, int roomHeight, int scrollBarWidth) {
  PaletteSizes sizes;
  itemHeight = std::max(1, itemHeight);
  // The list takes at most half the room: height 600 with items of 16 gives 37, then 18 rows.
  // Thirty components then scroll in a list 296 high, while five give 86. Both lower limits of 1
  // guard against a division by zero and a list without rows.
  sizes.rows = std::max(1, roomHeight / itemHeight / 2);
  sizes.listScrolls = count > sizes.rows;
  if (sizes.listScrolls) {
    sizes.listHeight = itemHeight * sizes.rows + kScrollingListMargin;
    sizes.listWidth = widest + scrollBarWidth + kScrollingListWidthMargin;
  } else {
    sizes.listHeight = itemHeight * count + kListMargin;
    sizes.listWidth = widest + kListWidthMargin;
  }
  sizes.comboWidth = widest + scrollBarWidth + kComboWidthMargin;
  // One item more than the visible rows, for the combo box's own field.
  sizes.comboDropHeight = itemHeight * (std::min(count, sizes.rows) + 1) + kComboDropMargin;
  return sizes;
}

std::string PaletteMenuText(int palette) {
  if (palette < 1 || palette > kPaletteCount) return {};
  // The ampersand makes the digit the menu mnemonic, and the tab sets off the shortcut column.
  return FormatText("&%d:%s\tCtrl+%d", palette, ComponentPaletteNames()[static_cast<std::size_t>(palette - 1)], palette);
}

std::vector<std::string> ComponentLibrarySignature() {
  // The generation sees what a file time in seconds and an entry count miss:
  // a rename saved within the second, entries freed and read again.
  std::vector<std::string> signature{std::to_string(ComponentLibraryGeneration())};
  // An added, removed or reordered file changes the signature too, as each has its own string in
  // list order.
  for (const ComponentFile& file : ComponentFiles) {
    signature.push_back(file.path + "|" + std::to_string(file.fileTime) + "|" + std::to_string(file.entries.Count()));
  }
  return signature;
}

std::vector<PaletteCorner> FirstStartPalettePlaces(const PaletteRoom& room, const std::vector<PaletteExtent>& sizes) {
  const Rect& area = room.reference;
  // Palettes are placed by their left edge, so the width comes off: right edge 800, bar 17 and
  // width 100 give 679.
  const auto right = [&](const PaletteExtent& size) { return area.right - room.scrollBarWidth - size.width - kCornerGap; };
  const auto bottom = [&](const PaletteExtent& size) {
    return area.bottom - room.scrollBarHeight - size.height - room.captionHeight;
  };
  std::vector<PaletteCorner> corners;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const PaletteExtent& size = sizes[i];
    switch (i) {
      case 0: corners.push_back({area.left, area.top}); break;
      case 1: corners.push_back({right(size), area.top}); break;
      case 2: corners.push_back({right(size), bottom(size)}); break;
      case 3: corners.push_back({area.left, bottom(size)}); break;
      default: {
        // Palette 5 follows palette 1, each later one the one before it.
        const std::size_t before = i == 4 ? 0 : i - 1;
        // Reads a corner already pushed, so every pass must add exactly one, in order. A first
        // palette 100 wide at x 0 puts the fifth at 108.
        corners.push_back({corners[before].x + sizes[before].width + kRowGap, area.top});
      }
    }
  }
  return corners;
}
