// The limits window's place on the screen and the rows it holds.

#include <gtest/gtest.h>

#include "plots/limits_placement.h"

namespace {

// A 1024 x 768 work area under a main window whose bars end at row 84; the
// window is 700 wide, 150 high without rows, 27 per row.
LimitsScreen Screen(int rowCount) {
  LimitsScreen s;
  s.workWidth = 1024;
  s.workHeight = 768;
  s.barsBottom = 84;
  s.naturalWidth = 700;
  s.fixedHeight = 150;
  s.rowPitch = 27;
  s.rowCount = rowCount;
  return s;
}

TEST(LimitsPlacementTest, CentredAcrossTheTopBelowTheBars) {
  const LimitsPlacement p = PlaceLimitsWindow(Screen(1));
  // The spare width is 1024 - 700 = 324; its half, 162, stays under the cap and is split 54 to 108
  // between the columns.
  EXPECT_EQ(p.width, 700 + 162) << "half the spare width, 162 of at most 200";
  EXPECT_EQ(p.xColumnExtra, 54) << "a third to the X expression";
  EXPECT_EQ(p.yColumnExtra, 108) << "two thirds to the Y expression";
  EXPECT_EQ(p.x, (1024 - 862) / 2);
  EXPECT_EQ(p.y, 84) << "just below the bars, not over the middle of the plot";
  // 768 - 84 - 150 leaves 534, which holds 19 whole rows of 27; the height below follows the one
  // row shown, not these 19.
  EXPECT_EQ(p.visibleRows, (768 - 84 - 150) / 27);
  EXPECT_EQ(p.shownRows, 1);
  EXPECT_EQ(p.height, 150 + 27);
}

TEST(LimitsPlacementTest, RowsFollowTheScreenBetweenTwoAndThirty) {
  struct Case {
    // At 250 high only 16 are left for rows, so the quotient 0 is raised to 2; at 4000 it is 139,
    // held to 30.
    int workHeight, rowCount, visible, shown;
  } cases[] = {
      {768, 50, 19, 19}, {768, 0, 19, 1}, {250, 5, 2, 2}, {4000, 50, 30, 30},
  };
  for (const Case& c : cases) {
    LimitsScreen s = Screen(c.rowCount);
    s.workHeight = c.workHeight;
    const LimitsPlacement p = PlaceLimitsWindow(s);
    EXPECT_EQ(p.visibleRows, c.visible) << c.workHeight;
    EXPECT_EQ(p.shownRows, c.shown) << c.workHeight;
    // At 250 the two rows need 150 + 54 = 204; from 84 the window would end at 288, so y has to be
    // 46 or less.
    EXPECT_LE(p.y + p.height, c.workHeight) << "moved up rather than leave the screen";
    EXPECT_GE(p.y, 0) << "never above the screen";
  }
}

TEST(LimitsPlacementTest, ANarrowScreenGetsNoSpareWidth) {
  LimitsScreen s = Screen(1);
  // With a left edge other than 0, a placement that forgets to add it fails the check on x.
  s.workLeft = 100;
  s.workWidth = 600;
  const LimitsPlacement p = PlaceLimitsWindow(s);
  EXPECT_EQ(p.width, 700);
  EXPECT_EQ(p.xColumnExtra + p.yColumnExtra, 0);
  EXPECT_EQ(p.x, 100 - 50) << "centred on the work area";
}

}  // namespace
