#pragma once
// The component palettes without a window: which library components belong
// to palette n (the low four bits of their mask), the sizes of the list and
// the combo forms, and the palette command's menu text.

#include <string>
#include <vector>

struct ComponentEntry;

inline constexpr int kPaletteCount = 9;
inline constexpr int kFirstPaletteCommand = 17541;  // + palette number - 1

// The components of palette n (1-9), over all component files in order.
std::vector<ComponentEntry*> PaletteComponents(int palette);
// What the component libraries are now: each one's path, file time and size.
// The palettes and the Component menu are made again when it changes.
std::vector<std::string> ComponentLibrarySignature();

struct PaletteSizes {
  int rows = 1;  // the rows the room gives
  int listWidth = 0;
  int listHeight = 0;
  bool listScrolls = false;
  int comboWidth = 0;
  int comboDropHeight = 0;
};
// widest: the widest name; rows = room / item height / 2, at least 1.
PaletteSizes ComputePaletteSizes(int widest, int itemHeight, int count, int roomHeight, int scrollBarWidth);

// "&1:Analog\tCtrl+1".
std::string PaletteMenuText(int palette);
