/*
 * Checks the random deviation of one toleranced value. The fixture seeds the generator, builds the
 * Gaussian table and links both the table and the per-run random numbers into a DeviationContext,
 * which MonteCarloDeviate reads. Tests steer the result through the distribution, the LOT or DEV
 * group and the numbers stored in that shared state.
 */
#include "analysis/monte_carlo_deviate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/random_numbers.h"

namespace {

class MonteCarloDeviateTest : public ::testing::Test {
 protected:
  MonteCarloDeviateTest() {
    // A fixed seed makes the statistical limits below repeatable.
    SeedRandomNumbers(18);
    EXPECT_EQ(BuildGaussianTable(table), 0);
    // The context only points at the fixture's members, so a test that writes to randoms changes
    // what the next deviation uses.
    context.table = &table;
    context.randoms = &randoms;
  }
  GaussianTable table;
  MonteCarloRandoms randoms;
  DeviationContext context;
};

TEST_F(MonteCarloDeviateTest, TheGaussianTableIsANormalHistogramShiftedByTen) {
  ASSERT_EQ(table.Count(), kGaussianTableSize);
  double sum = 0, squares = 0;
  // Entries count from 1; index 0 is not part of the table, so the loops run from 1 through
  // Count().
  for (int k = 1; k <= table.Count(); ++k) sum += table.entries[static_cast<std::size_t>(k)];
  const double mean = sum / table.Count();
  for (int k = 1; k <= table.Count(); ++k) squares += std::pow(table.entries[static_cast<std::size_t>(k)] - mean, 2);
  EXPECT_NEAR(mean, 10.000, 5e-4);
  EXPECT_NEAR(std::sqrt(squares / table.Count()), 0.99108, 5e-5);
  EXPECT_NEAR(table.entries[1], 7.0, 1e-9) << "the table reaches -3 sigma";
  EXPECT_NEAR(table.entries.back(), 13.0, 1e-9) << "and +3 sigma";
  EXPECT_EQ(BuildGaussianTable(table), 0) << "building again starts afresh";
  EXPECT_EQ(table.Count(), kGaussianTableSize);
}

TEST_F(MonteCarloDeviateTest, WorstCaseGivesExactlyNominalPlusOrMinusTolerance) {
  std::set<double> seen;
  // 200 draws make it practically certain that both signs turn up. The values 95 and 105 are exact
  // doubles, so the set can be compared directly.
  for (int i = 0; i < 200; ++i) seen.insert(MonteCarloDeviate(context, 100.0, 5.0, kMonteCarloWorstCase, kPrivateRandom, false));
  EXPECT_EQ(seen, (std::set<double>{95.0, 105.0}));
}

TEST_F(MonteCarloDeviateTest, UniformAndGaussianValuesStayInsideTheirRanges) {
  const double sd = context.standardDeviations;
  double low = 1e300, high = -1e300;
  for (int i = 0; i < 5000; ++i) {
    const double u = MonteCarloDeviate(context, 100.0, 5.0, kMonteCarloUniform, kPrivateRandom, false);
    EXPECT_LE(std::fabs(u - 100.0), 5.0);
    const double g = MonteCarloDeviate(context, 100.0, 5.0, kMonteCarloGaussian, kPrivateRandom, false);
    low = std::min(low, g), high = std::max(high, g);
  }
  // The tolerance spans sd standard deviations, so one sigma is 5 / sd and the table's end lies at
  // 3 sigma. With sd = 2.58 that is about 5.81, so a Gaussian value may pass the tolerance of 5.
  EXPECT_GE(low, 100.0 - 3 * 5.0 / sd - 1e-9);
  EXPECT_LE(high, 100.0 + 3 * 5.0 / sd + 1e-9);
  EXPECT_LT(low, 100.0 - 2 * 5.0 / sd) << "the tails are reached";
}

TEST_F(MonteCarloDeviateTest, TheGaussianIndexIsHeldInsideTheTable) {
  // A tolerance of 2.58 makes one sigma exactly 1, so the result is the table entry minus 10: 13 -
  // 10 = 3 at the top, 7 - 10 = -3 at the bottom. Without the hold, the extreme random numbers
  // could index outside the entries.
  randoms.lot[0] = 1.0;  // the generator's largest number
  EXPECT_NEAR(MonteCarloDeviate(context, 0.0, 2.58, kMonteCarloGaussian, 0, false), 3.0, 1e-9);
  randoms.lot[0] = 0.0;
  EXPECT_NEAR(MonteCarloDeviate(context, 0.0, 2.58, kMonteCarloGaussian, 0, false), -3.0, 1e-9);
}

TEST_F(MonteCarloDeviateTest, AGroupSharesItsRandomValueWithinARun) {
  randoms.Draw();
  const double a = MonteCarloDeviate(context, 1.0, 0.5, kMonteCarloUniform, 2, false);
  const double b = MonteCarloDeviate(context, 10.0, 5.0, kMonteCarloUniform, 2, false);
  // Dividing the deviation by the tolerance leaves the common random part, which must be equal for
  // both values.
  EXPECT_DOUBLE_EQ((a - 1.0) / 0.5, (b - 10.0) / 5.0) << "LOT group 2 moves both the same way";
  const double dev = MonteCarloDeviate(context, 1.0, 0.5, kMonteCarloUniform, 2, true);
  // The uniform formula maps a random number from 0..1 to -1..1 times the tolerance; the last
  // argument selects dev instead of lot.
  EXPECT_DOUBLE_EQ(dev, 1.0 + 0.5 * (2 * randoms.dev[2] - 1)) << "DEV group 2 is another value";
  std::set<double> privates;
  for (int i = 0; i < 20; ++i) privates.insert(MonteCarloDeviate(context, 1.0, 0.5, kMonteCarloUniform, kPrivateRandom, false));
  EXPECT_GT(privates.size(), 10u) << "group -1 draws its own each time";
}

TEST_F(MonteCarloDeviateTest, DistributionZeroTakesTheAnalysisDistribution) {
  // The extra 0x1000 bit must not disturb the choice of the distribution.
  context.analysisDistribution = 0x1000 | kMonteCarloWorstCase;
  const double v = MonteCarloDeviate(context, 10.0, 1.0, 0, kPrivateRandom, false);
  EXPECT_TRUE(v == 9.0 || v == 11.0) << v;
  context.analysisDistribution = 0;
  EXPECT_EQ(MonteCarloDeviate(context, 10.0, 1.0, 0, kPrivateRandom, false), 10.0) << "no distribution, no variation";
}

}  // namespace
