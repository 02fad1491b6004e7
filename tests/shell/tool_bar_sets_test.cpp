/*
 * Checks the button table, the default button sets for each window type, and how both travel
 * through the preferences file. Lists hold entries with a table row and a shown flag, so a button
 * can be on in one list and off in another. The tests change these shared lists, save or load, and
 * compare the lists or the file text; the fixture supplies the folder. User buttons and palette
 * names go through the same file and are covered too.
 */
#include <gtest/gtest.h>

#include "core/section_file.h"
#include "shell/tool_bar_sets.h"
#include "shell/tool_button_table.h"
#include "tests/shell/shell_fixture.h"

namespace {

class ToolBarSetsTest : public ShellFixture {
 protected:
  static bool Shown(const std::vector<ToolBarButton>& list, std::string_view key) {
    const int row = FindToolButtonKey(key);
    for (const ToolBarButton& entry : list)
      if (entry.row == row) return entry.shown != 0;
    // A key missing from the list is reported as a failure; otherwise the false returned below
    // would let an EXPECT_FALSE pass for a button that is not there.
    ADD_FAILURE() << key << " is not in the list";
    return false;
  }
};

TEST_F(ToolBarSetsTest, TableAndSets) {
  EXPECT_EQ(ToolButtonTable().size(), 172u);
  EXPECT_EQ(FindToolButtonRow(17561), 0);
  // The last of the 172 rows; an unknown command gives -1, which must not be used as an index.
  EXPECT_EQ(FindToolButtonRow(1324), 171);
  EXPECT_EQ(FindToolButtonRow(1), -1);
  const std::pair<int, std::size_t> sizes[] = {{1, 66}, {2, 17}, {3, 3},   {5, 59},  {8, 32},
                                               {6, 17}, {19, 51}, {10, 36}, {11, 37}, {12, 1}};
  for (const auto& [type, size] : sizes) {
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(GetDefaultButtonSet(type), nullptr) << type;
    EXPECT_EQ(GetDefaultButtonSet(type)->entries.size(), size) << type;
  }
  // Not every window type has a set, so callers must expect null.
  EXPECT_EQ(GetDefaultButtonSet(4), nullptr);
  EXPECT_EQ(GetDefaultButtonSet(3)->positionTop, 0);
  EXPECT_EQ(GetDefaultButtonSet(3)->entries[1].command, 0);
  // The table's main-bar rows: 7 File, 7 Edit, 20 Component, 6 Windows, 2
  // Options and 14 Analysis buttons, in table order.
  EXPECT_EQ(MainButtonList().size(), 56u);
  EXPECT_EQ(MainButtonList().front().command, 14200);
}

TEST_F(ToolBarSetsTest, NarrowScreensHideTheWideButtons) {
  // The width takes effect through ResetToolBarDefaults, so it is set before each reset.
  ScreenWidth = 800;
  ResetToolBarDefaults();
  for (std::string_view key : {"CLEAR", "SELECTAL", "TILEH", "CASCADE", "TCOMP04"})
    EXPECT_FALSE(Shown(MainButtonList(), key)) << key;
  EXPECT_TRUE(Shown(MainButtonList(), "UNDO"));
  EXPECT_FALSE(Shown(MainButtonList(), "PRTSETUP"));
  EXPECT_TRUE(Shown(GetDefaultButtonSet(1)->entries, "ZOOMIN"));
  EXPECT_TRUE(Shown(GetDefaultButtonSet(1)->entries, "GRAPHIC"));
  EXPECT_TRUE(Shown(GetDefaultButtonSet(2)->entries, "ZOOMOUT"));
  // The same key is shown in set 1 but hidden here: the narrow-screen choice is made for each set.
  EXPECT_FALSE(Shown(GetDefaultButtonSet(5)->entries, "ZOOMIN"));
  ScreenWidth = 1024;
  ResetToolBarDefaults();
  for (std::string_view key : {"CLEAR", "SELECTAL", "TILEH", "CASCADE", "TCOMP04"})
    EXPECT_TRUE(Shown(MainButtonList(), key)) << key;
  // A wide screen alone does not show a user button; it also needs a component.
  EXPECT_FALSE(Shown(MainButtonList(), "TCOMP13"));  // no component assigned
}

TEST_F(ToolBarSetsTest, SectionsComeBackFromThePreferences) {
  // Names and glyphs count from 0 in memory but from 1 in the file, so index 2 is saved as
  // BITMAP_NAME_3. Palette names keep their index, so 8 is saved as Bar 8.
  UserButtons().names[2] = "Cap";
  UserButtons().glyphs[2] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  GetDefaultButtonSet(1)->positionTop = 0;
  MainButtonList()[0].shown = 0;
  ComponentPaletteNames()[8] = "Mine";
  ASSERT_EQ(SavePreferences(), 0);
  const std::string text = FileText("qvrl.dat");
  EXPECT_NE(text.find("[Cir Default ToolBar]\nPos=Left\nSELECT=On\n"), std::string::npos);
  EXPECT_NE(text.find("[Main Toolbar]\nTCOMP01=Off\n"), std::string::npos);
  EXPECT_NE(text.find("[Tool Bitmaps]\nBITMAP_COLS=16\nBITMAP_ROWS=15\nBITMAP_NAME_1=Ground\n"), std::string::npos);
  EXPECT_NE(text.find("BITMAP_NAME_3=Cap\nBITMAP_DATA_3=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"), std::string::npos);
  EXPECT_NE(text.find("Bar 8=Mine\n"), std::string::npos);
  // Puts the defaults back first, so the values checked after loading can only come from the file.
  ResetPreferences(true);
  EXPECT_EQ(UserButtons().names[2], "Capacitor");
  LoadPreferences();
  EXPECT_EQ(UserButtons().names[2], "Cap");
  EXPECT_EQ(UserButtons().glyphs[2][14], 15);
  EXPECT_EQ(GetDefaultButtonSet(1)->positionTop, 0);
  EXPECT_EQ(MainButtonList()[0].shown, 0);
  EXPECT_EQ(ComponentPaletteNames()[8], "Mine");
}

TEST_F(ToolBarSetsTest, GlyphRowsNotGivenKeepTheirValues) {
  UserButtons().glyphs[2].fill(7);
  // The file counts the twenty buttons from 1, so 21 and 0 name none of them. The empty Bar 0
  // leaves the default name "Analog" in place.
  WriteText("qvrl.dat", "[Main]\nFileType=QVRL.DAT\n[Tool Bitmaps]\nBITMAP_DATA_3=1,2,3\nBITMAP_DATA_21=9\n"
                        "BITMAP_NAME_0=x\n[Component Palette]\nBar 9=Nine\nBar 0=\nBar 1=First\n");
  ResetPreferences(true);
  // The reset has put the default glyphs back, so the marker 7 is written again. The file gives
  // three rows, which replace rows 0 to 2, and row 3 still holds 7.
  UserButtons().glyphs[2].fill(7);
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.Path("qvrl.dat")), 0);
  ASSERT_EQ(TransferPreferences(file), 0);
  const ButtonGlyph& glyph = UserButtons().glyphs[2];
  EXPECT_EQ(glyph[0], 1);
  EXPECT_EQ(glyph[2], 3);
  EXPECT_EQ(glyph[3], 7);
  EXPECT_EQ(ComponentPaletteNames()[0], "Analog");
  EXPECT_EQ(ComponentPaletteNames()[1], "First");
}

