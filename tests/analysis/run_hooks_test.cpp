// A text circuit read, built and run through the analysis view: the view is
// the transient loop's host, so its plot groups fill the run data store at
// every accepted point and its source breakpoints place points on the
// pulse's corners.

#include <gtest/gtest.h>

#include <cmath>

#include "../netlist/spice_test_circuit.h"
#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/status_codes.h"
#include "devices/device_families.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/run_errors.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "store_fixture.h"

namespace {

class RunHooksTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  RunHooksTest() {
    InstallExpressionEngine();
    Reset();
    InstallDeviceFamilies();
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
    AnalysisRun = AnalysisRunState();
  }
  ~RunHooksTest() override {
    Reset();
    AnalysisRun = AnalysisRunState();
  }
  static void Reset() {
    ResetSimulationData();
    ResetEngineState();
    Options = SimulatorOptions();
    ClearFamilyHooks();
  }

  // A plotted curve row of y against T, written to the numeric output too.
  static CurveRow TimeRow(std::string y) {
    CurveRow row;
    row.xExpression = "T";
    row.yExpression = std::move(y);
    row.plotGroup = '1';
    row.options = 0x20 | 0x40 | 0x80;
    row.xRange = "3m,0";
    row.yRange = "Auto";
    return row;
  }
  // Builds the deck with one curve row of y against T.
  int Build(std::string deck, std::string y = "V(2)") {
    circuit.deck.SetText("run hooks\n" + std::move(deck));
    circuit.title = "deck.cir";
    if (const int st = BuildNetlist(circuit, {})) return st;
    analysis().kinds[0].curveRows = {TimeRow(std::move(y))};
    return 0;
  }
  // Builds the deck and runs its transient analysis through the view.
  int Run(std::string deck, std::string y = "V(2)") {
    if (const int st = Build(std::move(deck), std::move(y))) return st;
    return view.RunAnalysisOfKind(kTransientAnalysis);
  }
  AnalysisState& analysis() { return circuit.document.analysis; }
  std::string MessageText() const {
    return dialog.Messages().empty() ? "(no message)" : dialog.Messages().front().text;
  }

  AnalysisView view{analysis()};
};

constexpr char kRcDeck[] =
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 1k\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 3m\n";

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

}  // namespace
