#pragma once
// The font and colour choosers that commands of the windows open on a font
// record or a colour slot. The dialogs' layer installs them; until then
// nothing is chosen and the commands that need them stay disabled.

#include <cstdint>
#include <functional>

#include "core/font_record.h"

using FontChooser = std::function<bool(FontSpec& font)>;
using ColourChooser = std::function<bool(std::uint8_t& slot)>;
void SetFontChooser(FontChooser chooser);
void SetColourChooser(ColourChooser chooser);
bool HasFontChooser();
bool HasColourChooser();
// True when the user accepted; the record or slot then holds the choice.
bool ChooseFont(FontSpec& font);
bool ChooseColour(std::uint8_t& slot);
