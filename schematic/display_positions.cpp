#include "schematic/display_positions.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"

namespace {

constexpr int kRedrawMoved = 56;

}  // namespace

bool ResetDisplayPositions(CCirDraw& view) {
  CircuitDocument& circuit = view.Circuit();
  bool changed = false;
  const int last = std::min(circuit.labelCount, static_cast<int>(circuit.nodeLabels.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    NodeLabel& label = circuit.nodeLabels[static_cast<std::size_t>(i)];
    if (label.offsetX == 0 && label.offsetY == 0) continue;
    label.offsetX = label.offsetY = 0;
    changed = true;
  }
  if (changed) view.Redraw(kRedrawMoved);
  return changed;
}
