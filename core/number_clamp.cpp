/*
 * Range tests come before each cast, since casting an out-of-range double to an integer is
 * undefined.
 */
#include "core/number_clamp.h"

#include <cmath>
#include <limits>

int ClampToInt(double x) {
  // NaN fails every comparison below and would reach the cast. In range, -2.9 gives -2.
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

std::uint32_t ClampToUInt(double x) {
  if (std::isnan(x) || x <= 0) return 0;
  if (x >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(x);
}
