/*
 * Holds the macro path as bounded text and lets a list row lead back to the grid text it came
 * from.
 */
#include "schematic/make_macro_dialog_rules.h"

#include <utility>

#include "circuit/circuit_document.h"
#include "core/file_names.h"

CMakeMacroDialog::CMakeMacroDialog(std::string proposed) {
  ReplaceExtension(proposed, "MAC");
  SetPath(proposed);
}

void CMakeMacroDialog::OnBrowse(const std::function<bool(std::string&)>& saveAs) {
  std::string chosen = path;
  if (saveAs(chosen) && !chosen.empty()) SetPath(chosen);
}

std::vector<GridText*> PinNameCandidates(CircuitDocument& circuit, int page, int node) {
  std::vector<GridText*> texts;
  for (GridText& text : circuit.gridTexts) {
    // The pointers refer to elements of circuit.gridTexts itself, so they must not outlive a
    // change that moves those elements.
    if (text.page == page && text.IsNodeLabel() && text.node == node) texts.push_back(&text);
  }
  return texts;
}

std::vector<std::string> CPinNameDialog::Names() const {
  std::vector<std::string> names;
  for (const GridText* text : texts_) names.push_back(text->text);
  return names;
}

GridText* CPinNameDialog::OnOK(int row) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return row >= 0 && static_cast<std::size_t>(row) < texts_.size() ? texts_[static_cast<std::size_t>(row)] : nullptr;
}
