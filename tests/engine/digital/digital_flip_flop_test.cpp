/*
 * Drives flip-flops with stimuli on preset, clear, clock and D, and checks the output levels, the
 * timing check count and the warning text. A test builds its circuit, advances to a time when the
 * outputs have settled and reads the node states there. The JK table is the exception: it is
 * looked up directly, without a circuit.
 */
#include <gtest/gtest.h>

#include "engine/digital/digital_primitives.h"
#include "engine/digital/flip_flops.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_kind;
using namespace digital_state;

class FlipFlops : public DigitalTest {
 protected:
  // A UEFF model: every triple at 1 ns except the given ones (ns).
  static std::vector<double> EdgeTiming(double setup) {
    // The 30 values are ten triples. Those starting at 6, 15, 18, 24 and 27 become 0, and only the
    // triple at 21 differs between tests.
    std::vector<double> timing(30, 1 * kNs);
    for (int j : {6, 15, 18, 24, 27}) timing[j] = timing[j + 1] = timing[j + 2] = 0;
    timing[21] = timing[22] = timing[23] = setup * kNs;
    return timing;
  }
  // PREB, CLRB, CLK, D, Q, QB on nodes 1..6.
  DigitalPartSpec Dff(double setup) {
    DigitalPartSpec dff = Device(kDff, {1, 2, 3, 4, 5, 6}, EdgeTiming(setup));
    dff.part = Part("U1");
    return dff;
  }
};

TEST_F(FlipFlops, PinListEndsWithQbQAndTwoOutputs) {
  ASSERT_EQ(Build(6, {Dff(5)}), 0);
  // Device 1 is the only device, so the start of device 2 is one past its last pin entry and the
  // offsets count back from there.
  const int end = Digital.PinStart[2];
  EXPECT_EQ(Digital.PinList[end - 3], 6);
  EXPECT_EQ(Digital.PinList[end - 2], 5);
  EXPECT_EQ(Digital.PinList[end - 1], 2);
}

TEST_F(FlipFlops, RisingClockTakesDAndSetupViolationIsWarned) {
  // The clock rises at 20 ns and at 60 ns. The first edge finds D at 0, so Q is low by 25 ns.
  ASSERT_EQ(Build(6, {Stim({1, 2}, "0 11", "11"), Stim({3}, "0 0 20ns 1 +20ns 0 +20ns 1", "1"),
                      Stim({4}, "0 0 57ns 1", "1"), Dff(5)}),
            0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(25)), 0);
  EXPECT_EQ(LevelOf(Digital.NodeState[5]), kLow);
  EXPECT_EQ(LevelOf(Digital.NodeState[6]), kHigh);
  EXPECT_EQ(Digital.TimingCheckCount, 0);
  // D rose at 57 ns, 3 ns before the clock at 60 ns.
  EXPECT_EQ(AdvanceDigitalTo(NsTick(70)), 0);
  // The violation does not hold the output back: Q still takes the new D.
  EXPECT_EQ(LevelOf(Digital.NodeState[5]), kHigh);
  EXPECT_EQ(Digital.TimingCheckCount, 1);
  EXPECT_EQ(warnings_.text_,
            "\nDigital Warning\nD input setup time violation at t=6e-08\nDevice U1\nD input changed at 5.7e-08\n"
            "Required D input setup time is 5e-09\nMeasured D input setup time is 3e-09\n");
  ShowDigitalWarningCount(false);
  EXPECT_NE(log_.Text().find("1 digital warning message."), std::string::npos) << log_.Text();
}

TEST_F(FlipFlops, ZeroTimingValueNeverReports) {
  // D again changes 3 ns before the edge; only the setup value differs from the test above.
  ASSERT_EQ(Build(6, {Stim({1, 2}, "0 11", "11"), Stim({3}, "0 0 20ns 1 +20ns 0 +20ns 1", "1"),
                      Stim({4}, "0 0 57ns 1", "1"), Dff(0)}),
            0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(70)), 0);
  EXPECT_EQ(Digital.TimingCheckCount, 0);
  EXPECT_TRUE(warnings_.text_.empty());
}

TEST_F(FlipFlops, PresetAndClearReleasedTogetherGiveX) {
  // The clock never rises, so X can only come from releasing both inputs at 20 ns.
  ASSERT_EQ(Build(6, {Stim({1, 2}, "0 00 20ns 11", "11"), Stim({3}, "0 0", "1"), Stim({4}, "0 0", "1"), Dff(0)}), 0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(40)), 0);
  EXPECT_EQ(LevelOf(Digital.NodeState[5]), kUnknown);
  EXPECT_EQ(LevelOf(Digital.NodeState[6]), kUnknown);
}

TEST(JkTable, UndeterminedInputsAgreeOrGiveTwo) {
  BuildJkTable();
  EXPECT_EQ(JkNextState(0, 0, 1), 1);
  EXPECT_EQ(JkNextState(1, 1, 1), 0);
  EXPECT_EQ(JkNextState(1, 2, 0), 1);  // J=1: K=0 sets, K=1 toggles 0 to 1
  // With Q at 1 and K at 0, J=0 holds and J=1 sets. Both give 1, so the unknown J does not matter.
  EXPECT_EQ(JkNextState(2, 0, 1), 1);
  EXPECT_EQ(JkNextState(2, 2, 2), 2);
}

}  // namespace
