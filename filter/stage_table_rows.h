#pragma once
// The design's stage table as the shell's stage-table rules see it: one row
// per row of the table (F0, Q0, FN, the stage's gain and topology), and the
// rows, once edited or swapped there, written back so that the next design
// follows them.

#include "shell/stage_table_rules.h"

namespace filter {

class FilterDesign;

// The rows of the design's table (GetFilterStageCount of them), with the
// design's type (mode), response, overall gain and order.
StageDesign StageTableOf(const FilterDesign& design);

// The rows' F0, Q0, FN and gains back into the design. An edited table
// (modified) becomes the master: the next design derives its sections from
// it instead of refilling it.
void StoreStageTable(const StageDesign& table, FilterDesign& design);

}  // namespace filter
