// Go to X and Go to Y: where Left and Right take the cursors.

#include "plots/go_to_cursor.h"

#include <gtest/gtest.h>

#include "core/parse_value.h"
#include "engine/run_helpers.h"
#include "plots/cursor_search.h"
#include "tests/plots/one_curve_fixture.h"

namespace {

// Drives GoToValue on small curves whose X equals the point index, so expected places can be
// worked out by hand. Each call searches onward from where the last one left the chosen cursor,
// which makes the order of the calls part of the test. On an analog curve the cursor lands between
// points by interpolation, and on a digital one it lands on a stored point. Refused or unreached
// values are told apart by the result.
TEST(GoToCursorTest, EachPressStepsToTheNextPlaceRoundTheRun) {
  // Y reaches 2 three times: at X 1.5, 2.5 and 3.5.
  OneCurve curve({0, 0, 4, 0, 4});
  const double visits[] = {1.5, 2.5, 3.5, 1.5};
  for (const double want : visits) {
    ASSERT_EQ(GoToValue(curve.cursors, kGoToY, "2", 0), GoToResult::kMoved);
    EXPECT_NEAR(curve.Group().CursorX[0], want, 1e-12);
    EXPECT_NEAR(curve.Group().CursorY[0], 2, 1e-12);
  }
  EXPECT_EQ(CursorPointIndex(curve.Group(), 1), 4) << "the right cursor stays";
  // X 3.25 lies a quarter of the way from Y 0 at X 3 to Y 4 at X 4, hence the Y of 1 below.
  ASSERT_EQ(GoToValue(curve.cursors, kGoToX, "3.25", 1), GoToResult::kMoved);
  EXPECT_DOUBLE_EQ(curve.Group().CursorX[1], 3.25);
  EXPECT_NEAR(curve.Group().CursorY[1], 1, 1e-12);
  EXPECT_EQ(GoToValue(curve.cursors, kGoToY, "9", 0), GoToResult::kNotReached);
  EXPECT_NEAR(curve.Group().CursorX[0], 1.5, 1e-12) << "a value never reached leaves the cursor";
  EXPECT_EQ(GoToValue(curve.cursors, kGoToY, "", 0), GoToResult::kEmpty);
  // A text that does not parse is taken as the parser reads it.
  for (const char* text : {"zz", "1+", "(((", "1e999999"}) {
    // The expectation comes from the parser itself, so the test does not fix what a malformed text
    // is worth.
    const double value = ParseValue(text);
    const GoToResult result = GoToValue(curve.cursors, kGoToX, text, 0);
    if (result == GoToResult::kMoved) {
      EXPECT_DOUBLE_EQ(curve.Group().CursorX[0], value) << text;
    } else {
      EXPECT_EQ(result, GoToResult::kNotReached) << text;
    }
  }
}

TEST(GoToCursorTest, ADigitalYIsOneStateCharacter) {
  const struct {
    const char* text;
    bool legal;
  } cases[] = {{"1", true}, {"r", true}, {"Z", true}, {"x", true}, {"10", false}, {"H", false}, {" ", false}};
  for (const auto& c : cases) {
    double value = -1;
    EXPECT_EQ(DigitalGoToValue(c.text, value), c.legal) << c.text;
    if (c.legal) {
      // Turning the value back into its character proves the round trip, and toupper allows for
      // the lower-case entries.
      EXPECT_EQ(DigitalStateChar(static_cast<int>(value)), std::toupper(c.text[0])) << c.text;
    }
  }
  const double one = 3 | 8, zero = 0 | 8;
  OneCurve curve({zero, zero, one, one, zero}, 1);
  EXPECT_EQ(GoToValue(curve.cursors, kGoToY, "H", 0), GoToResult::kIllegalState);
  ASSERT_EQ(GoToValue(curve.cursors, kGoToY, "1", 0), GoToResult::kMoved);
  // Points 2 and 3 both hold '1'; the search from the left stops at the first.
  EXPECT_EQ(CursorPointIndex(curve.Group(), 0), 2);
  EXPECT_DOUBLE_EQ(curve.Group().CursorX[0], 2) << "a digital curve's cursor goes to the point's X";
}

TEST(GoToCursorTest, GoToBranchTakesTheCursorsXToTheChosenRun) {
  // Run 1 is run 0 shifted up by 10.
  OneCurve curve({{0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}});
  curve.cursors.SetCursorAtValue(0, 2.5, 0, 0, 0, 0);
  // The empty text is no error here, as it is for Go to Y: the last argument names the run.
  ASSERT_EQ(GoToValue(curve.cursors, kGoToBranch, "", 0, 1), GoToResult::kMoved);
  EXPECT_EQ(curve.Group().CursorRun[0], 1);
  EXPECT_DOUBLE_EQ(curve.Group().CursorX[0], 2.5) << "the same X";
  EXPECT_NEAR(curve.Group().CursorY[0], 12.5, 1e-12);
  ASSERT_EQ(GoToValue(curve.cursors, kGoToBranch, "", 0, 0), GoToResult::kMoved);
  EXPECT_NEAR(curve.Group().CursorY[0], 2.5, 1e-12) << "and back";
}

}  // namespace
