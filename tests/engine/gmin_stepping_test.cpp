#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/run_host.h"
#include "tests/engine/engine_fixture.h"

namespace {

// One node fed by 1 mA with 1e-12 S to ground: the solution tells the extra
// conductance of the solve, g = 1e-3 / V - 1e-12. Calls listed in
// failingCalls never converge.
std::vector<double> extraConductance;
std::vector<int> failingCalls;
int calls = 0;
bool failing = false;

int SetupProbe() { return ReserveMatrixElement(1, 1); }

int LoadProbe() {
  if (Engine.IterationCount == 0) {
    failing = std::find(failingCalls.begin(), failingCalls.end(), calls) != failingCalls.end();
    ++calls;
  }
  if (Engine.IterationCount == 1) extraConductance.push_back(1e-3 / Engine.Solution[1] - 1e-12);
  StampNext(1e-12);
  Engine.RightHandSide[1] += 1e-3;
  if (failing) ++Engine.NonConvergenceCount;
  return 0;
}

class GminSteppingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    extraConductance.clear();
    failingCalls.clear();
    calls = 0;
    SetFamilyHooks(FamilySlot::Bjts, SetupProbe, LoadProbe);
    ASSERT_EQ(Prepare(1), 0);
    calls = 0;
    extraConductance.clear();
    Engine.LoadMode = LoadDc;
    Engine.DcKind = DcOperatingPoint;
  }

  static void ExpectConductances(const std::vector<double>& expected, std::size_t from) {
    ASSERT_GE(extraConductance.size(), from + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const double got = extraConductance[from + i];
      EXPECT_NEAR(got, expected[i], 1e-6 * expected[i] + 1e-18) << "call " << from + i;
    }
  }
};

TEST_F(GminSteppingTest, FirstRoundOfFiveSteps) {
  EXPECT_EQ(GminStepping(nullptr), 0);
  ExpectConductances({1e-2, 1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 0}, 0);
  EXPECT_EQ(extraConductance.size(), 7u);
  EXPECT_EQ(Engine.GminSteppingActive, 0);
  EXPECT_NEAR(Engine.Solution[1], 1e9, 1);
}

TEST_F(GminSteppingTest, SecondRoundOfTenStepsAfterAFailedFinish) {
  failingCalls = {6};
  EXPECT_EQ(GminStepping(nullptr), 0);
  ExpectConductances({1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 0}, 7);
  EXPECT_EQ(calls, 19);
}

TEST_F(GminSteppingTest, FailedStepGoesToTheNextRoundAndBothRoundsFailing) {
  failingCalls = {2, 3};
  // Round one fails at its third step (call 2); round two starts at call 3 and
  // fails at once (call 3): the stepping fails.
  EXPECT_EQ(GminStepping(nullptr), 14190);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(Engine.GminSteppingActive, 0);
}

TEST_F(GminSteppingTest, AdaptiveStepsGrowAfterQuickSolves) {
  EXPECT_EQ(AdaptiveGminStepping(nullptr), 0);
  ExpectConductances({1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 0}, 0);
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(Engine.GminSteppingActive, 0);
  EXPECT_NEAR(Engine.Solution[1], 1e9, 1);
}

// A failed step goes back to the last converged conductance with the fourth
// root of the factor; quick solves let the factor grow again by its square
// root until it is 10.
TEST_F(GminSteppingTest, AdaptiveStepAfterAFailureTakesTheFourthRoot) {
  failingCalls = {2};
  EXPECT_EQ(AdaptiveGminStepping(nullptr), 0);
  const double f1 = std::pow(10.0, 0.25);
  const double f2 = f1 * std::sqrt(f1);
  ExpectConductances({1e-2, 1e-3, 1e-4, 1e-3 / f1, 1e-3 / f1 / f2}, 0);
  EXPECT_EQ(extraConductance.back(), 0);
  EXPECT_NEAR(Engine.Solution[1], 1e9, 1);
}

TEST_F(GminSteppingTest, AdaptiveSteppingGivesUp) {
  // The first step failing leaves nothing to go back to.
  failingCalls = {0};
  EXPECT_EQ(AdaptiveGminStepping(nullptr), 14190);
  EXPECT_EQ(calls, 1);
  // Every later step failing: the factor shrinks below 1.00005 after eight
  // fourth roots.
  calls = 0;
  failingCalls = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(AdaptiveGminStepping(nullptr), 14190);
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(Engine.GminSteppingActive, 0);
}

TEST(RelaxedOptionsNote, NamesTheAdaptiveGminStepping) {
  RelaxedOptions relaxed;
  relaxed.gminStepped = true;
  EXPECT_EQ(RelaxedOptionsText(relaxed), "Relaxed options: GMIN stepping");
  relaxed.mode = 1;
  relaxed.itl1 = 500;
  EXPECT_EQ(RelaxedOptionsText(relaxed), "Relaxed options: ITL1=500 GMIN stepping");
}

}  // namespace
