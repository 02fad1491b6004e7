#pragma once
// Parts of the standard component library placed in a circuit with their node
// numbers given, and node labels on nodes, for the export tests.

#include <cstdint>
#include <string_view>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"

inline CircuitObject& AddDrawnPart(CircuitDocument& document, std::string_view component, std::string_view name,
                                   std::vector<std::int32_t> nodes) {
  CircuitObject& part = *document.NewCircuitObject();
  part.kind = kPart;
  part.component = FindComponent(component, nullptr, false);
  part.pinCount = static_cast<std::int32_t>(nodes.size());
  part.nodes = std::move(nodes);
  SetPartAttribute(&document, part, kAttrPart, name);
  return part;
}

inline void AddNodeLabel(CircuitDocument& document, std::string_view text, int node) {
  GridText& label = *document.NewTextObject();
  label.text = text;
  label.textFlags = kGridTextNodeLabel;
  label.node = node;
}
