/*
 * Moves the selected records of a circuit's object list and grid-text list to the end or start of
 * their own list. The command checks the selection, saves the undo step, reorders both lists,
 * marks the circuit modified and redraws.
 */
#include "schematic/stack_order.h"

#include <memory>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/selection.h"
#include "schematic/cir_draw.h"
#include "shell/frame_state.h"

namespace {

template <class Record>
void MoveSelected(LinkedList<Record>& list, bool front) {
  // Records are collected first and put back after the walk, so the loop never meets a moved
  // record again.
  std::vector<std::unique_ptr<Record>> moved;
  for (Record* record = list.Head(); record != nullptr;) {
    // Read before Unlink takes the record out of the list.
    Record* next = record->next;
    if (record->Selected()) moved.push_back(list.Unlink(record));
    record = next;
  }
  if (front) {
    for (auto& record : moved) list.PushBack(std::move(record));
  } else {
    // Each PushFront lands before the last one, so going backwards keeps the order: for A, B it
    // pushes B, then A.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) list.PushFront(std::move(*it));
  }
}

}  // namespace

bool CanChangeStackOrder(const CCirDraw& view) {
  return !IsAnalysisWindowActive() && view.dragState == kDragIdle &&
         CountSelected(view.Circuit(), kSelectObjects | kSelectGridTexts) == 1;
}

void ReorderSelection(CircuitDocument& circuit, bool front) {
  MoveSelected(circuit.objects, front);
  MoveSelected(circuit.gridTexts, front);
}

void OnBringToFrontOrBack(CCirDraw& view, int command) {
  if (!CanChangeStackOrder(view)) return;
  const bool front = command == kCmdBringToFront;
  // Saved before the lists change, so the step holds the old order.
  view.SaveUndo(front ? "To Front" : "To Back");
  ReorderSelection(view.Circuit(), front);
  view.Interaction().MarkModified();
  view.Redraw(kRedrawAll);
}
