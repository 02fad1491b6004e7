#pragma once
// Whole ticks of the digital time base from doubles.

#include <cstdint>

// The value truncated toward zero, held within the int32 range (a delay far
// beyond the range of the time base saturates instead of wrapping).
int32_t TruncateToInt32(double x);

// Seconds in whole ticks of the run's time base, truncated toward zero.
int32_t SecondsToTicks(double seconds);
