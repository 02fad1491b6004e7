/*
 * Converts times to int32 ticks, saturating at the limits.
 */
#include "expr/digital_ticks.h"

#include <cmath>
#include <limits>

#include "expr/expression_circuit.h"

int32_t TruncateToInt32(double x) {
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  if (std::isnan(x)) return 0;
  // Tested before the cast, which is undefined for out-of-range values. At the default tick of
  // 1e-15, 1e-5 seconds (1e10 ticks) gives 2147483647.
  if (x >= kHighest) return std::numeric_limits<int32_t>::max();
  if (x <= kLowest) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

int32_t SecondsToTicks(double seconds) { return TruncateToInt32(seconds / CurrentExpressionRun().TickLength()); }
