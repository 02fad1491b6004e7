/*
 * Decides when the digital path window can be offered for the whole circuit and opens it through
 * the view's hooks.
 */
#include "schematic/all_paths.h"

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"
#include "shell/frame_state.h"

bool CanShowAllPaths(const CCirDraw& view) {
  return view.Circuit().labelCount > 0 && !IsAnalysisWindowActive() && !IsDigitalPathWindowOpen();
}

void OnAllPaths(CCirDraw& view) {
  if (IsAnalysisWindowActive()) return;
  view.Hooks().OpenAllPathsWindow(view);
}
