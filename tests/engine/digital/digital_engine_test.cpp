/*
 * Checks the digital simulation from drive strengths and gate rules up to delays and zero-delay
 * iteration. Most tests build a small circuit, advance it to a chosen time and inspect node states
 * or the events still pending. Others write the shared Digital state by hand and call the resolver
 * or the gate evaluator directly, so that a single step can be checked without a run. Options.ITL1
 * bounds the passes spent at one time point, and the tests set it before the step that iterates.
 */
#include <gtest/gtest.h>

#include "engine/digital/digital_primitives.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_kind;
using namespace digital_state;

constexpr int kZ = kHighImpedance;

TEST(DriveStrength, ResistancesMapOntoSixBitStrengths) {
  // This test has no fixture, so it puts the global settings back to their defaults itself; the
  // clamping below depends on them.
  DigitalSettings = DigitalOptions{};
  EXPECT_EQ(DriveStrengthOf(2), 61);
  EXPECT_EQ(DriveStrengthOf(50), 34);
  EXPECT_EQ(DriveStrengthOf(20e3), 0);
  EXPECT_EQ(DriveStrengthOf(1), 61);  // clamped to DIGDRVF
}

class DigitalNodes : public DigitalTest {};

// At 2 ohms the default settings already give the top strength, so a DIGDRVZ of 2 leaves no span
// between strong and weak drive and the build is refused.
TEST_F(DigitalNodes, DriveRangeMustBeOpen) {
  DigitalSettings.DIGDRVZ = 2;
  EXPECT_EQ(Build(1, {Device(kBuf, {1, 1})}), 15055);
  EXPECT_NE(log_.Text().find("DIGDRVZ"), std::string::npos) << log_.Text();
}

// Both stimuli drive node 1. Output 2 is forced low by writing its stored drive, while output 1
// enters as the high state being resolved. A lead of 2 (40 against 38) is not enough and gives
// unknown; a lead of 4 (40 against 36) lets the high driver win. In each case the result carries
// the larger strength.
TEST_F(DigitalNodes, StrongerDriverWinsUnlessWithinOverdrive) {
  ASSERT_EQ(Build(1, {Stim({1}, "0 0", "1"), Stim({1}, "0 0", "1")}), 0);
  struct Case {
    int high, low, level, strength;
  };
  for (const Case c : {Case{40, 38, kUnknown, 40}, Case{40, 36, kHigh, 40}, Case{40, 40, kUnknown, 40}}) {
    Digital.DriveLow[2] = static_cast<uint8_t>(c.low);
    SetOutputDriveValue(2, 1, MakeState(kLow, c.low));
    int state = MakeState(kHigh, c.high);
    ASSERT_EQ(ResolveNode(c.low, c.high, 1, 1, state, 0), 0);
    EXPECT_EQ(LevelOf(state), c.level) << c.high << " against " << c.low;
    EXPECT_EQ(StrengthOf(state), c.strength);
  }
  SetOutputDriveValue(2, 1, MakeState(kHigh, 40));
  Digital.DriveHigh[2] = 40;
  int state = MakeState(kHigh, 40);
  ResolveNode(40, 40, 1, 1, state, 0);
  EXPECT_EQ(LevelOf(state), kHigh) << "equal strengths at one level";
}

