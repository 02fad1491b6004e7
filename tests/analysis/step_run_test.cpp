#include "analysis/step_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "text_circuit_fixture.h"

namespace {

constexpr char kDividerDeck[] =
    "V1 1 0 DC 10\n"
    "R1 1 2 1k\n"
    "R2 2 0 1k\n"
    ".TRAN 1u 10u\n";

class StepRunTest : public TextCircuitAnalysis {
 protected:
  void Enter() {
    Deck(kDividerDeck);
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    analysis().kinds[0].curveRows[0].yExpression = "V(2)";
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
}

TEST_F(StepRunTest, WithoutSteppingOneRunPerTemperature) {
  Enter();
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  EXPECT_EQ(view.RunCount(), 1);
  EXPECT_NEAR(DividerOutputs()[0], 5.0, 1e-6);
  EXPECT_EQ(AnalysisRun.SteppingActive, 0);
}

TEST_F(StepRunTest, ADiodeRsSteppedFromZeroRebuildsTheNetlistInsideTheRun) {
  Deck("V1 1 0 DC 10\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(RS=0)\n.TRAN 1u 10u\n");
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
  analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  analysis().kinds[0].stepSlots[0] =
      StepSlot{kStepModel | kStepLinear | kStepEnabled, 0, "D DMOD", "RS", "0", "10", "5"};
  int rebuilds = 0;
  const std::function<int()> prepare = view.rebuildForStep;
  view.rebuildForStep = [&] { return ++rebuilds, prepare(); };
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  EXPECT_EQ(rebuilds, 1);
  ASSERT_EQ(view.RunCount(), 3);
  const std::vector<double> v = DividerOutputs();
  // About 9.3 mA through the series resistance raises the diode's voltage.
  EXPECT_NEAR(v[1] - v[0], 5 * 9.3e-3, 3e-3);
  EXPECT_NEAR(v[2] - v[1], 5 * 9.3e-3, 3e-3);
}

TEST_F(StepRunTest, ASteppedDefineReachesTheCircuitInEveryCase) {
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

}  // namespace
