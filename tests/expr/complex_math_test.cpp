/*
 * Compares the complex functions with values worked out by hand and with std::complex. The first
 * tests fix the special results, such as 1e50 in place of an infinity, exponents limited to 350
 * either way, and an imaginary part that stays exactly 0 in real products and quotients. The later
 * ones sweep a grid of 48 points away from the branch cuts. Functions that work in place go into
 * the case tables as plain pointers; those with a separate destination are wrapped in lambdas.
 */
#include "expr/complex_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.141592653589793;

// The tolerance is relative to the expected part, so an expected 0 must be met exactly whatever
// the tolerance: with 1e-15, LN(-1) still needs a real part of exactly 0. The default asks for
// equality in both parts.
void ExpectValue(const ComplexValue& actual, double re, double im, const char* name,
                 double tolerance = 0.0) {
  EXPECT_NEAR(actual.re, re, tolerance * std::fabs(re)) << name << " real part";
  EXPECT_NEAR(actual.im, im, tolerance * std::fabs(im)) << name << " imaginary part";
}

ComplexValue Applied(void (*operation)(ComplexValue&), ComplexValue z) {
  operation(z);
  return z;
}

TEST(ComplexDivide, RealOperands) {
  struct Case {
    const char* name;
    double a, b, expected;
  };
  // A zero divisor acts like 1e-50: 5/0 gives 5e50 with the dividend's sign kept, and 0/0 gives 0
  // rather than NaN.
  const Case cases[] = {
      {"0/0", 0.0, 0.0, 0.0},     {"5/0", 5.0, 0.0, 5e50},
      {"-5/0", -5.0, 0.0, -5e50}, {"6/-3", 6.0, -3.0, -2.0},
  };
  for (const Case& c : cases) {
    ComplexValue a{c.a, 0.0};
    ComplexDivideInPlace(a, {c.b, 0.0});
    EXPECT_EQ(a.re, c.expected) << c.name;
    EXPECT_EQ(a.im, 0.0) << c.name;
  }
}

TEST(ComplexDivide, ComplexOperands) {
  ComplexValue a{1.0, 2.0};
  ComplexDivideInPlace(a, {3.0, -4.0});
  const std::complex<double> expected = std::complex<double>(1, 2) / std::complex<double>(3, -4);
  ExpectValue(a, expected.real(), expected.imag(), "(1+2j)/(3-4j)", 1e-15);

  ComplexValue byZero{2.0, 3.0};  // |b|^2 = 0 becomes 1e-50: the quotient is 0 / 1e-50
  ComplexDivideInPlace(byZero, {0.0, 0.0});
  ExpectValue(byZero, 0.0, 0.0, "(2+3j)/0");
}

TEST(ComplexDivide, RealByComplex) {
  ComplexValue dst;
  // The divisor comes before the dividend. For a zero divisor the result is a plain 1e50: the -3
  // lends it neither sign nor size, unlike -5/0 above.
  RealDivideByComplex(dst, {0.0, 0.0}, -3.0);
  ExpectValue(dst, 1e50, 0.0, "-3/0");
  RealDivideByComplex(dst, {4.0, 0.0}, 2.0);
  ExpectValue(dst, 0.5, 0.0, "2/4");
  RealDivideByComplex(dst, {0.0, 2.0}, 1.0);
  ExpectValue(dst, 0.0, -0.5, "1/2j");
}

