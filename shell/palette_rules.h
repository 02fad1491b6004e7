#pragma once
// The component palettes without a window: which library components belong
// to palette n (the low four bits of their mask), the sizes of the list and
// the combo forms, and the palette command's menu text.

#include <string>
#include <vector>

#include "core/rect.h"

struct ComponentEntry;

inline constexpr int kPaletteCount = 9;
inline constexpr int kFirstPaletteCommand = 17541;  // + palette number - 1

// The components of palette n (1-9), over all component files in order.
std::vector<ComponentEntry*> PaletteComponents(int palette);
// What the component libraries are now: their change count, and each one's
// path, file time and size.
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

// Where the floating palettes go at the first start, around the document
// area `reference`: palette 1 at its top left, 2 at the top right, 3 at the
// bottom right, 4 at the bottom left (right of the vertical and above the
// horizontal scroll bar, the caption counted), 5-9 in a row after palette 1,
// 8 pixels apart. sizes: each palette's width (left) and height (top) as it
// floats; the result: each palette's top-left corner (left, top).
struct PaletteRoom {
  Rect reference;
  int scrollBarWidth = 0;
  int scrollBarHeight = 0;
  int captionHeight = 0;
};
struct PaletteExtent {
  int width = 0;
  int height = 0;
};
struct PaletteCorner {
  int x = 0;
  int y = 0;
  bool operator==(const PaletteCorner&) const = default;
};
std::vector<PaletteCorner> FirstStartPalettePlaces(const PaletteRoom& room, const std::vector<PaletteExtent>& sizes);