// The gate rules over two inputs, in the order given.
TEST_F(DigitalNodes, GateTables) {
  // Devices are numbered from 1 in list order, and the calls below use those numbers: 1 is AND, 2
  // is OR, 3 is XOR and 4 is the inverter. Reordering the list would break them.
  ASSERT_EQ(Build(3, {Device(kAnd, {1, 2, 3}), Device(kOr, {1, 2, 3}), Device(kXor, {1, 2, 3}),
                      Device(kInv, {1, 3})}),
            0);
  // This order indexes the rows and columns of every table, whereas the table entries are level
  // codes: 0 low, 1 rising, 2 falling, 3 high, 4 unknown. High AND rising, for instance, is
  // kAndTable[1][2] = 1, rising.
  constexpr int kLevels[] = {kLow, kHigh, kRising, kFalling, kUnknown, kZ};
  // Rows: first input 0, 1, R, F, X, Z; columns the second input likewise.
  constexpr int kAndTable[6][6] = {{0, 0, 0, 0, 0, 0}, {0, 3, 1, 2, 4, 4}, {0, 1, 1, 1, 4, 4},
                                   {0, 2, 2, 2, 4, 4}, {0, 4, 4, 4, 4, 4}, {0, 4, 4, 4, 4, 4}};
  // A high input decides an OR even against unknown. Opposite edges give falling in either order
  // here, while for AND the first input's edge wins: R,F gives 1 but F,R gives 2. AND is therefore
  // not symmetric, and the argument order matters.
  constexpr int kOrTable[6][6] = {{0, 3, 1, 2, 4, 4}, {3, 3, 3, 3, 3, 3}, {1, 3, 1, 2, 4, 4},
                                  {2, 3, 2, 2, 4, 4}, {4, 3, 4, 4, 4, 4}, {4, 3, 4, 4, 4, 4}};
  // XOR with a constant passes (0) or inverts (1) an edge.
  constexpr int kXorTable[6][6] = {{0, 3, 1, 2, 4, 4}, {3, 0, 2, 1, 4, 4}, {1, 2, 4, 1, 4, 4},
                                   {2, 1, 1, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}};
  constexpr int kNot[6] = {3, 0, 2, 1, 4, 4};
  // High impedance is stored with strength 0; every other level gets 40.
  auto set = [](int node, int level) {
    Digital.NodeState[node] = static_cast<int16_t>(MakeState(level, level == kZ ? 0 : 40));
  };
  auto gate = [](int device, int kind) {
    int node = 3, low = 0, high = 0;
    Digital.OutputIndex = 1;
    return LevelOf(EvaluateGate(digital_model::kUgate, 0, device, kind, 1, 1, node, low, high));
  };
  for (int a = 0; a < 6; ++a) {
    set(1, kLevels[a]);
    EXPECT_EQ(gate(4, kInv), kNot[a]) << "NOT " << DigitalStateLetters[kLevels[a]];
    for (int b = 0; b < 6; ++b) {
      set(2, kLevels[b]);
      const std::string name = std::string(1, DigitalStateLetters[kLevels[a]]) + "," + DigitalStateLetters[kLevels[b]];
      EXPECT_EQ(gate(1, kAnd), kAndTable[a][b]) << "AND " << name;
      EXPECT_EQ(gate(2, kOr), kOrTable[a][b]) << "OR " << name;
      EXPECT_EQ(gate(3, kXor), kXorTable[a][b]) << "XOR " << name;
    }
  }
}

// The six delays are minimum, typical and maximum for each output direction. The input rises at 10
// ns, so the output starts rising at 10 + 1 = 11 ns and is high at 10 + 3 = 13 ns. Stopping at 10
// ns leaves both events pending for inspection.
TEST_F(DigitalNodes, WorstCaseRiseIsAnEdgeAtMinimumThenHighAtMaximum) {
  DigitalPartSpec buffer = Device(kBuf, {1, 2}, {1 * kNs, 2 * kNs, 3 * kNs, 1 * kNs, 2 * kNs, 3 * kNs});
  buffer.timingMode = 4;
  ASSERT_EQ(Build(2, {Stim({1}, "0 0 10ns 1", "1"), buffer}), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(10)), 0);
  EXPECT_EQ(PendingOf(2), (std::vector<std::pair<uint32_t, int>>{{NsTick(11), kRising}, {NsTick(13), kHigh}}));
  ASSERT_EQ(AdvanceDigitalTo(NsTick(20)), 0);
  EXPECT_EQ(Digital.NodeState[2], MakeState(kHigh, 34));
}

TEST_F(DigitalNodes, DelaysAreTicksOfTheRunsTimeBase) {
  ASSERT_EQ(Build(2, {Device(kBuf, {1, 2}, GateTiming(10, 20))}), 0);
  // Stored ticks depend on the time base, so the conversion has to follow this call. 10 ns divided
  // by 1e-14 s is 1000000 ticks, and 20 ns is 2000000.
  SetDigitalTimeBase(0, 1e-5);  // 1e-14 s per tick
  ConvertDigitalDelays();
  const std::vector<int32_t>& ticks = Digital.DeviceDelays[1];
  ASSERT_EQ(ticks.size(), 6u);
  // Truncated toward zero: a quotient just below the whole tick loses it.
  for (size_t j = 0; j < 6; ++j) EXPECT_NEAR(ticks[j], j < 3 ? 1000000 : 2000000, 1) << j;
}

