/*
 * Converts between axis values and pixels by pixel = value * scale + offset, with log10 of the
 * value in its place on a log axis. SetAxisMapping works out scale and offset and may correct the
 * caller's range in place; the other functions only read the mapping it returns.
 */
#include "plots/axis_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kClampMargin = 1000;

int RoundClamped(double pixel, double low, double high) {
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (std::isnan(pixel)) return 0;
  // Halves round upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
  return static_cast<int>(std::floor(std::clamp(pixel + 0.5, low, high)));
}

void MakeLogRangeDrawable(double& minimum, double& maximum) {
  // The maximum is corrected first because the minimum may be derived from it: 0 ... 100 becomes
  // 0.001 ... 100.
  if (maximum <= 0) maximum = 0.0001;
  if (minimum <= 0) minimum = maximum * 0.00001;
  if (minimum == maximum) maximum += 0.1;
}

}  // namespace

AxisMapping SetAxisMapping(int axis, bool linear, double& minimum, double& maximum, int length, int origin) {
  AxisMapping mapping;
  mapping.linear = linear;
  if (linear) {
    if (minimum == maximum) {
      minimum = 0;
      maximum = 1;
    }
    // Y pixels grow downward, hence the swapped difference. For Y 0 ... 10, length 200 and origin
    // 50, scale is -20 and offset 250, so 10 maps to 50 and 0 to 250.
    mapping.scale = axis == kAxisX ? length / (maximum - minimum) : length / (minimum - maximum);
    mapping.offset = origin - maximum * mapping.scale;
    return mapping;
  }
  MakeLogRangeDrawable(minimum, maximum);
  mapping.scale =
      axis == kAxisX ? length / std::log10(maximum / minimum) : length / std::log10(minimum / maximum);
  mapping.offset = origin - mapping.scale * std::log10(maximum);
  return mapping;
}

double AxisValueToPixels(const AxisMapping& mapping, double value) {
  if (mapping.linear) return value * mapping.scale + mapping.offset;
  // log10(0) is minus infinity; the offset used instead is the pixel of value 1.
  if (value == 0) return mapping.offset;
  return std::log10(std::fabs(value)) * mapping.scale + mapping.offset;
}

int MapAxisValue(const AxisMapping& mapping, double value) {
  return RoundClamped(AxisValueToPixels(mapping, value), kIntMin, kIntMax);
}

int MapAxisValueClamped(const AxisMapping& mapping, double value) {
  return RoundClamped(AxisValueToPixels(mapping, value), kIntMin + kClampMargin, kIntMax - kClampMargin);
}

double PixelToAxisValue(const AxisMapping& mapping, int pixel) {
  const double value = (pixel - mapping.offset) / mapping.scale;
  return mapping.linear ? value : std::pow(10.0, value);
}
