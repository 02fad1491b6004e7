/*
 * Samples a piecewise linear curve at a rising list of positions in one forward pass, without a
 * new search for each position.
 */
#include "analysis/dsp_resampling.h"

#include <algorithm>

#include "expr/interpolate_linear.h"

std::vector<double> ResampleAlong(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& positions) {
  const std::size_t count = std::min(x.size(), y.size());
  // Positions beyond the last point keep this fill; with a single point every position does.
  std::vector<double> out(positions.size(), count > 0 ? y[count - 1] : 0.0);
  if (count < 2) return out;
  std::size_t i = 0;  // the segment (i, i + 1) the scan stands on
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const double p = positions[k];
    while (i + 2 < count && x[i + 1] < p) ++i;
    if (p <= x[count - 1]) out[k] = InterpolateLinear(y[i], y[i + 1], p, x[i], x[i + 1]);
  }
  return out;
}
