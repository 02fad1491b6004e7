#include "analysis/step_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/message_context.h"
#include "text_circuit_fixture.h"

namespace {

constexpr char kDividerDeck[] =
    "V1 1 0 DC 10\n"
    "R1 1 2 1k\n"
    "R2 2 0 1k\n"
    ".TRAN 1u 10u\n";

class StepRunTest : public TextCircuitAnalysis {
 protected:
  void Enter(const char* deck = kDividerDeck, const char* output = "V(2)") {
    Deck(deck);
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    analysis().kinds[0].curveRows[0].yExpression = output;
  }
  // Enters analysis mode with the deck and one step slot; the rebuilds
  // between its cases are counted.
  void EnterStepping(const char* deck, const char* output, StepSlot slot) {
    Enter(deck, output);
    analysis().kinds[0].stepSlots[0] = std::move(slot);
    rebuilds = 0;
    // Analysis mode sets the view's rebuild once; it is wrapped once.
    if (!prepare) {
      prepare = view.rebuildForStep;
      view.rebuildForStep = [this] { return ++rebuilds, prepare(); };
    }
  }
  void StepR2(std::string from, std::string to, std::string step, int method = kStepLinear) {
    analysis().kinds[0].stepSlots[0] = StepSlot{kStepComponent | method | kStepEnabled, 0, "R2", "Value",
                                                std::move(from), std::move(to), std::move(step)};
  }
  // V(2) at the first point of every run.
  std::vector<double> DividerOutputs() {
    std::vector<double> out;
    const PlotGroup& g = view.plotGroups.at(0);
    for (int run = 0; run < view.RunCount(); ++run) out.push_back(view.GetRunPointValue(g.Column[1], g, 0, run));
    return out;
  }

  int rebuilds = 0;
  std::function<int()> prepare;
};

TEST_F(StepRunTest, SteppingR2OfADividerGivesOneRunPerCase) {
  Enter();
  StepR2("1k", "3k", "1k");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 3);
  const std::vector<double> v = DividerOutputs();
  EXPECT_NEAR(v[0], 5.0, 1e-6);
  EXPECT_NEAR(v[1], 20.0 / 3.0, 1e-6);
  EXPECT_NEAR(v[2], 7.5, 1e-6);
  for (int run = 0; run < 3; ++run) EXPECT_EQ(view.runInfo[static_cast<std::size_t>(run)].StepValue[0], 1e3 * (run + 1));
  EXPECT_EQ(AnalysisRun.SteppingActive, 1);
}

TEST_F(StepRunTest, AFaultySlotStopsTheRunBeforeItStarts) {
  Enter();
  StepR2("1k", "3k", "0");
  EXPECT_EQ(mode.Run(), status::kAlreadyReported);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().code, 13281);
  EXPECT_EQ(view.stepping.faultySlot, 0);
  int posted = 0;
  for (const auto& call : analysisWindows.calls) posted += call.what == "command" && call.a == 18100;
  EXPECT_EQ(posted, 1) << "the stepping dialog opens at the faulty slot";
}

TEST_F(StepRunTest, WithoutSteppingOneRunPerTemperature) {
  Enter();
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  EXPECT_EQ(view.RunCount(), 1);
  EXPECT_NEAR(DividerOutputs()[0], 5.0, 1e-6);
  EXPECT_EQ(AnalysisRun.SteppingActive, 0);
}

TEST_F(StepRunTest, ADiodeRsSteppedFromZeroRebuildsTheNetlistInsideTheRun) {
  EnterStepping("V1 1 0 DC 10\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(RS=0)\n.TRAN 1u 10u\n", "V(2)",
                StepSlot{kStepModel | kStepLinear | kStepEnabled, 0, "D DMOD", "RS", "0", "10", "5"});
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  EXPECT_EQ(rebuilds, 1);
  ASSERT_EQ(view.RunCount(), 3);
  const std::vector<double> v = DividerOutputs();
  // About 9.3 mA through the series resistance raises the diode's voltage.
  EXPECT_NEAR(v[1] - v[0], 5 * 9.3e-3, 3e-3);
  EXPECT_NEAR(v[2] - v[1], 5 * 9.3e-3, 3e-3);
}

