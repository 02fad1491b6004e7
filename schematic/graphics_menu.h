#pragma once
// The graphics pop-up of the Graphics tool button (17584): the drawing modes
// of the view's mode list, in that list's order, each enabled as its mode
// command is and checked when it is the current mode. The button carries the
// check mark while one of them is the mode.

#include <string_view>
#include <vector>

class DocumentView;

struct GraphicsMenuItem {
  int command = 0;
  std::string_view text;
  bool enabled = false;
  bool checked = false;
};

std::vector<GraphicsMenuItem> GraphicsMenuItems(const DocumentView& view);
bool GraphicsModeChosen(const DocumentView& view);
