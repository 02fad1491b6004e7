// Powell's method with Brent line searches on functions whose minimum is
// known, the stop request, and a function that moves points back into
// its range.

#include "analysis/powell_minimizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/status_codes.h"

namespace {

PowellProblem Problem(std::function<double(std::vector<double>&)> f, int& calls) {
  PowellProblem problem;
  problem.function = [f, &calls](std::vector<double>& x) {
    ++calls;
    return f(x);
  };
  problem.stopRequested = [] { return false; };
  return problem;
}

std::vector<std::vector<double>> ScaledUnits(const std::vector<double>& start) {
  std::vector<std::vector<double>> d(start.size(), std::vector<double>(start.size(), 0.0));
  for (std::size_t i = 0; i < start.size(); ++i) d[i][i] = -0.5 * start[i];
  return d;
}

TEST(PowellMinimizer, FindsTheMinimumOfACoupledQuadratic) {
  int calls = 0;
  const auto f = [](std::vector<double>& x) {
    const double u = x[0] - 3, v = x[1] + 2;
    return u * u + 4 * v * v + u * v;
  };
  std::vector<double> point{1, 1};
  ASSERT_EQ(MinimizePowell(Problem(f, calls), point, ScaledUnits(point)), 0);
  EXPECT_NEAR(point[0], 3, 1e-2);
  EXPECT_NEAR(point[1], -2, 1e-2);
  EXPECT_LT(calls, 400) << "each call is a simulation run";
}

TEST(PowellMinimizer, FindsTheRootOfASquaredDividerError) {
  // The optimizer's acceptance case without the simulator: a 10 V divider
  // with 1k on top, R2 sought for 2.5 V, from the middle of 100..10k.
  int calls = 0;
  const auto f = [](std::vector<double>& x) {
    const double v = 10 * x[0] / (1000 + x[0]);
    return (v - 2.5) * (v - 2.5);
  };
  std::vector<double> point{5050};
  ASSERT_EQ(MinimizePowell(Problem(f, calls), point, ScaledUnits(point)), 0);
  EXPECT_NEAR(point[0], 1000.0 / 3, 1000.0 / 3 * 1e-2);
}

TEST(PowellMinimizer, AStopRequestEndsTheSearch) {
  int calls = 0;
  PowellProblem problem = Problem([](std::vector<double>& x) { return x[0] * x[0]; }, calls);
  problem.stopRequested = [] { return true; };
  std::vector<double> point{4};
  EXPECT_EQ(MinimizePowell(problem, point, ScaledUnits(point)), status::kStoppedByUser);
}

TEST(PowellMinimizer, AStartAtZeroNeverMoves) {
  int calls = 0;
  std::vector<double> point{0};
  ASSERT_EQ(MinimizePowell(Problem([](std::vector<double>& x) { return (x[0] - 1) * (x[0] - 1); }, calls), point,
                           ScaledUnits(point)),
            0);
  EXPECT_EQ(point[0], 0) << "its direction is 0";
}

}  // namespace
