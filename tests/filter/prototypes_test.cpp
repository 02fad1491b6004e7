/*
 * Checks the normalised filter prototypes and the order estimates against textbook values and
 * identities. Most tests run ComputePrototype through Prototype, which hands back the work arrays;
 * SectionPoles reads these as a pole list and ExpectSamePoles compares it with the expected
 * positions. The arrays count sections from 1: entries 1 to n/2 hold pole pairs, and an odd order
 * adds its real pole at n/2 + 1. The other tests look at section coefficients, polynomial
 * expansion and factoring, the elliptic integral and the closed-form orders.
 */
#include "filter/prototypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "filter/order_estimate.h"

namespace filter {
namespace {

struct Pole {
  double sigma, omega;  // −sigma ± j·omega
};

// The poles of the sections: a pair per complex entry, the real pole once.
std::vector<Pole> SectionPoles(const FilterWorkArrays& w, int n) {
  // For n = 3 the pair comes from entry 1 and the real pole from entry 2; entry 0 is not read. The
  // sign of omega is dropped because a pair stands for both signs.
  std::vector<Pole> poles;
  for (int s = 1; s <= n / 2; ++s) poles.push_back({w.sigma[s], std::fabs(w.omega[s])});
  if (n % 2) poles.push_back({w.sigma[n / 2 + 1], std::fabs(w.omega[n / 2 + 1])});
  return poles;
}

// Both lists are taken by value so they can be sorted by omega, which makes the check independent
// of section order. The tolerance is absolute for values up to 1 and relative above that.
void ExpectSamePoles(std::vector<Pole> got, std::vector<Pole> want, double tolerance) {
  ASSERT_EQ(got.size(), want.size());
  auto order = [](const Pole& a, const Pole& b) { return a.omega < b.omega; };
  std::sort(got.begin(), got.end(), order);
  std::sort(want.begin(), want.end(), order);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].sigma, want[i].sigma, tolerance * std::max(1.0, std::fabs(want[i].sigma))) << i;
    EXPECT_NEAR(got[i].omega, want[i].omega, tolerance * std::max(1.0, std::fabs(want[i].omega))) << i;
  }
}

// Uses EXPECT because a gtest ASSERT cannot return from a function with a result; after a failure
// the caller still gets the arrays as they stand.
FilterWorkArrays Prototype(int response, int n, double ripple, double omega, double atten) {
  FilterDesign design;
  EXPECT_EQ(ComputePrototype(design, response, n, ripple, omega, atten), 0);
  return design.work;
}

TEST(Prototypes, PolesMatchTheClassicalPositions) {
  // Order 3 poles lie on the unit circle: one at -1 and a pair at 60 degrees from the real axis,
  // so sigma = 0.5 and omega = 0.866025.
  ExpectSamePoles(SectionPoles(Prototype(kButterworth, 3, 0, 1, 10), 3), {{1, 0}, {0.5, 0.866025}}, 1e-6);
  ExpectSamePoles(SectionPoles(Prototype(kChebyshev, 4, 0.5, 1, 10), 4),
                  {{0.175353, 1.016253}, {0.423340, 0.420946}}, 1e-6);
  const FilterWorkArrays inverse = Prototype(kInverseChebyshev, 3, 0, 1, 40);
  ExpectSamePoles(SectionPoles(inverse, 3), {{0.352300, 0}, {0.161149, 0.295933}}, 1e-6);
  // zero2 holds the squared zero frequency: 1/cos(30°) = 1.1547, squared 1.3333.
  EXPECT_NEAR(inverse.zero2[1], 1.333333, 1e-6);
}

TEST(Prototypes, ButterworthSectionsAndStageQ) {
  FilterDesign design;
  ASSERT_EQ(ComputePrototype(design, kButterworth, 2, 0, 1, 10), 0);
  EXPECT_NEAR(design.work.a1[1], std::sqrt(2.0), 1e-15);
  EXPECT_EQ(design.work.a0[1], 1.0);
  // The section is s² + √2·s + 1, so Q = √a0/a1 = 0.7071. q0 counts stages from 0, while a0 and a1
  // count from 1.
  EXPECT_NEAR(design.q0[0], 1 / std::sqrt(2.0), 1e-15);
  ASSERT_EQ(ComputePrototype(design, kButterworth, 3, 0, 1, 10), 0);
  // Entry 2 is the real pole at -1. Its a0 is the constant of s + 1, while a1 holds twice sigma,
  // so a single section must be rebuilt from a0 alone.
  EXPECT_NEAR(design.work.a1[2], 2.0, 1e-15);
  EXPECT_NEAR(design.work.a0[2], 1.0, 1e-15);
}

TEST(Prototypes, ChebyshevRippleBelowAThousandthIsAThousandth) {
  // With zero ripple the epsilon of the Chebyshev formula is 0 and its reciprocal has no finite
  // value, hence the floor. Both calls must then take the same path, so the results are compared
  // exactly.
  const FilterWorkArrays zero = Prototype(kChebyshev, 3, 0, 1, 10);
  const FilterWorkArrays floor = Prototype(kChebyshev, 3, 0.001, 1, 10);
  EXPECT_EQ(zero.a0[1], floor.a0[1]);
  EXPECT_EQ(zero.a1[2], floor.a1[2]);
}

