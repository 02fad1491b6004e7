#include "filter/sweep_range.h"

#include <cmath>

namespace filter {

namespace {

// x cut to its leading digit, rounded down or up: 2345 gives 2000 or 3000.
double LeadingDigit(double x, bool up) {
  const double unit = std::pow(10.0, std::floor(std::log10(x)));
  return (std::floor(x / unit) + (up ? 1 : 0)) * unit;
}

void BandSweepRange(const FilterDesign& design, double& high, double& low) {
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
  if (q > 2) {
    high = byEdges ? f0 + width : f0 * (1 + 2 / q);
    low = byEdges ? f0 - width : f0 * (1 - 2 / q);
    if (low < 0.001) low = 0.001;
    return;
  }
  // A wide band: from half the lower -3 dB edge to twice the upper one.
  const double g = (std::sqrt(4 * q * q + 1) - 1) * f0 / (2 * q);
  high = LeadingDigit(2 * (g + f0 / q), true);
  low = LeadingDigit(g / 2, false);
  if (!(low > 0)) low = 1;
}

}  // namespace

void GetSweepRange(const FilterDesign& design, double& high, double& low) {
  const FilterSettings& s = design.settings;
  const double fr = s.designFrequency;
  switch (s.type) {
    case kDelay:
      high = 2 * fr;
      low = 0.01 * fr;
      return;
    case kBandPass:
    case kNotch:
      return BandSweepRange(design, high, low);
    default:
      high = 100 * fr;
      low = 0.1 * fr;
  }
}

}  // namespace filter
