#include "schematic/cir_draw.h"

#include "circuit/circuit_file.h"
#include "core/format_text.h"

CCirDraw::CCirDraw() {
  for (int pane = 0; pane < kPaneCount; ++pane) tabs_[static_cast<std::size_t>(pane)] = std::make_unique<CCirTabs>(*this, pane);
  SetType(kCircuitView);
  circuit_.pages.front().name = "Page 1";
  view_.panes.textQuad = 1 | kTextPaneHidden;
  circuit_.viewOptions = kShowGridText | kShowAttributeText;
}

// The undo steps refer to the document, which goes before the base's list.
CCirDraw::~CCirDraw() { ClearUndo(); }

int CCirDraw::ReadFile(const std::string& path) {
  const int status = ReadCircuitFile(circuit_, view_, path, 0);
  if (status != 0) return status;
  TextArea().SetText(circuit_.textArea);
  // Files without page records leave their pages unnamed; the tabs name them.
  for (std::size_t page = 0; page < circuit_.pages.size(); ++page) {
    if (circuit_.pages[page].name.empty()) circuit_.pages[page].name = FormatText("Page %d", static_cast<int>(page) + 1);
  }
  for (std::size_t page = 0; page < circuit_.pages.size(); ++page) UpdatePageExtent(static_cast<int>(page));
  SetOpenedPath(path);
  return 0;
}

int CCirDraw::SaveToFile(const std::string& path) {
  circuit_.textArea = std::string(TextArea().Text());
  Panes().scale = NormalizeScale(Panes().scale);
  const int status = SaveCircuitFile(circuit_, view_, path);
  if (status == 0) SetModified(false);
  return status;
}
