/*
 * Flattens the circuit in a fixed order: reset the node map, expand macros, register the nodes of
 * the scopes, expand subcircuits, then build the digital nodes. The work is done by the host; this
 * code supplies the order, the recursion and the progress texts. Each stage returns a status, and
 * the first one that is not kOk ends the run.
 */
#include "expr/expand_hierarchy.h"

#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/message_table.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "expr/define_circuit.h"
#include "expr/macro_instance.h"
#include "expr/scope_table.h"

namespace {

constexpr int kProcessingSubcircuits = 17903;  // "Processing subcircuits."

void ShowPrompt(int message) { ShowStatusText(FindMessageText(message)); }

// Expands the part and then, depth first, the macro parts its expansion
// copied into the new scope. A macro that contains itself stops at the
// recursion check of its second instance.
int ExpandMacroTree(HierarchyHost& host, const CircuitObject* part) {
  MacroHost& macros = host.Macros();
  // The scope the new instance will occupy. It is read before the expansion, since nested
  // instances add further scopes and move Last().
  const int level = macros.Scopes().Last() + 1;
  if (const int status = ExpandMacroInstance(macros, part); status != status::kOk) return status;
  for (const CircuitObject* inner : host.MacroParts(level)) {
    if (const int status = ExpandMacroTree(host, inner); status != status::kOk) return status;
  }
  return status::kOk;
}

// The parts of the list the pass takes: all of them, or only onlyPart.
std::vector<const CircuitObject*> Selected(std::vector<const CircuitObject*> parts, const CircuitObject* onlyPart) {
  // A part that is not in the list gives an empty selection, not an error. ExpandHierarchy hands
  // the same onlyPart to the macro and the subcircuit pass, so a macro part simply selects nothing
  // in the latter.
  if (onlyPart == nullptr) return parts;
  for (const CircuitObject* part : parts) {
    if (part == onlyPart) return {part};
  }
  return {};
}

int ExpandMacros(HierarchyHost& host, const CircuitObject* onlyPart) {
  // Only level 1 parts start here; deeper ones are reached by the recursion.
  for (const CircuitObject* part : Selected(host.MacroParts(1), onlyPart)) {
    if (const int status = ExpandMacroTree(host, part); status != status::kOk) return status;
  }
  return status::kOk;
}

int RegisterDocumentNodes(HierarchyHost& host) {
  const ScopeTable& scopes = host.Macros().Scopes();
  for (int level = 1; level <= scopes.Last(); ++level) {
    // Scopes without a document have no nodes to register.
    if (scopes.Entry(level).document == nullptr) continue;
    if (const int status = host.RegisterScopeNodes(level); status != status::kOk) return status;
  }
  return status::kOk;
}

// A failure the subcircuit reader left unreported is reported here.
int Reported(HierarchyHost& host, int status) {
  if (status == status::kOk || status == status::kAlreadyReported) return status;
  ReportMessage("dE", host.Macros().Circuit().View(), status);
  return status::kAlreadyReported;
}

int ExpandSubcircuits(HierarchyHost& host, const CircuitObject* onlyPart, bool last) {
  ShowPrompt(kProcessingSubcircuits);
  for (const CircuitObject* part : Selected(host.SubcircuitParts(), onlyPart)) {
    if (const int status = Reported(host, host.ExpandSubcircuit(part)); status != status::kOk) return status;
  }
  // A caller that expands parts one at a time sets last on the final call, so the interfaces are
  // inserted once.
  if (!last) return status::kOk;
  ShowPrompt(kScanForInterfaces);
  const int status = host.InsertDigitalInterfaces();
  // The prompt is cleared whether or not the insertion succeeded.
  ShowStatusText({});
  return status;
}

}  // namespace

int ExpandHierarchy(HierarchyHost& host, bool expand, const CircuitObject* onlyPart, bool last) {
  MacroHost& macros = host.Macros();
  host.ResetNodeMap();
  const bool schematic = macros.Scopes().Count() > 1 && macros.Scopes().Entry(1).kind == kMacroScopeKind;
  if (schematic && expand) {
    if (const int status = ExpandMacros(host, onlyPart); status != status::kOk) return status;
  }
  // Follows the macro expansion so that the scopes it added are registered too.
  if (const int status = RegisterDocumentNodes(host); status != status::kOk) return status;
  if (expand) {
    if (const int status = ExpandSubcircuits(host, onlyPart, last); status != status::kOk) return status;
  }
  if (macros.Circuit().NetlistExportMode()) return status::kOk;
  ShowPrompt(kRemappingNodes);
  return host.BuildDigitalNodes();
}
