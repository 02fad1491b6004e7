#include "schematic/netlist_export_host.h"

#include <filesystem>

#include "circuit/rename_components.h"
#include "schematic/cir_draw.h"
#include "schematic/txt_draw.h"
#include "shell/document_circuit.h"

std::string ProposedWindowSpiceNetlistPath(CCTDraw& view) { return ProposedSpiceNetlistPath(view.Title()); }

int ExportWindowSpiceNetlist(CCTDraw& view, SpiceExportHost& host, const std::string& path) {
  // A text window's circuit is read from its text into a document of its
  // own; a schematic's from its document, whose text area the editor holds.
  CircuitDocument textDocument;
  auto* text = dynamic_cast<CTxtDraw*>(&view);
  auto* schematic = dynamic_cast<CCirDraw*>(&view);
  if (schematic != nullptr) schematic->Circuit().textArea = std::string(schematic->TextArea().Text());
  DocumentCircuit circuit(schematic != nullptr ? schematic->Circuit() : textDocument);
  if (text != nullptr) circuit.text = text;
  circuit.title = view.Title();
  // The netlist's title line names the circuit's file, not its folder.
  const std::string name = std::filesystem::path(view.Title()).filename().string();
  const int status = ExportSpiceNetlist(circuit, host, SpiceExportSettingsState(), path, name);
  CCTDraw::ClearCurrentCircuit();
  return status;
}

CircuitDocument& CircuitPcbExport::Document() { return view_.Circuit(); }

std::string CircuitPcbExport::WindowTitle() const { return view_.Title(); }

void CircuitPcbExport::RenameComponents() {
  wasModified_ = view_.IsModified();
  view_.SaveUndo("Rename Components");
  ::RenameComponents(view_.Circuit());
}

void CircuitPcbExport::UndoRename() {
  view_.PopUndoStep(true);
  view_.SetModified(wasModified_);
}
