#pragma once
// The undo step of a circuit window: the text area's step with a copy of the
// whole drawing (every object and grid text), the pages and the pane state, so
// that applying it swaps the drawing back.

#include <array>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/circuit_view_state.h"
#include "circuit/grid_text.h"
#include "circuit/schematic_page.h"
#include "core/linked_list.h"
#include "schematic/text_area_undo_step.h"

struct CircuitUndoStep : TextAreaUndoStep {
  LinkedList<CircuitObject> objects;
  LinkedList<GridText> gridTexts;
  std::vector<SchematicPage> pages;
  std::vector<PageView> pageViews;
  int splitterX = 0;
  int splitterY = 0;
  std::array<std::int16_t, kPaneCount> pagePerPane{};
  std::array<int, kPaneCount> firstTab{};
  std::array<int, kPaneCount> tabSize{};
  Rect region{-1, -1, -1, -1};
};
