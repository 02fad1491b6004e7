#pragma once
// The batch host without windows: a circuit file or a SPICE text file read
// into a document of its own, its netlist built, and each analysis run by the
// document's analysis view through the engine's run loops.

#include <memory>
#include <string>

#include "shell/batch_run.h"

class EngineBatchHost : public BatchHost {
 public:
  EngineBatchHost();
  ~EngineBatchHost() override;

  std::string OpenDocument() const override;
  int OpenCircuit(const std::string& path) override;
  void CloseCircuit() override;
  int RunAnalysis(int kind, BatchRunFigures& figures) override;

 private:
  struct OpenCircuitState;
  std::unique_ptr<OpenCircuitState> open_;
};
