/*
 * Picks the scale and suffix for a number from its power of ten, and finds the multiplier that a
 * scale letter stands for. Both directions read the same table, whose order and unit position the
 * index arithmetic depends on.
 */
#include "core/engineering_scale.h"

#include <cmath>

#include "core/char_classes.h"

const EngineeringScale kEngineeringScales[kEngineeringScaleCount] = {
    {1e-15, "F", "f"}, {1e-12, "P", "p"}, {1e-9, "N", "n"}, {1e-6, "U", "u"},
    {1e-3, "M", "m"},  {1.0, " ", " "},   {1e3, "K", "K"},  {1e6, "MEG", "M"},
    {1e9, "G", "G"},   {1e12, "T", "T"},
};

namespace {

const EngineeringScale& UnitScale() { return kEngineeringScales[kUnitScaleIndex]; }

std::string_view SuffixOf(const EngineeringScale& scale, int flags) {
  return (flags & kSecondSuffixSet) ? scale.lowerSuffix : scale.suffix;
}

// The magnitude must be finite and above 0. 4700 has exponent 3, so index 3 / 3 + 5 = 6 (K); 2e-5
// has exponent -5, moved to -8, so index -2 + 5 = 3 (U, shown as 20u).
int ScaleIndexOf(double magnitude) {
  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  // Below 1 a power that is not a multiple of 3 belongs to the next smaller
  // scale (0.1 is 100m); the division truncates toward zero.
  if (exponent % 3 != 0 && magnitude < 1) exponent -= 3;
  int index = exponent / 3 + kUnitScaleIndex;
  if (index < 0) return 0;
  // The logarithm of a value just below 1e15 can round up to 15, which would give index 10, past
  // the table.
  if (index >= kEngineeringScaleCount) return kEngineeringScaleCount - 1;
  return index;
}

}  // namespace

std::string_view EngineeringSuffix(double& multiplier, int flags, double x) {
  double magnitude = std::fabs(x);
  multiplier = 1.0;
  if (!std::isfinite(magnitude) || magnitude == 0 || magnitude < 1e-18 || magnitude >= 1e15)
    return SuffixOf(UnitScale(), flags);
  const EngineeringScale& scale = kEngineeringScales[ScaleIndexOf(magnitude)];
  multiplier = 1.0 / scale.multiplier;
  return SuffixOf(scale, flags);
}

double ScaleOfLetter(char letter) {
  char upper = ToUpperChar(letter);
  for (const EngineeringScale& scale : kEngineeringScales)
    if (scale.suffix.front() == upper) return scale.multiplier;
  return 1.0;
}
