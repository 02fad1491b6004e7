// A histogram's values come from a Monte Carlo run of the RC step: one rise
// time per run of the temperature group, the caption names the expression,
// their Sigma and Mean agree with Python's statistics module, and without
// Monte Carlo the window stays empty without a message.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "analysis/monte_carlo_statistics.h"
#include "core/format_text.h"
#include "core/random_numbers.h"
#include "plots/histogram_view.h"
#include "tests/analysis/text_circuit_fixture.h"
#include "tests/filter/scipy_oracle.h"

namespace {

constexpr char kRcMonteCarloDeck[] =
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 RMOD 1k\n"
    ".MODEL RMOD RES (R=1 DEV=10%)\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 10m\n";
constexpr char kRiseTime[] = "Rise_Time(V(2),1,1,0.1,0.9)";

class HistogramDataTest : public TextCircuitAnalysis {
 protected:
  HistogramDataTest() { SeedRandomNumbers(4711); }
  void Enter() {
    Deck(kRcMonteCarloDeck);
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    analysis().kinds[0].curveRows[0].yExpression = "V(2)";
    analysis().kinds[0].curveRows[0].xRange = "10m,0";
  }
  HistogramView Histogram() {
    HistogramView histogram;
    histogram.expression.text = kRiseTime;
    histogram.PrepareData(view);
    return histogram;
  }
};

TEST_F(HistogramDataTest, OneRiseTimePerMonteCarloRun) {
  Enter();
  analysis().kinds[0].monteCarlo = kMonteCarloOn | kMonteCarloGaussian;
  analysis().kinds[0].monteCarloRuns = "100";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  const HistogramView histogram = Histogram();
  ASSERT_EQ(histogram.values.size(), 100u) << MessageText();
  const double nominal = 1e-3 * std::log(9.0);
  std::set<double> distinct(histogram.values.begin(), histogram.values.end());
  EXPECT_GT(distinct.size(), 30u) << "the runs vary the resistor";
  for (double v : histogram.values) EXPECT_NEAR(v, nominal, 0.15 * nominal);
  const MonteCarloStatistics s = histogram.Statistics();
  EXPECT_NEAR(s.mean, nominal, 0.02 * nominal);
  EXPECT_GT(s.sigma, 0.01 * nominal);
  EXPECT_EQ(histogram.Caption(), std::string("Monte Carlo:") + kRiseTime);
  EXPECT_TRUE(histogram.fresh);
  EXPECT_EQ(histogram.intervalsText, "11");
  EXPECT_EQ(view.performance.branch, -1) << "the service reads the last run again";
  // Python's statistics module over the same values as the outside reference.
  if (!ScipyAvailable()) GTEST_SKIP() << "no numpy and scipy for " << kScipyPython;
  std::string list;
  for (double v : histogram.values) list += FormatText("%.17g,", v);
  const auto rows =
      RunScipy("import statistics\nv = [" + list + "]\nprint(repr(statistics.pstdev(v)), repr(statistics.fmean(v)))\n");
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_NEAR(s.sigma, rows[0][0], 1e-12 * rows[0][0]);
  EXPECT_NEAR(s.mean, rows[0][1], 1e-12 * rows[0][1]);
}

TEST_F(HistogramDataTest, WithoutMonteCarloTheHistogramStaysEmpty) {
  Enter();
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  const HistogramView histogram = Histogram();
  EXPECT_TRUE(histogram.values.empty());
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

}  // namespace
