#include "shell/palette_rules.h"

#include <algorithm>

#include "circuit/component_file.h"
#include "core/format_text.h"
#include "shell/tool_bar_sets.h"

namespace {

constexpr uint16_t kPaletteBits = 0x000f;
constexpr int kListMargin = 6;
constexpr int kScrollingListMargin = 8;
constexpr int kListWidthMargin = 12;
constexpr int kScrollingListWidthMargin = 4;
constexpr int kComboWidthMargin = 8;
constexpr int kComboDropMargin = 12;

}  // namespace

std::vector<ComponentEntry*> PaletteComponents(int palette) {
  std::vector<ComponentEntry*> components;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if ((entry.mask & kPaletteBits) == palette) components.push_back(&entry);
    }
  }
  return components;
}

PaletteSizes ComputePaletteSizes(int widest, int itemHeight, int count, int roomHeight, int scrollBarWidth) {
  PaletteSizes sizes;
  itemHeight = std::max(1, itemHeight);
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
  sizes.comboDropHeight = itemHeight * (std::min(count, sizes.rows) + 1) + kComboDropMargin;
  return sizes;
}

std::string PaletteMenuText(int palette) {
  if (palette < 1 || palette > kPaletteCount) return {};
  return FormatText("&%d:%s\tCtrl+%d", palette, ComponentPaletteNames()[static_cast<std::size_t>(palette - 1)], palette);
}

std::vector<std::string> ComponentLibrarySignature() {
  std::vector<std::string> signature;
  for (const ComponentFile& file : ComponentFiles) {
    signature.push_back(file.path + "|" + std::to_string(file.fileTime) + "|" + std::to_string(file.entries.Count()));
  }
  return signature;
}
