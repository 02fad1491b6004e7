#pragma once
// The circuit window until the schematic editor takes its place: it reads and
// saves the circuit file and shows page 0 scaled to fit the window (wires in
// the "Wire" colour, parts as boxes). It keeps the modes and undo steps that
// every view shares.

#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_view_state.h"
#include "shell/file_document.h"
#include "shell/qt/framed_view.h"

class StandInCircuitView : public FramedView, public FileDocument {
 public:
  StandInCircuitView();

  // Reads the file (empty: a new untitled circuit); 0, or the status after
  // the failure was reported.
  int Open(const std::string& path);

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  FileDocument* Document() override { return this; }
  const CircuitDocument& Circuit() const { return circuit_; }

 protected:
  int SaveToFile(const std::string& path) override;
  bool QuerySaveAsPath(std::string& path) override;

 private:
  CircuitDocument circuit_;
  CircuitViewState view_;
};

// Registers the stand-in as the document kind of circuit files.
void RegisterStandInCircuitView();
