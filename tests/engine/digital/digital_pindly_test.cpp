#include <gtest/gtest.h>

#include "engine/digital/digital_engine.h"
#include "engine/digital/pin_delay.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

class Pindly : public DigitalTest {
 protected:
  // An input-side pin besides IN: its name, its type letter ('e' enable,
  // 'r' reference) and the stimulus that drives it.
  struct OtherPin {
    std::string name;
    char type;
    std::string stimulus;
  };
  // Input IN on node 1 (driven by the stimulus), then the other input-side
  // pins on nodes 3.. (enables before references), output OUT on node 2.
  int BuildPindly(const std::string& text, const std::string& stimulus, const std::vector<OtherPin>& others = {}) {
    std::vector<int> pins = {1};
    std::vector<std::string> names = {"IN"};
    std::vector<char> types = {'i'};
    std::vector<DigitalPartSpec> parts = {Stim({1}, stimulus, "1")};
    for (size_t i = 0; i < others.size(); ++i) {
      pins.push_back(3 + static_cast<int>(i));
      names.push_back(others[i].name);
      types.push_back(others[i].type);
      parts.push_back(Stim({3 + static_cast<int>(i)}, others[i].stimulus, "1"));
    }
    pins.push_back(2);
    names.push_back("OUT");
    types.push_back('o');
    DigitalPartSpec device = Device(digital_kind::kPindly, pins);
    device.part = Part("U_DLY");
    device.pinNames = names;
    device.pinTypes = types;
    device.firstCount = 1;
    device.secondCount = 1;
    device.text = text;
    parts.push_back(device);
    return Build(2 + static_cast<int>(others.size()), parts);
  }
  // The output's level at the time.
  int OutputAt(double ns) {
    EXPECT_EQ(AdvanceDigitalTo(NsTick(ns)), 0);
    return LevelOf(Digital.NodeState[2]);
  }
  // The ns at which the output first shows the level, searched in 0.5 ns
  // steps from `from`.
  double FirstTimeAt(int level, double from, double to) {
    for (double t = from; t <= to; t += 0.5)
      if (OutputAt(t) == level) return t;
    return -1;
  }
};

constexpr const char* kByTransition =
    "PINDLY: OUT = { CASE(TRN_LH, DELAY(1n,2n,3n), TRN_HL, DELAY(4n,5n,6n), DELAY(7n,8n,9n)) }";

TEST_F(Pindly, TransitionCasesChooseTheDelayOfEachEdge) {
  const struct {
    int mode;
    double rise, fall;  // output times for the input edges at 10 and 30 ns
  } cases[] = {{1, 11, 34}, {2, 12, 35}, {3, 13, 36}};
  for (const auto& c : cases) {
    DigitalTest::TearDown();
    DigitalTest::SetUp();
    DigitalSettings.DIGMNTYMX = c.mode;
    ASSERT_EQ(BuildPindly(kByTransition, "0 0 10ns 1 30ns 0"), 0);
    EXPECT_EQ(FirstTimeAt(digital_state::kHigh, 5, 29), c.rise) << "mode " << c.mode;
    EXPECT_EQ(FirstTimeAt(digital_state::kLow, 30, 50), c.fall) << "mode " << c.mode;
  }
}

TEST_F(Pindly, WorstCaseGoesThroughTheEdgeAtMinimumToTheLevelAtMaximum) {
  DigitalSettings.DIGMNTYMX = 4;
  ASSERT_EQ(BuildPindly(kByTransition, "0 0 10ns 1"), 0);
  EXPECT_EQ(OutputAt(10.5), digital_state::kLow);
  EXPECT_EQ(OutputAt(11.5), digital_state::kRising);
  EXPECT_EQ(OutputAt(13.5), digital_state::kHigh);
}

TEST_F(Pindly, ChangedReadsTheReferencePinsLastChange) {
  // REF changes at 20 ns: the input edge 3 ns later takes the short delay,
  // the one at 40 ns (20 ns after it) the long one.
  ASSERT_EQ(BuildPindly("PINDLY: OUT = { CASE(CHANGED(REF, 5n), DELAY(1n,1n,1n), DELAY(10n,10n,10n)) }",
                        "0 0 23ns 1 40ns 0", {{"REF", 'r', "0 0 20ns 1"}}),
            0);
  EXPECT_EQ(FirstTimeAt(digital_state::kHigh, 20, 39), 24);
  EXPECT_EQ(FirstTimeAt(digital_state::kLow, 40, 60), 50);
}

