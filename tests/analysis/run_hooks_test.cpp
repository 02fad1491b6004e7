// A text circuit read, built and run through the analysis view: the view is
// the transient loop's host, so its plot groups fill the run data store at
// every accepted point and its source breakpoints place points on the
// pulse's corners.

#include <gtest/gtest.h>

#include <cmath>

#include "deck_view_fixture.h"
#include "devices/circuit_temperatures.h"
#include "devices/mosfet_instance.h"
#include "engine/device_lists.h"
#include "expr/run_variables.h"
#include "analysis/curve_rows.h"
#include "core/status_sink.h"
#include "engine/run_keys.h"
#include "analysis/digital_switch_flip.h"
#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"

#include <functional>
#include <vector>

namespace {

class RunHooksTest : public DeckViewFixture {
 protected:
  // Builds the deck, brings its devices to 27 degrees and runs its DC sweep
  // of y against the first variable, linear, with the second variable's
  // method.
  int RunDcSweep(std::string deck, std::string y, int secondMethod = kSweepAuto) {
    circuit.deck.SetText(std::move(deck));
    if (const int st = BuildNetlist(circuit, {})) return st;
    if (const int st = UpdateModelTemperatures(27)) return st;
    if (const int st = UpdateInstanceTemperatures(27)) return st;
    CurveRow row = TimeRow(std::move(y));
    row.xExpression = "DCINPUT1";
    analysis().kinds[2].curveRows = {row};
    analysis().kinds[2].limits.sweep1Type = kSweepLinear;
    analysis().kinds[2].limits.sweep2Type = secondMethod;
    return view.RunAnalysisOfKind(kDcAnalysis);
  }
};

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

TEST_F(RunHooksTest, ATemperatureStepThatDoesNotDivideTheRangeEndsOnTheHighTemperature) {
  ASSERT_EQ(Build(kRcDeck, "TEMP"), status::kOk) << MessageText();
  analysis().kinds[0].limits.texts[3] = "50,27,10";
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  ASSERT_EQ(view.RunCount(), 4);
  std::vector<double> temperatures;
  for (int run = 0; run < 4; ++run) temperatures.push_back(view.runInfo[static_cast<std::size_t>(run)].Temperature);
  EXPECT_EQ(temperatures, (std::vector<double>{27, 37, 47, 50}));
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

// A second DC variable makes one run per value: each run sweeps the first
// variable again, its record keeps the second's value, and the legend names
// it.
TEST_F(RunHooksTest, EachValueOfASecondDcVariableIsARunOfItsOwn) {
  ASSERT_EQ(RunDcSweep("two sources\n"
                       "V1 1 0 DC 0\n"
                       "V2 2 0 DC 0\n"
                       "R1 1 2 1k\n"
                       ".DC V1 0 10 5 V2 1 3 1\n",
                       "V(1)-V(2)", kSweepLinear),
            status::kOk)
      << MessageText();
  ASSERT_EQ(view.RunCount(), 3);
  const PlotGroup& g = view.plotGroups.at(0);
  for (int run = 0; run < 3; ++run) {
    const double v2 = 1 + run;
    EXPECT_EQ(view.runInfo[static_cast<std::size_t>(run)].DCSource2Value, v2);
    ASSERT_EQ(g.RunLastPoint[static_cast<std::size_t>(run)] - g.RunFirstPoint[static_cast<std::size_t>(run)], 2) << run;
    for (int p = 0; p < 3; ++p)
      EXPECT_NEAR(view.GetRunPointValue(g.Column[1], g, p, run), 5.0 * p - v2, 1e-9) << run << " " << p;
  }
  EXPECT_EQ(view.BuildRunLegendText(1, false), "V2 = 1...3 ");
  view.displayedRun = 1;
  EXPECT_EQ(view.BuildRunLegendText(0, false), "V2 = 2 ");
  EXPECT_EQ(view.ExpandVariables("$DCSource2Name from $DCSource2Low to $DCSource2High", 0), "V2 from 1 to 3");
}

// Each accepted sweep point moves the MOSFETs' voltage history on, so the
// next point predicts from the two points before it.
TEST_F(RunHooksTest, DcSweepKeepsTheMosfetVoltageHistory) {
  ASSERT_EQ(RunDcSweep("nmos\n"
                       "VDD d 0 5\n"
                       "VG g 0 0\n"
                       "M1 d g 0 0 NM\n"
                       ".MODEL NM NMOS(VTO=1 KP=2e-5)\n"
                       ".DC VG 0 3 0.5\n",
                       "V(d)"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(view.plotGroups.at(0).LastPoint, 6);
  const MosfetInstance& m = *Devices.MosfetList.As<MosfetInstance>().begin();
  EXPECT_NEAR(m.LastVgs, 3, 1e-9);
  EXPECT_NEAR(m.OlderVgs, 2.5, 1e-9);
  EXPECT_NEAR(m.LastVds, 5, 1e-9);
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

// The runs give TMIN and TMAX, FMIN and FMAX and the DC sweep's ends to
// expressions: a PWL source repeating forever is unrolled up to TMAX, so its
// second ramp is there.
TEST_F(RunHooksTest, ATransientRunGivesItsRangeToExpressions) {
  ASSERT_EQ(Run("V1 2 0 PWL REPEAT FOREVER 0 0 1m 1 ENDREPEAT\n"
                "R1 2 0 1k\n"
                ".TRAN 10u 3m\n",
                "V(2)+10*TMAX/3m"),
            status::kOk)
      << MessageText();
  EXPECT_DOUBLE_EQ(gRunVariables.tmax, 3e-3);
  EXPECT_DOUBLE_EQ(gRunVariables.tmin, 0);
  const PlotGroup& g = view.plotGroups.at(0);
  int secondRamp = 0;
  for (int p = 0; p <= g.LastPoint; ++p) {
    const double t = view.GetDataValue(0, p);
    if (t < 1.1e-3 || t > 1.9e-3) continue;
    EXPECT_NEAR(view.GetDataValue(g.Column[1], p), 10 + (t - 1e-3) / 1e-3, 1e-6) << t;
    ++secondRamp;
  }
  EXPECT_GT(secondRamp, 0);
  gRunVariables = RunVariables();
}

TEST_F(RunHooksTest, DcAndAcRunsGiveTheirRangesToExpressions) {
  ASSERT_EQ(RunDcSweep("low-pass\n"
                       "V1 IN 0 DC 0 AC 1\n"
                       "R1 IN OUT 1k\n"
                       "C1 OUT 0 1u\n"
                       ".AC DEC 10 1 100k\n"
                       ".DC V1 5 -2 1\n",
                       "V(OUT)"),
            status::kOk)
      << MessageText();
  // ".DC V1 5 -2 1" sweeps down from 5 to -2.
  EXPECT_DOUBLE_EQ(gRunVariables.dcStart, 5);
  EXPECT_DOUBLE_EQ(gRunVariables.dcEnd, -2);
  CurveRow row = TimeRow("FMAX");
  row.xExpression = "F";
  analysis().kinds[1].curveRows = {row};
  ASSERT_EQ(view.RunAnalysisOfKind(kAcAnalysis), status::kOk) << MessageText();
  EXPECT_DOUBLE_EQ(gRunVariables.fmax, 1e5);
  EXPECT_DOUBLE_EQ(gRunVariables.fmin, 1);
  EXPECT_DOUBLE_EQ(view.GetDataValue(view.plotGroups.at(0).Column[1], 0), 1e5);
  gRunVariables = RunVariables();
}

// Stored values stay drawable: within +-1e50, and above 0 on a log axis.
TEST_F(RunHooksTest, CurveValuesAreClampedAndLogAxesFloored) {
  struct Case {
    const char* y;
    int options;  // the row's linear/log bits
    double last;  // the value stored for the run's last point
  };
  const Case cases[] = {
      {"1E60*V(2)", kRowLinearX | kRowLinearY, 1e50},
      {"-1E60*V(2)", kRowLinearX | kRowLinearY, -1e50},
      {"V(2)-V(2)", kRowLinearX, 1e-50},
      {"V(2)-2", kRowLinearX, 1e-50},
      {"V(2)-2", kRowLinearX | kRowLinearY, 1 - std::exp(-3.0) - 2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Build(kRcDeck, c.y), status::kOk) << MessageText();
    analysis().kinds[0].curveRows[0].options = kRowOutput | c.options;
    ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
    const PlotGroup& g = view.plotGroups.at(0);
    EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPoint), c.last, 1e-3 * std::fabs(c.last)) << c.y;
  }
}

// A digital state that changes twice at one time keeps only the last.
TEST_F(RunHooksTest, ADigitalStateAtTheSameTimeReplacesThePoint) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  PlotGroup& g = view.plotGroups.at(0);
  g.Digital = 1;
  view.AllocateRunData();
  view.ResetRunDataStore();
  view.RecordRunStart();
  for (double t : {1e-3, 1e-3, 2e-3, 2e-3, 2e-3}) ASSERT_EQ(view.EvaluateCurvesAtPoint(t), status::kOk);
  EXPECT_EQ(g.LastPoint, 1);
  EXPECT_DOUBLE_EQ(view.GetDataValue(g.Column[0], 1), 2e-3);
}

// A wait that lets the windows live: each pump is one turn of the event
// loop, in which the test acts as the user.
class ScriptedWait : public RunWaitLoop {
 public:
  bool PumpOnce() override {
    prompts.push_back(ShownStatusText());
    if (++pumps == 3) act();
    return true;
  }
  std::function<void()> act;
  int pumps = 0;
  std::vector<std::string> prompts;
};

// A view whose user presses Pause at the tenth accepted point.
class PausedView : public AnalysisView {
 public:
  using AnalysisView::AnalysisView;
  int AcceptPoint(int kind, double x) override {
    if (++points == 10) OnPauseCommand();
    return AnalysisView::AcceptPoint(kind, x);
  }
  int points = 0;
};

TEST_F(RunHooksTest, APausedRunWaitsAtItsPointUntilContinuedOrStopped) {
  struct Case {
    const char* name;
    std::function<void(AnalysisView&)> act;
    int status;
  };
  const Case cases[] = {
      {"Ctrl+Space", [](AnalysisView& v) { v.OnResumeCommand(); }, status::kOk},
      {"Pause again", [](AnalysisView& v) { v.OnPauseCommand(); }, status::kOk},
      {"Esc", [](AnalysisView&) { RunKeys.LastRunKey = kEscapeKey; }, status::kStoppedByUser},
      {"closing the window", [](AnalysisView&) { AnalysisRun.CloseWhilePaused = 1; }, status::kStoppedByUser},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
    PausedView paused(analysis());
    ScriptedWait wait;
    wait.act = [&] {
      paused.OnStopCommand();  // Stop while paused does nothing
      paused.OnRunCommand();   // nor does Run
      EXPECT_EQ(AnalysisRun.StopRequested, 0) << c.name;
      c.act(paused);
    };
    paused.waitLoop = &wait;
    EXPECT_EQ(paused.RunAnalysisOfKind(kTransientAnalysis), c.status) << c.name;
    EXPECT_EQ(wait.pumps, 3) << c.name;
    ASSERT_FALSE(wait.prompts.empty());
    EXPECT_EQ(wait.prompts.front(), "Hit Ctrl+SPACE to continue.") << c.name;
    EXPECT_NE(ShownStatusText(), "Hit Ctrl+SPACE to continue.") << c.name;
    EXPECT_EQ(AnalysisRun.Paused, 0);
    EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
    if (c.status == status::kOk) {
      EXPECT_DOUBLE_EQ(paused.GetDataValue(0, paused.plotGroups[0].LastPoint), 3e-3);
    }
    RunKeys = RunKeyState();
    AnalysisRun = AnalysisRunState();
  }
}

// Animate waits at every plotted point: for Ctrl+Space, saying so, or for its
// delay, saying "Wait", each wait ending at the first reading of the clock
// past the end of the last wait plus the delay.
TEST_F(RunHooksTest, AnimateWaitsAtEveryPointForTheKeyOrItsDelay) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  analysis().window.animateWait = 1;
  ScriptedWait keyWait;
  int waits = 0;
  keyWait.act = [&] {
    ++waits;
    keyWait.pumps = 0;
    if (waits == 2) RunKeys.LastRunKey = kEscapeKey;  // Esc at the second point
    view.OnResumeCommand();
  };
  view.waitLoop = &keyWait;
  EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kStoppedByUser);
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(keyWait.prompts.front(), "Hit Ctrl+SPACE to continue.");
  RunKeys = RunKeyState();
  AnalysisRun = AnalysisRunState();