// RS stepped from 2 to 0 leaves the netlist without the diode's inner node.
// The restore after the slot's last value, at a carry to a slower slot or at
// the end of a temperature's pass, must build it again for the next RS = 2:
// every RS = 2 case then sits about 2 ohm x the diode current above its RS = 0
// case.
TEST_F(StepRunTest, ARestoredValueThatNeedsAnotherNetlistBuildsItAgain) {
  const StepSlot rs{kStepModel | kStepList | kStepEnabled, 0, "D DMOD", "RS", "2,0", "", ""};
  struct Case {
    const char* deck;
    bool nested;
    std::vector<double> currents;  // the diode current of each RS = 2 and RS = 0 pair
  };
  for (const Case& c :
       {Case{"V1 1 0 DC 10\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(RS=1)\n.TRAN 1u 10u\n", true, {9.3e-3, 4.65e-3}},
        Case{"V1 1 0 DC 10\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(RS=1)\n.TEMP 27 127\n.TRAN 1u 10u\n", false,
             {9.3e-3, 9.4e-3}}}) {
    EnterStepping(c.deck, "V(2)", rs);
    // Nested, RS is the faster slot under R1 = 1k, 2k.
    analysis().kinds[0].stepSlots[5] = c.nested ? rs : StepSlot{};
    if (c.nested)
      analysis().kinds[0].stepSlots[0] = StepSlot{kStepComponent | kStepList | kStepEnabled, 0, "R1", "Value", "1k,2k", "", ""};
    ASSERT_EQ(mode.Run(), 0) << c.deck << MessageText();
    ASSERT_EQ(view.RunCount(), 4) << c.deck;
    const std::vector<double> v = DividerOutputs();
    for (std::size_t pair = 0; pair < 2; ++pair)
      EXPECT_NEAR(v[2 * pair] - v[2 * pair + 1], 2 * c.currents[pair], 1e-3) << c.deck << " pair " << pair;
    mode.ExitAnalysis(true);
  }
}

// Performance functions read every stepped run by its branch: the rise of
// the RC step is RC ln 9 and the -3 dB frequency of the RC low-pass
// 1/(2 pi RC) for each capacitor of the list.
TEST_F(StepRunTest, PerformanceFunctionsMeasureEachSteppedRun) {
  const std::vector<double> capacitors = {1e-6, 2e-6, 0.5e-6};
  const StepSlot c1{kStepComponent | kStepList | kStepEnabled, 0, "C1", "Value", "1u, 2u, 0.5u", "", ""};
  EnterStepping("V1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n.TRAN 10u 12m\n", "V(2)", c1);
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 3);
  for (int run = 0; run < 3; ++run) {
    view.performance.branch = run;
    double rise = 0;
    ASSERT_EQ(Measure("Rise_Time(V(2),1,1,0.1,0.9)", rise), 0) << MessageText();
    EXPECT_NEAR(rise, 1e3 * capacitors[run] * std::log(9.0), 2e-2 * 1e3 * capacitors[run]) << "run " << run;
  }
  mode.ExitAnalysis(true);

  Deck("V1 1 0 AC 1\nR1 1 2 1k\nC1 2 0 1u\n.AC DEC 50 1 100k\n");
  mode.RunAnalysis(kAcAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kAcAnalysis) << MessageText();
  analysis().kinds[1].curveRows[0].yExpression = "DB(V(2))";
  analysis().kinds[1].stepSlots[0] = c1;
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 3);
  for (int run = 0; run < 3; ++run) {
    view.performance.branch = run;
    double corner = 0;
    ASSERT_EQ(Measure("X_Level(DB(V(2)),1,1,-3.0103)", corner, kAcAnalysis), 0) << MessageText();
    const double expected = 1 / (2 * M_PI * 1e3 * capacitors[run]);
    EXPECT_NEAR(corner, expected, 1e-2 * expected) << "run " << run;
  }
}