TEST(Prototypes, EllipticPolesAndZerosAtSteepnessTwo) {
  const FilterWorkArrays three = Prototype(kElliptic, 3, 1, 2, 10);
  ExpectSamePoles(SectionPoles(three, 3), {{0.539958, 0}, {0.217034, 0.981575}}, 1e-6);
  EXPECT_NEAR(std::sqrt(three.zero2[1]), 2.270068, 1e-6);
  const FilterWorkArrays four = Prototype(kElliptic, 4, 1, 2, 10);
  ExpectSamePoles(SectionPoles(four, 4), {{0.351273, 0.442498}, {0.121478, 0.989176}}, 1e-6);
  // Each pole pair keeps its own zero.
  for (int s = 1; s <= 2; ++s) {
    // The 0.5 limit separates the two pairs, omega 0.4425 and 0.9892, whichever section they land
    // in. The upper pair takes the nearer zero, √4.59326 = 2.143, and the lower one √24.2272 =
    // 4.922.
    const double want = std::fabs(four.omega[s]) < 0.5 ? 4.59326 : 24.2272;
    EXPECT_NEAR(four.zero2[s], want, 1e-5 * want) << s;
  }
}

TEST(Prototypes, EllipticFactorsEveryOrderUpToFourteen) {
  for (int n = 2; n <= 14; ++n) {
    FilterDesign design;
    EXPECT_EQ(ComputePrototype(design, kElliptic, n, 1, 2, 10), 0) << n;
    for (int s = 1; s <= n / 2; ++s) EXPECT_GT(design.work.sigma[s], 0) << n << " " << s;
  }
}

// The sections multiplied out: the reverse Bessel polynomial, unit delay.
TEST(Prototypes, BesselSectionsMultiplyToTheBesselPolynomial) {
  for (int n = 1; n <= 10; ++n) {
    const FilterWorkArrays w = Prototype(kBessel, n, 0, 1, 10);
    std::vector<std::complex<double>> product{1.0};
    auto multiply = [&](std::vector<double> factor) {
      // Coefficients run from the lowest power up, so multiplying is a convolution. The result
      // needs its own vector because product is still being read.
      std::vector<std::complex<double>> next(product.size() + factor.size() - 1, 0.0);
      for (std::size_t i = 0; i < product.size(); ++i)
        for (std::size_t j = 0; j < factor.size(); ++j) next[i + j] += product[i] * factor[j];
      product = next;
    };
    for (int s = 1; s <= n / 2; ++s) multiply({w.a0[s], w.a1[s], 1.0});
    if (n % 2) multiply({w.a0[n / 2 + 1], 1.0});
    for (int k = 0; k <= n; ++k) {
      // Coefficient of s^k: (2n − k)! / (2^(n−k)·k!·(n − k)!).
      const double want = std::exp(std::lgamma(2 * n - k + 1) - (n - k) * std::log(2.0) - std::lgamma(k + 1) -
                                   std::lgamma(n - k + 1));
      // Comparing the ratio with 1 makes the tolerance relative, since for n = 10 the coefficients
      // run from 1 to 654729075. For n = 2 the formula gives 3, 3, 1.
      EXPECT_NEAR(product[k].real() / want, 1.0, 5e-6) << n << " s^" << k;
    }
  }
}

TEST(Prototypes, ExpandPolynomialAndBairstowAreInverse) {
  const std::vector<double> p = ExpandPolynomial({1, 2, 3});  // (x+1)(x+2)(x+3)
  EXPECT_EQ(p, (std::vector<double>{6, 11, 6, 1}));
  Factorisation f;
  ASSERT_TRUE(BairstowFactor(p, f));
  ASSERT_EQ(f.quadratics.size(), 1u);
  ASSERT_TRUE(f.hasRealRoot);
  const double root = f.realRoot;
  // Which of the three roots is left beside the quadratic depends on where the iteration
  // converges, so each is accepted.
  EXPECT_TRUE(std::fabs(root + 1) < 1e-9 || std::fabs(root + 2) < 1e-9 || std::fabs(root + 3) < 1e-9);
  EXPECT_NEAR(EllipticIntegralK(0), M_PI / 2, 1e-15);
  // The argument is the modulus k, not the parameter m = k²; K at m = 0.5 would be 1.854.
  EXPECT_NEAR(EllipticIntegralK(0.5), 1.685750354812596, 1e-12);
}

TEST(Orders, ClosedFormExamples) {
  auto e = [](double a, double r) { return std::sqrt((std::pow(10, a / 10) - 1) / (std::pow(10, r / 10) - 1)); };
  const double half = HalfPowerDecibels();
  // e(20, half) = √99 = 9.95, and ln 9.95 / ln 2 = 3.31 rounds up to 4.
  EXPECT_EQ(EstimateOrder(kButterworth, {.ratio = 2, .e = e(20, half)}, 0), 4);
  EXPECT_NEAR(e(40, 1), 196.513, 1e-3);
  EXPECT_EQ(EstimateOrder(kChebyshev, {.omega = 2, .e = e(40, 1)}, 0), 5);
  EXPECT_EQ(EstimateEllipticOrder(1, 1000, 40, 2000), 4);
  EXPECT_EQ(EstimateEllipticOrder(0.5, 1000, 60, 1500), 6);
  // A close case: acosh(2862.8)/acosh(1.5) = 8.99, just under 9.
  EXPECT_EQ(EstimateOrder(kChebyshev, {.omega = 1.5, .e = e(60, 0.5)}, 0), 9);
  // A ratio of 1 has logarithm 0, so no order can be computed and the last argument comes back.
  EXPECT_EQ(EstimateOrder(kButterworth, {.ratio = 1, .e = 3}, 7), 7);
  EXPECT_EQ(EstimateBesselOrder(1000, 1.5), 10);
  EXPECT_LT(BesselResponseAt(4, 1).attenuation, 3.1);
  EXPECT_GT(BesselResponseAt(4, 1).attenuation, 2.9);
}

}  // namespace
}  // namespace filter
