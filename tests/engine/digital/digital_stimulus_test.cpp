/*
 * Checks the stimulus command language, from parsing and its numbered errors to the levels and
 * events it produces. A build already expands the commands into pending events, so some tests
 * inspect the event list without advancing, while others step the run and read node levels.
 * Failing commands make the build itself return the error status.
 */
#include <gtest/gtest.h>

#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_state;

class Stimuli : public DigitalTest {
 protected:
  // The levels of the nodes after every event up to the time.
  std::string LevelsAt(double ns, int first, int last) {
    EXPECT_EQ(AdvanceDigitalTo(NsTick(ns)), 0);
    std::string levels;
    for (int node = first; node <= last; ++node) levels += DigitalStateLetters[LevelOf(Digital.NodeState[node])];
    return levels;
  }
  // The value of nodes 1..4 (node 1 most significant) at each change.
  std::vector<int> Counts(double untilNs) {
    std::vector<int> values;
    uint32_t tick = 0;
    // The call fills tick, so it has to come before the comparison with the end time.
    while (NextDigitalTick(tick) && tick <= NsTick(untilNs)) {
      EXPECT_EQ(AdvanceDigitalTo(tick), 0);
      int value = 0;
      // Only a high level counts as 1, so an unknown bit reads as 0.
      for (int node = 1; node <= 4; ++node) value = value * 2 + (LevelOf(Digital.NodeState[node]) == kHigh);
      // Ticks that leave the value unchanged are dropped, so the list holds changes and not
      // events.
      if (values.empty() || values.back() != value) values.push_back(value);
    }
    return values;
  }
};

TEST_F(Stimuli, HexDigitsDriveTheirBitsMostSignificantFirst) {
  // Each format digit 4 takes four nodes, so A drives nodes 1 to 4 with 1010 and 5 drives nodes 5
  // to 8 with 0101.
  ASSERT_EQ(Build(8, {Stim({1, 2, 3, 4, 5, 6, 7, 8}, "0 A5", "44")}), 0);
  EXPECT_EQ(LevelsAt(2, 1, 8), "10100101");
}

TEST_F(Stimuli, LabelIncrementAndGotoUntilCountsToF) {
  // One pass takes 20 ns and adds 1, so F is reached near 290 ns, well inside the 1000 ns run.
  ASSERT_EQ(Build(4, {Stim({1, 2, 3, 4}, "0 0 LABEL L1 +10ns INCR BY 1 +10ns GOTO L1 UNTIL GE F", "4")}), 0);
  std::vector<int> expected;
  for (int v = 0; v <= 15; ++v) expected.push_back(v);
  EXPECT_EQ(Counts(1000), expected);
}

TEST_F(Stimuli, IncrementWrapsInTheValueWidth) {
  // Four bits hold 0 to 15, so F plus 1 becomes 0.
  ASSERT_EQ(Build(4, {Stim({1, 2, 3, 4}, "0 F +10ns INCR BY 1", "4")}), 0);
  EXPECT_EQ(Counts(100), (std::vector<int>{15, 0}));
}

TEST_F(Stimuli, RepeatThreeTimesGivesThreePulses) {
  ASSERT_EQ(Build(1, {Stim({1}, "0 0 REPEAT 3 TIMES +5ns 1 +5ns 0 ENDREPEAT", "1")}), 0);
  std::vector<std::pair<uint32_t, int>> expected;
  for (int p = 0; p < 3; ++p) {
    expected.emplace_back(NsTick(5 + 10 * p), kHigh);
    expected.emplace_back(NsTick(10 + 10 * p), kLow);
  }
  auto pending = PendingOf(1);
  pending.erase(pending.begin());  // the start state
  // Relative times add up in seconds; a sum may truncate to the tick before.
  for (auto& [tick, level] : pending) tick = (tick + 5) / 10 * 10;
  // Rounding to the nearest ten ticks absorbs the truncation: 4999999 becomes (4999999 + 5) / 10 *
  // 10 = 5000000.
  EXPECT_EQ(pending, expected);
}

TEST_F(Stimuli, RepeatZeroTimesSkipsTheBody) {
  ASSERT_EQ(Build(1, {Stim({1}, "0 0 REPEAT 0 TIMES +5ns 1 ENDREPEAT", "1")}), 0);
  // The one event left is the start state.
  EXPECT_EQ(PendingOf(1).size(), 1u);
}

// A count below -1 is read as 0: the body runs no time and the jump is not
// taken, where counting down from it would run on towards an overflow.
TEST_F(Stimuli, NegativeCountsOtherThanForeverRunNoRepetition) {
  // Two repetitions give 1 + 2 * 2 = 5 events. A REPEAT with a negative count skips its body, but
  // a GOTO stands after its body, which has already run once: 1 + 2 = 3 events.
  static constexpr struct {
    const char* commands;
    size_t events;  // the start state and each later change
  } kCases[] = {
      {"0 0 REPEAT -3 TIMES +5ns 1 +5ns 0 ENDREPEAT", 1},
      {"0 0 REPEAT -2147483647 TIMES +5ns 1 +5ns 0 ENDREPEAT", 1},
      {"0 0 REPEAT 2 TIMES +5ns 1 +5ns 0 ENDREPEAT", 5},
      {"0 0 LABEL L1 +5ns 1 +5ns 0 +0 GOTO L1 -3 TIMES", 3},
      {"0 0 LABEL L1 +5ns 1 +5ns 0 +0 GOTO L1 0 TIMES", 3},
  };
  for (const auto& c : kCases) {
    ASSERT_EQ(Build(1, {Stim({1}, c.commands, "1")}), 0) << c.commands;
    EXPECT_EQ(PendingOf(1).size(), c.events) << c.commands;
  }
}

