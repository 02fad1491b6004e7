/*
 * Checks what a simulation reset releases and what it passes on, how the engine vectors are sized,
 * and the helpers that clamp small values and watch convergence. The reset test observes the node
 * voltages through a hook that stores them in file-level variables.
 */
#include "engine/engine_state.h"

#include <gtest/gtest.h>

#include "engine/value_helpers.h"
#include "tests/engine/engine_fixture.h"

namespace {

class EngineStateTest : public EngineTest {};

const std::vector<double>* keptSolution = nullptr;
double keptNode1 = 0;
// Copies the value of node 1 while the vector is still filled, because the reset empties it
// afterwards. The pointer is later only compared with null, not followed.
void KeepValues(const std::vector<double>* solution) {
  keptSolution = solution;
  keptNode1 = solution ? (*solution)[1] : 0;
}

TEST_F(EngineStateTest, ResetReleasesTheRunAndKeepsNodeValues) {
  AddSource(1, 0, 3.0);
  AddResistor(1, 0, 1e3);
  ASSERT_EQ(Prepare(1), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  SetSimulationResetHooks({nullptr, KeepValues});
  ResetSimulationData();
  // The fixture's Reset does not set these hooks, so the test takes its own out again.
  SetSimulationResetHooks({});
  EXPECT_NE(keptSolution, nullptr);
  EXPECT_EQ(keptNode1, 3.0);
  EXPECT_TRUE(Devices.ResistorList.Empty());
  EXPECT_EQ(Engine.DcPair.Matrix, nullptr);
  EXPECT_TRUE(Engine.DcPair.Reservations.empty());
  EXPECT_TRUE(Engine.Solution.empty());
  EXPECT_EQ(ActiveMatrix(), nullptr);
}

TEST_F(EngineStateTest, VectorsHoldTheUnknownsAndStatesArePadded) {
  Engine.StateGroupCount = 2;
  AllocateEngineVectors(5);
  EXPECT_EQ(Engine.Solution.size(), 8u);
  EXPECT_EQ(Engine.AcSolution.size(), 16u);
  // Two groups of four slots make 8; the 7 more let the last state be read that far ahead.
  EXPECT_GE(Engine.ChargeStates.size(), 8u + 7u);  // Gear order 6 reads seven slots past a state
}

TEST(ValueHelpers, ClampsAndConvergenceStore) {
  // This test runs without the fixture, so it sets the options it relies on itself.
  Options = SimulatorOptions();
  struct Case {
    double in, rmin, avoid;
  };
  // Both helpers keep the sign and treat 0 as positive: -1e-25 becomes -1e-6 and -1e-20. The value
  // 1e-9 is raised to 1e-6 by the first but is large enough for the second.
  const Case cases[] = {{0, 1e-6, 1e-20}, {1e-9, 1e-6, 1e-9}, {-1e-9, -1e-6, -1e-9}, {-1e-25, -1e-6, -1e-20}, {5, 5, 5}};
  for (const Case& c : cases) {
    double r = c.in, z = c.in;
    ClampToRmin(r);
    AvoidZero(z);
    EXPECT_EQ(r, c.rmin) << c.in;
    EXPECT_EQ(z, c.avoid) << c.in;
  }
  Engine.NonConvergenceCount = 0;
  double slot = 1.0;
  // A change of 0.05 % passes and one of about 1 % is flagged; the flagged value is stored all the
  // same.
  EXPECT_FALSE(StoreWithConvergenceCheck(slot, 1.0005));
  EXPECT_TRUE(StoreWithConvergenceCheck(slot, 1.01));
  EXPECT_EQ(slot, 1.01);
  EXPECT_EQ(Engine.NonConvergenceCount, 1);
  EXPECT_EQ(MaxAbs(-3, 2), 3);
  EXPECT_EQ(MaxDouble(1, 2), 2);
  EXPECT_EQ(MinDouble(1, 2), 1);
}

}  // namespace

namespace {

TEST_F(EngineStateTest, InitialisationSizesVectorsForEveryUnknown) {
  // The numbering hands out a branch row the vectors were not sized for.
  AddSource(1, 0, 2.0);
  AddResistor(1, 0, 1e3);
  Engine.NodeCount = 1;
  // No AllocateEngineVectors call comes first, so the initialisation itself must make room for row
  // 2, the branch of the source.
  ASSERT_EQ(InitAnalogEngine(1, Engine.DcPair), 0);
  EXPECT_GE(Engine.Solution.size(), 5u);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_DOUBLE_EQ(Engine.Solution[2], -2e-3);
}

}  // namespace
