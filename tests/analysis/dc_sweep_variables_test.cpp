// DC sweeps of a .param value and of model parameters on text circuits in
// analysis mode: every point prepares the circuit for its value.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/random_numbers.h"
#include "text_circuit_fixture.h"

namespace {

class DcSweepVariablesTest : public TextCircuitAnalysis {
 protected:
  // Enters DC analysis of the deck with V(2) against the swept value.
  void Enter(std::string deck) {
    Deck(std::move(deck));
    mode.RunAnalysis(kDcAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kDcAnalysis) << MessageText();
    CurveRow& row = dc().curveRows[0];
    row.xExpression = "DCINPUT1";
    row.yExpression = "V(2)";
  }
  AnalysisKindState& dc() { return analysis().kinds[kDcAnalysis]; }
  // The swept values and V(2) at every point of the run.
  std::vector<std::pair<double, double>> Points() {
    std::vector<std::pair<double, double>> points;
    const PlotGroup& g = view.plotGroups.at(0);
    for (int p = 0; p <= g.LastPoint; ++p)
      points.emplace_back(view.GetDataValue(g.Column[0], p), view.GetDataValue(g.Column[1], p));
    return points;
  }
};

TEST_F(DcSweepVariablesTest, AParamSweepBuildsTheNetlistForEveryValue) {
  Enter("V1 1 0 10\nR1 1 2 1k\nR2 2 0 {RV}\n.PARAM RV=1k\n.DC PARAM RV 1k 3k 1k\n");
  EXPECT_EQ(dc().limits.texts[3], "PARAM RV");
  dc().limits.sweep1Type = kSweepLinear;
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  const auto points = Points();
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t p = 0; p < points.size(); ++p) {
    const double rv = 1e3 * static_cast<double>(p + 1);
    EXPECT_DOUBLE_EQ(points[p].first, rv);
    EXPECT_NEAR(points[p].second, 10 * rv / (1e3 + rv), 1e-9) << rv;
  }
  ASSERT_EQ(mode.Run(), 0) << "a second run starts from the value as written";
  EXPECT_NEAR(Points().front().second, 5.0, 1e-9);
}

// Under Monte Carlo the netlist made for every point of a .param sweep keeps
// the run's varied resistor: R1 is 900 or 1100 (worst case) at every point
// of a run, and both show over the series.
TEST_F(DcSweepVariablesTest, AParamSweepKeepsTheVariedValuesOfEachMonteCarloRun) {
  SeedRandomNumbers(1822);
  Enter("V1 1 0 10\nR1 1 2 RMOD 1k\nR2 2 0 {RV}\n.PARAM RV=1k\n.MODEL RMOD RES (R=1 LOT=10%)\n.DC PARAM RV 1k 3k 1k\n");
  dc().limits.sweep1Type = kSweepLinear;
  dc().monteCarlo = kMonteCarloOn | kMonteCarloWorstCase;
  dc().monteCarloRuns = "6";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 6);
  const PlotGroup& g = view.plotGroups.at(0);
  std::set<double> resistors;
  for (int run = 0; run < 6; ++run) {
    ASSERT_EQ(g.LastPointOfRun(run) - g.FirstPointOfRun(run), 2) << "run " << run;
    const double rv = view.GetDataValue(g.Column[0], g.FirstPointOfRun(run));
    const double v = view.GetDataValue(g.Column[1], g.FirstPointOfRun(run));
    const double r1 = std::round(rv * (10 - v) / v);
    EXPECT_TRUE(r1 == 900 || r1 == 1100) << "run " << run << ": R1 = " << r1;
    resistors.insert(r1);
    for (int p = g.FirstPointOfRun(run); p <= g.LastPointOfRun(run); ++p) {
      const double rvp = view.GetDataValue(g.Column[0], p);
      EXPECT_NEAR(view.GetDataValue(g.Column[1], p), 10 * rvp / (r1 + rvp), 1e-9) << "run " << run << " at RV = " << rvp;
    }
  }
  EXPECT_EQ(resistors.size(), 2u);
}

