/*
 * Answers a shape's questions about the run straight from the circuit view, keeping no copy, so
 * each call reflects the view at that moment.
 */
#include "schematic/shape_run_values.h"

#include "circuit/circuit_object.h"
#include "circuit/component_editor_state.h"
#include "schematic/cir_draw.h"

namespace {
constexpr int kUnknownState = 4;  // "X"
constexpr int kTurnedOnceMore = 2;  // a record's kind that turns the shape's arrow
}  // namespace

int ShapeRunValues::DigitalState(const CircuitObject& part, int pin) const {
  // Unknown is reported when no state source is set or the part has no such pin, which also keeps
  // the index below within nodes.
  if (!view_.digitalNodeState || pin < 0 || static_cast<size_t>(pin) >= part.nodes.size()) return kUnknownState;
  return view_.digitalNodeState(part.nodes[static_cast<size_t>(pin)]);
}

bool ShapeRunValues::ShowsCurrents() const { return view_.showCurrents; }

std::vector<RunValueRecord> ShapeRunValues::PartValueRecords(const CircuitObject& part) const {
  std::vector<RunValueRecord> records;
  for (const ValueRecord& record : view_.valueRecords) {
    // Records are matched by the part's address, not by a name.
    if (record.part != &part) continue;
    records.push_back({&part, static_cast<uint32_t>(record.flags), record.firstValue,
                       record.directionMark == kDirectionErasing ? kTurnedOnceMore : 0,
                       ShapePoint{record.anchorX, record.anchorY}});
  }
  return records;
}

bool ShapeRunValues::ComponentEditorOpen() const { return IsComponentEditorOpen(); }
