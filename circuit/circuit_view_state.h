#pragma once
// CircuitViewState: how a circuit window shows its document, apart from the
// document itself: the frame's placements, the panes with their page tabs and
// splitters, and per page the scroll origin, zoom and grid caret of each pane.
// The circuit file reader fills it and the writer saves it beside the
// document; the circuit window owns one, and a document read without a window
// reads into a scratch one.

#include <array>
#include <cstdint>
#include <vector>

#include "core/window_placement.h"

inline constexpr int kPaneCount = 4;

// One page as each pane shows it.
struct PageView {
  std::array<std::int32_t, kPaneCount> scrollX{};
  std::array<std::int32_t, kPaneCount> scrollY{};
  std::array<double, kPaneCount> zoom{1.0, 1.0, 1.0, 1.0};
  std::int32_t caretX = 0;
  std::int32_t caretY = 0;
};

// The panes of the circuit window ("Schematic" section).
struct SchematicPanes {
  std::array<int, kPaneCount> firstTab{};
  std::array<int, kPaneCount> tabSize{};
  int splitterX = 0;
  int splitterY = 0;
  int textQuad = 0;
  double scale = 1.0;
  // Negative: the automatic scale, at which every page fills one sheet, until
  // the user chooses a percentage (the magnitude keeps the last one, 100 %).
  double printerScale = -1.0;
};

struct CircuitViewState {
  WindowPlacement framePlacement;
  WindowPlacement analysisPlacement;  // the circuit frame while an analysis runs
  WindowPlacement probePlacement;
  SchematicPanes panes;
  std::array<std::int16_t, kPaneCount> paneCurrentPage{};
  int activePane = 0;
  // By page index; a page past the end is shown at its origin at zoom 1.
  std::vector<PageView> pages;

  int CurrentPage() const { return paneCurrentPage[static_cast<std::size_t>(activePane)]; }
  const PageView& Page(int index) const;
  // The view of the page, made (at the origin, zoom 1) when there is none yet.
  PageView& EditPage(int index);
  // A page inserted before the index, or the one at the index removed: the
  // later pages' views move with them and so do the panes that show them.
  void InsertPage(int index);
  void ErasePage(int index);
};
