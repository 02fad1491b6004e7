/*
 * Checks the numerical helpers for lossy line coefficients on plain numbers, without a circuit.
 * The special functions and impulse responses are tested first, then the integration and
 * interpolation helpers, and last the functions that fill an LtraCoefficients from a list of past
 * time points.
 */
#include "devices/ltra_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(LtraFunctions, ApproximationsAgainstTheLibrary) {
  // 3.74 and 3.76 lie on either side of 3.75, where the Bessel approximations change formula.
  for (double x : {-5.0, -1.0, 0.0, 0.3, 2.0, 3.74, 3.76, 8.0, 20.0}) {
    EXPECT_NEAR(BesselI0(x), std::cyl_bessel_i(0.0, std::fabs(x)), 2e-7 * std::cyl_bessel_i(0.0, std::fabs(x))) << x;
    // The library function takes no negative argument; I1 is odd, so the sign is put back
    // afterwards.
    const double i1 = std::copysign(std::cyl_bessel_i(1.0, std::fabs(x)), x);
    EXPECT_NEAR(BesselI1(x), i1, 2e-7 * std::fabs(i1) + 1e-12) << x;
  }
  for (double x : {0.0, 0.5, 1.0, 2.5, 5.0}) EXPECT_NEAR(ErfcApprox(x), std::erfc(x), 2e-7) << x;
  // The limit of I1(x) / x at 0, where a plain division would be 0 / 0.
  EXPECT_DOUBLE_EQ(BesselI1OverX(0), 0.5);
  const double alpha = 1e7, delay = 5e-9;
  EXPECT_DOUBLE_EQ(RlcH2Response(delay, delay, alpha, alpha), alpha * alpha * delay * std::exp(-alpha * delay) / 2);
  EXPECT_EQ(RlcH2Response(0.9 * delay, delay, alpha, alpha), 0.0);
}

// The paired evaluation that the coefficient lists use gives exactly the
// values of the two responses alone: before, at and after the delay, with
// Bessel arguments below and above 3.75, and with alpha unlike beta.
TEST(LtraFunctions, PairedResponsesAreThoseOfTheSingleFunctions) {
  const double delay = 5e-9;
  for (const double alpha : {1e7, 1e9}) {
    for (const double beta : {alpha, 2 * alpha}) {
      // The decay at the delay does not depend on t, so the caller computes it once and passes it
      // in.
      const double decay = std::exp(-beta * delay);
      for (const double t : {0.0, 4e-9, delay, 5.001e-9, 6e-9, 2e-8, 1e-7, 3e-6}) {
        const RlcResponses r = RlcResponsesAt(t, delay, alpha, beta, decay);
        EXPECT_EQ(r.h2, RlcH2Response(t, delay, alpha, beta)) << alpha << " " << beta << " " << t;
        EXPECT_EQ(r.w3, RlcI0Term(t, delay, beta)) << alpha << " " << beta << " " << t;
      }
    }
  }
}

TEST(LtraFunctions, IntegralsWeightsAndTheStraightLineTest) {
  // The line through (0, 1) and (2, 5) integrated from 1 to 2: 3.5 + ... = 4.
  EXPECT_DOUBLE_EQ(LineIntegral1(1, 2, 1, 5, 0, 2), 4.0);
  EXPECT_EQ(LineIntegral1(1, 2, 1, 5, 2, 2), 0.0);
  double w[3];
  ASSERT_EQ(QuadraticInterpolationWeights(2, 1, 2, 4, w), 0);
  EXPECT_EQ(w[0], 0.0);
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[2], 0.0);
  // The weights at 3 are -1/3, 1 and 1/3, and -1/3 + 4 + 16/3 = 9.
  ASSERT_EQ(QuadraticInterpolationWeights(3, 1, 2, 4, w), 0);
  EXPECT_NEAR(w[0] * 1 + w[1] * 4 + w[2] * 16, 9.0, 1e-12);  // x^2 exactly
  // Two equal abscissas would divide by zero, so the function returns 1.
  EXPECT_EQ(QuadraticInterpolationWeights(3, 1, 1, 4, w), 1);
  EXPECT_TRUE(StraightLineCheck(0, 0, 1, 1, 2, 2, 1e-3, 1e-12));
  EXPECT_FALSE(StraightLineCheck(0, 0, 1, 5, 2, 0, 1e-3, 1e-12));
}

TEST(LtraCoefficientLists, FirstCoefficientsAndTheAuxiliaryIndex) {
  const std::vector<double> times = {0, 1e-9, 2e-9, 3e-9};
  LtraCoefficients c;
  c.h1.assign(5, 0.0);
  c.h2.assign(5, 0.0);
  c.h3.assign(5, 0.0);
  // h is the gap from the last stored point, 3 ns, to the present 3.5 ns.
  const double a = 1e-12, b = 1e-14, t = 3.5e-9, h = 0.5e-9;
  ASSERT_EQ(RcCoefficients(c, a, b, t, times, 3), 0);
  EXPECT_DOUBLE_EQ(c.first1, RcSqrtTerm(h, a) / h);
  EXPECT_DOUBLE_EQ(c.first2, RcErfcTerm(h, b) / h);
  int aux = -1;
  ASSERT_EQ(RlcCoefficients(c, 5e-9, 1e7, 1e7, t, times, 3, aux), 0);  // before one delay
  EXPECT_EQ(aux, 0);
  EXPECT_EQ(c.first2, 0.0);
  EXPECT_EQ(c.first3, 0.0);
  // 3.5 - 1.5 = 2 ns falls exactly on point 2, and the index returned is the one before it.
  EXPECT_EQ(RlcAuxiliaryIndex(1.5e-9, t, times, 3), 1);  // exactly one delay after point 2
  // Index 5 lies beyond both the four time points and the five-element lists.
  EXPECT_EQ(RcCoefficients(c, a, b, t, times, 5), 15002);
}

}  // namespace
