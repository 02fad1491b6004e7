#pragma once
// SchematicPage: one page of a schematic, with the scroll origin and zoom of
// each of the four panes.

#include <array>
#include <cstdint>
#include <string>

#include "core/analysis_kinds.h"
#include "core/rect.h"

inline constexpr int kPaneCount = 4;

struct SchematicPage {
  std::array<std::int32_t, kPaneCount> scrollX{};
  std::array<std::int32_t, kPaneCount> scrollY{};
  std::array<double, kPaneCount> zoom{1.0, 1.0, 1.0, 1.0};
  std::int32_t caretX = 0;
  std::int32_t caretY = 0;
  Rect contentsBounds;  // run time
  std::string name;
  std::array<std::int32_t, kAnalysisKindCount> printPreviewOn{};
  std::array<std::array<double, 4>, kAnalysisKindCount> printPreviewArea{};
};
