#pragma once
// The frequencies an ideal-response plot and the generated circuit's AC
// analysis sweep between: about the design frequency for low-pass, high-pass
// and delay designs, about the band for band-pass and notch designs.

#include "filter/filter_design.h"

namespace filter {

// high and low in Hz, from the last design's frequency and Q.
void GetSweepRange(const FilterDesign& design, double& high, double& low);

}  // namespace filter
