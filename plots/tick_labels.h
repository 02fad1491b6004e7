#pragma once
// The texts of tick labels: the common scale an axis's number formats take
// from its range, and a value written by the tick-label format.

#include <string>

#include "analysis/plot_group.h"
#include "core/number_format.h"

// The value the common scale of an axis minimum ... maximum is chosen from:
// the end of larger magnitude when the decimal exponents of the ends differ by
// less than 4, else the span.
double TickReferenceValue(double minimum, double maximum);

// Both formats of an axis (tick label and read-out) take the common scale of
// the range's reference value.
void SetAxisTickFormat(NumberFormat& tickFormat, NumberFormat& readoutFormat, double minimum, double maximum);

// A group's formats of one axis (read-out slot axis, tick label slot 2 +
// axis) after a range change; polar and Smith charts show Y unscaled and X in
// the scale of the chart's outer radius.
void SetAxisTickFormat(PlotGroup& group, int axis);

// The value in the tick-label format, in its common scale, without trailing
// zeros, runs of blanks collapsed and none at the ends.
std::string TickLabelText(const NumberFormat& format, double value);

// A value of a logarithmic axis in the tick-label format's digits and style,
// in the engineering scale of its own: the decades of such an axis span more
// than one common scale can show (1e-4 on an axis up to 1 would read "0").
std::string LogTickLabelText(const NumberFormat& format, double value);
