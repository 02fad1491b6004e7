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
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(Constraints, ShortHighPulseBreaksMinimumWidth) {
  ASSERT_EQ(BuildConstraint("WIDTH: NODE = A MIN_HI = 5ns MESSAGE = \"too short\"", "0 0 20ns 1 +3ns 0 +10ns 1 +10ns 0"), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(100)), 0);
  EXPECT_EQ(warnings_.text_,
            "\nDigital Warning\nWidth high violation at t=2.3e-08\nDevice U_CHECK\nMinimum high width is 5e-09\n"
            "Node 1, measured width was 3e-09\ntoo short\n\n");
  EXPECT_EQ(Digital.TimingCheckCount, 1);
}

TEST_F(Constraints, ErrorLimitStopsTheRecordOnceExceeded) {
  ASSERT_EQ(BuildConstraint("WIDTH: NODE = A MIN_HI = 5ns ERRORLIMIT = 2",
                            "0 0 REPEAT 5 TIMES +10ns 1 +2ns 0 ENDREPEAT"),
            0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(200)), 0);
  EXPECT_EQ(Count(warnings_.text_, "Width high violation"), 3);
}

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
  EXPECT_EQ(Count(warnings_.text_, "General violation at t=1e-08"), 1) << warnings_.text_ << log_.Text();
}

TEST_F(Constraints, TextErrors) {
  EXPECT_EQ(BuildConstraint("NODE = A", "0 0"), 15055);
  EXPECT_TRUE(Reported(13230));
  EXPECT_EQ(BuildConstraint("WIDTH: LENGTH = 5", "0 0"), 15055);
  EXPECT_TRUE(Reported(13227));
  EXPECT_EQ(BuildConstraint("BOOLEAN: A = {A}", "0 0"), 15055);
  EXPECT_TRUE(Reported(13222));
}

}  // namespace