// Counts the uses of commands and features while it lives.
class UseCounter : public MessageContext {
 public:
  UseCounter() : previous_(SetMessageContext(this)) {}
  ~UseCounter() override { SetMessageContext(previous_); }
  UseCounter(const UseCounter&) = delete;
  UseCounter& operator=(const UseCounter&) = delete;
  void CountCommandUse(int commandId) override { ++uses[commandId]; }
  std::map<int, int> uses;

 private:
  MessageContext* previous_;
};

TEST_F(StepRunTest, ASteppedDefineReachesTheCircuitInEveryCase) {
  UseCounter counter;
  Deck(".PARAM RV=1k\nV1 1 0 DC 10\nR1 1 2 1k\nR2 2 0 {RV}\n.TRAN 1u 10u\n");
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
  analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  analysis().kinds[0].stepSlots[0] = StepSlot{kStepSymbolic | kStepList | kStepEnabled, 0, "RV", "", "1k, 3k", "", ""};
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 2);
  const std::vector<double> v = DividerOutputs();
  EXPECT_NEAR(v[0], 5.0, 1e-6);
  EXPECT_NEAR(v[1], 7.5, 1e-6);
  EXPECT_EQ(view.runInfo[1].StepListIndex[0], 1);
  EXPECT_EQ(counter.uses[13402], 1) << "one use of stepping, though each case built the netlist again";
}

// VAF is kept inverted by the model preparation; a stepped VAF is prepared
// anew for its run, so each case gives what a deck with that VAF gives.
TEST_F(StepRunTest, ASteppedParameterThatThePreparationInvertsActsAsGiven) {
  const auto deck = [](const char* vaf) {
    return std::string("V1 1 0 DC 5\nR1 1 2 1k\nVB 3 0 0.65\nQ1 2 3 0 QX\n.MODEL QX NPN(BF=100 IS=1e-15 VAF=") + vaf +
           ")\n.TRAN 1u 10u\n";
  };
  std::vector<double> fixed;
  for (const char* vaf : {"20", "100"}) {
    Deck(deck(vaf));
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    analysis().kinds[0].curveRows[0].yExpression = "V(2)";
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    fixed.push_back(DividerOutputs().at(0));
    mode.ExitAnalysis(false);
  }
  ASSERT_GT(std::fabs(fixed[0] - fixed[1]), 1e-3) << "the Early voltage shows in V(2)";
  Deck(deck("50"));
  mode.RunAnalysis(kTransientAnalysis, false);
  analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  analysis().kinds[0].stepSlots[0] = StepSlot{kStepModel | kStepList | kStepEnabled, 0, "NPN QX", "VAF", "20,100", "", ""};
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  const std::vector<double> stepped = DividerOutputs();
  ASSERT_EQ(stepped.size(), 2u);
  EXPECT_NEAR(stepped[0], fixed[0], 1e-6);
  EXPECT_NEAR(stepped[1], fixed[1], 1e-6);
}

// Instance values that reach the devices of the built netlist without a
// rebuild: a source's DC value, a MOSFET's width and a resistor whose value
// is an expression.
struct InPlaceCase {
  const char* deck;
  const char* output;
  StepSlot slot;
  std::vector<double> expected;
  double tolerance;
};

