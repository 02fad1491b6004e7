/*
 * Runs a constraint device against scripted pin waveforms and compares the warnings it writes, or
 * the error codes its text raises, with expected ones. A test builds a circuit of stimuli plus the
 * checking device, advances the digital time past the last edge of interest, then reads the
 * collected warning text. Texts that cannot be parsed already fail in the build with 15055, and
 * the specific reason is then looked up in the log. Warnings and log entries accumulate within a
 * test, so tests that loop over cases clear the text or remember where the log ended.
 */
#include <gtest/gtest.h>

#include "engine/digital/constraint.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

class Constraints : public DigitalTest {
 protected:
  // Pin A on node 1, driven by the stimulus.
  int BuildConstraint(const std::string& text, const std::string& stimulus) {
    DigitalPartSpec check = Device(digital_kind::kConstraint, {1});
    check.part = Part("U_CHECK");
    check.pinNames = {"A"};
    check.text = text;
    return Build(1, {Stim({1}, stimulus, "1"), check});
  }
  // The search resumes one character after each hit, so overlapping matches would be counted too.
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// The pin rises at 20 ns and falls at 23 ns, so the 3 ns pulse is reported at its falling edge.
// The second pulse lasts from 33 to 43 ns; its 10 ns satisfy the 5 ns minimum, which leaves the
// count at one.
TEST_F(Constraints, ShortHighPulseBreaksMinimumWidth) {
  ASSERT_EQ(BuildConstraint("WIDTH: NODE = A MIN_HI = 5ns MESSAGE = \"too short\"", "0 0 20ns 1 +3ns 0 +10ns 1 +10ns 0"), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(100)), 0);
  EXPECT_EQ(warnings_.text_,
            "\nDigital Warning\nWidth high violation at t=2.3e-08\nDevice U_CHECK\nMinimum high width is 5e-09\n"
            "Node 1, measured width was 3e-09\ntoo short\n\n");
  EXPECT_EQ(Digital.TimingCheckCount, 1);
}

// All five pulses are 2 ns wide and break the 5 ns minimum. The limit of 2 has to be exceeded
// before reporting stops, so the third warning is still written and the last two pulses are
// silent.
TEST_F(Constraints, ErrorLimitStopsTheRecordOnceExceeded) {
  ASSERT_EQ(BuildConstraint("WIDTH: NODE = A MIN_HI = 5ns ERRORLIMIT = 2",
                            "0 0 REPEAT 5 TIMES +10ns 1 +2ns 0 ENDREPEAT"),
            0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(200)), 0);
  EXPECT_EQ(Count(warnings_.text_, "Width high violation"), 3);
}

// 100MEG means a shortest period of 10 ns. Rising edges at 10, 16, 22, 62 and 68 ns give periods
// of 6, 6, 40 and 6 ns: the first is reported, the second is silent, the 40 ns one ends the run of
// violations, and the last is reported again.
TEST_F(Constraints, TooShortPeriodsAreReportedOnceUntilInRange) {
  ASSERT_EQ(BuildConstraint("FREQ: NODE = A MAXFREQ = 100MEG",
                            "0 0 10ns 1 +3ns 0 +3ns 1 +3ns 0 +3ns 1 +20ns 0 +20ns 1 +3ns 0 +3ns 1"),
            0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(200)), 0);
  EXPECT_EQ(Count(warnings_.text_, "Maximum frequency violation"), 2) << warnings_.text_;
}

TEST_F(Constraints, GeneralConditionReportsWhenItHolds) {
  ASSERT_EQ(BuildConstraint("GENERAL: WHEN = {A}", "0 0 10ns 1"), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(20)), 0);
  // The time is part of the searched text, so a warning at another time would not count.
  EXPECT_EQ(Count(warnings_.text_, "General violation at t=1e-08"), 1) << warnings_.text_ << log_.Text();
}

// One row of the table below: the text after the SETUP_HOLD keyword, the waveform of pin D, the
// warning title to look for and how often it must appear.
struct SetupHoldCase {
  const char* text;
  const char* data;
  const char* title;
  int count;
};

// The clock rises at 20 and 60 ns. Data changing at 17 ns leaves 20 - 17 = 3 ns of the 5 ns setup
// time, and data changing at 61 ns comes 1 ns into the 2 ns hold time. The change at 41 ns follows
// the falling clock edge at 40 ns, which LH does not check.
TEST_F(Constraints, SetupAndHoldViolationsWriteRequiredAndMeasuredTimes) {
  DigitalPartSpec check = Device(digital_kind::kConstraint, {1, 2});
  check.part = Part("U_CHECK");
  check.pinNames = {"CLK", "D"};
  check.text = "SETUP_HOLD: CLOCK LH = CLK DATA(1) = D SETUPTIME = 5ns HOLDTIME = 2ns";
  ASSERT_EQ(Build(2, {Stim({1}, "0 0 20ns 1 +20ns 0 +20ns 1", "1"), Stim({2}, "0 0 17ns 1 41ns 0 61ns 1", "1"), check}), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(100)), 0);
  EXPECT_EQ(warnings_.text_,
            "\nDigital Warning\nSetup time violation at t=2e-08\nDevice U_CHECK\nMinimum setup time is 5e-09\n"
            "Node 2, measured setup time was 3e-09\n\n"
            "\nDigital Warning\n*Hold time violation at t=6.1e-08\nDevice U_CHECK\nMinimum hold time is 2e-09\n"
            "Node 2, measured hold time was 1e-09\n\n");
  EXPECT_EQ(Digital.TimingCheckCount, 2);
}

