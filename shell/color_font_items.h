#pragma once
// The rows of a colour and font page: each names a colour and font property
// of a window (or of the defaults for new windows), keeps a working copy that
// the page edits and a copy saved when the page opened. OK writes the working
// copies into the targets, Cancel the saved ones.

#include <cstdint>
#include <string>
#include <vector>

#include "core/font_record.h"

enum ColorFontKind : int {
  kItemColour = 0x01,
  kItemFont = 0x02,
  kItemFontTarget = 0x10,  // the target is a font record, its colour byte the colour
  kItemSlotTarget = 0x20,  // the target is a colour slot
  kItemTextAreaFont = 0x40,
};

// The face filter the font controls use for a text-area font: fixed-pitch
// faces only.
inline constexpr int kTextAreaFaceFilter = 17409;

struct ColorFontItem {
  std::string name;
  int promptId = 0;
  int kind = 0;
  FontSpec* font = nullptr;  // the target of a kItemFontTarget row
  int* slot = nullptr;       // the target of a kItemSlotTarget row
  int colour = 0;
  FontSpec workingFont;
  int savedColour = 0;
  FontSpec savedFont;

  bool HasFont() const { return (kind & kItemFont) != 0; }
};

// A row on a font record, or on a colour slot; both read their target.
ColorFontItem FontItem(std::string name, int promptId, int kind, FontSpec& target);
ColorFontItem SlotItem(std::string name, int promptId, int& target);

// The working and saved copies from the targets.
void LoadColorFontItems(std::vector<ColorFontItem>& items);
// A font target gets the whole working font and then the working colour in
// its colour byte; a slot target the colour.
void WriteColorFontItems(const std::vector<ColorFontItem>& items);
void RestoreColorFontItems(const std::vector<ColorFontItem>& items);
// The face filter the font controls take for a row.
int FaceFilterOf(const ColorFontItem& item);
