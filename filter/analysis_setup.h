#pragma once
// The AC analysis a generated filter circuit starts with: the sweep range
// around the design, the number of points, and the curve rows of the gain
// (with the ideal response beside it), phase and group delay.

#include "filter/filter_design.h"

class CircuitDocument;

namespace filter {

struct SweepRange {
  double high = 0;
  double low = 0;
};
SweepRange GetSweepRange(const FilterDesign& design);

// The AC limits, curve rows, option word and state of a new circuit. 0, or
// 15055 after 15002 when the curve rows cannot grow (nothing is written then).
int SetAnalysisDefaults(const FilterDesign& design, CircuitDocument& circuit);

}  // namespace filter