TEST_F(Stimuli, FirstValueIsTheStartStateWhateverItsTime) {
  // The level is checked without advancing, so the value given for 20 ns already holds at the
  // start.
  ASSERT_EQ(Build(1, {Stim({1}, "20ns 1", "1")}), 0);
  EXPECT_EQ(LevelOf(Digital.NodeState[1]), kHigh);
}

TEST_F(Stimuli, LoopThatNeverAdvancesTimeIsStopped) {
  // The loop is stopped while the stimulus is being built, so an endless expansion ends in an
  // error status and not in a hang.
  EXPECT_EQ(Build(1, {Stim({1}, "0 0 REPEAT FOREVER +0 1 +0 0 ENDREPEAT", "1")}), 15055);
  EXPECT_NE(log_.Text().find("does not advance time"), std::string::npos) << log_.Text();
}

// The pin count is part of the case because the format width is compared with it: format 4 on one
// pin is an error of its own.
struct ErrorCase {
  const char* command;
  const char* format;
  int pins;
  int code;
};

class StimulusErrors : public Stimuli, public testing::WithParamInterface<ErrorCase> {};

TEST_P(StimulusErrors, AreReportedWithTheirNumbers) {
  const ErrorCase& c = GetParam();
  std::vector<int> pins;
  for (int p = 1; p <= c.pins; ++p) pins.push_back(p);
  EXPECT_EQ(Build(c.pins, {Stim(pins, c.command, c.format)}), 15055);
  EXPECT_TRUE(Reported(c.code)) << c.command << ": " << log_.Text();
}

// Each text is chosen to reach one particular message. The format 444444441 adds up to 8 * 4 + 1 =
// 33 bits and gets 33 pins, so it fails on its size and not on a mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, StimulusErrors,
    testing::Values(ErrorCase{"10ns 1 10ns 0", "1", 1, 13194}, ErrorCase{"0 1", "", 1, 13200},
                    ErrorCase{"0 1", "2", 1, 13190}, ErrorCase{"0 1", "4", 1, 13181},
                    ErrorCase{"0 1", "444444441", 33, 13193}, ErrorCase{"0 2", "1", 1, 13192},
                    ErrorCase{"0", "1", 1, 13185}, ErrorCase{"+", "1", 1, 13202},
                    ErrorCase{"0 GOTO L1 2 TIMES", "1", 1, 13183}, ErrorCase{"LABEL L1 0 GOTO L1 1 TIMES", "1", 1, 13182},
                    ErrorCase{"LABEL L1 0 1 +1ns GOTO L1 UNTIL EQ 1", "1", 1, 13184},
                    ErrorCase{"LABEL L1 0 1 +1ns GOTO L1", "1", 1, 13186}, ErrorCase{"0 INCR 1", "1", 1, 13201},
                    ErrorCase{"REPEAT 2 0 1 ENDREPEAT", "1", 1, 13204}, ErrorCase{"REPEAT", "1", 1, 13196},
                    ErrorCase{"REPEAT ONCE", "1", 1, 13197}, ErrorCase{"ENDREPEAT", "1", 1, 13198},
                    ErrorCase{"REPEAT 2 TIMES 0 1", "1", 1, 13199}, ErrorCase{"LABEL", "1", 1, 13203},
                    ErrorCase{"REPEAT 2 TIMES LABEL A ENDREPEAT", "1", 1, 13206}, ErrorCase{"2C 1", "1", 1, 13207},
                    ErrorCase{"0 1 junk", "1", 1, 11903}));

TEST_F(Stimuli, RelativeZeroAfterATimeIsAccepted) {
  // A relative step of zero may repeat the time before it, whereas the same absolute time given
  // twice is an error.
  EXPECT_EQ(Build(1, {Stim({1}, "10ns 1 +0 0", "1")}), 0);
}

TEST_F(Stimuli, NestingAndLabelLimits) {
  std::string deep;
  // None of the 21 loops is closed, yet the nesting error is the one reported.
  for (int i = 0; i < 21; ++i) deep += "REPEAT 1 TIMES ";
  EXPECT_EQ(Build(1, {Stim({1}, deep, "1")}), 15055);
  EXPECT_TRUE(Reported(13195));
  std::string labels;
  for (int i = 0; i < 51; ++i) labels += "LABEL L" + std::to_string(i) + " +1ns 1 ";
  EXPECT_EQ(Build(1, {Stim({1}, labels, "1")}), 15055);
  EXPECT_TRUE(Reported(13191));
}

TEST(StimulusValues, RadixWidthAndExpansion) {
  // The digits add up to 1 + 3 + 4 + 4 = 12 bits. A digit that is no radix gives -1, while an
  // empty format is simply 0 wide.
  EXPECT_EQ(StimulusRadixWidth("1344"), 12);
  EXPECT_EQ(StimulusRadixWidth("2"), -1);
  EXPECT_EQ(StimulusRadixWidth(""), 0);
  // The octal 7 becomes 111 and X fills all four bits of its hex digit.
  EXPECT_EQ(ExpandStimulusValue("7X", "34", false), "111XXXX");
  EXPECT_EQ(ExpandStimulusValue("F", "4", false), "1111");
}

}  // namespace
