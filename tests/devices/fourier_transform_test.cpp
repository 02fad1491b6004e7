/*
 * Transforms a cosine with a constant offset forward and back, checking the unscaled forward sums
 * and that the inverse restores the samples.
 */
#include "devices/fourier_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

TEST(FourierTransform, ToneLandsInItsBinAndTheInverseGivesItBack) {
  constexpr int n = 64;
  std::vector<double> re(n), im(n, 0.0);
  for (int j = 0; j < n; ++j) re[j] = std::cos(2 * std::numbers::pi * 5 * j / n) + 0.25;
  const std::vector<double> original = re;
  FourierTransform(re, im, false);
  for (int k = 0; k < n; ++k) {
    // The offset sums to 0.25 * 64 = 16 in bin 0; the cosine splits into 32 each in bins 5 and 59.
    const double expected = k == 0 ? 0.25 * n : (k == 5 || k == n - 5) ? n / 2.0 : 0.0;
    EXPECT_NEAR(re[k], expected, 1e-9) << k;
    EXPECT_NEAR(im[k], 0.0, 1e-9) << k;
  }
  FourierTransform(re, im, true);
  for (int j = 0; j < n; ++j) {
    EXPECT_NEAR(re[j], original[j], 1e-12) << j;
    EXPECT_NEAR(im[j], 0.0, 1e-12) << j;
  }
}

}  // namespace
