#include "engine/newton_solve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/status_sink.h"
#include "engine/sparse_matrix.h"
#include "tests/engine/engine_fixture.h"

namespace {

class NewtonSolveTest : public EngineTest {
 protected:
  static void Divider() {
    AddSource(1, 0, 10.0);
    AddResistor(1, 2, 3e3);
    AddResistor(2, 0, 1e3);
  }

  static int Factorisations() { return DescribeMatrix(ActiveMatrix()).factorCount; }
};

int loadsCounted = 0;
int CountLoad() {
  ++loadsCounted;
  return 0;
}

TEST_F(NewtonSolveTest, ResistorDivider) {
  Divider();
  ASSERT_EQ(Prepare(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_DOUBLE_EQ(Engine.Solution[1], 10.0);
  EXPECT_DOUBLE_EQ(Engine.Solution[2], 2.5);
  EXPECT_DOUBLE_EQ(Engine.Solution[3], -2.5e-3);
  EXPECT_DOUBLE_EQ(Engine.DissipatedPower, 10.0 * 2.5e-3);
}

TEST_F(NewtonSolveTest, LinearCircuitLoadAndSolveCounts) {
  Divider();
  SetFamilyHooks(FamilySlot::Bjts, nullptr, CountLoad);
  ASSERT_EQ(Prepare(2), 0);
  struct Case {
    const char* name;
    int loadMode, dcKind, initState, loads, solves;
  };
  const Case cases[] = {
      // The load that confirms convergence is followed by the solve whose
      // solution is reported.
      {"operating point", LoadDc, DcOperatingPoint, InitJunction, 3, 3},
      {"sweep point", LoadDc, DcSweepPoint, InitJunction, 2, 2},
      {"transient point", LoadTransient, DcTransientOp, InitPredict, 2, 2},
  };
  for (const Case& c : cases) {
    Engine.LoadMode = c.loadMode;
    Engine.DcKind = c.dcKind;
    Engine.InitState = c.initState;
    loadsCounted = 0;
    const int factorsBefore = Factorisations();
    ASSERT_EQ(NewtonSolve(nullptr, 100, 0), 0) << c.name;
    EXPECT_EQ(loadsCounted, c.loads) << c.name;
    EXPECT_EQ(Factorisations() - factorsBefore, c.solves) << c.name;
    EXPECT_DOUBLE_EQ(Engine.Solution[2], 2.5) << c.name;
  }
}

TEST_F(NewtonSolveTest, ShortcutsWithoutSolve) {
  Divider();
  SetFamilyHooks(FamilySlot::Bjts, nullptr, CountLoad);
  ASSERT_EQ(Prepare(2), 0);
  // The initial conditions of a transient are its operating point: one load.
  Engine.LoadMode = LoadDc;
  Engine.DcKind = DcTransientOp;
  Engine.UseInitialConditions = 1;
  loadsCounted = 0;
  int factors = Factorisations();
  EXPECT_EQ(NewtonSolve(nullptr, 100, 0), 0);
  EXPECT_EQ(loadsCounted, 1);
  EXPECT_EQ(Factorisations(), factors);
  // An AC analysis without its operating point: one load.
  Engine.UseInitialConditions = 0;
  Engine.DcKind = DcOperatingPoint;
  Engine.CurrentAnalysisKind = 1;
  loadsCounted = 0;
  EXPECT_EQ(NewtonSolve(nullptr, 100, 0), 0);
  EXPECT_EQ(loadsCounted, 1);
  EXPECT_EQ(Factorisations(), factors);
}

int QuietDigitalTimePoint(long long) { return 0; }

// At a digital time point the iteration's failure is the solve's status; the
// digital events are not processed on a failed solution.
TEST_F(NewtonSolveTest, AFailedIterationAtADigitalTimePointKeepsItsStatus) {
  Divider();
  ASSERT_EQ(Prepare(2), 0);
  SetDigitalNewtonHooks(nullptr, QuietDigitalTimePoint);
  // The operating point of a run whose digital events are due at its start.
  Engine.OperatingPointPass = 1;
  Engine.InitState = InitJunction;
  Engine.DigitalPhase = 1;
  EXPECT_EQ(NewtonSolve(nullptr, 1, 0), 14190);
  SetDigitalNewtonHooks(nullptr, nullptr);
}

TEST_F(NewtonSolveTest, IterationLimitOfOne) {
  Divider();
  ASSERT_EQ(Prepare(2), 0);
  const int factors = Factorisations();
  Engine.InitState = InitJunction;
  EXPECT_EQ(NewtonSolve(nullptr, 1, 0), 14190);
  EXPECT_EQ(Engine.IterationLimitReached, 1);
  Engine.LoadMode = LoadTransient;
  Engine.InitState = InitPredict;
  EXPECT_EQ(NewtonSolve(nullptr, 1, 0), 0);
  EXPECT_EQ(Engine.IterationLimitReached, 1);
  EXPECT_EQ(Factorisations(), factors);
}

TEST_F(NewtonSolveTest, DiodeResistorOperatingPoint) {
  // 5 V through 1 kOhm into a diode with IS = 1e-14 at 27 degrees.
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1e3);
  AddDiode(2, 0, 1e-14);
  ASSERT_EQ(Prepare(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  // The iteration stops at the first load that finds nothing unconverged, so
  // the answer is the solve before it: within 1e-5 of the root 0.6928681.
  EXPECT_NEAR(Engine.Solution[2], 0.6928681, 1e-5);
  EXPECT_NEAR(Engine.Solution[3], -(5 - 0.6928681) / 1e3, 1e-8);
  EXPECT_GT(Engine.IterationCount, 3);
}

TEST_F(NewtonSolveTest, SingularMatrixIsReturned) {
  // Two equal voltage sources in parallel.
  AddSource(1, 0, 1.0);
  AddSource(1, 0, 1.0);
  AddResistor(1, 0, 1e3);
  ASSERT_EQ(Prepare(1), 0);
  EXPECT_EQ(OperatingPoint(), 15051);
}

class KeyQueue : public RunKeySource {
 public:
  int key = 0;
  int reads = 0;
  int ReadPendingKey() override {
    ++reads;
    return key;
  }
  void TogglePlotting(RunFrame&) override {}
};

TEST_F(NewtonSolveTest, EscapeStopsThisAndEveryLaterCall) {
  Divider();
  ASSERT_EQ(Prepare(2), 0);
  KeyQueue keys;
  keys.key = 27;
  SetRunKeySource(&keys);
  RunKeys.PollCounter = 5;  // the next poll reads
  EXPECT_EQ(OperatingPoint(), 15056);
  EXPECT_EQ(Engine.StopRequested, 1);
  keys.key = 0;
  EXPECT_EQ(OperatingPoint(), 15056);
}

TEST_F(NewtonSolveTest, NodeMovingExactlyByToleranceConverges) {
  Options.RELTOL = 0.5;
  Options.VNTOL = 0.25;
  Engine.NodeCount = 1;
  AllocateEngineVectors(1);
  // |2 - 1| = 1 = 0.5 * 2 + 0 ... with VNTOL: tolerance 0.5 * 2 + 0.25 = 1.25.
  EXPECT_FALSE(CheckVoltageConvergence(2.0, 0.75));
  EXPECT_EQ(Engine.NonConvergenceCount, 0);
  EXPECT_TRUE(CheckVoltageConvergence(2.0, 0.74));
  EXPECT_EQ(Engine.NonConvergenceCount, 1);
  EXPECT_FALSE(WithinVoltageTolerance(2.0, 0.75));
  EXPECT_TRUE(WithinVoltageTolerance(2.0, 0.76));
}

TEST_F(NewtonSolveTest, CircuitWithoutAnalogNodesMakesNoMatrix) {
  Engine.OperatingPointPass = 1;
  EXPECT_EQ(Prepare(0), 0);
  EXPECT_EQ(ActiveMatrix(), nullptr);
  EXPECT_EQ(Engine.OperatingPointPass, 0);
}

TEST_F(NewtonSolveTest, NodesetsForceAFurtherIteration) {
  // A sweep point may converge at its second load; with node sets it makes
  // one more iteration after leaving junction initialisation.
  Divider();
  Engine.InitialConditionTable.push_back({'V', 2.5, 0, 2, 0});
  ASSERT_EQ(Prepare(2), 0);
  for (int nodesets : {0, 1}) {
    Engine.HasNodesets = nodesets;
    Engine.LoadMode = LoadDc;
    Engine.DcKind = DcSweepPoint;
    Engine.InitState = InitJunction;
    ASSERT_EQ(NewtonSolve(nullptr, 100, 0), 0);
    EXPECT_EQ(Engine.IterationCount, 2 + nodesets) << "node sets " << nodesets;
    EXPECT_NEAR(Engine.Solution[2], 2.5, 1e-12);
  }
}

}  // namespace

namespace {

class StatusRecorder : public StatusSink {
 public:
  std::vector<std::string> texts;
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
};

TEST_F(NewtonSolveTest, OperatingPointIterationTextIsShown) {
  Divider();
  ASSERT_EQ(Prepare(2), 0);
  StatusRecorder status;
  SetStatusSink(&status);
  Engine.OperatingPointPass = 1;
  Engine.CurrentAnalysisKind = 0;
  ASSERT_EQ(OperatingPoint(), 0);
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.front(), "Calculating operating point, iteration 0");
  // Not during source stepping, and not in a DC analysis.
  status.texts.clear();
  Engine.SourceSteppingActive = 1;
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_TRUE(status.texts.empty());
  SetStatusSink(nullptr);
}

}  // namespace