TEST_F(StepRunTest, SteppedValuesReachTheDevicesWithoutARebuild) {
  const std::vector<InPlaceCase> table = {
      {kDividerDeck, "V(2)", StepSlot{kStepComponent | kStepList | kStepEnabled, 0, "V1", "dc.value", "5, 20", "", ""},
       {2.5, 10}, 1e-6},
      {"V1 1 0 DC 5\nRD 1 2 1k\nM1 2 1 0 0 NMOD W=10u L=10u\n.MODEL NMOD NMOS(VTO=1 KP=20u)\n.TRAN 1u 10u\n", "V(2)",
       StepSlot{kStepComponent | kStepList | kStepEnabled, 0, "M1", "value.w", "10u, 20u", "", ""}, {4.84, 4.68}, 1e-3},
      {"V1 1 0 DC 10\nR1 1 2 1k\nR2 2 0 {500+500}\n.TRAN 1u 10u\n", "V(2)",
       StepSlot{kStepComponent | kStepLinear | kStepEnabled, 0, "R2", "Value", "1k", "3k", "1k"}, {5, 20.0 / 3, 7.5},
       1e-6},
  };
  for (const InPlaceCase& c : table) {
    SCOPED_TRACE(c.slot.name + "." + c.slot.param);
    EnterStepping(c.deck, c.output, c.slot);
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    EXPECT_EQ(rebuilds, 0);
    const std::vector<double> v = DividerOutputs();
    ASSERT_EQ(v.size(), c.expected.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.expected[i], c.tolerance) << "case " << i;
    mode.ExitAnalysis(true);
  }
}

// A line's delay stepped: every case builds the netlist anew with the value
// given on the line. At the end of the run the far end has seen the 1 V step
// (halved by the matched source) only in the case with the shorter delay:
// a lossless line's TD, a lossy LC line's length (5 ns a unit).
struct LineCase {
  const char* line;
  const char* tmax;
  const char* field;
  const char* values;
  double tolerance;
};

TEST_F(StepRunTest, ASteppedLineValueBuildsEachCaseAnew) {
  const std::vector<LineCase> table = {
      {"T1 2 0 3 0 Z0=50 TD=10n\n", "15n", "value.td", "10n, 20n", 1e-3},
      {"T1 2 0 3 0 TMOD LEN=1\n.MODEL TMOD TRN(L=250n C=100p)\n", "7.5n", "value.len", "1, 2", 0.05},
  };
  for (const LineCase& c : table) {
    SCOPED_TRACE(c.field);
    const std::string deck = std::string("V1 1 0 PULSE(0 2 0 0.1n 0.1n 1 2)\nRS 1 2 50\n") + c.line +
                             "RL 3 0 50\n.TRAN 0.1n " + c.tmax + "\n";
    EnterStepping(deck.c_str(), "V(3)", StepSlot{kStepComponent | kStepList | kStepEnabled, 0, "T1", c.field, c.values, "", ""});
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    EXPECT_EQ(rebuilds, 2);
    ASSERT_EQ(view.RunCount(), 2);
    const PlotGroup& g = view.plotGroups.at(0);
    std::vector<double> atEnd;
    for (int run = 0; run < 2; ++run)
      atEnd.push_back(view.GetRunPointValue(g.Column[1], g, g.LastPointOfRun(run) - g.FirstPointOfRun(run), run));
    EXPECT_NEAR(atEnd[0], 1.0, c.tolerance);
    EXPECT_NEAR(atEnd[1], 0.0, c.tolerance);
    mode.ExitAnalysis(true);
  }
}

// A stepped line impedance of the model reaches the line without a
// rebuild: at 100 ohms into a 50 ohm load the first wave arrives at
// 2 x 100/150 x (1 - 1/3) = 8/9 V.
TEST_F(StepRunTest, ASteppedLineImpedanceReachesTheLine) {
  EnterStepping("V1 1 0 PULSE(0 2 0 1n 1n 1 2)\nRS 1 2 50\nT1 2 0 3 0 TX\n.MODEL TX TRN(ZO=50 TD=10n)\nRL 3 0 50\n.TRAN 1n 20n\n",
                "V(3)", StepSlot{kStepModel | kStepList | kStepEnabled, 0, "TRN TX", "ZO", "50,100", "", ""});
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  EXPECT_EQ(rebuilds, 0);
  ASSERT_EQ(view.RunCount(), 2);
  const PlotGroup& g = view.plotGroups.at(0);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPointOfRun(0)), 1.0, 1e-6);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPointOfRun(1)), 8.0 / 9.0, 1e-6);
}

}  // namespace
