#pragma once
// The texts of values on a plot group's axes as the read-outs show them: an
// axis value in its read-out format (a digital Y value as its state or bus
// digits), and a complex value as real and imaginary parts or as magnitude
// and angle.

#include <string>

#include "analysis/plot_group.h"

std::string FormatAxisValue(const PlotGroup& group, int axis, double value);

// "re+imj" (the minus of a negative imaginary part its own), or in polar
// form "magnitude angle°"; both in the Y read-out format.
std::string FormatComplexValue(const PlotGroup& group, double re, double im, bool polar);
