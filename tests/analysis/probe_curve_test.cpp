/*
 * Checks how a probe curve gets its expression text, how the curve list grows and shrinks, and how
 * a click near a part is matched to a pair of pins. The settings, the curve list and the saved
 * style are shared by the whole program, so the fixture resets them before and after each of its
 * tests. Expressions are built directly from a filled-in curve, without a simulation. The pin pair
 * tests are pure geometry and need no fixture.
 */
#include "analysis/probe_curve.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analysis/analysis_kind.h"
#include "analysis/curve_rows.h"
#include "analysis/probe_pin_pair.h"
#include "analysis/probe_settings.h"
#include "core/status_codes.h"

namespace {

class ProbeCurveTest : public ::testing::Test {
 protected:
  ProbeCurveTest() { Reset(); }
  ~ProbeCurveTest() override { Reset(); }
  static void Reset() {
    ResetProbeDefaults();
    ProbeCurves().clear();
    SavedProbeCurveStyle() = CurveStyle();
  }
  // Node 2 becomes A, while a node outside the table is named by its number, so 7 gives "7". The
  // long name shows that a built expression is not cut short.
  static std::string Name(int node) {
    static const std::map<int, std::string> names = {
        {1, "OUT"}, {2, "A"}, {3, "B"}, {4, "A_VERY_LONG_NODE_NAME_THAT_GOES_PAST_FORTY_CHARACTERS"}};
    const auto it = names.find(node);
    return it == names.end() ? std::to_string(node) : it->second;
  }
};

TEST_F(ProbeCurveTest, BuiltExpressions) {
  // A secondNode of -1 means a single node. pins needs exactly two characters, as both are read
  // below, and two blanks mean no pin pair. Axis 0 is X and 1 is Y.
  struct Case {
    int kind;
    char letter;
    int node, secondNode;
    std::string part;
    std::string pins;
    int axis;
    std::string expected;
  };
  // The letters are used differently by quantity: for BE a voltage gives VBE, a current only its
  // first pin, IB, and a resistance none, R. DB wraps the AC rows on the Y axis but not the
  // frequency on X. In DC the X axis takes the swept source, V(V1), whatever the node.
  const Case cases[] = {
      {kTransientAnalysis, 'V', 1, -1, "", "  ", 1, "V(OUT)"},
      {kTransientAnalysis, 'V', 2, 3, "", "  ", 1, "V(A,B)"},
      {kTransientAnalysis, 'V', 1, -1, "Q1", "BE", 1, "VBE(Q1)"},
      {kTransientAnalysis, 'Q', 1, -1, "Q1", "BC", 1, "QBC(Q1)"},
      {kTransientAnalysis, 'C', 1, -1, "M1", "GS", 1, "CGS(M1)"},
      {kTransientAnalysis, 'I', 1, -1, "Q1", "BE", 1, "IB(Q1)"},
      {kTransientAnalysis, 'R', 1, -1, "Q1", "BE", 1, "R(Q1)"},
      {kTransientAnalysis, 'I', 1, -1, "R1", "  ", 1, "I(R1)"},
      {kTransientAnalysis, 'T', 1, -1, "R1", "  ", 0, "T"},
      {kAcAnalysis, 'V', 1, -1, "", "  ", 1, "DB(V(OUT))"},
      {kAcAnalysis, 'F', 1, -1, "", "  ", 0, "F"},
      {kAcAnalysis, '1', -1, -1, "", "  ", 1, "DB(inoise)"},
      {kTransientAnalysis, '2', -1, -1, "", "  ", 1, "onoise"},
      {kDcAnalysis, 'V', 1, -1, "", "  ", 0, "V(V1)"},
      {kDcAnalysis, 'V', 1, -1, "", "  ", 1, "V(OUT)"},
      {kTransientAnalysis, 'V', 4, 1, "", "  ", 1, "V(A_VERY_LONG_NODE_NAME_THAT_GOES_PAST_FORTY_CHARACTERS,OUT)"},
  };
  for (const Case& c : cases) {
    ProbeCurve curve;
    // Initialized first, so that the case's fields are laid over the defaults of the analysis
    // kind.
    InitProbeCurve(c.kind, curve, 0);
    curve.node = c.node;
    curve.secondNode = c.secondNode;
    curve.partName = c.part;
    curve.pinLetters = {c.pins[0], c.pins[1]};
    EXPECT_EQ(BuildProbeExpression(c.kind, c.letter, curve, c.axis, Name, "V1"), c.expected) << c.expected;
  }
}

TEST_F(ProbeCurveTest, NewCurvesTakeTheSettingsAndShareTheirGroupsRanges) {
  ProbeSettings& s = ProbeSettingsOf(kAcAnalysis);
  // The count is the length wanted: the call appends new curves up to it or cuts the list down to
  // it.
  ASSERT_EQ(TruncateProbeCurveList(kAcAnalysis, 1), status::kOk);
  ProbeCurve& first = ProbeCurves()[0];
  EXPECT_EQ(first.verticalVariable, 16032);
  EXPECT_EQ(first.verticalFunction, 16038);
  EXPECT_EQ(first.horizontalVariable, 16047);
  EXPECT_EQ(first.horizontalFunction, 16048);
  EXPECT_EQ(first.linearX, 0) << "AC frequency is logarithmic";
  EXPECT_EQ(first.linearY, 1);
  EXPECT_EQ(first.node, -1);
  EXPECT_EQ(first.id, 10001);
  EXPECT_EQ(first.formats[0].SpecText(), "3");
  // Gives group 1 a fixed Y range of -40 to 20 for later curves to take over.
  first.autoY = 0;
  first.ranges[kLowY] = -40;
  first.ranges[kHighY] = 20;

  // New curves go to the group chosen in the settings. Group 2 has no curve yet, so there is no
  // range to share.
  s.graphGroup = 2;
  ASSERT_EQ(TruncateProbeCurveList(kAcAnalysis, 2), status::kOk);
  EXPECT_EQ(ProbeCurves()[1].plotGroup, 2);
  EXPECT_EQ(ProbeCurves()[1].autoY, 1) << "another plot group keeps automatic scaling";
  // Back in group 1, the new curve must copy the range of the first; otherwise curves drawn in one
  // graph would have different scales.
  s.graphGroup = 1;
  ASSERT_EQ(TruncateProbeCurveList(kAcAnalysis, 3), status::kOk);
  const ProbeCurve& third = ProbeCurves()[2];
  EXPECT_EQ(third.autoY, 0) << "the group's fixed range holds";
  EXPECT_EQ(third.ranges[kLowY], -40);
  EXPECT_EQ(third.ranges[kHighY], 20);
  EXPECT_EQ(third.id, 10003);
  CurveStyle expected;
  // The default style goes by the place in the list, counted from 0, so the third curve has index
  // 2.
  SetAnalysisCurveStyle(expected, 2);
  EXPECT_EQ(third.style, expected) << "the default style of its index";

  // Removing a curve shifts the places but not the ids: 10002 moves to index 0 and 10003 to index
  // 1. The freed 10001 then goes to the next new curve, at index 2, so ids need not rise along the
  // list.
  RemoveProbeCurve(0);
  ASSERT_EQ(ProbeCurves().size(), 2u);
  EXPECT_EQ(ProbeCurves()[0].id, 10002);
  ASSERT_EQ(TruncateProbeCurveList(kAcAnalysis, 3), status::kOk);
  EXPECT_EQ(ProbeCurves()[2].id, 10001) << "the smallest free id";
  ASSERT_EQ(TruncateProbeCurveList(kAcAnalysis, 0), status::kOk);
  EXPECT_TRUE(ProbeCurves().empty());
}

TEST_F(ProbeCurveTest, AReplacedSingleCurveKeepsTheSavedStyle) {
  CurveStyle saved;
  saved.lineColor = 5;
  saved.lineWidth = 3;
  SavedProbeCurveStyle() = saved;
  ASSERT_EQ(TruncateProbeCurveList(kTransientAnalysis, 1), status::kOk);
  EXPECT_NE(ProbeCurves()[0].style, saved) << "many curves: the default style";
  // The list is emptied so that the next call has to make a new curve; with one curve present, a
  // length of 1 would leave nothing to add.
  ProbeCurves().clear();
  ProbeSettingsOf(kTransientAnalysis).trace = kProbeOneTrace;
  ASSERT_EQ(TruncateProbeCurveList(kTransientAnalysis, 1), status::kOk);
  EXPECT_EQ(ProbeCurves()[0].style, saved);
}

TEST(ProbePinPair, TheNearestPairNearerPinFirst) {
  // A transistor's collector, base and emitter.
  const std::vector<ProbePoint> pins = {{0, 0}, {-2, 2}, {0, 4}};
  struct Case {
    ProbePoint click;
    std::optional<std::pair<int, int>> pair;
  };
  // The pair starts with the pin nearer the click. For (-1.2, 0.9) the base is 1.36 away and the
  // collector 1.5, which gives {1, 0}.
  const Case cases[] = {
      {{-1.5, 2.6}, std::pair{1, 2}},  // between base and emitter, nearer the base
      {{-0.4, 3.5}, std::pair{2, 1}},  // nearer the emitter
      {{0.5, 1}, std::pair{0, 2}},     // beside the vertical collector-emitter line
      {{0.5, 3.8}, std::pair{2, 0}},
      {{-1.2, 0.9}, std::pair{1, 0}},
      {{10, 10}, std::nullopt},        // far outside the pins' box
      {{-6.5, 2}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindProbePinPair(pins, c.click), c.pair) << c.click.x << "," << c.click.y;
  // A pin joined by name is never the first pin of a pair.
  const std::vector<bool> collectorByName = {true, false, false};
  // Without the flag this click gives {0, 2}, collector first. The flag rules that out, and the
  // pair is not turned round to {2, 0}.
  EXPECT_EQ(FindProbePinPair(pins, {0.5, 1}, collectorByName), std::nullopt);
  EXPECT_EQ(FindProbePinPair(pins, {-1.5, 2.6}, collectorByName), (std::pair{1, 2}));
}

TEST(ProbePinPair, APairCountsOnlyBesideItsPins) {
  bool nearerFirst = false;
  // The slopes 1e-10 and 1e6 that stand for level and upright lines move the
  // foot a little.
  EXPECT_NEAR(DistanceToPinSegment({1, 2}, {0, 0}, {4, 0}, nearerFirst), 4, 1e-5);
  EXPECT_TRUE(nearerFirst);
  // x = 6 lies past the pin at 4, so the huge value keeps this pair from winning a search for the
  // smallest distance. The flag is set all the same.
  EXPECT_EQ(DistanceToPinSegment({6, 2}, {0, 0}, {4, 0}, nearerFirst), 1e30) << "beyond the pins' ends";
  EXPECT_FALSE(nearerFirst);
  EXPECT_NEAR(DistanceToPinSegment({1, 3}, {0, 0}, {0, 4}, nearerFirst), 1, 1e-5) << "a vertical pair";
}

}  // namespace
