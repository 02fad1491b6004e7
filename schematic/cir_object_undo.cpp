// The circuit view's one-record undo steps, and the undo of the view: every
// step applied is followed by a fresh count of the part names.

#include <memory>
#include <utility>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/object_kinds.h"
#include "circuit/part_names.h"
#include "schematic/cir_draw.h"
#include "schematic/object_copy.h"
#include "schematic/object_undo_step.h"

namespace {

template <class Record>
int PositionOf(const LinkedList<Record>& list, const Record& record) {
  int position = 0;
  for (const Record& each : list) {
    if (&each == &record) return position;
    ++position;
  }
  return -1;
}

template <class Record>
Record* AtPosition(LinkedList<Record>& list, int position) {
  for (Record& each : list) {
    if (position-- == 0) return &each;
  }
  return nullptr;
}

// The record's contents and the saved copy change places; the record, or
// null when the list has no record at the position.
template <class Record, class Copy>
Record* Exchange(LinkedList<Record>& list, int position, Record& saved, Copy copy) {
  Record* record = AtPosition(list, position);
  if (record == nullptr) return nullptr;
  Record kept;
  copy(kept, *record);
  copy(*record, saved);
  copy(saved, kept);
  return record;
}

bool IsPicture(const CircuitObject& object) {
  return object.IsGraphic() && (object.styleWord & kObjectKindMask) == kObjectPicture;
}

// A kind-7 step with a copy of the record in the slot.
template <class Record, class Copy>
std::unique_ptr<ObjectUndoStep> ObjectStep(const LinkedList<Record>& list, const Record& record,
                                           std::string_view label, std::unique_ptr<Record> ObjectUndoStep::*slot,
                                           Copy copy) {
  auto step = std::make_unique<ObjectUndoStep>();
  step->kind = kUndoObject;
  step->description = label;
  step->position = PositionOf(list, record);
  (*step).*slot = std::make_unique<Record>();
  copy(*((*step).*slot), record);
  return step;
}

bool EditsAllowed() { return CurrentAnalysisKind == kNoAnalysis || AnalysisRun.DynamicDcMode != 0; }

}  // namespace

void CCirDraw::SaveObjectUndo(CircuitObject& object, std::string_view label) {
  if (!undoSuspended) AddUndoStep(ObjectStep(circuit_.objects, object, label, &ObjectUndoStep::object, CopyCircuitObject));
}

void CCirDraw::SaveObjectUndo(GridText& text, std::string_view label) {
  if (!undoSuspended) AddUndoStep(ObjectStep(circuit_.gridTexts, text, label, &ObjectUndoStep::text, CopyGridText));
}

bool CCirDraw::SwapUndoObject(ObjectUndoStep& step) {
  if (!step.object) return Exchange(circuit_.gridTexts, step.position, *step.text, CopyGridText) != nullptr;
  CircuitObject* object = Exchange(circuit_.objects, step.position, *step.object, CopyCircuitObject);
  // The copy holds no loaded picture: the file is read again.
  if (object != nullptr && IsPicture(*object)) Hooks().ReloadPicture(*this, *object);
  return object != nullptr;
}

bool CCirDraw::ApplyUndoStep(UndoStep& base, bool redo) {
  auto* step = dynamic_cast<ObjectUndoStep*>(&base);
  bool applied = true;
  if (step == nullptr) {
    applied = CCTDraw::ApplyUndoStep(base, redo);
  } else if (!EditsAllowed()) {
    applied = false;
  } else if (SwapUndoObject(*step)) {
    Interaction().MarkModified();
    MarkBoundsStale();
    Redraw(kRedrawLayout | kRedrawAll);
  }
  RecountPartNames(circuit_);
  return applied;
}
