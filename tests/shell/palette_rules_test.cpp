/*
 * Checks the rules for component palettes: the sizes of list and combo box for a number of
 * components, the menu texts, and the places at the first start. Sizes and places are worked out
 * from plain numbers, so these checks need no window.
 */
#include <gtest/gtest.h>

#include "shell/palette_rules.h"
#include "shell/tool_bar_sets.h"
#include "tests/shell/shell_fixture.h"

using PaletteRulesTest = ShellFixture;

TEST_F(PaletteRulesTest, TheListShowsEveryComponentOrTheRoomsRowsWithAScrollBar) {
  // The room is 640 pixels; half of it divided by the item height of 16 gives the 20 rows expected
  // below.
  constexpr int kItem = 16, kRoom = 20 * 2 * kItem, kWidest = 100, kScrollBar = 17;
  PaletteSizes few = ComputePaletteSizes(kWidest, kItem, 5, kRoom, kScrollBar);
  EXPECT_EQ(few.rows, 20);
  EXPECT_FALSE(few.listScrolls);
  EXPECT_EQ(few.listHeight, 5 * kItem + 6);
  EXPECT_EQ(few.listWidth, kWidest + 12);
  // The drop height has room for one row more than is shown: 16 * 6 + 12 = 108 for five
  // components, and 21 rows when 20 are shown.
  EXPECT_EQ(few.comboDropHeight, kItem * 6 + 12);
  PaletteSizes many = ComputePaletteSizes(kWidest, kItem, 50, kRoom, kScrollBar);
  EXPECT_TRUE(many.listScrolls);
  EXPECT_EQ(many.listHeight, 20 * kItem + 8);
  EXPECT_EQ(many.listWidth, kWidest + kScrollBar + 4);
  EXPECT_EQ(many.comboWidth, kWidest + kScrollBar + 8);
  EXPECT_EQ(many.comboDropHeight, kItem * 21 + 12);
  // An item height of 0 must not be divided by; the result is held at one row.
  EXPECT_EQ(ComputePaletteSizes(kWidest, 0, 3, 0, kScrollBar).rows, 1);
}

TEST_F(PaletteRulesTest, MenuTextsNameThePalettes) {
  ResetComponentPaletteDefaults();
  EXPECT_EQ(PaletteMenuText(1), "&1:Analog\tCtrl+1");
  EXPECT_EQ(PaletteMenuText(9), "&9:Palette 9\tCtrl+9");
  EXPECT_EQ(PaletteMenuText(0), "");
}

TEST(PalettePlaces, AtFirstStartThePalettesStandAroundTheDocumentArea) {
  PaletteRoom room;
  room.reference = {10, 40, 810, 600};
  room.scrollBarWidth = 16;
  room.scrollBarHeight = 16;
  room.captionHeight = 18;
  const std::vector<PaletteExtent> sizes = {{100, 200}, {110, 210}, {120, 220}, {130, 230}, {50, 60},
                                            {60, 60},   {70, 60},   {80, 60},   {90, 60}};
  // The first four take the corners. From the fifth on they stand in a row along the top, each 8
  // pixels after the one before: 10 + 100 + 8 = 118, then 118 + 50 + 8 = 176.
  const std::vector<PaletteCorner> expected = {
      {10, 40},                   // top left
      {810 - 16 - 110 - 4, 40},   // top right, left of the scroll bar
      {810 - 16 - 120 - 4, 600 - 16 - 220 - 18},  // bottom right, above the scroll bar and its caption
      {10, 600 - 16 - 230 - 18},  // bottom left
      {10 + 100 + 8, 40},         // after palette 1
      {118 + 50 + 8, 40},
      {176 + 60 + 8, 40},
      {244 + 70 + 8, 40},
      {322 + 80 + 8, 40},
  };
  EXPECT_EQ(FirstStartPalettePlaces(room, sizes), expected);
}
