/*
 * Matches top-level subcircuit calls with their definitions and has the circuit expand them,
 * stopping at the first failure.
 */
#include "netlist/subcircuit_calls.h"

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "netlist/device_line.h"
#include "netlist/spice_circuit.h"

const SubcircuitDefinition* FindSubcircuitDefinition(const SpiceCircuit& circuit, std::string_view name) {
  for (const SubcircuitDefinition& definition : circuit.subcircuits) {
    // The comparison is exact, so callers pass upper case; among equal names the first one read
    // wins.
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

int ExpandSubcircuitCalls(SpiceCircuit& circuit) {
  for (CircuitObject& part : circuit.document.objects) {
    if (part.DeviceKindNumber() != device_kind::kSubckt || part.scope != 1) continue;
    const std::string name = GetPartAttributeUpper(&part, kAttrName);
    const SubcircuitDefinition* definition = FindSubcircuitDefinition(circuit, name);
    if (!definition && !circuit.FindSubcircuitInLibraries(name)) {
      ReportMessage("NE", &part, kCantFindSubckt, name);
      return status::kAlreadyReported;
    }
    // The definition is null when only a library has the subcircuit; ExpandSubcircuit is then
    // called without one.
    if (const int code = circuit.ExpandSubcircuit(part, definition)) return code;
  }
  return status::kOk;
}