TEST_F(Pindly, TristateDrivesOnlyWhileEnabled) {
  ASSERT_EQ(BuildPindly("TRISTATE: ENABLE HI = E OUT = { DELAY(1n,1n,1n) }", "0 0 10ns 1", {{"E", 'e', "0 1 20ns 0"}}), 0);
  EXPECT_EQ(OutputAt(15), digital_state::kHigh);
  EXPECT_GT(StrengthOf(Digital.NodeState[2]), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(25)), 0);
  EXPECT_EQ(StrengthOf(Digital.NodeState[2]), 0) << Digital.NodeState[2];
}

TEST_F(Pindly, ChecksOfItsOtherSectionsRunLikeAConstraint) {
  ASSERT_EQ(BuildPindly("PINDLY: OUT = { DELAY(1n,1n,1n) } WIDTH: NODE = IN MIN_HI = 5ns", "0 0 20ns 1 +3ns 0"), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(50)), 0);
  EXPECT_NE(warnings_.text_.find("Width high violation at t=2.3e-08\nDevice U_DLY\n"), std::string::npos)
      << warnings_.text_;
}

TEST_F(Pindly, RecordPastItsErrorLimitStopsTheLaterPaths) {
  // Violations at 12 and 24 ns: from then on the width record is past its
  // limit of 1 and the path after it keeps its last state.
  ASSERT_EQ(BuildPindly("WIDTH: NODE = IN MIN_HI = 5ns ERRORLIMIT = 1 PINDLY: OUT = { DELAY(1n,1n,1n) }",
                        "0 0 REPEAT 3 TIMES +10ns 1 +2ns 0 ENDREPEAT"),
            0);
  EXPECT_EQ(OutputAt(23.5), digital_state::kHigh);
  EXPECT_EQ(OutputAt(30), digital_state::kLow);
  EXPECT_EQ(OutputAt(35.5), digital_state::kLow);
}

TEST_F(Pindly, TextErrors) {
  const struct {
    const char* text;
    int code;
  } cases[] = {{"OUT = { DELAY(1n,1n,1n) }", 13229},
               {"TRISTATE: OUT = { DELAY(1n,1n,1n) }", 13228},
               {"TRISTATE: ENABLE HI = IN OUT = { DELAY(1n,1n,1n) }", 13233},
               {"TRISTATE: ENABLE HI = REF OUT = { DELAY(1n,1n,1n) }", 13233},
               {"PINDLY: IN = { DELAY(1n,1n,1n) }", 13223},
               {"PINDLY: 9X = { DELAY(1n,1n,1n) }", 13245}};
  for (const auto& c : cases) {
    const size_t from = log_.Text().size();
    EXPECT_EQ(BuildPindly(c.text, "0 0", {{"E", 'e', "0 1"}, {"REF", 'r', "0 1"}}), 15055) << c.text;
    EXPECT_TRUE(Reported(c.code, from)) << c.text << ": " << log_.Text().substr(from);
  }
}

}  // namespace

namespace {

TEST_F(Pindly, ADelayProgramThatCannotRunIsReportedOnce) {
  ASSERT_EQ(BuildPindly(kByTransition, "0 0 10ns 1 30ns 0 50ns 1"), 0);
  auto* record = static_cast<PindlyRecord*>(Digital.DeviceAux[static_cast<size_t>(Digital.DeviceCount)].get());
  ASSERT_NE(record, nullptr);
  // An opcode the delay evaluator does not know.
  for (CheckRecord& check : record->checks)
    if (check.type >= check_type::kPindly) check.condition.steps = {{9999, 0, 0}};
  EXPECT_EQ(AdvanceDigitalTo(NsTick(60)), 0);
  const std::string log(log_.Text());
  const std::string warning = "The delay expression of this PINDLY cannot be evaluated";
  const std::size_t first = log.find(warning);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << log;
}

}  // namespace
