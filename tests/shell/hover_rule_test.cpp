/*
 * Checks that a move is repeated on the rim of the active pane, outside it, or without a pane.
 */
#include "shell/hover_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(HoverRule, RepeatsTheMoveOnlyOutsideTheActivePaneLessOne) {
  // Right and bottom are exclusive: with right at 110, column 109 is the rim and 108 the last
  // inside.
  const Rect pane{10, 20, 110, 220};
  struct Case {
    int x, y;
    bool repeats;
  };
  const Case cases[] = {
      {50, 50, false},  {11, 21, false}, {108, 218, false},  // inside the pane less one pixel
      {10, 50, true},   {109, 50, true}, {50, 20, true},   {50, 219, true},  // on its one-pixel rim
      {5, 50, true},    {500, 50, true}, {50, -3, true},  // outside
  };
  for (const Case& c : cases) EXPECT_EQ(HoverRepeatsMove(pane, c.x, c.y), c.repeats) << c.x << "," << c.y;
  EXPECT_TRUE(HoverRepeatsMove(std::nullopt, 50, 50)) << "no valid pane";
}

}  // namespace
