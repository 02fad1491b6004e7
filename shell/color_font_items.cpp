#include "shell/color_font_items.h"

#include <utility>

namespace {

void WriteTarget(const ColorFontItem& item, const FontSpec& font, int colour) {
  if (item.font) {
    *item.font = font;
    item.font->colour = static_cast<std::uint8_t>(colour);
  }
  if (item.slot) *item.slot = colour;
}

ColorFontItem NamedItem(std::string name, int promptId, int kind) {
  ColorFontItem item;
  item.name = std::move(name);
  item.promptId = promptId;
  item.kind = kind;
  return item;
}

}  // namespace

ColorFontItem FontItem(std::string name, int promptId, int kind, FontSpec& target) {
  ColorFontItem item = NamedItem(std::move(name), promptId, kind | kItemFontTarget);
  item.font = &target;
  return item;
}

ColorFontItem SlotItem(std::string name, int promptId, int& target) {
  ColorFontItem item = NamedItem(std::move(name), promptId, kItemColour | kItemSlotTarget);
  item.slot = &target;
  return item;
}

void LoadColorFontItems(std::vector<ColorFontItem>& items) {
  for (ColorFontItem& item : items) {
    if (item.font) {
      item.workingFont = *item.font;
      item.colour = item.font->colour;
    }
    if (item.slot) item.colour = *item.slot;
    item.savedFont = item.workingFont;
    item.savedColour = item.colour;
  }
}

void WriteColorFontItems(const std::vector<ColorFontItem>& items) {
  for (const ColorFontItem& item : items) WriteTarget(item, item.workingFont, item.colour);
}

void RestoreColorFontItems(const std::vector<ColorFontItem>& items) {
  for (const ColorFontItem& item : items) WriteTarget(item, item.savedFont, item.savedColour);
}

int FaceFilterOf(const ColorFontItem& item) { return (item.kind & kItemTextAreaFont) != 0 ? kTextAreaFaceFilter : 0; }
