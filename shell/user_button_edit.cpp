/*
 * Turns points over a stretched button picture into glyph pixels, edits those pixels during a
 * drag, and checks the component names given to user buttons. GlyphCellAt supplies the cells that
 * GlyphEditor takes: Press fixes the paint value, and the Move calls that follow reuse it.
 * FirstUnknownUserButton goes through UserButtonOfEntry to get an entry's index into the state's
 * names.
 */
#include "shell/user_button_edit.h"

#include <cmath>

#include "shell/tool_button_table.h"

namespace {

constexpr int kPictureWidth = 23;
constexpr int kPictureHeight = 22;
constexpr int kGlyphInset = 3;
constexpr int kGlyphColumns = 16;
constexpr int kGlyphRows = 15;

// With size 230 and 23 cells a cell is 10 wide, so offset 47 lies in picture cell 4 and gives 1
// after the inset; a size of 0 gives -1, which is not editable.
int CellIndex(int offset, int size, int cells) {
  const double cell = static_cast<double>(size) / cells;
  return cell > 0 ? static_cast<int>(std::floor(offset / cell)) - kGlyphInset : -1;
}

void SetPixel(ButtonGlyph& glyph, GlyphCell cell, int value) {
  int& row = glyph[static_cast<std::size_t>(cell.row)];
  row = value ? (row | (1 << cell.column)) : (row & ~(1 << cell.column));
}

}  // namespace

GlyphCell GlyphCellAt(int x, int y, int left, int top, int width, int height) {
  GlyphCell cell{CellIndex(x - left, width, kPictureWidth), CellIndex(y - top, height, kPictureHeight), false};
  cell.editable = cell.column >= 0 && cell.column < kGlyphColumns && cell.row >= 0 && cell.row < kGlyphRows;
  return cell;
}

bool GlyphEditor::Press(ButtonGlyph& glyph, GlyphCell cell) {
  last_ = cell;
  if (!cell.editable) return false;
  paint_ = (glyph[static_cast<std::size_t>(cell.row)] >> cell.column & 1) ? 0 : 1;
  SetPixel(glyph, cell, paint_);
  return true;
}

bool GlyphEditor::Move(ButtonGlyph& glyph, GlyphCell cell) {
  if (cell == last_) return false;
  last_ = cell;
  if (!cell.editable) return false;
  SetPixel(glyph, cell, paint_);
  return true;
}

int UserButtonOfEntry(const ToolBarButton& entry) {
  if (entry.group != kGroupComponent || entry.row < 0) return -1;
  const ToolButtonDef& def = ToolButtonTable()[static_cast<std::size_t>(entry.row)];
  if (def.command < kFirstUserButtonCommand || def.command >= kFirstUserButtonCommand + kUserButtonCount) return -1;
  return def.bitmap;
}

int FirstUnknownUserButton(std::span<const ToolBarButton> list, const UserButtonState& state,
                           const std::function<bool(std::string_view)>& componentExists) {
  for (const ToolBarButton& entry : list) {
    const int user = UserButtonOfEntry(entry);
    if (user < 0) continue;
    const std::string& name = state.names[static_cast<std::size_t>(user)];
    // A hidden button without a name is unused and passes; a hidden one with a name is still
    // checked.
    if (!entry.shown && name.empty()) continue;
    if (name.empty() || !componentExists(name)) return user;
  }
  return -1;
}
