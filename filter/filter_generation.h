#pragma once
// A finished filter design built as a schematic: one stage drawing per stage
// chained from left to right with the design's values (rounded to the value
// sets), the test source, supplies or terminating resistors, node names, the
// title and transfer-function texts, the model statements and the AC set-up;
// into a new circuit, appended to the active one, or saved as a macro whose
// part goes into a circuit.
//
// A failure never costs the user's circuit: whatever the generation added to
// an existing circuit is taken out again and its texts are given back; only
// windows the generation opened are closed.

#include "filter/filter_design.h"
#include "filter/filter_windows.h"

namespace filter {

// Builds the design (its stageCount second-order stages and its order). With
// `preview` the circuit of the last preview is rebuilt in place (a new one
// when there is none) and kept for the next one; nothing is written to
// files then. Returns 0, or 15055 after a reported failure (12517 for a
// macro name that is no circuit file, 13649 for a value without a close
// standard value, the macro name checks, a stage file that cannot be read).
int GenerateFilterCircuit(FilterDesign& design, FilterWindows& windows, bool preview);

// The preview circuit, if any, is closed without a question and forgotten.
void CloseFilterResponseWindow(FilterWindows& windows);

}  // namespace filter
