/*
 * Builds the graphics pop-up by looking up the view's modes in one fixed table. GraphicsModeChosen
 * uses the same table, so the button's check mark and the menu agree on what counts as a graphics
 * mode.
 */
#include "schematic/graphics_menu.h"

#include <algorithm>
#include <array>

#include "shell/document_view.h"

namespace {

struct GraphicsMode {
  int command;
  std::string_view text;
};

// The order here has no effect on the menu. The texts are literals, so the items' string views
// stay valid.
constexpr std::array<GraphicsMode, 8> kGraphicsModes = {{
    {kModeLine, "&Line"},
    {kModeEllipse, "&Ellipse"},
    {kModeRectangle, "&Rectangle"},
    {kModeDiamond, "&Diamond"},
    {kModeArc, "&Arc"},
    {kModePie, "&Pie"},
    {kModePicture, "Pic&ture"},
    {kModePolygon, "Poly&gon"},
}};

const GraphicsMode* FindGraphicsMode(int command) {
  const auto found = std::find_if(kGraphicsModes.begin(), kGraphicsModes.end(),
                                  [command](const GraphicsMode& mode) { return mode.command == command; });
  return found == kGraphicsModes.end() ? nullptr : &*found;
}

}  // namespace

std::vector<GraphicsMenuItem> GraphicsMenuItems(const DocumentView& view) {
  std::vector<GraphicsMenuItem> items;
  for (const int command : view.modeList) {
    // Modes of the view without a row here are passed over.
    if (const GraphicsMode* mode = FindGraphicsMode(command))
      items.push_back({command, mode->text, view.IsModeEnabled(command), view.Mode() == command});
  }
  return items;
}

bool GraphicsModeChosen(const DocumentView& view) { return FindGraphicsMode(view.Mode()) != nullptr; }
