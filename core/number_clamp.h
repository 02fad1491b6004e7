#pragma once
// Doubles brought into the integer ranges by truncation toward zero.

#include <cstdint>

// Above 2147483647 gives 2147483647, below -2147483648 gives -2147483648; NaN gives 0.
int ClampToInt(double x);

// Negative gives 0, above 4294967295 gives 4294967295; NaN gives 0.
std::uint32_t ClampToUInt(double x);
