/*
 * Tests the time-ordered event list: merging of close ticks, replacement of states, popping, undo
 * through the journal and the index of the first analog tick. Events and TimeBase are globals, so
 * the fixture resets them around each test. In the ScheduleEvent calls the fourth argument marks a
 * digital event, and the next three are its node, its driver and its new state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/digital/event_list.h"

namespace {

class EventListTest : public testing::Test {
 protected:
  void SetUp() override {
    Events.Clear();
    TimeBase = EventTimeBase{};
    TimeBase.StartTick = 0;
  }
  void TearDown() override { Events.Clear(); }

  static std::vector<uint32_t> Ticks() {
    std::vector<uint32_t> ticks;
    for (EventEntry* e = Events.Head(); e; e = e->next) ticks.push_back(e->Tick);
    return ticks;
  }
};

// The distance counts from the entry that was kept: 1005 is absorbed by 1000, and 1011 is then 11
// ticks away and gets its own entry, although it is just 6 from the absorbed tick.
TEST_F(EventListTest, AnalogBreakpointsWithinTenTicksMerge) {
  Events.ScheduleEvent(1000, 0, 0, 0, 0, 0, 0);
  Events.ScheduleEvent(1005, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Ticks(), (std::vector<uint32_t>{1000}));
  Events.ScheduleEvent(1011, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Ticks(), (std::vector<uint32_t>{1000, 1011}));
}

// The event asked for at 1005 is stored at 1000, and the caller learns the tick through the last
// argument. The analog entry stays first with node 0 but is now marked digital too, since a
// digital event shares its tick.
TEST_F(EventListTest, DigitalEventSnapsBackOntoAnEarlierPoint) {
  Events.ScheduleEvent(1000, 0, 0, 0, 0, 0, 0);
  uint32_t stored = 0;
  Events.ScheduleEvent(1005, 1, 2, 1, 3, 4, 507, &stored);
  ASSERT_EQ(Events.Count(), 2);
  EXPECT_EQ(stored, 1000u);
  EXPECT_EQ(Events.Head()->IsDigital, 1);
  EXPECT_EQ(Events.Head()->Node, 0);
  EXPECT_EQ(Events.Tail()->Tick, 1000u);
  EXPECT_EQ(Events.Tail()->Node, 3);
}

// An event 5 ticks ahead of the analog point keeps its own tick; snapping moves events back, not
// forward.
TEST_F(EventListTest, EarliestDigitalEventIsNeverSnappedForward) {
  Events.ScheduleEvent(1000, 0, 0, 0, 0, 0, 0);
  Events.ScheduleEvent(995, 0, 0, 1, 3, 4, 507);
  EXPECT_EQ(Ticks(), (std::vector<uint32_t>{995, 1000}));
  EXPECT_EQ(Events.Head()->Node, 3);
}

TEST_F(EventListTest, SameNodeAndDriverAtOneTickKeepsTheLaterState) {
  Events.ScheduleEvent(500, 0, 0, 1, 3, 4, 504);
  Events.ScheduleEvent(500, 0, 0, 1, 3, 4, 507);
  ASSERT_EQ(Events.Count(), 1);
  EXPECT_EQ(Events.Head()->NewState, 507);
}

TEST_F(EventListTest, TicksBeyondTwiceTheEndAreDropped) {
  Events.ScheduleEvent(2000000001u, 0, 0, 1, 1, 1, 507);
  EXPECT_TRUE(Events.Empty());
  Events.ScheduleEvent(2000000000u, 0, 0, 1, 1, 1, 507);
  EXPECT_EQ(Events.Count(), 1);
}

// PopEvent returns null both when it removes the last entry and when the list is already empty.
TEST_F(EventListTest, PopOfTheLastEntryClearsTheBreakpointFlag) {
  Events.ScheduleEvent(7, 0, 0, 0, 0, 0, 0);
  Events.BreakpointReached = true;
  EXPECT_EQ(Events.PopEvent(), nullptr);
  EXPECT_FALSE(Events.BreakpointReached);
  EXPECT_EQ(Events.PopEvent(), nullptr);
}

TEST_F(EventListTest, JournalUndoRestoresOrderStatesAndNodeIndex) {
  Events.ScheduleEvent(100, 0, 0, 1, 1, 1, 504);
  Events.ScheduleEvent(200, 0, 0, 1, 1, 2, 507);
  Events.ScheduleEvent(300, 0, 0, 0, 0, 0, 0);
  // From here on each change is recorded: 100 is popped, the event at 205 lands on 200 and turns
  // its state from 507 into 508, 250 is added for node 2, and the entry at 200, by then the first
  // of node 1, is moved to node 0.
  Events.SetJournaling(true);
  Events.PopEvent();
  Events.ScheduleEvent(205, 0, 0, 1, 1, 2, 508);  // onto 200, same output
  Events.ScheduleEvent(250, 0, 0, 1, 2, 3, 507);
  Events.SetEntryNode(Events.FirstOfNode(1), 0);
  // Switching the journal off keeps what it has recorded, so the undo can still follow.
  Events.SetJournaling(false);
  Events.UndoJournal();
  EXPECT_EQ(Ticks(), (std::vector<uint32_t>{100, 200, 300}));
  ASSERT_NE(Events.FirstOfNode(1), nullptr);
  EXPECT_EQ(Events.FirstOfNode(1)->Tick, 100u);
  EXPECT_EQ(Events.FirstOfNode(1)->nodeNext->NewState, 507);
  EXPECT_EQ(Events.FirstOfNode(2), nullptr);
}

// The first analog tick comes from an index: through merges onto analog
// entries, pops, removals and journal undo it stays the tick of the first
// entry not marked digital in list order.
TEST_F(EventListTest, FirstAnalogTickFollowsEveryChangeOfTheList) {
  // Reference result from a plain walk over the list, against which the index is compared after
  // each step.
  const auto walked = [](uint32_t& tick) {
    for (EventEntry* e = Events.Head(); e; e = e->next)
      if (!e->IsDigital) return tick = e->Tick, true;
    return false;
  };
  // The fixed seed repeats the same operations in every run, so a failing step number can be
  // reproduced.
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the upper ones are used.
    return (seed >> 16) % range;
  };
  for (int step = 0; step < 4000; ++step) {
    const uint32_t choice = next(10);
    if (choice < 4) {
      Events.ScheduleEvent(next(3000), 0, 0, 1, 1 + static_cast<int>(next(5)), static_cast<int>(next(3)), 504);
    } else if (choice < 6) {
      Events.ScheduleEvent(next(3000), 0, 0, 0, 0, 0, 0);
    } else if (choice == 6) {
      Events.PopEvent();
    } else if (choice == 7 && !Events.Empty()) {
      Events.Remove(Events.Tail());
    } else if (choice == 8) {
      Events.SetJournaling(!Events.Journaling());
      // Dropping the records here limits a later undo to changes made since journaling was last
      // switched on.
      if (!Events.Journaling()) Events.ForgetJournal();
    } else if (Events.Journaling()) {
      Events.UndoJournal();
    }
    uint32_t expected = 0, indexed = 0;
    const bool any = walked(expected);
    ASSERT_EQ(Events.FirstAnalogTick(indexed), any) << "step " << step;
    if (any) {
      ASSERT_EQ(indexed, expected) << "step " << step;
    }
  }
}

}  // namespace
