#pragma once
// The frequencies a design's AC response is shown over: about the design
// frequency for low-pass, high-pass and delay designs, about the band for
// band-pass and notch designs.

#include "filter/filter_design.h"

namespace filter {

struct SweepRange {
  double high = 0;  // Hz
  double low = 0;
};
// From the last design's frequency and Q.
SweepRange GetSweepRange(const FilterDesign& design);

}  // namespace filter
