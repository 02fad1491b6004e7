/*
 * Tests how step slots become a counted set of cases and how their values are then applied,
 * without a circuit. CountStepCases resolves the slots through a finder and fills the SteppingRun;
 * the finder here points component targets at elements of a plain array. A pass then holds the
 * nominal values, starts the first case, advances once per run and restores, in that order. The
 * steps write into the array, so the tests read the applied values and the returned nominal there.
 * Refusals show in the status, in faultySlot and in the messages caught by the dialog.
 */
#include "analysis/step_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/step_odometer.h"
#include "analysis/step_targets.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"

namespace {

// Each test gets a fresh object, but within a test the slots, `simultaneous` and the run persist.
// Table tests rely on this: they overwrite one slot and count again.
class StepCasesTest : public ::testing::Test {
 protected:
  StepCasesTest() { SetMessageDialog(&dialog); }
  // The dialog is a member, so it must be unregistered before it is destroyed, or a later message
  // would reach a dead object.
  ~StepCasesTest() override { SetMessageDialog(nullptr); }

  // Component slots find a part unless the name is "MISSING"; each part is a
  // value of `values`, at the slot's number.
  StepTargetFinder Finder() {
    return [this](const StepSlot& slot, SteppedSlot& stepped, SteppingRun&, bool) {
      // A part that is not found is signalled by leaving `active` unset, not by the status, which
      // stays 0. Counting then reports 13277.
      if (slot.name == "MISSING") return 0;
      stepped.active = 1;
      // The slot number comes from the element's position in run.slots, so the finder works only
      // for this fixture's own `run`. Slot 5 thus steps values[5].
      const auto index = static_cast<std::size_t>(&stepped - &run.slots[0]);
      // A symbolic slot gets no target, so its progress cannot be read from `values`.
      if (slot.flags & kStepComponent) stepped.target = MakeValueTarget(values[index]);
      return 0;
    };
  }

  // For a list, the whole text goes into `from`. The slot is enabled and its param set to "Value"
  // on every call, so a test that wants something else must change it afterwards.
  void Slot(int s, int method, std::string from, std::string to = {}, std::string step = {},
            std::string name = "R1", int type = kStepComponent) {
    StepSlot& slot = slots[static_cast<std::size_t>(s)];
    slot.flags = method | type | kStepEnabled;
    slot.name = std::move(name);
    slot.param = "Value";
    slot.from = std::move(from);
    slot.to = std::move(to);
    slot.value = std::move(step);
  }

  int Count() { return CountStepCases(slots, simultaneous, run, Finder()); }

  // The values of the listed slots in every run of one pass.
  std::vector<std::vector<double>> Walk(std::vector<int> watched) {
    std::vector<std::vector<double>> cases;
    // The nominal values must be recorded before the first case overwrites them; otherwise there
    // would be nothing to restore.
    HoldStepValues(run);
    EXPECT_EQ(FirstStepValues(run), 0);
    for (int r = 0; r < run.runCount; ++r) {
      // The first call applies the first case, not the second, so runCount calls give exactly
      // runCount rows.
      EXPECT_EQ(NextStepValues(run, nullptr), 0);
      std::vector<double> row;
      for (int s : watched) row.push_back(values[static_cast<std::size_t>(s)]);
      cases.push_back(row);
    }
    RestoreStepValues(run);
    return cases;
  }

  static void ExpectValues(const std::vector<std::vector<double>>& cases, const std::vector<double>& expected) {
    ASSERT_EQ(cases.size(), expected.size());
    // The tolerance is relative: 1e-6 for 1000, but 0 for an expected 0, which must therefore be
    // hit exactly. A negative expected value would give a negative tolerance and could not pass.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(cases[i][0], expected[i], 1e-9 * expected[i]);
  }