TEST(ComplexMultiply, RealPathKeepsAnExactZero) {
  ComplexValue a{-2.0, 0.0};
  ComplexMultiplyInPlace(a, {3.0, -0.0});
  EXPECT_EQ(a.re, -6.0);
  EXPECT_EQ(a.im, 0.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check. It matters because
  // atan2 gives -pi instead of pi for a negative real part with an imaginary part of -0.0.
  EXPECT_FALSE(std::signbit(a.im));
}

TEST(ComplexDivideByReal, RealStaysRealEvenByZero) {
  ComplexValue z{2.0, 0.0};
  ComplexDivideByRealInPlace(z, 0.0);
  // Dividing the imaginary part as well would make it 0/0, a NaN, and the value would no longer
  // count as real.
  EXPECT_TRUE(z.IsReal());
  ComplexValue w;
  ComplexDivideByReal(w, {2.0, 4.0}, 2.0);
  ExpectValue(w, 1.0, 2.0, "(2+4j)/2");
}

// The values the described behaviour fixes, some of them where the
// standard library would give an infinity or a NaN.
TEST(ComplexMath, GuardedAndHandCheckedValues) {
  struct Case {
    const char* name;
    void (*operation)(ComplexValue&);
    ComplexValue z;
    double re, im;
  };
  // Not every pole gives 1e50: COTH(0) is 0. The SIN rows show a limit on one side only: 1e9 is
  // cut to 1e8, while -1e9 is used as it is.
  const Case cases[] = {
      {"ASIN(2)", ComplexAsin, {2.0, 0.0}, 1.5707963267948966, 1.3169578969248166},
      {"ACOSH(0.5)", ComplexAcosh, {0.5, 0.0}, 0.0, kPi / 3.0},
      {"LN(0)", ComplexLn, {0.0, 0.0}, -1e50, 0.0},
      {"LN(-1)", ComplexLn, {-1.0, 0.0}, 0.0, kPi},
      {"LN(-e)", ComplexLn, {-std::exp(1.0), 0.0}, 1.0, kPi},
      {"COT(0)", ComplexCot, {0.0, 0.0}, 1e50, 0.0},
      {"CSC(0)", ComplexCsc, {0.0, 0.0}, 1e50, 0.0},
      {"SEC(0)", ComplexSec, {0.0, 0.0}, 1.0, 0.0},
      {"COTH(0)", ComplexCoth, {0.0, 0.0}, 0.0, 0.0},
      {"SIN(1e9)", ComplexSin, {1e9, 0.0}, std::sin(1e8), 0.0},
      {"SIN(-1e9)", ComplexSin, {-1e9, 0.0}, std::sin(-1e9), 0.0},
      {"ATANH(0.5)", ComplexAtanh, {0.5, 0.0}, std::atanh(0.5), 0.0},
      {"ATAN(1)", ComplexAtan, {1.0, 0.0}, kPi / 4.0, 0.0},
      {"ACOT(1)", ComplexAcot, {1.0, 0.0}, kPi / 4.0, 0.0},
      {"ACOS(0.5)", ComplexAcos, {0.5, 0.0}, kPi / 3.0, 0.0},
      {"ASEC(2)", ComplexAsec, {2.0, 0.0}, kPi / 3.0, 0.0},
      {"ACSC(2)", ComplexAcsc, {2.0, 0.0}, kPi / 6.0, 0.0},
      {"ASINH(1)", ComplexAsinh, {1.0, 0.0}, std::asinh(1.0), 0.0},
      {"SINH(1)", ComplexSinh, {1.0, 0.0}, std::sinh(1.0), 0.0},
      {"TANH(-2)", ComplexTanh, {-2.0, 0.0}, std::tanh(-2.0), 0.0},
      {"SECH(1)", ComplexSech, {1.0, 0.0}, 1.0 / std::cosh(1.0), 0.0},
  };
  // The described formulas lose a few bits to cancellation (ASIN(2) goes
  // through 2 - sqrt(3)); a few units in the last place are allowed.
  for (const Case& c : cases) {
    ExpectValue(Applied(c.operation, c.z), c.re, c.im, c.name, 1e-15);
  }
}

// The real part of the exponent is held within -350 to 350. e^350 is about 1e152, so even the
// square of a result stays finite, near 1e304.
TEST(ComplexMath, ExponentIsClamped) {
  ComplexValue dst;
  ComplexExp(dst, {1000.0, 0.0});
  ExpectValue(dst, std::exp(350.0), 0.0, "EXP(1000)", 1e-15);
  ComplexExp(dst, {-1000.0, 0.0});
  ExpectValue(dst, std::exp(-350.0), 0.0, "EXP(-1000)", 1e-15);
  // Only the real part is limited, the angle is kept. cos(pi/2) in doubles is about 6e-17, not 0,
  // so the expected real part is still about 6e135.
  ComplexExp(dst, {1000.0, kPi / 2.0});
  ExpectValue(dst, std::exp(350.0) * std::cos(kPi / 2.0), std::exp(350.0), "EXP(1000+j pi/2)",
              1e-15);
}

// The root is exp(ln(-4) / 2), which is 2 (cos(pi/2) + j sin(pi/2)): the real part comes out near
// 1.2e-16, and the test holds it to being nonzero.
TEST(ComplexMath, SquareRootOfNegativeRealGoesThroughTheExponential) {
  ComplexValue dst;
  ComplexSqrt(dst, {-4.0, 0.0});
  EXPECT_NE(dst.re, 0.0);  // rounding size, not exactly 0
  EXPECT_LT(std::fabs(dst.re), 1e-15);
  EXPECT_NEAR(dst.im, 2.0, 1e-15);
  ComplexSqrt(dst, {9.0, 0.0});
  ExpectValue(dst, 3.0, 0.0, "SQRT(9)");
}

TEST(ComplexMath, PowerOfRealValues) {
  ComplexValue dst;
  ComplexPowReal(dst, {-8.0, 0.0}, 3.0);
  ExpectValue(dst, -512.0, 0.0, "(-8)^3");
  ComplexPowReal(dst, {0.0, 0.0}, -1.0);
  ExpectValue(dst, 1e50, 0.0, "0^-1");
  ComplexPowReal(dst, {0.0, 2.0}, 2.0);
  // An absolute tolerance, since ExpectValue would want exactly 0 for the imaginary part: 4
  // sin(pi) in doubles is about 4.9e-16.
  EXPECT_NEAR(dst.re, -4.0, 1e-15);
  EXPECT_NEAR(dst.im, 0.0, 1e-15);
}

TEST(ComplexMath, AbsAndArg) {
  EXPECT_EQ(ComplexAbs({-3.0, 0.0}), 3.0);
  EXPECT_EQ(ComplexAbs({3.0, -4.0}), 5.0);
  EXPECT_EQ(ComplexArg({0.0, 0.0}), 0.0);
  // Plain atan2(0.0, -0.0) is pi, so this zero needs a case of its own.
  EXPECT_EQ(ComplexArg({-0.0, 0.0}), 0.0);
  EXPECT_EQ(ComplexArg({-1.0, 0.0}), kPi);
}

TEST(ComplexMath, Reflection) {
  struct Case {
    const char* name;
    ComplexValue z;
    double re, im;
  };
  // The values follow (1+z)/(1-z): 0.5 gives 1.5/0.5 = 3 and j gives (1+j)/(1-j) = j. At z = 1 the
  // divisor is 0 and the result is 0, not a large number.
  const Case cases[] = {
      {"z = 1", {1.0, 0.0}, 0.0, 0.0},
      {"z = 0", {0.0, 0.0}, 1.0, 0.0},
      {"z = j", {0.0, 1.0}, 0.0, 1.0},
      {"z = 0.5", {0.5, 0.0}, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    ComplexValue dst;
    ComplexReflection(dst, c.z);
    ExpectValue(dst, c.re, c.im, c.name, 1e-15);
  }
}

TEST(ComplexMath, FunctionCodes) {
  EXPECT_EQ(ComplexFunctionForCode(580), &ComplexSin);
  EXPECT_EQ(ComplexFunctionForCode(588), &ComplexAtan);
  EXPECT_EQ(ComplexFunctionForCode(595), &ComplexCoth);
  EXPECT_EQ(ComplexFunctionForCode(603), &ComplexAcsch);
  EXPECT_EQ(ComplexFunctionForCode(579), nullptr);
  EXPECT_EQ(ComplexFunctionForCode(604), nullptr);
}

}  // namespace

namespace {

using StdComplex = std::complex<double>;

// Grid points off both axes and off the lines |re| = 1 and |im| = 1, so that
// none lies on a branch cut of any function below.
constexpr double kGridRe[] = {-2.3, -1.4, -0.6, -0.2, 0.3, 0.7, 1.6, 2.9};
constexpr double kGridIm[] = {-1.9, -0.8, -0.35, 0.25, 0.9, 1.7};
constexpr double kGridTolerance = 1e-12;

struct GridCase {
  const char* name;
  void (*operation)(ComplexValue&);
  StdComplex (*reference)(StdComplex);
};

void ExpectOnGrid(const GridCase& c, bool rightHalfPlaneOnly = false) {
  for (double re : kGridRe) {
    if (rightHalfPlaneOnly && re < 0.0) continue;
    for (double im : kGridIm) {
      const ComplexValue actual = Applied(c.operation, {re, im});
      const StdComplex expected = c.reference({re, im});
      // The error is measured against the size of the whole value, so a part much smaller than the
      // other may be off by more than 1e-12 of itself.
      EXPECT_LT(std::abs(StdComplex(actual.re, actual.im) - expected), kGridTolerance * std::abs(expected))
          << c.name << "(" << re << ", " << im << ") = (" << actual.re << ", " << actual.im
          << "), expected " << expected;
    }
  }
}

TEST(ComplexMathGrid, AgreesWithStdComplex) {
  // Functions that std::complex lacks are referred to the reciprocal, as ACOT(z) = atan(1/z). The
  // EXP, SQRT and POW rows pass z as source and destination at once, so they also check that the
  // two may be the same object.
  const GridCase cases[] = {
      {"SIN", ComplexSin, [](StdComplex z) { return std::sin(z); }},
      {"COS", ComplexCos, [](StdComplex z) { return std::cos(z); }},
      {"TAN", ComplexTan, [](StdComplex z) { return std::tan(z); }},
      {"COT", ComplexCot, [](StdComplex z) { return 1.0 / std::tan(z); }},
      {"SEC", ComplexSec, [](StdComplex z) { return 1.0 / std::cos(z); }},
      {"CSC", ComplexCsc, [](StdComplex z) { return 1.0 / std::sin(z); }},
      {"ASIN", ComplexAsin, [](StdComplex z) { return std::asin(z); }},
      {"ACOS", ComplexAcos, [](StdComplex z) { return std::acos(z); }},
      {"ATAN", ComplexAtan, [](StdComplex z) { return std::atan(z); }},
      {"ACOT", ComplexAcot, [](StdComplex z) { return std::atan(1.0 / z); }},
      {"ASEC", ComplexAsec, [](StdComplex z) { return std::acos(1.0 / z); }},
      {"ACSC", ComplexAcsc, [](StdComplex z) { return std::asin(1.0 / z); }},
      {"SINH", ComplexSinh, [](StdComplex z) { return std::sinh(z); }},
      {"COSH", ComplexCosh, [](StdComplex z) { return std::cosh(z); }},
      {"TANH", ComplexTanh, [](StdComplex z) { return std::tanh(z); }},
      {"COTH", ComplexCoth, [](StdComplex z) { return 1.0 / std::tanh(z); }},
      {"SECH", ComplexSech, [](StdComplex z) { return 1.0 / std::cosh(z); }},
      {"CSCH", ComplexCsch, [](StdComplex z) { return 1.0 / std::sinh(z); }},
      {"ASINH", ComplexAsinh, [](StdComplex z) { return std::asinh(z); }},
      {"ATANH", ComplexAtanh, [](StdComplex z) { return std::atanh(z); }},
      {"ACOTH", ComplexAcoth, [](StdComplex z) { return std::atanh(1.0 / z); }},
      {"ACSCH", ComplexAcsch, [](StdComplex z) { return std::asinh(1.0 / z); }},
      {"LN", ComplexLn, [](StdComplex z) { return std::log(z); }},
      {"EXP", [](ComplexValue& z) { ComplexExp(z, z); }, [](StdComplex z) { return std::exp(z); }},
      {"SQRT", [](ComplexValue& z) { ComplexSqrt(z, z); }, [](StdComplex z) { return std::sqrt(z); }},
      {"POW 2.5", [](ComplexValue& z) { ComplexPowReal(z, z, 2.5); },
       [](StdComplex z) { return std::pow(z, 2.5); }},
      {"POW -3", [](ComplexValue& z) { ComplexPowReal(z, z, -3.0); },
       [](StdComplex z) { return std::pow(z, -3.0); }},
      {"reciprocal", ComplexReciprocal, [](StdComplex z) { return 1.0 / z; }},
  };
  for (const GridCase& c : cases) ExpectOnGrid(c);
}

// ACOSH is ln(z + sqrt(z^2 - 1)) with the principal root: in the right half
// plane that is the principal ACOSH; in the left half plane it is the other
// inverse, -acosh(z), whose COSH is z as well.
TEST(ComplexMathGrid, AcoshAndAsechBranches) {
  ExpectOnGrid({"ACOSH", ComplexAcosh, [](StdComplex z) { return std::acosh(z); }}, true);
  // The real part of 1/z has the same sign as that of z, so ASECH changes branch at the same line
  // as ACOSH.
  ExpectOnGrid({"ASECH", ComplexAsech, [](StdComplex z) { return std::acosh(1.0 / z); }}, true);
  ExpectOnGrid({"ACOSH left", ComplexAcosh,
                [](StdComplex z) { return z.real() < 0.0 ? -std::acosh(z) : std::acosh(z); }});
  ExpectOnGrid({"ASECH left", ComplexAsech,
                [](StdComplex z) { return z.real() < 0.0 ? -std::acosh(1.0 / z) : std::acosh(1.0 / z); }});
}

}  // namespace
