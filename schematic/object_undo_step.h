#pragma once
// The undo step of one record of a circuit window (kind 7): where the record
// stands in its list and a full copy of it. Applying the step exchanges the
// record's contents with the copy, so the same step undoes and redoes.
//
// The record is found by its position, not its address: the whole-drawing
// steps swap the lists for copies, and the positions are what those copies
// keep.

#include <memory>

#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "schematic/text_area_undo_step.h"

inline constexpr int kUndoObject = 7;

struct ObjectUndoStep : TextAreaUndoStep {
  int position = 0;
  // One of the two is set: the saved circuit object or grid text.
  std::unique_ptr<CircuitObject> object;
  std::unique_ptr<GridText> text;
};