TEST_F(Constraints, SetupAndHoldTimesByLevelAndEdge) {
  // In the row with WHEN = {D}, the data has fallen at 17 ns and is low at the 20 ns edge, so the
  // condition is false and the 3 ns setup goes unreported.
  const SetupHoldCase cases[] = {
      // Data rises 3 ns before the edge: it was high at the edge.
      {"CLOCK LH = CLK DATA(1) = D SETUPTIME_HI = 5ns", "0 0 17ns 1", "Setup time high violation", 1},
      {"CLOCK LH = CLK DATA(1) = D SETUPTIME_LO = 5ns", "0 0 17ns 1", "Setup time low violation", 0},
      {"CLOCK LH = CLK DATA(1) = D SETUPTIME_LO = 5ns", "0 1 17ns 0", "Setup time low violation", 1},
      // Falling clock edges at 40 ns: the data change at 37 ns.
      {"CLOCK HL = CLK DATA(1) = D SETUPTIME = 5ns", "0 0 17ns 1 37ns 0", "Setup time violation at t=4e-08", 1},
      {"CLOCK LH = CLK DATA(1) = D SETUPTIME = 5ns WHEN = {D}", "0 1 17ns 0", "Setup time violation", 0},
      // Hold LO names the data leaving low.
      {"CLOCK LH = CLK DATA(1) = D HOLDTIME_LO = 2ns", "0 0 21ns 1", "Hold time low violation", 1},
      {"CLOCK LH = CLK DATA(1) = D HOLDTIME_HI = 2ns", "0 0 21ns 1", "Hold time high violation", 0},
      {"CLOCK LH = CLK DATA(1) = D HOLDTIME_HI = 2ns", "0 1 21ns 0", "Hold time high violation", 1},
      // While the clock is low nothing is held.
      {"CLOCK LH = CLK DATA(1) = D HOLDTIME = 2ns", "0 0 41ns 1", "Hold time violation", 0},
  };
  for (const SetupHoldCase& c : cases) {
    // The framework sets up and tears down once per test, not per row, so the loop does it by hand
    // to give every row a fresh engine.
    DigitalTest::TearDown();
    DigitalTest::SetUp();
    warnings_.text_.clear();
    DigitalPartSpec check = Device(digital_kind::kConstraint, {1, 2});
    check.part = Part("U_CHECK");
    check.pinNames = {"CLK", "D"};
    check.text = std::string("SETUP_HOLD: ") + c.text;
    ASSERT_EQ(Build(2, {Stim({1}, "0 0 20ns 1 +20ns 0 +20ns 1", "1"), Stim({2}, c.data, "1"), check}), 0) << c.text;
    ASSERT_EQ(AdvanceDigitalTo(NsTick(100)), 0);
    EXPECT_EQ(Count(warnings_.text_, c.title), c.count) << c.text << " / " << c.data << "\n" << warnings_.text_;
  }
}

TEST_F(Constraints, SetupHoldTextErrors) {
  const struct {
    const char* text;
    int code;
  } cases[] = {{"SETUP_HOLD: CLOCK XY = A", 13225},
               {"SETUP_HOLD: CLOCK LH = B", 13246},
               {"SETUP_HOLD: DATA(0) = A", 13232},
               {"SETUP_HOLD: DATA 1) = A", 13225},
               {"SETUP_HOLD: DATA(2) = A", 13225},
               {"SETUP_HOLD: DATA(1) = 9A", 13247},
               {"SETUP_HOLD: HOLD = 1ns", 13227}};
  for (const auto& c : cases) {
    // Several rows expect the same code, 13225 for example. Searching from the old end of the log
    // keeps an earlier row's entry from satisfying a later one.
    const size_t from = log_.Text().size();
    EXPECT_EQ(BuildConstraint(c.text, "0 0"), 15055) << c.text;
    EXPECT_TRUE(Reported(c.code, from)) << c.text << ": " << log_.Text().substr(from);
  }
  // Blanks around the parentheses and the count are accepted, and one pin may serve as both clock
  // and data.
  EXPECT_EQ(BuildConstraint("SETUP_HOLD: CLOCK LH = A DATA ( 1 ) = A SETUPTIME = 1ns RELEASETIME_LH = 2ns", "0 0"), 0);
}

// The three expected codes differ, so an earlier entry cannot satisfy a later check and no log
// offset is needed.
TEST_F(Constraints, TextErrors) {
  EXPECT_EQ(BuildConstraint("NODE = A", "0 0"), 15055);
  EXPECT_TRUE(Reported(13230));
  EXPECT_EQ(BuildConstraint("WIDTH: LENGTH = 5", "0 0"), 15055);
  EXPECT_TRUE(Reported(13227));
  EXPECT_EQ(BuildConstraint("BOOLEAN: A = {A}", "0 0"), 15055);
  EXPECT_TRUE(Reported(13222));
}

}  // namespace
