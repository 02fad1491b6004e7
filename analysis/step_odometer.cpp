/*
 * Moves the resolved slots from case to case like the wheels of an odometer. FirstStepValues saves
 * the present values and writes the first ones, each NextStepValues call sets up one further case,
 * and RestoreStepValues puts the saved values back. The slots must have been counted before, since
 * the carry depends on caseCount. A refused value is recorded in run.stepErrorCode, which the
 * operations return.
 */
#include "analysis/step_odometer.h"

namespace {

void WriteTarget(SteppingRun& run, SteppedSlot& slot, double value) {
  if (!slot.target) return;
  // Success does not clear an earlier code; only FirstStepValues does.
  if (const int st = slot.target->SetValue(value)) run.stepErrorCode = st;
}

bool ChangeNeedsRebuild(const SteppedSlot& slot, double newValue, double oldValue) {
  return slot.target && slot.target->NeedsRebuild(newValue, oldValue);
}

void Advance(SteppedSlot& slot) {
  // NextStepValues raises caseIndex after this call, so here it is still the index of the value to
  // be taken.
  const auto index = static_cast<std::size_t>(slot.caseIndex);
  if (slot.method == kStepList) {
    if (slot.SymbolicList())
      slot.currentListIndex = slot.caseIndex;
    else if (index < slot.listValues.size())
      slot.current = slot.listValues[index];
  } else if (slot.method == kStepLog) {
    slot.current *= slot.step;
  } else {
    slot.current += slot.step;
  }
}

void First(SteppingRun& run, SteppedSlot& slot) {
  // Must be read before the write below, or the original value would be lost.
  if (slot.target) slot.saved = slot.target->Value();
  WriteTarget(run, slot, slot.from);
  if (slot.SymbolicList()) slot.currentListIndex = slot.appliedListIndex = 0;
  slot.current = slot.applied = slot.from;
  if (ChangeNeedsRebuild(slot, slot.from, slot.saved)) slot.rebuildNeeded = 1;
}

void Next(SteppingRun& run, SteppedSlot& slot, bool advance) {
  // A hold skips the advance and the write once. Without it, a linear slot from 0 by 0.5 would
  // move to 0.5 on the first NextStepValues and never run at 0.
  if (slot.holdNext) {
    slot.holdNext = 0;
    return;
  }
  if (advance) Advance(slot);
  WriteTarget(run, slot, slot.current);
  // Compared before `applied` is overwritten, as it still describes the structure the netlist has.
  if (ChangeNeedsRebuild(slot, slot.current, slot.applied)) slot.rebuildNeeded = 1;
  slot.applied = slot.current;
  slot.appliedListIndex = slot.currentListIndex;
}

// The netlist keeps the structure of the last applied value: when the saved
// value needs another one, the next case builds it again.
void Restore(SteppingRun& run, SteppedSlot& slot) {
  WriteTarget(run, slot, slot.saved);
  if (ChangeNeedsRebuild(slot, slot.saved, slot.applied)) run.rebuildRequested = 1;
  // Comes after the write, because SetValue on a MOSFET size or a line value marks it as given
  // again.
  if (slot.target) slot.target->RestoreArmed();
}

// Leaves `saved` alone, so the original value survives a rebuild that resolved the slots anew.
void Reapply(SteppingRun& run, SteppedSlot& slot) {
  WriteTarget(run, slot, slot.current);
  if (slot.SymbolicList()) slot.appliedListIndex = slot.currentListIndex;
}

void DeactivateAll(SteppingRun& run) {
  for (SteppedSlot& slot : run.slots) slot.active = 0;
}

}  // namespace

int ApplyStepOperation(SteppingRun& run, SteppedSlot& slot, StepOperation operation, bool advance) {
  if (!slot.active) return run.stepErrorCode;
  switch (operation) {
    case StepSaveValue:
      if (slot.target) slot.saved = slot.target->Value();
      break;
    case StepFirst:
      First(run, slot);
      break;
    case StepNext:
      Next(run, slot, advance);
      break;
    case StepRestore:
      Restore(run, slot);
      break;
    case StepReapply:
      Reapply(run, slot);
      break;
  }
  return run.stepErrorCode;
}

void HoldStepValues(SteppingRun& run) {
  for (SteppedSlot& slot : run.slots)
    if (slot.active) slot.holdNext = 1;
}

int FirstStepValues(SteppingRun& run) {
  run.stepErrorCode = 0;
  bool met = false;
  for (int s = kStepSlotCount - 1; s >= 0; --s) {
    SteppedSlot& slot = run.slots[static_cast<std::size_t>(s)];
    slot.caseIndex = 0;
    if (!slot.active) continue;
    if (const int st = ApplyStepOperation(run, slot, StepFirst, false)) return st;
    // In nested stepping only the fastest slot has its first value still to
    // use; the others are at their first value already.
    if (!run.simultaneous && met) slot.caseIndex = 1;
    met = true;
  }
  return 0;
}

int NextStepValues(SteppingRun& run, const std::function<int()>& rebuild) {
  const bool nested = !run.simultaneous;
  bool done = false;
  bool rebuildWanted = false;
  // From the fastest slot down. With 2 values in slot 18 and 3 in slot 19, held after the first
  // values, calls 1 to 3 run through slot 19; call 4 finds it used up, restarts it and advances
  // slot 18, giving 6 cases in all.
  for (int s = kStepSlotCount - 1; s >= 0; --s) {
    SteppedSlot& slot = run.slots[static_cast<std::size_t>(s)];
    if (!slot.active) continue;
    bool changed = false;
    if (slot.caseIndex < slot.caseCount && !done) {
      ApplyStepOperation(run, slot, StepNext, true);
      ++slot.caseIndex;
      // Nested stepping advances one slot per case; in simultaneous stepping this stays false and
      // every slot moves.
      done = nested;
      changed = true;
    } else if (nested && done) {
      ApplyStepOperation(run, slot, StepNext, false);
    } else if (nested) {
      // The carry: this slot starts over and the next lower one advances.
      ApplyStepOperation(run, slot, StepRestore, false);
      // The first value is used by this very case, so the next advance must take the second.
      slot.caseIndex = 1;
      ApplyStepOperation(run, slot, StepFirst, false);
      changed = true;
    }
    if ((slot.rebuildEachCase && changed) || slot.rebuildNeeded) rebuildWanted = true;
    slot.rebuildNeeded = 0;
    if (run.stepErrorCode) {
      DeactivateAll(run);
      return run.stepErrorCode;
    }
  }
  if (run.rebuildRequested || run.expressionModelParams) rebuildWanted = true;
  // Cleared before the rebuild runs, so a request made during it is kept for the next case.
  run.rebuildRequested = 0;
  return rebuildWanted && rebuild ? rebuild() : 0;
}

void RestoreStepValues(SteppingRun& run) {
  for (SteppedSlot& slot : run.slots) ApplyStepOperation(run, slot, StepRestore, false);
}

void ReapplyStepValues(SteppingRun& run) {
  for (SteppedSlot& slot : run.slots) ApplyStepOperation(run, slot, StepReapply, false);
}
