#pragma once
// The colour slots every painter draws with, and the program's 64-entry
// palette. Slots 0-15 are sixteen fixed colours, slots 16-63 follow palette
// entries 16-63 (the user edits them; the preferences section "Palettes"
// keeps them), slots 64-71 mirror colours of the desktop. Settings and files
// store slot numbers, never colours; 74 means no colour and is no slot. The
// window layer makes its pens and brushes from the slots.

#include <array>
#include <cstdint>

class SectionFile;

// A colour as red | green << 8 | blue << 16.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 | static_cast<ColorRef>(blue) << 16;
}
// The palette-index form of a colour, which palette devices draw with.
constexpr ColorRef PaletteIndexColor(int index) { return 0x01000000u | static_cast<ColorRef>(index); }

constexpr int kColorSlotCount = 72;
constexpr int kPaletteEntryCount = 64;
constexpr int kFirstPaletteSlot = 16;

struct ColorSlot {
  ColorRef rgb = 0;      // what true-colour devices draw with
  ColorRef palette = 0;  // what palette devices draw with
};

// The desktop colours that slots 64-71 follow.
struct SystemColors {
  ColorRef window = MakeColorRef(255, 255, 255);
  ColorRef buttonFace = MakeColorRef(192, 192, 192);
  ColorRef buttonText = MakeColorRef(0, 0, 0);
  ColorRef windowFrame = MakeColorRef(0, 0, 0);
  ColorRef buttonShadow = MakeColorRef(128, 128, 128);
  ColorRef buttonHighlight = MakeColorRef(255, 255, 255);
};

class ColorTable {
 public:
  // Slots 0-15 from the default colours, 16-63 from the palette, 64-71 from
  // the desktop colours.
  static void Init(const SystemColors& system = {});
  // Both forms take the colour.
  static void SetSlot(int slot, ColorRef color);
  static void SetSlot(int slot, ColorRef rgb, ColorRef palette);
  static void UpdateSystemColors(const SystemColors& system);
  static const ColorSlot& Slot(int slot);

 private:
  static std::array<ColorSlot, kColorSlotCount> slots_;
};

// The default colour of palette entry 0-63.
ColorRef DefaultPaletteColor(int entry);
// Fills the palette's 64 entries with the default colours.
void CreateProgramPalette();
// Slots 16-63 from the palette's committed entries.
void RebuildPaletteSlots();

// The palette edit of the preferences' palette page: entries 16-63 are edited
// in a working copy while the slots keep drawing the committed colours; commit
// takes the working copy, cancel puts the snapshot back.
using PaletteSnapshot = std::array<ColorRef, kPaletteEntryCount>;
void BeginPaletteEdit(PaletteSnapshot& snapshot);
// Ignored for entries below 16.
void SetPaletteEntry(int entry, ColorRef color);
void CommitPaletteEdit();
void CancelPaletteEdit(const PaletteSnapshot& snapshot);
bool PaletteEditInProgress();
// The colour of an entry, from the working copy while an edit is in progress:
// as a colour, or in its palette-index form.
ColorRef GetPaletteEntryColor(int entry, bool asRgb);

// The preferences section "Palettes": "PALETTE_%d" for the 64 entries as
// decimal colours; on reading only entries 16-63 are taken.
int TransferPalettesSection(SectionFile& file);
