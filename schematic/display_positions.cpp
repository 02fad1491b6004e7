/*
 * Puts dragged node and value labels back to zero offset, shows hidden value labels and drops the
 * condition offsets, repainting when any of this changed something.
 */
#include "schematic/display_positions.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"
#include "schematic/value_records.h"

namespace {

constexpr int kHiddenByUser = kValuePowerOff | kValueCurrentOff | kValueConditionOff;

template <class Label>
bool ResetOffset(Label& label) {
  if (label.offsetX == 0 && label.offsetY == 0) return false;
  label.offsetX = label.offsetY = 0;
  return true;
}

bool ResetValueLabel(ValueRecord& record) {
  const bool moved = ResetOffset(record);
  const bool hidden = (record.flags & kHiddenByUser) != 0;
  record.flags &= ~kHiddenByUser;
  return moved || hidden;
}

}  // namespace

bool ResetDisplayPositions(CCirDraw& view) {
  CircuitDocument& circuit = view.Circuit();
  bool changed = false;
  // Labels are visited from index 1, and the smaller of count and vector size bounds the loop, so
  // a labelCount larger than the vector reads nothing past it.
  const int last = std::min(circuit.labelCount, static_cast<int>(circuit.nodeLabels.size()) - 1);
  for (int i = 1; i <= last; ++i) changed |= ResetOffset(circuit.nodeLabels[static_cast<std::size_t>(i)]);
  for (ValueRecord& record : view.valueRecords) changed |= ResetValueLabel(record);
  if (!circuit.conditionOffsets.empty()) {
    circuit.conditionOffsets.clear();
    changed = true;
  }
  if (changed) view.Redraw(kRedrawAll);
  return changed;
}
