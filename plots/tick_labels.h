#pragma once
// The texts of tick labels: the common scale an axis's number formats take
// from its range, and a value written by the tick-label format.

#include <string>

#include "core/number_format.h"

// The value the common scale of an axis minimum ... maximum is chosen from:
// the end of larger magnitude when the decimal exponents of the ends differ by
// less than 4, else the span.
double TickReferenceValue(double minimum, double maximum);

// Both formats of an axis (tick label and read-out) take the common scale of
// the range's reference value.
void SetAxisTickFormat(NumberFormat& tickFormat, NumberFormat& readoutFormat, double minimum, double maximum);

// The value in the tick-label format, in its common scale, without trailing
// zeros, runs of blanks collapsed and none at the ends.
std::string TickLabelText(const NumberFormat& format, double value);
