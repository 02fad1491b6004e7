#pragma once
// SchematicPage: one page of a schematic: its name and print preview. How each
// pane scrolls and zooms it is view state (circuit_view_state.h).

#include <array>
#include <cstdint>
#include <string>

#include "core/analysis_kinds.h"
#include "core/rect.h"

struct SchematicPage {
  Rect contentsBounds;  // run time
  std::string name;
  std::array<std::int32_t, kAnalysisKindCount> printPreviewOn{};
  std::array<std::array<double, 4>, kAnalysisKindCount> printPreviewArea{};
};
