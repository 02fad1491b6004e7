#include "schematic/cir_draw.h"

#include "circuit/circuit_file.h"

CCirDraw::CCirDraw() {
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
