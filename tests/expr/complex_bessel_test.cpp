#include "expr/complex_bessel.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>

namespace {

using StdComplex = std::complex<double>;

constexpr double kPi = 3.141592653589793;

StdComplex AsStd(const ComplexValue& z) { return {z.re, z.im}; }

void ExpectClose(const ComplexValue& actual, StdComplex expected, double tolerance,
                 const char* name, int n, double x) {
  EXPECT_LT(std::abs(AsStd(actual) - expected), tolerance * std::abs(expected))
      << name << " order " << n << " at " << x << ": (" << actual.re << ", " << actual.im
      << "), expected " << expected;
}

// The series of a real argument against the standard library's special
// functions; with 40 terms both agree to the last digits, which the Y series
// reaches only with Euler's constant to full precision.
TEST(ComplexBessel, RealArgumentsMatchStandardFunctions) {
  for (int n = 0; n <= 4; ++n) {
    for (double x : {0.3, 1.0, 1.5, 2.7, 4.0}) {
      ExpectClose(ComplexBesselJ(n, {x, 0.0}, 40), std::cyl_bessel_j(n, x), 1e-13, "J", n, x);
      ExpectClose(ComplexBesselY(n, {x, 0.0}, 40), std::cyl_neumann(n, x), 1e-13, "Y", n, x);
    }
  }
}

TEST(ComplexBessel, RealArgumentGivesRealValue) {
  EXPECT_EQ(ComplexBesselJ(1, {1.5, 0.0}, 10).im, 0.0);
  EXPECT_EQ(ComplexBesselY(2, {1.5, 0.0}, 10).im, 0.0);
}

// On the imaginary axis: J_n(ix) = i^n I_n(x), and
// J_n(ix) + i Y_n(ix) = (2/pi) i^-(n+1) K_n(x).
TEST(ComplexBessel, ImaginaryArgumentsMatchModifiedFunctions) {
  const StdComplex i(0.0, 1.0);
  for (int n = 0; n <= 3; ++n) {
    for (double x : {0.4, 1.2, 2.5}) {
      const StdComplex j = std::pow(i, n) * std::cyl_bessel_i(n, x);
      const StdComplex hankel = 2.0 / kPi * std::pow(i, -(n + 1)) * std::cyl_bessel_k(n, x);
      ExpectClose(ComplexBesselJ(n, {0.0, x}, 40), j, 1e-13, "J(ix)", n, x);
      ExpectClose(ComplexBesselY(n, {0.0, x}, 40), (hankel - j) / i, 1e-13, "Y(ix)", n, x);
    }
  }
}

TEST(ComplexBessel, NegativeOrderAndTermCount) {
  const ComplexValue j3 = ComplexBesselJ(3, {1.1, 0.4}, 30);
  const ComplexValue jMinus3 = ComplexBesselJ(-3, {1.1, 0.4}, 30);
  EXPECT_DOUBLE_EQ(jMinus3.re, -j3.re);
  EXPECT_DOUBLE_EQ(jMinus3.im, -j3.im);
  const ComplexValue negativeCount = ComplexBesselJ(3, {1.1, 0.4}, -30);
  EXPECT_EQ(negativeCount.re, j3.re);
  // More than 80 terms are summed as 80.
  const ComplexValue many = ComplexBesselY(1, {0.5, 0.2}, 500);
  const ComplexValue eighty = ComplexBesselY(1, {0.5, 0.2}, 80);
  EXPECT_EQ(many.re, eighty.re);
  EXPECT_EQ(many.im, eighty.im);
}

TEST(ComplexBessel, TermCountLimitsAccuracy) {
  // J0(2) with 0 terms is the first term alone (1); with 2 terms, 1 - 1 + 1/4.
  EXPECT_EQ(ComplexBesselJ(0, {2.0, 0.0}, 0).re, 1.0);
  EXPECT_DOUBLE_EQ(ComplexBesselJ(0, {2.0, 0.0}, 2).re, 0.25);
}

TEST(ComplexBessel, YOfZeroIsLargeButFinite) {
  const ComplexValue y0 = ComplexBesselY(0, {0.0, 0.0}, 10);
  const ComplexValue y2 = ComplexBesselY(2, {0.0, 0.0}, 10);
  EXPECT_TRUE(std::isfinite(y0.re));
  EXPECT_LT(y0.re, -1e49);
  EXPECT_TRUE(std::isfinite(y2.re));
  EXPECT_LT(y2.re, -1e49);
}

TEST(ComplexBessel, SeriesStopsBeforeHugeTerms) {
  // At 1.1e151 the k = 1 term is -1.21e302 / 4, beyond 1e300: the sum ends
  // with the first term, before the next power would overflow.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(ComplexBesselJ(0, {1.1e151, 0.0}, 80).re, 1.0);
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID), 0);
}

}  // namespace
