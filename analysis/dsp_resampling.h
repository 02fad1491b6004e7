#pragma once
// Resampling a run's curve onto the equally spaced points of a transform.

#include <vector>

// The values of the curve through (x[i], y[i]) (x rising, as a run's time
// or frequency) at the rising positions, found by one forward scan: linear
// between the enclosing points, extrapolated from the first segment before
// the first point and the last value beyond the last one. Only the points
// both arrays hold are read.
std::vector<double> ResampleAlong(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& positions);
