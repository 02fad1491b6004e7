#include "shell/shell_message_context.h"

#include "core/message_context.h"
#include "shell/shell_flags.h"
#include "shell/usage_statistics.h"

namespace {

std::string batchCircuit;

class ShellMessageContext : public MessageContext {
 public:
  bool BatchRunActive() const override { return BatchMode != 0; }
  std::string BatchCircuitName(const MessageParent&) const override { return batchCircuit; }
  void CountCommandUse(int commandId) override { ::CountCommandUse(commandId); }
};

ShellMessageContext context;

}  // namespace

void InstallShellMessageContext() { SetMessageContext(&context); }

void SetBatchCircuitName(std::string_view path) { batchCircuit = path; }
