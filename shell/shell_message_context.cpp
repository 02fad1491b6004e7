#include "shell/shell_message_context.h"

#include "analysis/sensitivity.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "circuit/part_attributes.h"
#include "core/message_context.h"
#include "expr/define_circuit.h"
#include "expr/scope_table.h"
#include "shell/shell_flags.h"
#include "shell/usage_statistics.h"

namespace {

std::string batchCircuit;
const ScopeTable* analysisScopes = nullptr;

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

  // A message about a part names it by its PART attribute, prefixed by the
  // instance name of the subcircuit or macro it lies in.
  std::optional<std::string> PartName(const CircuitObject* part) const override {
    if (part == nullptr || FindPartAttribute(part, kAttrPart) == nullptr) return std::nullopt;
    return std::string(GetPartAttribute(part, kAttrPart));
  }
  int PartScope(const CircuitObject* part) const override { return part ? part->scope : -1; }
  std::optional<ScopeNameAndFile> ScopeEntry(int index) const override {
    if (analysisScopes == nullptr || index < 0 || index >= analysisScopes->Count()) return std::nullopt;
    const ::ScopeEntry& entry = analysisScopes->Entry(index);
    return ScopeNameAndFile{entry.name, entry.path};
  }
  TextLineInfo TextLine(const GridText* line) const override {
    if (line == nullptr) return {};
    return {line->text, line->sourcePath, line->scope};
  }
};

ShellMessageContext context;

}  // namespace

void InstallShellMessageContext() { SetMessageContext(&context); }

void SetBatchCircuitName(std::string_view path) { batchCircuit = path; }

void SetMessageScopes(const ScopeTable* scopes) { analysisScopes = scopes; }
