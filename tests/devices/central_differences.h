#pragma once
// Central differences of a device quantity over its bias voltages, for
// checking the analytic derivatives that an evaluation or a load returns.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

// The derivative of f by x[k] at x, from f at x[k] +- step.
template <std::size_t N, class Function>
double CentralDifference(const Function& f, const std::array<double, N>& x, std::size_t k, double step = 1e-6) {
  std::array<double, N> up = x, down = x;
  up[k] += step;
  down[k] -= step;
  return (f(up) - f(down)) / (2 * step);
}

// An analytic derivative against its difference: within 1e-4 of the larger
// of the two, or within the floor (the rounding noise of the difference).
inline ::testing::AssertionResult AgreesWithDifference(double analytic, double difference, double floor) {
  const double allowed = 1e-4 * std::fmax(std::fabs(analytic), std::fabs(difference)) + floor;
  if (std::fabs(analytic - difference) <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "analytic " << analytic << ", difference " << difference;
}