  // Each pump reads the clock 20 ms later; a wait of 50 ms after the last
  // one ends at the third reading.
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  analysis().window.animateWait = 2;
  analysis().window.animateWaitTime = 50;
  long long now = 0;
  view.tickCount = [&now] { return now; };
  struct TimedWait : RunWaitLoop {
    bool PumpOnce() override {
      prompts.push_back(ShownStatusText());
      *clock += 20;
      ++pumps;
      return true;
    }
    void WakeAfter(int milliseconds) override { wakes.push_back(milliseconds); }
    long long* clock = nullptr;
    int pumps = 0;
    std::vector<int> wakes;
    std::vector<std::string> prompts;
  } timed;
  timed.clock = &now;
  view.waitLoop = &timed;
  EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  const int points = view.plotGroups.at(0).LastPoint + 1;
  EXPECT_EQ(timed.pumps, 3 * points);
  ASSERT_FALSE(timed.wakes.empty());
  EXPECT_EQ(timed.wakes.front(), 51);
  EXPECT_EQ(timed.prompts.front(), "Wait");
  // Batch and probe runs never wait.
  timed.pumps = 0;
  view.probeState = kProbeAnalysis;
  EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk);
  EXPECT_EQ(timed.pumps, 0);
  view.probeState = kProbeNone;
  view.waitLoop = nullptr;
  view.tickCount = nullptr;
  AnalysisRun = AnalysisRunState();
}

