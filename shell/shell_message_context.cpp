#include "shell/shell_message_context.h"

#include "analysis/sensitivity.h"
#include "core/message_context.h"
#include "expr/define_circuit.h"
#include "shell/shell_flags.h"
#include "shell/usage_statistics.h"

namespace {

std::string batchCircuit;

class ShellMessageContext : public MessageContext {
 public:
  // Until the batch log is open (and after it is closed) messages are shown.
  bool BatchRunActive() const override { return BatchMode != 0 && OpenBatchLog() != nullptr; }
  std::string BatchCircuitName(const MessageParent&) const override { return batchCircuit; }
  void CountCommandUse(int commandId) override { ::CountCommandUse(commandId); }
  std::optional<SensitivityCase> CurrentSensitivityCase() const override { return RunningSensitivityCase(); }
  // The circuit being built or read locates the part or line; a batch run
  // shows no part.
  void SetErrorJumpTarget(const CircuitObject* part, const GridText* line) override {
    DefineCircuit* circuit = ActiveDefineCircuit();
    if (!circuit) return;
    if (part) {
      if (BatchMode == 0) circuit->SetErrorJumpTarget(part);
    } else if (line) {
      circuit->SetErrorJumpTarget(line);
    }
  }
};

ShellMessageContext context;

}  // namespace

void InstallShellMessageContext() { SetMessageContext(&context); }

void SetBatchCircuitName(std::string_view path) { batchCircuit = path; }
