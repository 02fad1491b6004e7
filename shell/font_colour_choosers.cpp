#include "shell/font_colour_choosers.h"

namespace {

FontChooser& FontSlot() {
  static FontChooser chooser;
  return chooser;
}

ColourChooser& ColourSlot() {
  static ColourChooser chooser;
  return chooser;
}

}  // namespace

void SetFontChooser(FontChooser chooser) { FontSlot() = std::move(chooser); }
void SetColourChooser(ColourChooser chooser) { ColourSlot() = std::move(chooser); }
bool HasFontChooser() { return static_cast<bool>(FontSlot()); }
bool HasColourChooser() { return static_cast<bool>(ColourSlot()); }
bool ChooseFont(FontSpec& font) { return HasFontChooser() && FontSlot()(font); }
bool ChooseColour(std::uint8_t& slot) { return HasColourChooser() && ColourSlot()(slot); }
