/*
 * Compares the guarded math helpers with known values, mostly at the inputs where the plain
 * functions would overflow, divide by zero or leave their domain. Value-returning helpers are
 * checked through tables, and the two that modify their argument have tests of their own.
 */
#include "expr/real_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RealCase {
  const char* name;
  double actual;
  double expected;
};

TEST(RealMath, GuardedValues) {
  // Limits are the point of most rows. Zero to a negative power and tiny reciprocals stop at 1e50,
  // logarithms of zero or less take 1e-50 instead, and Pow10Clamped(400) stops at exp(350), since
  // 400 * ln 10 is about 921. DecadeOf uses the magnitude and counts 999.9995 as 1000 already, but
  // not 999.99. SignOf gives 1 for zero, where SignOrZero gives 0.
  const RealCase cases[] = {
      {"PowGuarded(0, 0)", PowGuarded(0.0, 0.0), 1.0},
      {"PowGuarded(0, -2)", PowGuarded(0.0, -2.0), 1e50},
      {"PowGuarded(0, 3)", PowGuarded(0.0, 3.0), 0.0},
      {"PowGuarded(-2, 3)", PowGuarded(-2.0, 3.0), -8.0},
      {"DecadeOf(0)", DecadeOf(0.0), 1.0},
      {"DecadeOf(999.9995)", DecadeOf(999.9995), 1000.0},
      {"DecadeOf(999.99)", DecadeOf(999.99), 100.0},
      {"DecadeOf(-0.05)", DecadeOf(-0.05), 0.01},
      {"DecadeOf(1)", DecadeOf(1.0), 1.0},
      {"Log10Clamped(0)", Log10Clamped(0.0), -50.0},
      {"Log10Clamped(-5)", Log10Clamped(-5.0), -50.0},
      {"Log10Clamped(1000)", Log10Clamped(1000.0), 3.0},
      {"LogClamped(1, e)", LogClamped(1, std::exp(1.0)), 1.0},
      {"LogClamped(0, 100)", LogClamped(0, 100.0), 2.0},
      {"LogClamped(1, 0)", LogClamped(1, 0.0), std::log(1e-50)},
      {"Pow10Clamped(2)", Pow10Clamped(2.0), 100.0},
      {"Pow10Clamped(400)", Pow10Clamped(400.0), std::exp(350.0)},
      {"Pow10Clamped(-400)", Pow10Clamped(-400.0), std::exp(-350.0)},
      {"SignOf(-3)", SignOf(-3.0), -1.0},
      {"SignOf(0)", SignOf(0.0), 1.0},
      {"SignOrZero(0)", SignOrZero(0.0), 0.0},
      {"SignOrZero(-0.1)", SignOrZero(-0.1), -1.0},
      {"SignOrZero(7)", SignOrZero(7.0), 1.0},
      {"GuardedReciprocal(1e-60)", GuardedReciprocal(1e-60), 1e50},
      {"GuardedReciprocal(-1e-60)", GuardedReciprocal(-1e-60), -1e50},
      {"GuardedReciprocal(0)", GuardedReciprocal(0.0), 1e50},
      {"GuardedReciprocal(-1e60)", GuardedReciprocal(-1e60), -1e-50},
      {"GuardedReciprocal(4)", GuardedReciprocal(4.0), 0.25},
  };
  for (const RealCase& c : cases) {
    // The tolerance is relative to the expected value, so a row that expects 0 must match exactly.
    EXPECT_NEAR(c.actual, c.expected, std::fabs(c.expected) * 1e-15) << c.name;
  }
}

TEST(RealMath, Rounding) {
  struct IntCase {
    const char* name;
    int actual;
    int expected;
  };
  // Halves round away from zero, -2.5 to -3, while the ceiling of -2.5 is -2.
  const IntCase cases[] = {
      {"RoundToNearest(-2.5)", RoundToNearest(-2.5), -3},
      {"RoundToNearest(2.5)", RoundToNearest(2.5), 3},
      {"RoundToNearest(2.49)", RoundToNearest(2.49), 2},
      {"RoundToNearest(-0.4)", RoundToNearest(-0.4), 0},
      {"CeilToInt(-2.5)", CeilToInt(-2.5), -2},
      {"CeilToInt(2.1)", CeilToInt(2.1), 3},
      // Out of the int range: saturated, never an undefined conversion.
      {"RoundToNearest(1e20)", RoundToNearest(1e20), std::numeric_limits<int>::max()},
      {"RoundToNearest(-1e20)", RoundToNearest(-1e20), std::numeric_limits<int>::min()},
      {"RoundToNearest(NaN)", RoundToNearest(std::nan("")), 0},
      {"CeilToInt(3e9)", CeilToInt(3e9), std::numeric_limits<int>::max()},
  };
  for (const IntCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(RealMath, AcoshClampedRaisesItsArgument) {
  // The argument is passed by reference and raised to 1, the lower end of acosh's domain, so the
  // caller sees the changed value. Arguments above 1 stay as they are.
  double below = 0.5;
  EXPECT_EQ(AcoshClamped(below), 0.0);
  EXPECT_EQ(below, 1.0);
  double x = 2.0;
  EXPECT_NEAR(AcoshClamped(x), std::acosh(2.0), 1e-15);
  EXPECT_EQ(x, 2.0);
}

TEST(RealMath, SnapTiny) {
  // The limit is exclusive: 9.9e-11 becomes 0 but 1e-10 stays. The magnitude decides, so -5e-11 is
  // snapped as well.
  double small = 9.9e-11, edge = 1e-10, negative = -5e-11;
  SnapTiny(small);
  SnapTiny(edge);
  SnapTiny(negative);
  EXPECT_EQ(small, 0.0);
  EXPECT_EQ(edge, 1e-10);
  EXPECT_EQ(negative, 0.0);
}

}  // namespace
