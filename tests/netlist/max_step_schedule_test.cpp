/*
 * Feeds .TR statements through the shared SPICE reader fixture and checks the schedule they leave
 * behind, or the first line of the message that refuses them.
 */
#include "netlist/max_step_schedule.h"

#include <gtest/gtest.h>

#include "core/status_codes.h"
#include "spice_test_circuit.h"

namespace {

class MaxStepScheduleTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  int Read(std::string_view statements) {
    BeginSpiceReading();
    return ReadText("T\n" + std::string(statements) + "\n");
  }
};

// Each pair gives the step first and the time second, so 10N 1U becomes the entry with maxStep
// 10e-9 and time 1e-6. The + line continues the statement, and its pair becomes the third entry.
TEST_F(MaxStepScheduleTest, PairsOfStepAndTime) {
  ASSERT_EQ(Read(".TR 1N 0, 10N 1U\n+ 1U 5U"), status::kOk) << FirstMessageLine();
  const std::vector<MaxStepEntry>& schedule = MaxStepSchedule();
  ASSERT_EQ(schedule.size(), 3u);
  EXPECT_DOUBLE_EQ(schedule[1].time, 1e-6);
  EXPECT_DOUBLE_EQ(schedule[1].maxStep, 10e-9);
  EXPECT_DOUBLE_EQ(schedule[2].time, 5e-6);
}

TEST_F(MaxStepScheduleTest, Errors) {
  struct Case {
    std::string_view statements;
    std::string_view message;
  };
  const Case cases[] = {
      {".TR 1N 0\n.TR 2N 0", "Can't have more than one .TR statement."},
      {".TR", "Missing values."},
      {".TR 1N 0 2N", "Missing values."},
      {".TR 1N -1", "Time values must be >= 0."},
      {".TR 1N 5U 2N 1U", "Time values must be in increasing order."},
      {".TR 0 1U", "Maximum time step values must be > 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    EXPECT_EQ(Read(c.statements), status::kAlreadyReported);
    EXPECT_EQ(FirstMessageLine(), c.message);
    // Messages pile up in the captured dialog, so they are dropped before the next case is read.
    const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  }
}

}  // namespace
