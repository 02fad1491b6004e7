#pragma once
// The requirement drawn on the AC gain plot of a generated circuit: a closed
// polygon in frequency and level around the passband and stopband edges of a
// Mode 1 design, some of its coordinates pinned to the plot's edges.

#include <vector>

#include "filter/filter_design.h"
#include "plots/plot_object.h"

class CircuitDocument;

namespace filter {

// The polygon's vertices, the first repeated at the end: 9 for low-pass and
// high-pass, 13 for bandpass and notch; none for Delay.
std::vector<PolyVertex> SpecMaskPoints(const FilterDesign& design);
// The mask as a locked polygon on the gain curve (row 0) of the AC plot.
PlotObject SpecMaskObject(const FilterDesign& design);
// Adds the mask to the circuit's analysis plot objects.
void AddSpecMask(const FilterDesign& design, CircuitDocument& circuit);

}  // namespace filter
