#pragma once
// Doubly terminated LC ladders between equal source and load resistances:
// every inductor and capacitor (henries, farads) from the prototype's element
// values and the low-pass, high-pass, band-pass or notch transformation.

#include <vector>

#include "filter/filter_design.h"

namespace filter {

// Element values g_1 .. g_n of the Butterworth or Chebyshev prototype (entry
// 0 unused); empty for other responses.
std::vector<double> LadderElementValues(int response, int n, double ripple);

// Fills C1/L1 (and for band types C2/L2) of each ladder section H = (k-1)/2+1
// for the design's type, response and board (Standard or Dual).
void PassiveLadderElements(FilterDesign& design, int n, double ripple, double r, double f, double bandwidth);

}  // namespace filter
