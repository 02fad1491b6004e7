/*
 * Keeps the drawing slots and the palette in step. The palette array has 128 entries: the lower
 * half holds the committed colours, the upper half the working copy of an edit. An edit runs from
 * BeginPaletteEdit through calls of SetPaletteEntry to CommitPaletteEdit or CancelPaletteEdit.
 * RebuildPaletteSlots reads the lower half only, so painters do not see an edit before it is
 * committed. Code that changes the lower half must rebuild the slots afterwards, or the two drift
 * apart.
 */
#include "shell/color_table.h"

#include <cstdlib>
#include <string>

#include "core/format_text.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "shell/key_number.h"

std::array<ColorSlot, kColorSlotCount> ColorTable::slots_{};

namespace {

constexpr std::array<ColorRef, kPaletteEntryCount> kDefaultColors = {
    // The sixteen standard colours: black, maroon, green, olive, navy, purple,
    // teal, light gray, dark gray, red, lime, yellow, blue, fuchsia, aqua, white.
    MakeColorRef(0, 0, 0), MakeColorRef(128, 0, 0), MakeColorRef(0, 128, 0), MakeColorRef(128, 128, 0),
    MakeColorRef(0, 0, 128), MakeColorRef(128, 0, 128), MakeColorRef(0, 128, 128), MakeColorRef(192, 192, 192),
    MakeColorRef(128, 128, 128), MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0), MakeColorRef(255, 255, 0),
    MakeColorRef(0, 0, 255), MakeColorRef(255, 0, 255), MakeColorRef(0, 255, 255), MakeColorRef(255, 255, 255),
    // 16-23
    MakeColorRef(90, 145, 171), MakeColorRef(20, 90, 107), MakeColorRef(62, 19, 108), MakeColorRef(205, 192, 29),
    MakeColorRef(191, 147, 72), MakeColorRef(172, 69, 13), MakeColorRef(222, 12, 190), MakeColorRef(184, 7, 145),
    // 24-31
    MakeColorRef(255, 125, 141), MakeColorRef(255, 57, 107), MakeColorRef(210, 0, 79), MakeColorRef(196, 0, 98),
    MakeColorRef(220, 180, 241), MakeColorRef(243, 130, 247), MakeColorRef(205, 92, 248), MakeColorRef(121, 64, 191),
    // 32-39
    MakeColorRef(245, 253, 98), MakeColorRef(253, 216, 68), MakeColorRef(252, 173, 42), MakeColorRef(254, 121, 0),
    MakeColorRef(201, 108, 39), MakeColorRef(248, 97, 0), MakeColorRef(131, 98, 61), MakeColorRef(137, 97, 86),
    // 40-47
    MakeColorRef(176, 255, 176), MakeColorRef(81, 249, 152), MakeColorRef(32, 255, 88), MakeColorRef(128, 209, 84),
    MakeColorRef(54, 194, 92), MakeColorRef(0, 174, 87), MakeColorRef(0, 159, 0), MakeColorRef(0, 98, 0),
    // 48-55
    MakeColorRef(197, 197, 255), MakeColorRef(155, 155, 255), MakeColorRef(127, 127, 255), MakeColorRef(99, 99, 255),
    MakeColorRef(128, 0, 224), MakeColorRef(128, 0, 192), MakeColorRef(128, 0, 160), MakeColorRef(128, 0, 128),
    // 56-63
    MakeColorRef(228, 228, 228), MakeColorRef(200, 200, 200), MakeColorRef(172, 172, 172), MakeColorRef(144, 144, 144),
    MakeColorRef(116, 116, 116), MakeColorRef(88, 88, 88), MakeColorRef(60, 60, 60), MakeColorRef(32, 32, 32),
};

// Entries 0-63 are the committed colours; during an edit 64-127 hold the
// working copy.
std::array<ColorRef, 2 * kPaletteEntryCount> paletteEntries = [] {
  // The lower half starts with the defaults, so Init finds usable colours even without
  // CreateProgramPalette. The upper half stays 0 until BeginPaletteEdit fills it.
  std::array<ColorRef, 2 * kPaletteEntryCount> entries{};
  for (int i = 0; i < kPaletteEntryCount; ++i) entries[static_cast<std::size_t>(i)] = kDefaultColors[static_cast<std::size_t>(i)];
  return entries;
}();
// 64 at rest and 128 during an edit; this is the only record that an edit is open.
int paletteCount = kPaletteEntryCount;

// There is no range check here: callers keep i within 0-127.
ColorRef& Entry(int i) { return paletteEntries[static_cast<std::size_t>(i)]; }

// Entries 0-15 stay fixed, so both the edit and the preferences reader ask this before they write.
bool IsEditableEntry(int entry) { return entry >= kFirstPaletteSlot && entry < kPaletteEntryCount; }

}  // namespace

void ColorTable::Init(const SystemColors& system) {
  for (int slot = 0; slot < kFirstPaletteSlot; ++slot) SetSlot(slot, kDefaultColors[static_cast<std::size_t>(slot)]);
  RebuildPaletteSlots();
  UpdateSystemColors(system);
}

