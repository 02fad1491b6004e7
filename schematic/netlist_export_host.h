#pragma once
// The netlist exports of a circuit window or a text window: the SPICE
// netlist of either (the window's circuit as the netlister reads it) and the
// PCB netlist of a schematic (the window's document, its title and its
// undo step around "Rename Components"). The window's side (questions, the
// text window that shows a written file) comes from the hosts.

#include <string>

#include "netlist/pcb_export.h"
#include "netlist/spice_export.h"

class CCTDraw;
class CCirDraw;

// The name the SPICE dialog proposes for the window's circuit.
std::string ProposedWindowSpiceNetlistPath(CCTDraw& view);
// Writes the window's circuit to the path with the program-wide settings.
// 0 or the reported status.
int ExportWindowSpiceNetlist(CCTDraw& view, SpiceExportHost& host, const std::string& path);

// A schematic window's circuit as the PCB export reads it. Renaming for the
// export is one undo step, applied and dropped once the netlist is written;
// the circuit is then as it was, its modified mark too.
class CircuitPcbExport : public PcbExportCircuit {
 public:
  explicit CircuitPcbExport(CCirDraw& view) : view_(view) {}
  CircuitDocument& Document() override;
  std::string WindowTitle() const override;
  void RenameComponents() override;
  void UndoRename() override;

 protected:
  CCirDraw& view_;

 private:
  bool wasModified_ = false;
};
