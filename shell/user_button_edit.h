#pragma once
// The user component buttons as the main tool-bar page edits them: working
// and saved copies of the twenty names and glyphs and of the six bars' shown
// flags; the glyph editor's mapping of a point to a pixel of the glyph and
// its toggle-then-paint drag; and the check that every used button names a
// library component.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "shell/tool_bar_rules.h"
#include "shell/tool_bar_sets.h"

// The pixel of the 16x15 glyph under a point of the editor area, whose
// rectangle shows the 23x22 button picture stretched (the glyph sits 3 cells
// in). column and row are -1.. outside the glyph; editable only inside it.
struct GlyphCell {
  int column = -1;
  int row = -1;
  bool editable = false;
  bool operator==(const GlyphCell&) const = default;
};
GlyphCell GlyphCellAt(int x, int y, int left, int top, int width, int height);

// A press toggles the pixel and takes its new value as the paint value; a
// move onto another pixel sets it to the paint value. True when the glyph
// changed.
class GlyphEditor {
 public:
  bool Press(ButtonGlyph& glyph, GlyphCell cell);
  bool Move(ButtonGlyph& glyph, GlyphCell cell);

 private:
  GlyphCell last_;
  int paint_ = 0;
};

struct UserButtonState {
  std::array<std::string, 20> names;
  std::array<ButtonGlyph, 20> glyphs{};
  std::array<bool, kMainBarCount> barsShown{};
};

// The user button (0-19) of a main-list entry, -1 for an entry that is none.
int UserButtonOfEntry(const ToolBarButton& entry);
// The first user button that is shown or named but whose name is empty or no
// library component; -1 when every one passes.
int FirstUnknownUserButton(std::span<const ToolBarButton> list, const UserButtonState& state,
                           const std::function<bool(std::string_view)>& componentExists);