// Palette devices get the plain colour here too, not an index; slots 0-15 and 64-71 are set this
// way.
void ColorTable::SetSlot(int slot, ColorRef color) { SetSlot(slot, color, color); }

void ColorTable::SetSlot(int slot, ColorRef rgb, ColorRef palette) {
  // A number that is no slot, such as 74, is ignored.
  if (slot < 0 || slot >= kColorSlotCount) return;
  slots_[static_cast<std::size_t>(slot)] = {rgb, palette};
}

void ColorTable::UpdateSystemColors(const SystemColors& system) {
  // The position in this list decides the slot: windowFrame at index 4 lands in slot 68. Button
  // face serves slots 65 and 69, button text 66 and 67, so reordering would recolour them.
  const std::array<ColorRef, 8> colors = {system.window,      system.buttonFace,   system.buttonText,
                                          system.buttonText,  system.windowFrame,  system.buttonFace,
                                          system.buttonShadow, system.buttonHighlight};
  for (std::size_t i = 0; i < colors.size(); ++i) SetSlot(kPaletteEntryCount + static_cast<int>(i), colors[i]);
}

const ColorSlot& ColorTable::Slot(int slot) {
  // Static, so the returned reference stays valid. Both its colours are 0, which a caller cannot
  // tell from a black slot.
  static const ColorSlot kNone;
  return slot >= 0 && slot < kColorSlotCount ? slots_[static_cast<std::size_t>(slot)] : kNone;
}

ColorRef DefaultPaletteColor(int entry) {
  return entry >= 0 && entry < kPaletteEntryCount ? kDefaultColors[static_cast<std::size_t>(entry)] : 0;
}

void CreateProgramPalette() {
  for (int i = 0; i < kPaletteEntryCount; ++i) Entry(i) = kDefaultColors[static_cast<std::size_t>(i)];
  paletteCount = kPaletteEntryCount;
}

void RebuildPaletteSlots() {
  // Each slot gets the colour and the index of its own entry: slot 20 has 0x01000014 as its
  // palette form.
  for (int slot = kFirstPaletteSlot; slot < kPaletteEntryCount; ++slot)
    ColorTable::SetSlot(slot, Entry(slot), PaletteIndexColor(slot));
}

void BeginPaletteEdit(PaletteSnapshot& snapshot) {
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    // Calling this again during an edit throws the working copy away and starts over from the
    // committed colours.
    Entry(i + kPaletteEntryCount) = Entry(i);
    snapshot[static_cast<std::size_t>(i)] = Entry(i);
  }
  paletteCount = 2 * kPaletteEntryCount;
}

void SetPaletteEntry(int entry, ColorRef color) {
  if (!IsEditableEntry(entry)) return;
  // During an edit entry 20 is written at 84. Without one the committed entry changes at once, but
  // slot 20 keeps its old colour until RebuildPaletteSlots runs.
  Entry(entry + (PaletteEditInProgress() ? kPaletteEntryCount : 0)) = color;
}

void CommitPaletteEdit() {
  // Needs an edit begun before: the upper half is copied whatever it holds, and before the first
  // edit that is all zeros.
  for (int i = 0; i < kPaletteEntryCount; ++i) Entry(i) = Entry(i + kPaletteEntryCount);
  paletteCount = kPaletteEntryCount;
  RebuildPaletteSlots();
}

void CancelPaletteEdit(const PaletteSnapshot& snapshot) {
  // SetPaletteEntry leaves the lower half alone during an edit, so this matters when something
  // else wrote there meanwhile, such as reading the preferences section.
  for (int i = 0; i < kPaletteEntryCount; ++i) Entry(i) = snapshot[static_cast<std::size_t>(i)];
  paletteCount = kPaletteEntryCount;
  RebuildPaletteSlots();
}

bool PaletteEditInProgress() { return paletteCount != kPaletteEntryCount; }

ColorRef GetPaletteEntryColor(int entry, bool asRgb) {
  if (entry < 0 || entry >= kPaletteEntryCount) return 0;
  // The shift applies to the index form as well: during an edit entry 20 gives 0x01000054, which
  // is index 84.
  const int shifted = entry + (PaletteEditInProgress() ? kPaletteEntryCount : 0);
  return asRgb ? Entry(shifted) : PaletteIndexColor(shifted);
}

int TransferPalettesSection(SectionFile& file) {
  if (file.IsWriting()) {
    // These are the committed entries; the working copy of an open edit is not written.
    for (int i = 0; i < kPaletteEntryCount; ++i) file.WriteKeyInt(FormatText("PALETTE_%d", i), static_cast<int>(Entry(i)));
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    const int entry = NumberAfterPrefix(key, "PALETTE_");
    if (!IsEditableEntry(entry)) continue;
    // Text without a number gives 0, black. The mask keeps the 24 colour bits, so an index form
    // cannot get in: 16777236 becomes 20. Entries that the section does not name keep their
    // colour.
    Entry(entry) = static_cast<ColorRef>(std::strtoul(value.c_str(), nullptr, 10)) & 0xffffffu;
  }
  RebuildPaletteSlots();
  return file.Error();
}