  CapturingMessageDialog dialog;
  std::array<StepSlot, kStepSlotCount> slots{};
  std::array<double, kStepSlotCount> values{};
  int simultaneous = 0;
  SteppingRun run;
};

// For kStepLog, `step` is a factor instead of an increment. The size of `values` is also the
// expected run count.
struct RangeCase {
  int method;
  const char* from;
  const char* to;
  const char* step;
  std::vector<double> values;
};

TEST_F(StepCasesTest, OneSlotStepsThroughItsValuesAndPutsTheNominalBack) {
  // The ends alone set the direction: 10 to 0 by 1 counts down and 1000 to 1 by 10 divides. From 0
  // to 1 by 0.1 must give 11 cases although 0.1 is inexact in binary. A zero step is accepted for
  // 5 to 5, where there is nothing to cross.
  const std::vector<RangeCase> table = {
      {kStepLinear, "1k", "10k", "1k", {1e3, 2e3, 3e3, 4e3, 5e3, 6e3, 7e3, 8e3, 9e3, 10e3}},
      {kStepLinear, "1k", "10k", "20k", {1e3, 10e3}},  // the step is cut to To - From
      {kStepLinear, "10", "0", "1", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {kStepLinear, "0", "1", "0.1", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
      {kStepLinear, "5", "5", "0", {5}},
      {kStepLog, "1", "1000", "10", {1, 10, 100, 1000}},
      {kStepLog, "1000", "1", "10", {1000, 100, 10, 1}},
      {kStepList, " 1k , 2.2k,3k ", "", "", {1e3, 2.2e3, 3e3}},
  };
  for (const RangeCase& c : table) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.step);
    Slot(0, c.method, c.from, c.to, c.step);
    // 470 occurs in none of the lists, so finding it after the walk shows that it was restored.
    values[0] = 470;
    ASSERT_EQ(Count(), 0);
    EXPECT_EQ(run.steppingActive, 1);
    EXPECT_EQ(run.runCount, static_cast<int>(c.values.size()));
    ExpectValues(Walk({0}), c.values);
    EXPECT_EQ(values[0], 470);
  }
  EXPECT_TRUE(dialog.Messages().empty());
}

struct RefusedCase {
  int method;
  const char* from;
  const char* to;
  const char* step;
  int code;
};

TEST_F(StepCasesTest, RefusedSettingsAreReportedAndSwitchSteppingOff) {
  const std::vector<RefusedCase> table = {
      {kStepLinear, "0", "1000", "1", 13279},  // 1001 cases
      {kStepLinear, "1", "2", "0", 13281},
      {kStepLog, "1", "1000", "1", 13586},
      {kStepLog, "1", "1000", "0", 13586},
      {kStepLog, "1", "1000", "-10", 13586},
      {kStepLog, "0", "1000", "10", 13587},
      {kStepLog, "-1", "10", "10", 13585},
      {kStepLog, "5", "5", "10", 13586},  // no factor leads from 5 to 5
      {kStepList, " , ,,", "", "", 13287},
  };
  for (const RefusedCase& c : table) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.step);
    // The object is replaced in place, so the registered pointer stays valid and each row starts
    // with no messages.
    dialog = CapturingMessageDialog();
    Slot(3, c.method, c.from, c.to, c.step);
    EXPECT_EQ(Count(), status::kAlreadyReported);
    EXPECT_EQ(run.steppingActive, 0);
    // The limit of 13279 applies to the total number of cases, so no single slot is named.
    EXPECT_EQ(run.faultySlot, c.code == 13279 ? -1 : 3);
    ASSERT_EQ(dialog.Messages().size(), 1u);
    EXPECT_EQ(dialog.Last().code, c.code);
  }
}

TEST_F(StepCasesTest, ThousandCasesAreAllowed) {
  // Together with the refused 0 to 1000 by 1, which is 1001 cases, this fixes the limit from both
  // sides.
  Slot(0, kStepLinear, "1", "1000", "1");
  ASSERT_EQ(Count(), 0);
  EXPECT_EQ(run.runCount, 1000);
}

TEST_F(StepCasesTest, TheFaultySlotIsKeptForTheSteppingDialog) {
  Slot(2, kStepLinear, "1", "2", "1", "R2");
  Slot(7, kStepLinear, "1", "2", "1", "MISSING");
  EXPECT_EQ(Count(), status::kAlreadyReported);
  // Slot 2 is valid, so the check has to go past it; the result is the slot's number, not its
  // place among the used ones.
  EXPECT_EQ(run.faultySlot, 7);
  EXPECT_EQ(dialog.Last().code, 13277);
  EXPECT_NE(dialog.Last().text.find("MISSING"), std::string::npos);
}

TEST_F(StepCasesTest, NestedSlotsRunTheHighestSlotFastest) {
  Slot(0, kStepList, "1,2,3", "", "", "R1");
  Slot(5, kStepList, "10,20", "", "", "R2");
  ASSERT_EQ(Count(), 0);
  EXPECT_EQ(run.runCount, 6);
  // With two values in slot 5, run r takes value r / 2 of slot 0 and value r % 2 of slot 5: run 3
  // gives 2 and 20. The unused slots between them do not matter.
  const std::vector<std::vector<double>> expected = {{1, 10}, {1, 20}, {2, 10}, {2, 20}, {3, 10}, {3, 20}};
  EXPECT_EQ(Walk({0, 5}), expected);
}

