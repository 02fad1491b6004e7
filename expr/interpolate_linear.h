#pragma once
// Straight-line interpolation between two points, the form every table lookup
// and curve reader of the program uses.

// The value at x on the line through (x0, y0) and (x1, y1); the mean of y0 and
// y1 when x0 equals x1.
double InterpolateLinear(double y0, double y1, double x, double x0, double x1);
