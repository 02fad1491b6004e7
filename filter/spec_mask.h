#pragma once
// The requirement drawn on an AC gain plot: a closed polygon round the
// region the gain may not enter, from the passband ripple band and the
// stopband attenuation of a design specified by its band edges. Its X
// coordinates are frequencies (Hz) or the plot's left or right edge, its Y
// coordinates levels (dB) or the plot's bottom edge.

#include "filter/filter_design.h"
#include "plots/plot_object.h"

namespace filter {

// The mask of a low-pass or high-pass design (9 vertices) or of a band-pass
// or notch design (13), the last vertex repeating the first, attached to the
// first curve of the AC plot; no vertices for a delay design.
PlotObject SpecMaskObject(const FilterDesign& design);

}  // namespace filter
