/*
 * Evaluates a line, with equal abscissas caught before the slope division.
 */
#include "expr/interpolate_linear.h"

double InterpolateLinear(double y0, double y1, double x, double x0, double x1) {
  if (x0 == x1) return (y1 + y0) * 0.5;
  return y0 + (y1 - y0) / (x1 - x0) * (x - x0);
}
