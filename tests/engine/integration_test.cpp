/*
 * Checks the integration rules on hand-filled step sizes and charge histories: the coefficients,
 * the companion values of a charge, the step allowed by the truncation error, and the moving of
 * histories between time points. The tests set order, method and steps in Engine and Options
 * first, because the coefficients are computed from them and IntegrateCharge then uses the result.
 */
#include "engine/integration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/engine_fixture.h"

namespace {

class Integration : public EngineTest {
 protected:
  // The present step is held twice, as TimeStep and as the newest entry of the step history, so
  // both are set together.
  static void Steps(double h0, double h1, double h2) {
    Engine.TimeStep = h0;
    Engine.PreviousSteps[0] = h0;
    Engine.PreviousSteps[1] = h1;
    Engine.PreviousSteps[2] = h2;
  }
};

TEST_F(Integration, TrapezoidalCoefficients) {
  Options.METHOD = MethodTrapezoidal;
  Steps(1e-3, 1e-3, 1e-3);
  Engine.IntegrationOrder = 1;
  ComputeIntegrationCoefficients();
  EXPECT_DOUBLE_EQ(Engine.Ag0, 1e3);
  EXPECT_DOUBLE_EQ(Engine.Ag1, -1e3);
  Engine.IntegrationOrder = 2;
  ComputeIntegrationCoefficients();
  EXPECT_DOUBLE_EQ(Engine.Ag0, 2e3);
  // In second order Ag1 is the plain weight of the previous current and no longer a rate in 1/s as
  // in first order.
  EXPECT_DOUBLE_EQ(Engine.Ag1, 1.0);
}

TEST_F(Integration, GearOrderOneIsBackwardEulerAndOrderTwoIsBdf2) {
  Options.METHOD = MethodGear;
  Steps(2e-3, 2e-3, 2e-3);
  Engine.IntegrationOrder = 1;
  ComputeIntegrationCoefficients();
  EXPECT_DOUBLE_EQ(Engine.Ag0, 500);
  EXPECT_DOUBLE_EQ(Engine.Ag1, -500);
  Engine.IntegrationOrder = 2;
  ComputeIntegrationCoefficients();
  // With h = 2e-3 the three weights are 750, -1000 and 250. They add up to 0, so a constant charge
  // gives no current.
  EXPECT_NEAR(Engine.IntegrationCoefficients[0], 1.5 / 2e-3, 1e-9);
  EXPECT_NEAR(Engine.IntegrationCoefficients[1], -2.0 / 2e-3, 1e-9);
  EXPECT_NEAR(Engine.IntegrationCoefficients[2], 0.5 / 2e-3, 1e-9);
}

TEST_F(Integration, IntegrateChargeByMethod) {
  Engine.StateGroupCount = 1;
  AllocateEngineVectors(1);
  std::vector<double>& q = Engine.ChargeStates;
  std::vector<double>& i = Engine.CurrentStates;
  // Slot 0 is the present time point and higher slots lie further back.
  q[0] = 3e-6, q[1] = 1e-6, q[2] = 0.5e-6;
  i[1] = 2e-3;
  Steps(1e-3, 1e-3, 1e-3);
  Options.METHOD = MethodTrapezoidal;
  Engine.IntegrationOrder = 2;
  ComputeIntegrationCoefficients();
  double geq = 0, ceq = 0;
  IntegrateCharge(geq, ceq, 1e-6, 0);
  // Numbers: 2e3 x 2e-6 - 2e-3 = 2e-3 A. The equivalent current below is then 2e-3 - 6e-3 = -4e-3
  // A.
  EXPECT_DOUBLE_EQ(i[0], 2e3 * (3e-6 - 1e-6) - 2e-3);
  EXPECT_DOUBLE_EQ(geq, 2e3 * 1e-6);
  EXPECT_DOUBLE_EQ(ceq, i[0] - 2e3 * 3e-6);
  // An unknown method leaves every output untouched.
  Options.METHOD = 7;
  geq = ceq = -1;
  i[0] = 42;
  IntegrateCharge(geq, ceq, 1e-6, 0);
  EXPECT_EQ(geq, -1);
  EXPECT_EQ(ceq, -1);
  EXPECT_EQ(i[0], 42);
}

TEST_F(Integration, TruncationStepWithoutStatesIsBounded) {
  Engine.TimeStep = 1e-3;
  Engine.MaxTimeStep = 1e30;
  // Without states no error limits the step, so twice the present step is the bound. Further down
  // MaxTimeStep = 1e-4 is smaller than that 2e-3 and wins.
  EXPECT_DOUBLE_EQ(TruncationErrorStep(), 2e-3);
  EXPECT_DOUBLE_EQ(TruncationErrorStepUnbounded(), 1e10);
  Engine.MaxTimeStep = 1e-4;
  EXPECT_DOUBLE_EQ(TruncationErrorStep(), 1e-4);
}

TEST_F(Integration, TruncationStepOfAQuadraticCharge) {
  // q(t) = t^2 sampled at equal steps: second divided difference 1, so with
  // trapezoidal order 1 d = tol x TRTOL / (0.5 x |diff|) for the charge
  // tolerance RELTOL x max(q) / h.
  Engine.StateGroupCount = 1;
  AllocateEngineVectors(1);
  const double h = 0.1;
  Steps(h, h, h);
  Engine.IntegrationOrder = 1;
  Options.METHOD = MethodTrapezoidal;
  std::vector<double>& q = Engine.ChargeStates;
  // The squares of 0.3, 0.2 and 0.1.
  q[0] = 0.09, q[1] = 0.04, q[2] = 0.01;
  const double tol = 1e-3 * 0.09 / h;
  const double diff = ((0.09 - 0.04) / h - (0.04 - 0.01) / h) / (2 * h);
  const double d = tol * 7 / (0.5 * diff);
  // The result is the square of d: tol = 9e-4 gives d = 9e-4 x 7 / 0.5 = 0.0126, so about 1.59e-4
  // is expected.
  EXPECT_NEAR(StateTruncationStep(0, 1e20), d * d, 1e-15);
  // A state whose charges are all below CHGTOL uses RELTOL x CHGTOL / h.
  q[0] = q[1] = q[2] = 0;
  const double tiny = 1e-3 * 1e-14 / h;
  // The charge tolerance is only 1e-16 here, so the floor of 1e-12 replaces it. The zero
  // difference is floored at 1e-12 as well, which leaves 7 squared = 49.
  EXPECT_NEAR(StateTruncationStep(0, 1e20), std::pow(std::fmax(tiny, 1e-12) * 7 / 1e-12, 2), 1e-30);
}

TEST_F(Integration, HistoriesShiftAndFill) {
  Engine.StateGroupCount = 2;
  AllocateEngineVectors(1);
  // Each group owns four slots, 0 to 3 and 4 to 7, so a shift must not carry slot 3 into slot 4.
  for (int s = 0; s < 8; ++s) Engine.ChargeStates[s] = s;
  ShiftStateHistory();
  EXPECT_EQ(Engine.ChargeStates[1], 0);
  EXPECT_EQ(Engine.ChargeStates[2], 1);
  EXPECT_EQ(Engine.ChargeStates[3], 2);
  EXPECT_EQ(Engine.ChargeStates[5], 4);
  // After the shift slots 0 and 1 of a group are equal, and the older two take that value: 0, 0,
  // 1, 2 becomes 0, 0, 0, 0.
  FillStateHistory();
  EXPECT_EQ(Engine.ChargeStates[2], 0);
  EXPECT_EQ(Engine.ChargeStates[3], 0);
  EXPECT_EQ(Engine.ChargeStates[7], 4);
  ClearStateVectors();
  EXPECT_EQ(Engine.ChargeStates[5], 0);
}

TEST_F(Integration, AcceptSolutionKeepsTwoPoints) {
  AllocateEngineVectors(2);
  Engine.Solution[1] = 1;
  AcceptSolution();
  Engine.Solution[1] = 2;
  // The second call moves the first point, 1, to the older vector before 2 takes its place.
  AcceptSolution();
  EXPECT_EQ(Engine.AcceptedSolution[1], 2);
  EXPECT_EQ(Engine.OlderAcceptedSolution[1], 1);
  EXPECT_EQ(Engine.PreviousIterate[1], 2);
}

}  // namespace