// Keys no button has change nothing; a long palette name is kept whole; the
// rest of the file is still read.
TEST_F(ToolBarSetsTest, UnknownKeysChangeNothingAndALongPaletteNameIsKeptWhole) {
  const auto shown = [](const std::vector<ToolBarButton>& list) {
    std::vector<int> flags;
    for (const ToolBarButton& entry : list) flags.push_back(entry.shown);
    return flags;
  };
  // The flags are copied because loading changes the lists in place.
  const std::vector<int> mainBefore = shown(MainButtonList());
  const std::vector<int> circuitBefore = shown(GetDefaultButtonSet(1)->entries);
  const std::string name(1000, 'n');
  // The bad lines include one without a key and one without a value. The quit warning comes last,
  // so its change shows that reading went on past them.
  WriteText("qvrl.dat", "[Main]\nFileType=QVRL.DAT\n[Main Toolbar]\nNOSUCH=Off\nNEWX=Off\n=On\n"
                        "[Cir Default ToolBar]\nSELECTX=Off\nZZZ=\n[Component Palette]\nBar 2=" + name +
                        "\n[Preferences]\nQuit Warning=No\n");
  LoadPreferences();
  EXPECT_EQ(shown(MainButtonList()), mainBefore);
  EXPECT_EQ(shown(GetDefaultButtonSet(1)->entries), circuitBefore);
  EXPECT_EQ(ComponentPaletteNames()[2], name);
  EXPECT_EQ(Prefs().quitWarning, 0);
}

TEST_F(ToolBarSetsTest, UserButtonsWithoutAComponentAreHidden) {
  MapUserButtonsToList();
  ResolveUserComponentButtons();  // no component libraries loaded
  // Command 0 marks a user button with no component behind it, and the list entry is hidden to
  // match.
  for (int n = 0; n < 20; ++n) EXPECT_EQ(UserButtonRuntimeCommand(n), 0);
  EXPECT_FALSE(Shown(MainButtonList(), "TCOMP01"));
  EXPECT_EQ(FindUserButtonCommand("Ground"), -1);
  // A user button's own number is turned into its component command, here 0 because there is none;
  // other commands pass through unchanged.
  EXPECT_EQ(MapUserButtonCommand(14200), 0);
  EXPECT_EQ(MapUserButtonCommand(57643), 57643);
}

}  // namespace
