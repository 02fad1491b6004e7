#include "core/leading_digit.h"

#include <cmath>

double RoundToLeadingDigit(double x, bool up) {
  if (!(x > 0)) return x;
  double scale = std::pow(10.0, std::floor(std::log10(x)));
  // log10 of an exact power of ten may fall just below it.
  if (x / scale >= 10) scale *= 10;
  if (x / scale < 1) scale /= 10;
  return (std::floor(x / scale) + (up ? 1 : 0)) * scale;
}
