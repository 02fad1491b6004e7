/*
 * Builds small circuits of resistors, capacitors, switches and an opamp stage and compares their
 * loads with results worked out by hand. Some tests solve the circuit and read node voltages and
 * source currents. Others write Engine.Solution themselves and call LoadAllDevices once, so that a
 * device sees exactly the control voltage wanted. Prepare must come before either, after the
 * records are added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "core/expression_evaluator_hook.h"
#include "engine/integration.h"
#include "expr/compile_request.h"
#include "tests/engine/engine_fixture.h"

namespace {

class LinearLoads : public EngineTest {
 protected:
  // Compiles the text straight into the expression of a device record and returns the compiler's
  // status, 0 on success.
  static int Compile(CompiledExpression& target, std::string_view text) {
    CompileRequest request;
    CompileRequest::Init(request, text, &target, kAnalysisMaskOutsideRun, kOptionWordAnalog);
    request.keepMessage = true;
    return CompileExpression(request);
  }
};

TEST_F(LinearLoads, ZeroResistorLoadsAsRmin) {
  AddSource(1, 0, 1e-6);
  ResistorRecord& r = AddResistor(1, 0, 0);
  ASSERT_EQ(Prepare(1), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(r.EffectiveValue, 1e-6);
  // 1e-6 V across the substituted 1e-6 Ohm drives 1 A, seen as -1 in the branch row of the source.
  EXPECT_NEAR(Engine.Solution[2], -1.0, 1e-12);
}

TEST_F(LinearLoads, ResistorWithoutVoltageCarriesNoCurrentAndDissipatesNothing) {
  AddSource(1, 0, 1.0);
  ResistorRecord& loaded = AddResistor(1, 0, 1e3);
  // Both ends sit on node 1, so its voltage is exactly 0 and the checks below can ask for exact
  // zeros. The total power is then that of the other resistor alone.
  ResistorRecord& idle = AddResistor(1, 1, 2e3);
  ASSERT_EQ(Prepare(1), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(idle.Current, 0.0);
  EXPECT_EQ(idle.Power, 0.0);
  EXPECT_NEAR(loaded.Power, 1e-3, 1e-15);
  EXPECT_NEAR(Engine.DissipatedPower, 1e-3, 1e-15);
}

TEST_F(LinearLoads, ExpressionValueFollowsItsEvaluation) {
  AddSource(1, 0, 1.0);
  ResistorRecord& r = AddResistor(1, 0, 1e3);
  // The expression replaces the 1e3 given above, so the source delivers 1 V / 2 kOhm = 5e-4 A.
  ASSERT_EQ(Compile(r.ValueExpression, "1000+1000"), 0);
  ASSERT_EQ(Prepare(1), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(r.NominalValue, 2e3);
  EXPECT_NEAR(Engine.Solution[2], -5e-4, 1e-15);
  // A stepped value is left to the stepping.
  r.ValueStepped = 1;
  r.Value = 4e3;
  Engine.InitState = InitJunction;
  ASSERT_EQ(NewtonSolve(nullptr, 100, 0), 0);
  EXPECT_NEAR(Engine.Solution[2], -2.5e-4, 1e-15);
}

TEST_F(LinearLoads, CapacitorStartsFromItsInitialCondition) {
  // UIC, IC = 2 V, first transient pass: charge 2 C in the present and the
  // previous slot.
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1e3);
  CapacitorRecord& c = AddCapacitor(2, 0, 1e-6);
  c.IcVoltage = 2.0;
  ASSERT_EQ(Prepare(2), 0);
  Engine.LoadMode = LoadTransient;
  Engine.UseInitialConditions = 1;
  Engine.InitState = InitTransient;
  Engine.TimeStep = Engine.PreviousSteps[0] = 1e-6;
  Engine.IntegrationOrder = 1;
  // Needs the step, the order and the method, so it follows their assignments and precedes the
  // load.
  ComputeIntegrationCoefficients();
  // A single load without a solve: the solution does not hold 2 V, so the charge can only come
  // from the initial condition.
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_DOUBLE_EQ(Engine.ChargeStates[0], 2e-6);
  // Equal charges in both slots mean that the first step starts without a false current from a
  // jump in charge.
  EXPECT_DOUBLE_EQ(Engine.ChargeStates[1], 2e-6);
}

TEST_F(LinearLoads, RcChargesAsBackwardEulerAndTrapezoidal) {
  // 1 V through 1 kOhm into 1 uF from 0 V; the capacitor voltage follows the
  // recurrences of the two rules exactly.
  AddSource(1, 0, 1.0);
  AddResistor(1, 2, 1e3);
  AddCapacitor(2, 0, 1e-6);
  for (int order : {1, 2}) {
    // Run again for each order on the same records, since the second round has to start from 0 V
    // like the first.
    ASSERT_EQ(Prepare(2), 0);
    const double h = 1e-4;
    const double a = h / 1e-3;  // h / RC
    Engine.LoadMode = LoadTransient;
    Engine.DcKind = DcTransientOp;
    Engine.UseInitialConditions = 1;
    Engine.TimeStep = h;
    for (double& step : Engine.PreviousSteps) step = h;
    double expected = 0;
    double expectedCurrent = 0;
    for (int n = 0; n < 20; ++n) {
      // The trapezoidal rule needs the capacitor current of the previous point, which does not
      // exist at the first step, so that step is first order in both rounds.
      Engine.IntegrationOrder = n == 0 ? 1 : order;
      Engine.InitState = n == 0 ? InitTransient : InitPredict;
      ComputeIntegrationCoefficients();
      ASSERT_EQ(NewtonSolve(nullptr, 10, 0), 0) << "step " << n;
      if (Engine.IntegrationOrder == 1) {
        // The first step gives 0.1 / 1.1 = 0.0909 V. With order 2 the next one gives (0.02 x
        // 0.0909 + 9.09e-4 + 1e-3) / 0.021 = 0.1775 V.
        expected = (expected + a) / (1 + a);
      } else {
        // i(t) = 2C/h (v(t) - v(t-h)) - i(t-h) with i = (1 - v)/R.
        expected = (2e-6 / h * expected + expectedCurrent + 1e-3) / (2e-6 / h + 1e-3);
      }
      // Taken after the voltage is updated, because the trapezoidal formula of the next step wants
      // the current at the end of this one.
      expectedCurrent = (1 - expected) / 1e3;
      EXPECT_NEAR(Engine.Solution[2], expected, 1e-12) << "order " << order << " step " << n;
      AcceptSolution();
      // Moves the finished point to slot 1 so that the next solve can write slot 0.
      ShiftStateHistory();
      // After the first step there is only one real point, so the older slots are filled from it.
      if (n == 0) FillStateHistory();
    }
  }
}

TEST_F(LinearLoads, VoltageSwitchInTransitionIsGeometricMean) {
  // On resistance, off resistance, on threshold and off threshold. A control of 0.5 V lies halfway
  // between the thresholds, where the resistance is the root of 10 x 1e5 = 1000 Ohm.
  const double model[4] = {10, 1e5, 1, 0};
  AddSource(1, 0, 0.5);
  auto* s = Devices.VoltageSwitchList.AddNew<VoltageSwitchRecord>();
  s->ModelValues = model;
  s->ControlPlus = 1;
  s->OutputPlus = 2;
  AddResistor(2, 0, 1e3);
  ASSERT_EQ(Prepare(2), 0);
  // The solution is still 0 here, so the switch first goes to off; that change is the first of the
  // two counted below.
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(s->Region, kSwitchOff);
  Engine.Solution[1] = 0.5;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(s->Region, kSwitchTransition);
  EXPECT_DOUBLE_EQ(s->Resistance, std::sqrt(10 * 1e5));
  EXPECT_EQ(Engine.NonConvergenceCount, 2);  // each region change counts
  Engine.Solution[1] = 1.5;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(s->Resistance, 10);
}

TEST_F(LinearLoads, SwitchWithEqualThresholdsHasNoTransition) {
  const double model[4] = {10, 1e5, 1, 1};
  AddSource(1, 0, 0.0);
  auto* s = Devices.VoltageSwitchList.AddNew<VoltageSwitchRecord>();
  s->ModelValues = model;
  s->ControlPlus = 1;
  s->OutputPlus = 2;
  AddResistor(2, 0, 1e3);
  ASSERT_EQ(Prepare(2), 0);
  // A control exactly on the common threshold already counts as on.
  for (double control : {0.999, 1.0, 1.001}) {
    Engine.Solution[1] = control;
    ASSERT_EQ(LoadAllDevices(), 0);
    EXPECT_EQ(s->Resistance, control >= 1.0 ? 10 : 1e5) << control;
  }
}

TEST_F(LinearLoads, RangeSwitchByTime) {
  struct Case {
    double t1, t2, time;
    bool on;
  };
  // With the first threshold below the second the switch is on between them, ends included. With
  // the two exchanged it is on outside them, and equal thresholds leave it off even at that very
  // time.
  const Case cases[] = {
      {1e-3, 2e-3, 0.5e-3, false}, {1e-3, 2e-3, 1e-3, true},   {1e-3, 2e-3, 2e-3, true},
      {1e-3, 2e-3, 3e-3, false},   {2e-3, 1e-3, 0.5e-3, true}, {2e-3, 1e-3, 1.5e-3, false},
      {2e-3, 1e-3, 2.5e-3, true},  {1e-3, 1e-3, 1e-3, false},
  };
  auto* s = Devices.SwitchList.AddNew<RangeSwitchRecord>();
  s->OutputPlus = 1;
  s->OnConductance = 1;
  s->OffConductance = 1e-12;
  AddResistor(1, 0, 1e3);
  ASSERT_EQ(Prepare(1), 0);
  for (const Case& c : cases) {
    // The thresholds are only read while loading, so one prepared circuit serves all the cases.
    s->Threshold1 = c.t1;
    s->Threshold2 = c.t2;
    Engine.CurrentTime = c.time;
    ASSERT_EQ(LoadAllDevices(), 0);
    EXPECT_EQ(s->Region, c.on ? kSwitchOn : kSwitchOff) << c.t1 << " " << c.t2 << " at " << c.time;
  }
}

TEST_F(LinearLoads, SlewLimitedOpampStage) {
  // Level 2 with A = 1e6, SRP = SRN = 1e6 V/s and a 30 pF compensation: the
  // first stage gets at most C0 x SR / A^(2/3) = 3e-7 A.
  const double model[10] = {2, 1, 3e-11, 1e6, 75, 125, 1e-3, 1e-9, 1e6, 1e6};
  CapacitorRecord& comp = AddCapacitor(3, 4, 3e-11);
  AddSource(1, 0, 1.0);
  auto* o = Devices.OpampList.AddNew<OpampRecord>();
  o->ModelValues = model;
  o->InPlus = 1, o->StageNode1 = 3, o->StageNode2 = 4, o->Output = 5, o->StageGain = 1e-3;
  // The stage takes its capacitance from this record, which is why the capacitor is added before
  // the opamp is filled.
  o->CompensationCapacitor = &comp;
  for (int n = 3; n <= 5; ++n) AddResistor(n, 0, 1e3);
  ASSERT_EQ(Prepare(5), 0);
  Engine.Solution[1] = 1.0;  // 1 V x 1e-3 S = 1 mA, far beyond the limit
  ASSERT_EQ(LoadAllDevices(), 0);
  // The expected limit is 3e-11 x 1e6 = 3e-5, divided by 1e4, which gives 3e-9 A.
  EXPECT_NEAR(Engine.RightHandSide[3], 3e-11 * 1e6 / 1e4, 1e-18);
  Engine.Solution[1] = -1.0;
  ASSERT_EQ(LoadAllDevices(), 0);
  // The same size with the sign turned, not the sum with the load before, so each pass starts from
  // a cleared right-hand side.
  EXPECT_NEAR(Engine.RightHandSide[3], -3e-11 * 1e6 / 1e4, 1e-18);
  // In this pass the slew limit does not act: row 3 gets no current although the input is still at
  // -1 V.
  Engine.OperatingPointPass = 1;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(Engine.RightHandSide[3], 0);
}

}  // namespace
