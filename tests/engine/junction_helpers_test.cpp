/*
 * Checks the junction helpers against values worked out by hand: the limits on how far a voltage
 * may move in one iteration, the charge and capacitance of a junction in its bias regions, and the
 * critical voltage. The limiters work on their arguments alone, whereas JunctionCharge also writes
 * the charge into the engine's state vector.
 */
#include "engine/junction_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/engine_fixture.h"

namespace {

class JunctionHelpers : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // JunctionCharge stores into ChargeStates[0], so one state group must exist before the tests
    // call it.
    Engine.StateGroupCount = 1;
    AllocateEngineVectors(1);
  }
};

TEST_F(JunctionHelpers, JunctionVoltageLimiting) {
  const double vt = 0.02585;
  double v = 5;
  int flag = 1;
  LimitJunctionVoltage(v, flag, 0.6, vt, 0.7);
  // The jump of 4.4 V from 0.6 V is compressed logarithmically to about 0.733 V.
  EXPECT_DOUBLE_EQ(v, 0.6 + vt * std::log(1 + 4.4 / vt));
  EXPECT_EQ(flag, 1);
  // No limiting: the flag is cleared and the value kept.
  v = 0.65;
  // The flag is still 1 from the call above, so the 0 below shows that the helper clears it.
  LimitJunctionVoltage(v, flag, 0.6, vt, 0.7);
  EXPECT_EQ(v, 0.65);
  EXPECT_EQ(flag, 0);
  // From a non-positive stored voltage.
  EXPECT_DOUBLE_EQ(LimitJunctionVoltageFlagged(flag, 2.0, -1.0, vt, 0.7), vt * std::log(2.0 / vt));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(LimitJunctionVoltageFlagged(flag, 0.5, 0.4, vt, 0.7), 0.5);
  EXPECT_EQ(flag, 0);
}

TEST_F(JunctionHelpers, DrainSourceAndGateLimiting) {
  // The new voltage comes first, the old one second. A rise from 5 V may reach 3 x 5 + 2 = 17 V,
  // and a fall from there stops at 2 V; from 1 V the bounds are 4 V and -0.5 V.
  EXPECT_EQ(LimitDrainSourceVoltage(30, 5), 17);
  EXPECT_EQ(LimitDrainSourceVoltage(-3, 1), -0.5);
  EXPECT_EQ(LimitDrainSourceVoltage(1, 5), 2);
  EXPECT_EQ(LimitDrainSourceVoltage(9, 1), 4);
  const double vto = 0.8;
  EXPECT_DOUBLE_EQ(LimitFetVoltage(vto - 20, vto + 10, vto), vto + 2);
  EXPECT_DOUBLE_EQ(LimitFetVoltage(vto + 3, vto - 1, vto), vto + 0.5);
  // From 10 V above threshold the largest step is 2 x 10 + 2 = 22 V.
  EXPECT_DOUBLE_EQ(LimitFetVoltage(vto + 100, vto + 10, vto), vto + 10 + 22);
  EXPECT_DOUBLE_EQ(LimitFetVoltage(vto + 2, vto + 1, vto), vto + 2);
  EXPECT_DOUBLE_EQ(LimitFetVoltage(vto + 9, vto + 1, vto), vto + 4);
  double v = vto - 9;
  LimitFetVoltageInPlace(v, vto + 1, vto);
  EXPECT_DOUBLE_EQ(v, vto - 0.5);
}

TEST_F(JunctionHelpers, DepletionAndTransitCharge) {
  // coeffs: threshold FC x VJ = 0.5 at 0, F1 F2 F3 from 1.
  const double coeffs[4] = {0.5, 2.0, 3.0, 0.25};
  double cap = 0;
  JunctionCharge(coeffs, 0, 1, 0, 0.0, 1.0, 0.5, 0, 0, 1e-12, 0, cap, 0);
  EXPECT_DOUBLE_EQ(Engine.ChargeStates[0], 0);
  EXPECT_DOUBLE_EQ(cap, 1e-12);
  // Reverse bias, m = 0.5: q = 2 cj0 vj (1 - sqrt(arg)).
  JunctionCharge(coeffs, 0, 1, 0, -3.0, 1.0, 0.5, 1e-9, 1e-3, 1e-12, 0.04, cap, 0);
  // The argument is 1 + 3/1 = 4 with root 2. The transit part adds 1e-12 to a depletion charge of
  // -2e-12, so the total is -1e-12.
  EXPECT_DOUBLE_EQ(Engine.ChargeStates[0], 1e-9 * 1e-3 + 2e-12 * (1 - 2.0));
  EXPECT_DOUBLE_EQ(cap, 1e-9 * 0.04 + 1e-12 / 2.0);
  // Above the threshold the linear extension holds.
  JunctionCharge(coeffs, 0, 1, 0, 0.6, 1.0, 0.5, 0, 0, 1e-12, 0, cap, 0);
  // 0.6 V lies above the threshold of 0.5: the capacitance is 3.8e-12 and the charge 1.99e-12.
  EXPECT_DOUBLE_EQ(cap, 1e-12 * (2.0 + 3.0 * 0.6));
  EXPECT_DOUBLE_EQ(Engine.ChargeStates[0], 1e-12 * (0.25 + 0.6 * (2.0 + 1.5 * 0.6)));
  // Accumulating adds to both.
  JunctionCharge(coeffs, 0, 1, 0, 0.0, 1.0, 0.5, 0, 0, 1e-12, 0, cap, 1);
  // The last argument, 1, adds to the 3.8e-12 left in cap by the call before, giving 4.8e-12.
  EXPECT_DOUBLE_EQ(cap, 1e-12 * (2.0 + 3.0 * 0.6) + 1e-12);
}

TEST_F(JunctionHelpers, UnitGradingUsesTheLogarithm) {
  const double coeffs[4] = {0.5, 0, 0, 0};
  // The power form divides by 1 - m, so gradings this close to 1 must take the logarithm too.
  for (double m : {1.0, 1.0 + 5e-7}) {
    double cap = 0;
    JunctionCharge(coeffs, 0, 1, 0, -1.0, 0.8, m, 0, 0, 2e-12, 0, cap, 0);
    const double arg = 1 + 1.0 / 0.8;
    EXPECT_DOUBLE_EQ(Engine.ChargeStates[0], -2e-12 * 0.8 * std::log(arg)) << m;
    EXPECT_DOUBLE_EQ(cap, 2e-12 / arg) << m;
  }
}

TEST_F(JunctionHelpers, CriticalVoltage) {
  const double vt = 0.025864186;
  // The constant is the root of 2 in single precision. The double value would move the result by
  // about 4e-10, too much for this comparison.
  EXPECT_DOUBLE_EQ(CriticalVoltage(vt, 1e-14), vt * std::log(vt / (1e-14 * 1.414213538169861)));
  EXPECT_DOUBLE_EQ(CriticalVoltage(vt, 0), vt * std::log(vt / (1e-6 * 1.414213538169861)));
  // The logarithm is negative for so large a current, about -0.1 V in all, and the fixed 0.1 V is
  // returned instead.
  EXPECT_EQ(CriticalVoltage(vt, 1.0), 0.1);
}

}  // namespace
