// A text circuit read, built and run through the analysis view: the view is
// the transient loop's host, so its plot groups fill the run data store at
// every accepted point and its source breakpoints place points on the
// pulse's corners.

#include <gtest/gtest.h>

#include <cmath>

#include "deck_view_fixture.h"

namespace {

using RunHooksTest = DeckViewFixture;

TEST_F(RunHooksTest, RcStepFillsTheStoreThroughTheAcceptedPoints) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  ASSERT_EQ(view.plotGroups.size(), 1u);
  const PlotGroup& g = view.plotGroups[0];
  EXPECT_EQ(g.Column[0], 0);  // plain T shares the time column
  EXPECT_EQ(g.Column[1], 1);
  EXPECT_EQ(view.RunCount(), 1);
  EXPECT_EQ(view.runInfo[0].Temperature, 27);
  ASSERT_GT(g.LastPoint, 20);
  EXPECT_EQ(g.RunFirstPoint[0], 0);
  EXPECT_EQ(g.RunLastPoint[0], g.LastPoint);
  EXPECT_EQ(view.dataReady, 1);
  EXPECT_EQ(AnalysisRun.Running, 0);

  bool cornerPoint = false;
  double worst = 0;
  for (int p = 0; p <= g.LastPoint; ++p) {
    const double t = view.GetDataValue(0, p);
    const double v = view.GetDataValue(1, p);
    // The breakpoint lands on the first time tick at or after the corner.
    cornerPoint = cornerPoint || (t >= 1e-9 && t < 1e-9 + 5e-12);
    if (t > 1e-5) worst = std::max(worst, std::fabs(v - (1 - std::exp(-t / 1e-3))));
  }
  EXPECT_LT(worst, 2e-3);
  EXPECT_TRUE(cornerPoint) << "the end of the pulse's rise is a breakpoint";
  EXPECT_DOUBLE_EQ(view.GetDataValue(0, g.LastPoint), 3e-3);
  EXPECT_NEAR(view.GetDataValue(1, g.LastPoint), 1 - std::exp(-3.0), 1e-3);
}

TEST_F(RunHooksTest, APlotIntervalKeepsEveryNthPointAndTheLast) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const int all = view.plotGroups[0].LastPoint + 1;
  view.plotInterval[0] = 4;
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  const PlotGroup& g = view.plotGroups[0];
  EXPECT_EQ(g.LastPoint + 1, (all - 1) / 4 + 1 + ((all - 1) % 4 != 0));
  EXPECT_DOUBLE_EQ(view.GetDataValue(0, g.LastPoint), 3e-3);
}

TEST_F(RunHooksTest, TemperatureListRunsOncePerTemperature) {
  analysis().kinds[0].limits.temperatureList = 1;
  ASSERT_EQ(Build(kRcDeck, "TEMP"), status::kOk) << MessageText();
  analysis().kinds[0].limits.texts[3] = "27,50";
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  ASSERT_EQ(view.RunCount(), 2);
  EXPECT_EQ(view.runInfo[0].Temperature, 27);
  EXPECT_EQ(view.runInfo[1].Temperature, 50);
  const PlotGroup& g = view.plotGroups[0];
  EXPECT_EQ(view.GetRunPointValue(1, g, 0, 0), 27);
  EXPECT_EQ(view.GetRunPointValue(1, g, 0, 1), 50);
  EXPECT_EQ(view.BuildRunLegendText(1, false), "Temperature=27...50 ");
}

TEST_F(RunHooksTest, RunCommandsActOnlyThroughTheRunState) {
  view.analysisKind = kTransientAnalysis;
  view.OnPauseCommand();  // nothing while no run goes on
  view.OnStopCommand();
  EXPECT_EQ(AnalysisRun.Paused, 0);
  EXPECT_EQ(AnalysisRun.StopRequested, 0);

  AnalysisRun.Running = 1;
  view.OnRunCommand();  // a run is going: nothing
  EXPECT_TRUE(view.plotGroups.empty());
  view.OnPauseCommand();
  EXPECT_EQ(AnalysisRun.Paused, 1);
  view.OnStopCommand();  // stop while paused does nothing
  EXPECT_EQ(AnalysisRun.StopRequested, 0);
  view.OnPauseCommand();  // pause while paused continues
  EXPECT_EQ(AnalysisRun.Paused, 0);
  view.OnStopCommand();
  EXPECT_EQ(AnalysisRun.StopRequested, 1);
  EXPECT_TRUE(view.IsRunAborted());
  EXPECT_EQ(view.AcceptPoint(kTransientAnalysis, 0), status::kStoppedByUser);
}

