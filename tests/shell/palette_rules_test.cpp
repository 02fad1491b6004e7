#include <gtest/gtest.h>

#include "shell/palette_rules.h"
#include "shell/tool_bar_sets.h"
#include "tests/shell/shell_fixture.h"

using PaletteRulesTest = ShellFixture;

TEST_F(PaletteRulesTest, TheListShowsEveryComponentOrTheRoomsRowsWithAScrollBar) {
  constexpr int kItem = 16, kRoom = 20 * 2 * kItem, kWidest = 100, kScrollBar = 17;
  PaletteSizes few = ComputePaletteSizes(kWidest, kItem, 5, kRoom, kScrollBar);
  EXPECT_EQ(few.rows, 20);
  EXPECT_FALSE(few.listScrolls);
  EXPECT_EQ(few.listHeight, 5 * kItem + 6);
  EXPECT_EQ(few.listWidth, kWidest + 12);
  EXPECT_EQ(few.comboDropHeight, kItem * 6 + 12);
  PaletteSizes many = ComputePaletteSizes(kWidest, kItem, 50, kRoom, kScrollBar);
  EXPECT_TRUE(many.listScrolls);
  EXPECT_EQ(many.listHeight, 20 * kItem + 8);
  EXPECT_EQ(many.listWidth, kWidest + kScrollBar + 4);
  EXPECT_EQ(many.comboWidth, kWidest + kScrollBar + 8);
  EXPECT_EQ(many.comboDropHeight, kItem * 21 + 12);
  EXPECT_EQ(ComputePaletteSizes(kWidest, 0, 3, 0, kScrollBar).rows, 1);
}

TEST_F(PaletteRulesTest, MenuTextsNameThePalettes) {
  ResetComponentPaletteDefaults();
  EXPECT_EQ(PaletteMenuText(1), "&1:Analog\tCtrl+1");
  EXPECT_EQ(PaletteMenuText(9), "&9:Palette 9\tCtrl+9");
  EXPECT_EQ(PaletteMenuText(0), "");
}
