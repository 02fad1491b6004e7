#pragma once
// A filter requirement turned into a complete design: order, design
// frequency, prototype, stage table, component values and texts.

#include "filter/filter_design.h"

namespace filter {

// Designs from the record's requirement. With `quiet` set on the record
// nothing is shown and the design stops after the order. Returns 0, 15055
// after a reported failure (or silently when quiet), or the pending maths
// error of the design's own arithmetic.
int DesignFilter(FilterDesign& design);

// The number of stage rows: the second-order stages, plus the first-order
// one of an odd low-pass or high-pass order.
int GetFilterStageCount(const FilterDesign& design, int* odd, int* lowOrHigh);

void ResetStageGains(FilterDesign& design);

}  // namespace filter
