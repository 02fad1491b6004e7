#include "filter/analysis_setup.h"

#include <algorithm>
#include <cmath>

namespace filter {

namespace {

// x cut to its leading digit, rounded down or up: 2345 gives 2000 or 3000.
double LeadingDigit(double x, bool up) {
  const double unit = std::pow(10.0, std::floor(std::log10(x)));
  return (std::floor(x / unit) + (up ? 1 : 0)) * unit;
}

SweepRange BandSweepRange(const FilterDesign& design) {
  const FilterSettings& s = design.settings;
  const bool byEdges = s.mode[s.type] == 1;
  const double q = s.designQ;
  double f0 = s.designFrequency;
  double width = f0 / q;
  if (byEdges) {
    const BandMode1& band = s.type == kBandPass ? s.bandPassMode1 : s.notchMode1;
    f0 = band.center;
    width = s.type == kBandPass ? band.stopbandWidth : band.passbandWidth;
  }
  SweepRange range;
  if (q > 2) {
    range.high = byEdges ? f0 + width : f0 * (1 + 2 / q);
    range.low = std::max(byEdges ? f0 - width : f0 * (1 - 2 / q), 0.001);
    return range;
  }
  // A wide band: from half the lower -3 dB edge to twice the upper one.
  const double g = (std::sqrt(4 * q * q + 1) - 1) * f0 / (2 * q);
  range.high = LeadingDigit(2 * (g + f0 / q), true);
  range.low = LeadingDigit(g / 2, false);
  if (!(range.low > 0)) range.low = 1;
  return range;
}

}  // namespace

SweepRange GetSweepRange(const FilterDesign& design) {
  const double fr = design.settings.designFrequency;
  switch (design.settings.type) {
    case kDelay: return {2 * fr, 0.01 * fr};
    case kBandPass:
    case kNotch: return BandSweepRange(design);
    default: return {100 * fr, 0.1 * fr};
  }
}

}  // namespace filter
