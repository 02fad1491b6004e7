// Random gate nets under random analog rejections: after each undo the
// digital world is exactly what it was at the last accepted point.

#include <gtest/gtest.h>

#include <random>

#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_kind;

// Copies of the digital state that an undo has to restore. The comparison covers just these
// members, so a new state array is not checked until it is added here and in Take.
struct Snapshot {
  std::vector<int16_t> node, projected, prior, drive, driveProjected;
  std::vector<int32_t> eventTick;
  std::vector<uint8_t> driveLow, driveHigh;
  // Events are kept as values and not as pointers, so an entry that the undo creates anew still
  // compares equal. Their order in the list counts as well.
  std::vector<std::tuple<uint32_t, int, int, int, int, int, int>> events;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  Snapshot s{Digital.NodeState, Digital.ProjectedState, Digital.PriorState, Digital.OutputDriveValue,
             Digital.OutputProjectedValue, Digital.OutputEventTick, Digital.DriveLow, Digital.DriveHigh, {}};
  for (EventEntry* e = Events.Head(); e; e = e->next)
    s.events.emplace_back(e->Tick, e->Node, e->Driver, e->NewState, e->IsDigital, e->Kind, e->Option);
  // The node index must agree with the list.
  for (int node = 1; node <= Digital.NodeCount; ++node) {
    // The full list counts up and the chain of the node counts down, so a missing or extra entry
    // leaves a remainder.
    int count = 0;
    for (EventEntry* e = Events.Head(); e; e = e->next) count += e->Node == node;
    for (EventEntry* e = Events.FirstOfNode(node); e; e = e->nodeNext) --count;
    EXPECT_EQ(count, 0) << "node index of " << node;
  }
  return s;
}

class UndoProperty : public DigitalTest, public testing::WithParamInterface<int> {};

TEST_P(UndoProperty, RejectedStepsRestoreTheAcceptedPoint) {
  // The seed is the test parameter, so a failing seed can be run again on its own.
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int inputs = 4, gates = 30;
  const int nodes = inputs + gates;
  std::vector<DigitalPartSpec> parts;
  for (int i = 1; i <= inputs; ++i) {
    std::string command = "0 " + std::to_string(pick(2));
    for (int k = 0; k < 60; ++k) command += " +" + std::to_string(1 + pick(7)) + "ns " + std::to_string(pick(2));
    parts.push_back(Stim({i}, command, "1"));
  }
  constexpr int kKinds[] = {kAnd, kNand, kOr, kNor, kXor, kNxor, kInv, kBuf};
  for (int g = 1; g <= gates; ++g) {
    const int out = inputs + g;
    const int kind = kKinds[pick(8)];
    // Inputs come from nodes numbered below the gate's own. A shared output may land on an earlier
    // gate node, which gives that node several drivers and can close a loop.
    std::vector<int> pins = {1 + pick(out - 1)};
    if (kind != kInv && kind != kBuf) pins.push_back(1 + pick(out - 1));
    pins.push_back(g > gates / 2 && pick(4) == 0 ? inputs + 1 + pick(g) : out);  // some shared outputs
    DigitalPartSpec gate = Device(kind, pins, GateTiming(1 + pick(4), 1 + pick(4)));
    gate.timingMode = 1 + pick(4);
    // Unequal drive values let the drivers of a shared node differ in strength.
    gate.drvh = gate.drvl = pick(3) == 0 ? 300 : 50;
    parts.push_back(gate);
  }
  ASSERT_EQ(Build(nodes, parts, true), 0);
  Engine.LoadMode = LoadTransient;
  Snapshot accepted = Take();
  int rejections = 0;
  for (int step = 0; step < 400; ++step) {
    uint32_t tick = 0;
    if (!NextDigitalTick(tick)) break;
    // One analog step may hold several digital time points.
    const int points = 1 + pick(3);
    std::vector<uint32_t> done;
    for (int p = 0; p < points && NextDigitalTick(tick); ++p) {
      Engine.CurrentTick = tick;
      const int status = ProcessDigitalTimePoint(tick);
      // 14190 is the only failure accepted here. It ends the step early, and the point is then
      // rejected or accepted like any other.
      ASSERT_TRUE(status == 0 || status == 14190) << status;
      if (status) break;
      done.push_back(tick);
    }
    if (pick(3) == 0) {
      // One rejection takes back all points of the step, up to three. The accepted snapshot stays
      // as it is, so several rejections in a row must all return to the same state.
      RejectDigitalPoint(0);
      ++rejections;
      ASSERT_TRUE(Take() == accepted) << "after the rejection in step " << step;
      continue;
    }
    AcceptDigitalPoint();
    accepted = Take();
  }
  // Guards against a run that dies out early and would pass with hardly any undo tested.
  EXPECT_GT(rejections, 20);
}

// The upper bound is excluded, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoProperty, testing::Range(1, 13));

}  // namespace