// A source swept under a .param value: the netlist made for every point
// holds a new source record, which takes the source's value too.
TEST_F(DcSweepVariablesTest, ASourceSweptForEachParamValueFindsItsNewRecord) {
  Enter("V1 1 0 0\nR1 1 2 1k\nR2 2 0 {RV}\n.PARAM RV=1k\n.DC V1 0 10 5 PARAM RV LIST 1k 3k\n");
  dc().limits.sweep1Type = kSweepLinear;
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 2);
  const PlotGroup& g = view.plotGroups.at(0);
  for (int run = 0; run < 2; ++run) {
    const double rv = run == 0 ? 1e3 : 3e3;
    EXPECT_EQ(view.runInfo[static_cast<std::size_t>(run)].DCSource2Value, rv);
    for (int p = 0; p < 3; ++p)
      EXPECT_NEAR(view.GetRunPointValue(g.Column[1], g, p, run), 5.0 * p * rv / (1e3 + rv), 1e-9) << run << " " << p;
  }
}

// V(2) of a diode fed through 1k from 1 V, by ngspice's operating point for
// each IS, without and with RS = 1k.
constexpr double kIsValues[] = {1e-15, 1e-14, 1e-13};
constexpr double kNgspiceNoRs[] = {0.68481115898, 0.62944078241, 0.57351992986};
constexpr double kNgspiceRs1k[] = {0.83410515557, 0.80632909080, 0.77829907050};

// Sweeps of IS by a list and by decades, alone and with a second variable
// whose change needs a new netlist (RS from 0, which gives the diode its
// inner node): the models made anew keep the swept values.
TEST_F(DcSweepVariablesTest, AModelParameterSweepMatchesNgspice) {
  const struct {
    const char* statement;
    const double* expected;
  } cases[] = {
      {".DC D DMOD(IS) LIST 1e-15 1e-14 1e-13\n", kNgspiceNoRs},
      {".DC DEC D DMOD(IS) 1e-15 1e-13 1\n", kNgspiceNoRs},
      {".DC D DMOD(IS) LIST 1e-15 1e-14 1e-13 D DMOD(RS) LIST 1k\n", kNgspiceRs1k},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    Enter(std::string("V1 1 0 1\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(IS=1e-14)\n") + c.statement);
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    const auto points = Points();
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t p = 0; p < points.size(); ++p) {
      EXPECT_NEAR(points[p].first / kIsValues[p], 1, 1e-9);
      EXPECT_NEAR(points[p].second / c.expected[p], 1, 1e-4) << kIsValues[p];
    }
    mode.ExitAnalysis(false);
  }
}

// A swept value the model type does not allow ends the run at that point.
TEST_F(DcSweepVariablesTest, ASweptValueThatBreaksTheModelRulesEndsTheRun) {
  Enter("V1 1 0 1\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(IS=1e-14)\n.DC D DMOD(IS) LIST 1e-14 0 1e-13\n");
  EXPECT_NE(mode.Run(), 0);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(MessageText().find("IS=0 Value must be greater than zero."), std::string::npos) << MessageText();
  EXPECT_EQ(dialog.Messages().size(), 1u) << "reported once, by the rule";
}

TEST_F(DcSweepVariablesTest, NamesThatResolveToNothingGiveTheirMessages) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"D DMOD(XYZ)", "Unknown model parameter."},
      {"D DMOD", "Format error."},
      {"D NOMOD(IS)", "Format error."},
      {"NOTYPE DMOD(IS)", "Format error."},
      {"PARAM NOSUCH", "Format error."},
      {"PARAM RV(1)", "Format error."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("V1 1 0 1\nR1 1 2 {RV}\nD1 2 0 DMOD\n.PARAM RV=1k\n.MODEL DMOD D(IS=1e-14)\n.DC V1 0 1 0.5\n");
    dc().limits.texts[3] = c.name;
    const std::size_t count = dialog.Messages().size();
    EXPECT_NE(mode.Run(), 0);
    ASSERT_GT(dialog.Messages().size(), count);
    EXPECT_NE(dialog.Messages()[count].text.find(c.text), std::string::npos) << dialog.Messages()[count].text;
    mode.ExitAnalysis(true);
  }
}

}  // namespace
