#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace {

// A device that never converges while the sources are above a fraction, and
// that notes the fraction of every Newton call.
double convergesUpTo = 1.0;
std::vector<double> fractions;
int StubbornLoad() {
  if (Engine.IterationCount == 0) fractions.push_back(Engine.SourceFactor);
  if (Engine.SourceFactor > convergesUpTo) ++Engine.NonConvergenceCount;
  return 0;
}

int NoteFraction() {
  if (Engine.IterationCount == 0) fractions.push_back(Engine.SourceFactor);
  return 0;
}

class SourceSteppingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fractions.clear();
    AddSource(1, 0, 4.0);
    AddResistor(1, 2, 1e3);
    AddResistor(2, 0, 1e3);
    ASSERT_EQ(Prepare(2), 0);
    Options.ITL1 = 20;
  }

  static int FailedOperatingPointThenStep() {
    Engine.IterationLimitReached = 1;
    Engine.InitState = InitJunction;
    return SourceStepping(nullptr, Options.ITL1);
  }
};

TEST_F(SourceSteppingTest, RaisesFromTheFirstLoweredFraction) {
  convergesUpTo = 1.0;
  SetFamilyHooks(FamilySlot::Bjts, nullptr, StubbornLoad);
  EXPECT_EQ(FailedOperatingPointThenStep(), 0);
  const std::vector<double> expected = {1.0 / 32, 1.0 / 16, 0.125, 0.25, 0.5, 1.0, 1.0};
  EXPECT_EQ(fractions, expected);
  EXPECT_EQ(Engine.SourceFactor, 1.0);
  EXPECT_EQ(Engine.InitState, InitJunction);
  EXPECT_DOUBLE_EQ(Engine.Solution[2], 2.0);
}

TEST_F(SourceSteppingTest, WithoutFailedOperatingPointStartsRaising) {
  convergesUpTo = 1.0;
  SetFamilyHooks(FamilySlot::Bjts, nullptr, StubbornLoad);
  Engine.IterationLimitReached = 0;
  EXPECT_EQ(SourceStepping(nullptr, Options.ITL1), 0);
  const std::vector<double> expected = {0.125, 0.25, 0.5, 1.0, 1.0};
  EXPECT_EQ(fractions, expected);
}

TEST_F(SourceSteppingTest, LoweringThatNeverConvergesFails) {
  convergesUpTo = 0;
  SetFamilyHooks(FamilySlot::Bjts, nullptr, StubbornLoad);
  EXPECT_EQ(FailedOperatingPointThenStep(), 14190);
  const std::vector<double> expected = {1.0 / 32, 1.0 / 64, 1.0 / 128, 1.0 / 256};
  EXPECT_EQ(fractions, expected);
  EXPECT_EQ(Engine.IterationLimitReached, 1);
  EXPECT_EQ(Engine.SourceFactor, 1.0);
}

TEST_F(SourceSteppingTest, FailedRaiseBacksOffWithTheRootOfTheFactor) {
  convergesUpTo = 0.3;
  SetFamilyHooks(FamilySlot::Bjts, nullptr, StubbornLoad);
  EXPECT_EQ(FailedOperatingPointThenStep(), 14190);
  ASSERT_GE(fractions.size(), 7u);
  // 1/32 .. 1/4 converge, 1/2 fails, then 1/4 x sqrt(2) ...
  EXPECT_DOUBLE_EQ(fractions[4], 0.5);
  EXPECT_DOUBLE_EQ(fractions[5], 0.25 * std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(fractions[6], 0.25 * std::sqrt(std::sqrt(2.0)));
  for (double f : fractions) EXPECT_LE(f, 0.5);
}

TEST_F(SourceSteppingTest, SingularFractionsRaiseToTheSingularFullSources) {
  // With a second source in parallel the matrix is singular at every
  // fraction: a singular solve ends the lowering and counts as a try of the
  // raising, and the stepping reports the singular matrix of the full
  // sources rather than a failure to converge.
  AddSource(1, 0, 4.0);
  ASSERT_EQ(Prepare(2), 0);
  SetFamilyHooks(FamilySlot::Bjts, nullptr, NoteFraction);
  EXPECT_EQ(FailedOperatingPointThenStep(), 15051);
  const std::vector<double> expected = {1.0 / 32, 1.0 / 16, 0.125, 0.25, 0.5, 1.0, 1.0};
  EXPECT_EQ(fractions, expected);
  EXPECT_EQ(Engine.IterationLimitReached, 0);
  EXPECT_EQ(Engine.SourceFactor, 1.0);
}

// Above the fraction the matrix holds a NaN on a diagonal, as the overflowed
// factors of a long chain of high-gain stages do.
int OverflowAbove() {
  if (Engine.IterationCount == 0) fractions.push_back(Engine.SourceFactor);
  if (Engine.SourceFactor > convergesUpTo) *GetMatrixElement(ActiveMatrix(), 2, 2) = NAN;
  return 0;
}

TEST_F(SourceSteppingTest, SingularFullSourcesAfterAConvergedFractionEndTheStepping) {
  // 1/8 converges; 1/4 and 1/2 go singular and count as tries, as above;
  // the step to full sources goes singular too, and since a fraction had
  // converged no full-source calls follow it: the next rescue starts at once.
  convergesUpTo = 0.2;
  SetFamilyHooks(FamilySlot::Bjts, nullptr, OverflowAbove);
  Engine.IterationLimitReached = 0;
  EXPECT_EQ(SourceStepping(nullptr, Options.ITL1), 15051);
  const std::vector<double> expected = {0.125, 0.25, 0.5, 1.0};
  EXPECT_EQ(fractions, expected);
  EXPECT_EQ(Engine.SourceFactor, 1.0);
}

class EscapeKey : public RunKeySource {
 public:
  int ReadPendingKey() override { return 27; }
  void TogglePlotting(RunFrame&) override {}
};

TEST_F(SourceSteppingTest, EscapeReturnsAtOnce) {
  convergesUpTo = 0;
  SetFamilyHooks(FamilySlot::Bjts, nullptr, StubbornLoad);
  EscapeKey keys;
  SetRunKeySource(&keys);
  RunKeys.PollCounter = 5;
  EXPECT_EQ(FailedOperatingPointThenStep(), 15056);
  EXPECT_TRUE(fractions.empty());
  EXPECT_EQ(Engine.SourceFactor, 1.0);
}

}  // namespace
