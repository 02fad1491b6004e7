#include "schematic/cir_draw.h"

#include "circuit/circuit_file.h"

CCirDraw::CCirDraw() {
  for (int pane = 0; pane < kPaneCount; ++pane) tabs_[static_cast<std::size_t>(pane)] = std::make_unique<CCirTabs>(*this, pane);
  SetType(kCircuitView);
  circuit_.pages.front().name = "Page 1";
  circuit_.panes.textQuad = 1 | kTextPaneHidden;
  circuit_.viewOptions = kShowGridText | kShowAttributeText;
}

// The undo steps refer to the document, which goes before the base's list.
CCirDraw::~CCirDraw() { ClearUndo(); }

int CCirDraw::SaveToFile(const std::string& path) {
  const int status = SaveCircuitFile(circuit_, path);
  if (status == 0) SetModified(false);
  return status;
}
