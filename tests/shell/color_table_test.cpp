/*
 * Checks the colour slots in their two forms, plain RGB and palette reference, and the editing of
 * palette entries. An edit runs from BeginPaletteEdit through SetPaletteEntry to a commit or a
 * cancel, and the slots keep their old colours until the commit.
 */
#include <gtest/gtest.h>

#include "shell/color_table.h"

namespace {

class ColorTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateProgramPalette();
    ColorTable::Init();
  }
};

TEST_F(ColorTableTest, SlotForms) {
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(ColorTable::Slot(slot).rgb, ColorTable::Slot(slot).palette) << slot;
  EXPECT_EQ(ColorTable::Slot(20).rgb, MakeColorRef(191, 147, 72));
  EXPECT_EQ(ColorTable::Slot(20).palette, PaletteIndexColor(20));
  EXPECT_EQ(ColorTable::Slot(63).rgb, MakeColorRef(32, 32, 32));
  SystemColors system;
  system.buttonFace = MakeColorRef(1, 2, 3);
  ColorTable::UpdateSystemColors(system);
  EXPECT_EQ(ColorTable::Slot(69).rgb, MakeColorRef(1, 2, 3));
  // The one button-face colour fills both slot 65 and slot 69.
  EXPECT_EQ(ColorTable::Slot(65).rgb, MakeColorRef(1, 2, 3));
  EXPECT_EQ(ColorTable::Slot(74).rgb, 0u);
}

TEST_F(ColorTableTest, AnEditShowsItsColoursAndCommitsOrCancels) {
  const ColorRef before = ColorTable::Slot(30).rgb;
  const ColorRef edited = MakeColorRef(1, 1, 1);
  PaletteSnapshot snapshot;
  BeginPaletteEdit(snapshot);
  SetPaletteEntry(30, edited);
  SetPaletteEntry(3, edited);
  EXPECT_EQ(ColorTable::Slot(30).rgb, before);
  EXPECT_EQ(GetPaletteEntryColor(30, true), edited);
  // While the edit is open, entry 30 is shown through index 94, which is 30 + 64. Entry 3 lies
  // among the first 16 and keeps its colour although it was set.
  EXPECT_EQ(GetPaletteEntryColor(30, false), PaletteIndexColor(94));
  EXPECT_EQ(GetPaletteEntryColor(3, true), MakeColorRef(128, 128, 0));
  CommitPaletteEdit();
  EXPECT_FALSE(PaletteEditInProgress());
  EXPECT_EQ(ColorTable::Slot(30).rgb, edited);
  EXPECT_EQ(GetPaletteEntryColor(30, true), edited);

  BeginPaletteEdit(snapshot);
  SetPaletteEntry(30, MakeColorRef(2, 2, 2));
  CancelPaletteEdit(snapshot);
  EXPECT_EQ(ColorTable::Slot(30).rgb, edited);
  EXPECT_EQ(GetPaletteEntryColor(30, true), edited);
  EXPECT_EQ(DefaultPaletteColor(30), before);
}

}  // namespace
