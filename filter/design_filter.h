#pragma once
// A filter requirement turned into a complete design: order, design
// frequency, prototype, stage table, component values and texts.

#include "filter/filter_design.h"
#include "filter/filter_windows.h"

namespace filter {

// Designs from the record's requirement. With `quiet` set on the record
// nothing is shown and the design stops after the order. With windows, a
// design that succeeds is then built: with `build` as the user's circuit,
// otherwise, while the circuit view is on, as the preview circuit. Returns 0,
// 15055 after a reported failure (or silently when quiet), the status of
// the generation, or the pending maths error of the design's own arithmetic.
int DesignFilter(FilterDesign& design, FilterWindows* windows = nullptr, bool build = false);

// The number of stage rows: the second-order stages, plus the first-order
// one of an odd low-pass or high-pass order.
int GetFilterStageCount(const FilterDesign& design, int* odd, int* lowOrHigh);

void ResetStageGains(FilterDesign& design);

}  // namespace filter