// In a circuit with digital nodes Animate's first point takes the states
// without waiting; every later wait shows them and takes them again after.
TEST_F(RunHooksTest, AnimateKeepsTheDigitalStatesOfEachWait) {
  analysis().window.animateWait = 1;
  ScriptedWait wait;
  wait.act = [&] {
    Digital.NodeState[1] = 3;
    view.OnResumeCommand();
  };
  view.waitLoop = &wait;
  Digital.NodeCount = 2;
  Digital.NodeState = {0, 0, 0, 0};
  EXPECT_EQ(view.WaitAtDataPoint(false), status::kOk);
  EXPECT_EQ(wait.pumps, 0);
  EXPECT_EQ(AnalysisRun.PreviousDigitalStates, (std::vector<std::int16_t>{0, 0, 0, 0}));
  EXPECT_EQ(view.WaitAtDataPoint(false), status::kOk);
  EXPECT_EQ(wait.pumps, 3);
  EXPECT_EQ(AnalysisRun.PreviousDigitalStates, (std::vector<std::int16_t>{0, 3, 0, 0}));
  view.waitLoop = nullptr;
  Digital = DigitalCircuit();
  AnalysisRun = AnalysisRunState();
}

// A digital switch clicked during a run flips and drives its output node
// with strong 1 (507) or strong 0 (504) one maximum step from now; any other
// part stays as it is.
TEST_F(RunHooksTest, AClickedDigitalSwitchFlipsAndSchedulesItsNewLevel) {
  ComponentEntry switchEntry;
  switchEntry.kind = 128;
  ComponentEntry resistorEntry;
  resistorEntry.kind = 2;
  CircuitObject part;
  part.component = &switchEntry;
  CircuitObject resistor;
  resistor.component = &resistorEntry;
  // Device 1 is the switch, its one output on node 5.
  Digital.DeviceCount = 1;
  Digital.DeviceKindOf = {0, 128, 0};
  Digital.DevicePart = {nullptr, &part, nullptr};
  Digital.PinStart = {0, 0, 2};
  Digital.PinList = {5, 1};
  Engine.TickLength = 1e-12;
  Engine.CurrentTime = 1e-6;
  Engine.MaxTimeStep = 1e-8;
  Events.Clear();
  EXPECT_FALSE(ToggleDigitalSwitchDuringRun(resistor));
  EXPECT_TRUE(Events.Empty());
  for (const int state : {507, 504}) {
    ASSERT_TRUE(ToggleDigitalSwitchDuringRun(part));
    EXPECT_EQ((part.styleWord & kPartSwitchClosed) != 0, state == 507);
    const EventEntry* event = Events.Tail();
    ASSERT_NE(event, nullptr);
    EXPECT_NEAR(event->Tick, (Engine.CurrentTime + 1e-8) / 1e-12, 1.0);
    EXPECT_EQ(event->Node, 5);
    EXPECT_EQ(event->Driver, 1);
    EXPECT_EQ(event->NewState, state);
    Engine.CurrentTime += 2e-6;
  }
  Events.Clear();
  Digital = DigitalCircuit();
}

}  // namespace