// The rise at 20 ns would reach the output at 30 ns, but the input falls again at 23 ns, before
// the 10 ns delay has passed. The pending rise is withdrawn and the projected state returns to the
// present one.
TEST_F(DigitalNodes, PulseShorterThanTheDelayLeavesNoEvent) {
  ASSERT_EQ(Build(2, {Stim({1}, "0 0 20ns 1 +3ns 0", "1"), Device(kBuf, {1, 2}, GateTiming(10, 10))}, true), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(23)), 0);
  EXPECT_TRUE(PendingOf(2).empty());
  EXPECT_EQ(Digital.ProjectedState[2], Digital.NodeState[2]);
  EXPECT_EQ(LevelOf(Digital.NodeState[2]), kLow);
}

// The same 3 ns pulse passes through a delay line intact: its edges arrive at 20 + 10 = 30 ns and
// 23 + 10 = 33 ns.
TEST_F(DigitalNodes, DelayLineKeepsEveryChange) {
  ASSERT_EQ(Build(2, {Stim({1}, "0 0 20ns 1 +3ns 0", "1"), Device(kDlyline, {1, 2}, {10 * kNs, 10 * kNs, 10 * kNs})},
                  true),
            0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(23)), 0);
  EXPECT_EQ(PendingOf(2), (std::vector<std::pair<uint32_t, int>>{{NsTick(30), kHigh}, {NsTick(33), kLow}}));
}

// While node 4 is low the NAND holds node 1 high and the loop is at rest, so advancing to 5 ns
// succeeds. Once node 4 rises, the loop contains three inversions without delay and keeps toggling
// until the 20 passes are used up.
TEST_F(DigitalNodes, ZeroDelayRingNeverSettles) {
  Options.ITL1 = 20;
  ASSERT_EQ(Build(4, {Stim({4}, "0 0 10ns 1", "1"), Device(kNand, {4, 3, 1}), Device(kInv, {1, 2}),
                      Device(kInv, {2, 3})}),
            0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(5)), 0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(10)), 14190);
}

TEST_F(DigitalNodes, ChainSettlingExactlyAtTheLimitSucceeds) {
  // A stimulus and four zero-delay buffers: the last change is found in pass
  // 4, pass 5 finds nothing more.
  std::vector<DigitalPartSpec> parts = {Stim({1}, "0 0 10ns 1", "1")};
  for (int n = 1; n <= 4; ++n) parts.push_back(Device(kBuf, {n, n + 1}));
  Options.ITL1 = 5;
  ASSERT_EQ(Build(5, parts), 0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(10)), 0);
  EXPECT_EQ(LevelOf(Digital.NodeState[5]), kHigh);
  // After 4 passes every buffer already has its final level, but no pass is left to confirm that
  // nothing changes, so this still counts as a failure. The circuit is rebuilt because the first
  // run has already consumed the edge.
  Options.ITL1 = 4;
  ASSERT_EQ(Build(5, parts), 0);
  EXPECT_EQ(AdvanceDigitalTo(NsTick(10)), 14190);
}

TEST_F(DigitalNodes, InitialStateStableOnTheLastPassSucceeds) {
  std::vector<DigitalPartSpec> parts = {Device(kPullup, {1})};
  // The pullup makes node 1 high, so the chain reads high, low, high, low and node 4 must end low.
  for (int n = 1; n <= 3; ++n) parts.push_back(Device(kInv, {n, n + 1}));
  ASSERT_EQ(Build(4, parts), 0);
  Engine.OperatingPointPass = 1;
  Options.ITL1 = 2;  // pass 1 changes every node in node order, pass 2 finds nothing
  EXPECT_EQ(ComputeDigitalInitialState(), 0);
  EXPECT_EQ(LevelOf(Digital.NodeState[4]), kLow);
  Options.ITL1 = 1;
  ASSERT_EQ(Build(4, parts), 0);
  EXPECT_EQ(ComputeDigitalInitialState(), 14190);
  Engine.OperatingPointPass = 0;
}

TEST_F(DigitalNodes, UnchangedResolutionListsNothing) {
  ASSERT_EQ(Build(1, {Stim({1}, "0 1", "1")}), 0);
  int state = MakeState(kHigh, Digital.DriveHigh[1]);
  // The node already holds exactly the level and strength about to be resolved. With the change
  // list emptied and the stable flag set beforehand, any change recorded by the resolver would
  // show.
  Digital.NodeState[1] = static_cast<int16_t>(state);
  ClearChangedNodes();
  Digital.ZeroDelayStable = 1;
  ASSERT_EQ(ResolveNode(Digital.DriveLow[1], Digital.DriveHigh[1], 1, 1, state, 5), 0);
  EXPECT_TRUE(Digital.ChangedNodeList.empty());
  EXPECT_EQ(Digital.ZeroDelayStable, 1);
}

}  // namespace
