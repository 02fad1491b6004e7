// The editor's record of its edits in the owner's undo list: contiguous
// typing joins one "Text change" step, which Undo and Redo replay whole.

#include <memory>

#include "schematic/cct_draw.h"
#include "schematic/text_editor.h"

namespace {

// When the step is full, the oldest quarter of its edits is dropped.
constexpr int kDroppedEdits = TextAreaUndoStep::kEditCapacity / 4;

bool IsInsertion(int type) { return type == kEditInsertChar || type == kEditInsertString; }

TextAreaUndoStep* AsTextChange(UndoStep* step) {
  if (!step || step->kind != kUndoTextChange) return nullptr;
  return dynamic_cast<TextAreaUndoStep*>(step);
}

}  // namespace

TextAreaUndoStep* CTxtEdit::ContinuableStep(int type, int offset) {
  TextAreaUndoStep* step = AsTextChange(owner_->CurrentUndoStep());
  // A step with undone steps after it is not continued, so that Redo never
  // replays edits over text they do not belong to.
  if (!step || step->closed || owner_->RedoStep() != nullptr) return nullptr;
  if (step->position == 0) return step;
  if (offset != expectedEditOffset_) return nullptr;
  if (IsInsertion(type)) return step;
  for (int i = 0; i < step->mark; ++i) {
    if (IsInsertion(step->edits[static_cast<std::size_t>(i)].type)) return nullptr;
  }
  return step;
}

void CTxtEdit::RecordEdit(int type, int offset, std::string_view text) {
  if (owner_->undoSuspended || replaying_) return;
  TextAreaUndoStep* step = ContinuableStep(type, offset);
  if (!step) {
    auto fresh = std::make_unique<TextAreaUndoStep>();
    fresh->kind = kUndoTextChange;
    fresh->description = "Text change";
    owner_->AddUndoStep(std::move(fresh));
    step = AsTextChange(owner_->CurrentUndoStep());
    if (!step || step->position != 0 || !step->edits.empty()) return;
  }
  if (step->position >= TextAreaUndoStep::kEditCapacity - 1) {
    step->edits.erase(step->edits.begin(), step->edits.begin() + kDroppedEdits);
    step->position -= kDroppedEdits;
    step->mark -= kDroppedEdits;
  }
  // A new edit ends the step's redo chain.
  step->edits.resize(static_cast<std::size_t>(step->position));
  step->edits.push_back(TextEdit{type, offset, std::string(text)});
  step->mark = ++step->position;
  expectedEditOffset_ = offset + (IsInsertion(type) ? static_cast<int>(text.size()) : 0);
}

void CTxtEdit::CloseUndoStep() {
  if (TextAreaUndoStep* step = AsTextChange(owner_->CurrentUndoStep())) step->closed = true;
}

void CTxtEdit::ReplayEdit(const TextEdit& edit, bool undo) {
  RemoveHighlight();
  replaying_ = true;
  caret_ = anchor_ = Snap(edit.offset);
  const bool removes = IsInsertion(edit.type) == undo;
  if (removes) {
    DeleteRange(caret_, Snap(caret_ + static_cast<int>(edit.text.size())), false);
  } else {
    InsertAtCaret(edit.text, false);
  }
  replaying_ = false;
}

bool CTxtEdit::UndoTextStep(TextAreaUndoStep& step) {
  if (step.position > 0) {
    for (int i = step.position - 1; i >= 0; --i) ReplayEdit(step.edits[static_cast<std::size_t>(i)], true);
    step.position = 0;
  } else if (step.mark > 0) {
    for (int i = 0; i < step.mark; ++i) ReplayEdit(step.edits[static_cast<std::size_t>(i)], false);
    step.position = step.mark;
  } else {
    return false;
  }
  // Typing after a replay opens a step of its own.
  step.closed = true;
  MeasureWidestLine();
  PlaceCaret();
  FillAllRows();
  if (host_) {
    host_->InvalidateAll();
    host_->UpdateNow();
  }
  return true;
}
