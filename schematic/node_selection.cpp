// Selecting a node: its wires, its names and its label.

#include <algorithm>

#include "schematic/cir_draw.h"

// Adds to the current selection whatever belongs to one node, clearing nothing already selected.
// The label walk starts at index 1 and stops at the smaller of labelCount and the last vector
// index, so an empty vector is skipped.
void CCirDraw::FlagObjectsMatching(int node) {
  for (CircuitObject& object : circuit_.objects) {
    if (object.IsWire() && object.wireNode == node) object.style.state |= kStateSelected;
  }
  const int last = std::min(circuit_.labelCount, static_cast<int>(circuit_.nodeLabels.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    NodeLabel& label = circuit_.nodeLabels[static_cast<std::size_t>(i)];
    if (label.node == node) label.selected = 1;
  }
  for (GridText& text : circuit_.gridTexts) {
    if (text.IsNodeLabel() && text.node == node) text.style.state |= kStateSelected;
  }
}