TEST_F(StepCasesTest, ThreeNestedSlotsCarryLikeAnOdometer) {
  Slot(1, kStepLinear, "1", "2", "1", "R1");
  Slot(2, kStepLinear, "10", "20", "10", "R2");
  Slot(9, kStepLinear, "100", "200", "100", "R3");
  ASSERT_EQ(Count(), 0);
  ASSERT_EQ(run.runCount, 8);
  const auto cases = Walk({1, 2, 9});
  EXPECT_EQ(cases.front(), (std::vector<double>{1, 10, 100}));
  // Read the run number as binary digits: run 3 is 011, so slots 2 and 9 are at their second
  // value; run 4 is 100, where both wrap and slot 1 advances.
  EXPECT_EQ(cases[3], (std::vector<double>{1, 20, 200}));
  EXPECT_EQ(cases[4], (std::vector<double>{2, 10, 100}));
  EXPECT_EQ(cases.back(), (std::vector<double>{2, 20, 200}));
}

TEST_F(StepCasesTest, SimultaneousSlotsChangeTogetherAndNeedEqualCounts) {
  simultaneous = 1;
  Slot(0, kStepLinear, "1", "3", "1", "R1");
  Slot(4, kStepLog, "10", "1000", "10", "R2");
  ASSERT_EQ(Count(), 0);
  // All slots advance together, so the count is the common 3 and not the product 9.
  EXPECT_EQ(run.runCount, 3);
  const std::vector<std::vector<double>> expected = {{1, 10}, {2, 100}, {3, 1000}};
  const auto cases = Walk({0, 4});
  ASSERT_EQ(cases.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(cases[i][0], expected[i][0]);
    EXPECT_NEAR(cases[i][1], expected[i][1], 1e-9);
  }
  // Four cases against the three of slot 0, with `simultaneous` still set.
  Slot(4, kStepLinear, "1", "4", "1", "R2");
  EXPECT_EQ(Count(), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 13286);
}

TEST_F(StepCasesTest, AParameterSteppedTwiceIsRefused) {
  Slot(0, kStepLinear, "1", "2", "1", "R1");
  Slot(1, kStepLinear, "1", "2", "1", "r1");
  // Name and param both differ from slot 0 in case alone, which still counts as the same
  // parameter.
  slots[1].param = "value";
  EXPECT_EQ(Count(), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 13284);
  // The same name as a define is another parameter.
  Slot(1, kStepLinear, "1", "2", "1", "R1", kStepSymbolic);
  slots[1].param.clear();
  EXPECT_EQ(Count(), 0);
}

TEST_F(StepCasesTest, ASymbolicListGivesItsTextsInTurn) {
  Slot(0, kStepList, "fast, slow", "", "", "SPEED", kStepSymbolic);
  ASSERT_EQ(Count(), 0);
  ASSERT_EQ(run.runCount, 2);
  // The entries stay text with the blanks around them cut, since a define may stand for something
  // that is no number.
  EXPECT_EQ(run.slots[0].listTexts, (std::vector<std::string>{"fast", "slow"}));
  HoldStepValues(run);
  ASSERT_EQ(FirstStepValues(run), 0);
  std::vector<int> indexes;
  for (int r = 0; r < run.runCount; ++r) {
    ASSERT_EQ(NextStepValues(run, nullptr), 0);
    indexes.push_back(run.slots[0].appliedListIndex);
  }
  EXPECT_EQ(indexes, (std::vector<int>{0, 1}));
}

TEST_F(StepCasesTest, SlotsThatAreOffOrUnnamedDoNotStep) {
  Slot(0, kStepLinear, "1", "2", "1");
  slots[0].flags &= ~kStepEnabled;
  Slot(1, kStepLinear, "1", "2", "1", "");
  ASSERT_EQ(Count(), 0);
  EXPECT_EQ(run.steppingActive, 0);
  // Without stepping there is still one run, so a loop over runCount needs no special case.
  EXPECT_EQ(run.runCount, 1);
}

TEST_F(StepCasesTest, RebuildIsAskedForSymbolicSlotsOnEveryNewValue) {
  Slot(0, kStepLinear, "1", "3", "1", "X", kStepSymbolic);
  ASSERT_EQ(Count(), 0);
  // Set by hand after counting, because the finder of this fixture leaves it alone.
  run.slots[0].rebuildEachCase = 1;
  int rebuilds = 0;
  HoldStepValues(run);
  ASSERT_EQ(FirstStepValues(run), 0);
  // The comma expression counts the call and then returns 0 for success; returning the count
  // itself would read as an error status.
  for (int r = 0; r < run.runCount; ++r) NextStepValues(run, [&] { return ++rebuilds, 0; });
  EXPECT_EQ(rebuilds, 3);
}

}  // namespace
