/*
 * Checks the choice of an engineering suffix with its multiplier, and the reverse step from a
 * letter to its scale.
 */
#include "core/engineering_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(EngineeringSuffix, ScalesAndMultipliers) {
  // With flags 0, "M" is 1e-3 and 1e6 is "MEG"; with flags 1 they are "m" and "M". Values outside
  // the suffix range, such as 5e-19 and 1e15, get a blank and multiplier 1.
  struct Case { double x; int flags; const char* suffix; double multiplier; } cases[] = {
      {0.1, 0, "M", 1e3},     {1.5e-16, 0, "F", 1e15},   {2.5e13, 0, "T", 1e-12}, {4700, 0, "K", 1e-3},
      {1e6, 0, "MEG", 1e-6},  {1e6, 1, "M", 1e-6},       {2.2e-6, 1, "u", 1e6},   {-3.3e-9, 0, "N", 1e9},
      {999, 0, " ", 1},       {1, 0, " ", 1},            {0, 1, " ", 1},          {5e-19, 0, " ", 1},
      {1e15, 0, " ", 1},      {9.99e14, 0, "T", 1e-12},  {0.001, 0, "M", 1e3},    {0.01, 1, "m", 1e3},
  };
  for (const Case& c : cases) {
    double multiplier = -1;
    EXPECT_EQ(EngineeringSuffix(multiplier, c.flags, c.x), c.suffix) << c.x;
    EXPECT_DOUBLE_EQ(multiplier, c.multiplier) << c.x;
  }
}

TEST(EngineeringSuffix, NonFiniteValuesAreNotScaled) {
  double multiplier = -1;
  EXPECT_EQ(EngineeringSuffix(multiplier, 0, std::numeric_limits<double>::quiet_NaN()), " ");
  EXPECT_EQ(multiplier, 1);
  EXPECT_EQ(EngineeringSuffix(multiplier, 0, -std::numeric_limits<double>::infinity()), " ");
}

// Case does not matter here, so 'M' is 1e-3 and not 1e6. An unknown letter gives 1.
TEST(ScaleOfLetter, FirstLettersOfTheFirstSet) {
  EXPECT_EQ(ScaleOfLetter('m'), 1e-3);
  EXPECT_EQ(ScaleOfLetter('M'), 1e-3);
  EXPECT_EQ(ScaleOfLetter(' '), 1);
  EXPECT_EQ(ScaleOfLetter('k'), 1e3);
  EXPECT_EQ(ScaleOfLetter('g'), 1e9);
  EXPECT_EQ(ScaleOfLetter('X'), 1);
}

}  // namespace
