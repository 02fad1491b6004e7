#pragma once
// The odometer that walks the cases of parameter stepping: the operations
// that put a slot's first, next, present or saved value in place, and the
// passes over the 20 slots before the first run, before every run and after
// the last one. In nested stepping the highest active slot changes fastest
// and carries into the next lower one; in simultaneous stepping all change
// together.

#include <functional>

#include "analysis/step_cases.h"

enum StepOperation {
  StepFirst = 1,
  StepNext = 2,
  StepRestore = 3,
  StepReapply = 4,
  StepSaveValue = 5,
};

// One operation on one slot; an inactive slot is left alone. Returns the
// run's stepErrorCode.
int ApplyStepOperation(SteppingRun& run, SteppedSlot& slot, StepOperation operation, bool advance);

// Marks every active slot so that the first StepNext of a pass keeps its
// first value.
void HoldStepValues(SteppingRun& run);
int FirstStepValues(SteppingRun& run);
// Before every run: the next case. A change that alters the netlist calls
// rebuild (which prepares the run again and re-applies the present values).
int NextStepValues(SteppingRun& run, const std::function<int()>& rebuild);
void RestoreStepValues(SteppingRun& run);
void ReapplyStepValues(SteppingRun& run);