// A view whose user presses Stop after the tenth accepted point.
class StoppedView : public AnalysisView {
 public:
  using AnalysisView::AnalysisView;
  int AcceptPoint(int kind, double x) override {
    if (++points == 10) OnStopCommand();
    return AnalysisView::AcceptPoint(kind, x);
  }
  int points = 0;
};

TEST_F(RunHooksTest, AStopMidRunKeepsThePointsSoFar) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  StoppedView stopped(analysis());
  EXPECT_EQ(stopped.RunAnalysisOfKind(kTransientAnalysis), status::kStoppedByUser);
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
  ASSERT_EQ(stopped.plotGroups.size(), 1u);
  EXPECT_EQ(stopped.plotGroups[0].LastPoint, 8);  // nine points stored before the stop
  EXPECT_EQ(AnalysisRun.Running, 0);
}

TEST_F(RunHooksTest, DcSweepOfADividerThroughTheView) {
  circuit.deck.SetText(
      "divider\n"
      "V1 1 0 DC 0\n"
      "R1 1 2 1k\n"
      "R2 2 0 3k\n"
      ".DC V1 0 10 1\n");
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  CurveRow row = TimeRow("V(2)");
  row.xExpression = "DCINPUT1";
  row.xRange = "10,0";
  analysis().kinds[2].curveRows = {row};
  analysis().kinds[2].limits.sweep1Type = kSweepLinear;
  ASSERT_EQ(view.RunAnalysisOfKind(kDcAnalysis), status::kOk) << MessageText();
  ASSERT_EQ(view.plotGroups.size(), 1u);
  const PlotGroup& g = view.plotGroups[0];
  EXPECT_EQ(g.xText, "V(V1)");
  EXPECT_NE(g.Column[0], 0);  // only transient plots share the time column
  ASSERT_EQ(g.LastPoint, 10);
  for (int p = 0; p <= g.LastPoint; ++p) {
    EXPECT_DOUBLE_EQ(view.GetDataValue(g.Column[0], p), p);
    EXPECT_NEAR(view.GetDataValue(g.Column[1], p), 0.75 * p, 1e-9) << p;
  }
}

// The RC low-pass: its response in decibels against the frequency follows
// -10 log10(1 + (f/fc)^2) with fc = 1/(2 pi RC).
TEST_F(RunHooksTest, AcResponseOfAnRcLowPassThroughTheView) {
  circuit.deck.SetText(
      "low-pass\n"
      "V1 IN 0 DC 0 AC 1\n"
      "R1 IN OUT 1k\n"
      "C1 OUT 0 1u\n"
      ".AC DEC 10 1 100k\n");
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  CurveRow row = TimeRow("DB(V(OUT))");
  row.xExpression = "F";
  row.xRange = "100k,1";
  row.options = 0x80;  // log X
  analysis().kinds[1].curveRows = {row};
  ASSERT_EQ(view.RunAnalysisOfKind(kAcAnalysis), status::kOk) << MessageText();
  const PlotGroup& g = view.plotGroups.at(0);
  ASSERT_EQ(g.LastPoint, 50);  // ten points a decade over five decades
  const double fc = 1 / (2 * M_PI * 1e3 * 1e-6);
  for (int p = 0; p <= g.LastPoint; ++p) {
    const double f = view.GetDataValue(g.Column[0], p);
    EXPECT_NEAR(view.GetDataValue(g.Column[1], p), -10 * std::log10(1 + (f / fc) * (f / fc)), 1e-6) << f;
  }
  EXPECT_DOUBLE_EQ(view.GetDataValue(g.Column[0], 0), 1);
  EXPECT_NEAR(view.GetDataValue(g.Column[0], g.LastPoint), 1e5, 1e-6);
}

}  // namespace
