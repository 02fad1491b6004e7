/*
 * Answers questions about the circuit's parts and libraries, mostly by handing the circuit and its
 * own library state to free functions.
 */
#include "netlist/spice_circuit.h"

#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "netlist/definition_sources.h"

int SpiceCircuit::EnsureScopeLibrariesLoaded(int level) {
  return ::EnsureScopeLibrariesLoaded(*this, libraryParams, level);
}

int SpiceCircuit::ReadParamStatement(std::string_view text, int scope, int line, std::string_view /*file*/) {
  return ReadLibraryParamStatement(*this, libraryParams, text, scope, line);
}

// Gives -1 both for a null part and for a kind without a device row.
int SpiceCircuit::PartModelType(const CircuitObject* part) const {
  const DeviceKind* row = part ? FindDeviceKind(part->DeviceKindNumber()) : nullptr;
  return row ? row->modelType : -1;
}

std::optional<std::string> SpiceCircuit::PartAttribute(const CircuitObject* part, int kind) const {
  const Attribute* attribute = FindPartAttribute(part, kind);
  if (!attribute) return std::nullopt;
  return std::string(GetPartAttribute(part, kind));
}

int SpiceCircuit::PartLevel(const CircuitObject* part) const { return part ? part->scope : 1; }

// Matches by address, so the source must be the element held in the document, not a copy of it;
// another pointer leaves the jump target unchanged.
void SpiceCircuit::SetErrorJumpTarget(const void* source) {
  for (const GridText& text : document.gridTexts) {
    if (&text == source) {
      ::SetErrorJumpTarget(*this, text);
      return;
    }
  }
  for (const CircuitObject& part : document.objects) {
    if (&part == source) {
      ::SetErrorJumpTarget(*this, part);
      return;
    }
  }
}
