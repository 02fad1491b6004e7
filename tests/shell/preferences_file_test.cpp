/*
 * Checks the preferences file by writing it, reading it back and comparing the text or the values.
 * Most of the state is shared: Prefs(), OptionBits, the colour table, the printer settings and the
 * recent files are filled by LoadPreferences and written by SavePreferences. A round trip
 * therefore has to change or reset that state between the two calls, or the check would only see
 * values that never left memory. Other tests write a file by hand to show how foreign files, old
 * keys, numbers out of range and sections without a handler are treated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/option_bits.h"
#include "core/section_file.h"
#include "expr/calculator.h"
#include "shell/preference_values.h"
#include "shell/printer_settings.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The lines a written file starts with. Tests put them before their own sections because a file
// whose FileType differs is ignored.
constexpr const char* kHeader = "[Main]\nFileType=QVRL.DAT\nVersion=7.00\nProgram=Quarvel\n";

// The section headers of a file's text, in order.
std::vector<std::string> SectionHeaders(const std::string& text) {
  std::vector<std::string> headers;
  std::size_t at = 0;
  // Looks for a bracket right after a line break, so one inside a line is not taken for a header.
  // [Main] opens the file without a break before it and is therefore missing from the result.
  while ((at = text.find("\n[", at)) != std::string::npos) {
    ++at;
    headers.push_back(text.substr(at, text.find('\n', at) - at));
  }
  return headers;
}

class PreferencesFileTest : public ShellFixture {};

TEST_F(PreferencesFileTest, DefaultsAreWrittenInTheTableOrder) {
  ASSERT_EQ(SavePreferences(), 0);
  const std::string text = FileText("qvrl.dat");
  EXPECT_TRUE(text.starts_with(kHeader)) << text.substr(0, 80);
  // 49729 is 0xc241, the value the next test expects in OptionBits after reading.
  EXPECT_NE(text.find("\nOperational Options=49729\n"), std::string::npos);
  const std::vector<std::string> expected = {
      "[Global Settings]", "[Preferences]", "[Palettes]", "[Printer]", "[Tool Windows]", "[Component Palette]",
      "[Main Toolbar]", "[Cir Default ToolBar]", "[Txt Default ToolBar]", "[LBR Default ToolBar]",
      "[G2D Default ToolBar]", "[G3D Default ToolBar]", "[PFM Default ToolBar]", "[MCL Default ToolBar]",
      "[Tool Bitmaps]", "[Last Loaded Files]", "[Last Used Components]", "[Last Used Calculator Expressions]",
      "[Last Used Schematic Search Text]", "[Last Used Text Area Search Text]", "[Last Used Text Area Replace Text]",
      "[Component Files]", "[Shape Files]", "[Probe]", "[Tip]"};
  EXPECT_EQ(SectionHeaders(text), expected);
  // Keys in their order, the comment before the attributes, custom colours last.
  const std::size_t placement = text.find("Main Window Placement");
  const std::size_t comment = text.find("\n;Default Attributes\nStatus Bar Text=");
  const std::size_t lastCustom = text.find("CUSTOM_COLOR_15=0\n\n[Palettes]");
  // If the placement key were missing, find would give npos, the largest position, and this check
  // would fail as well.
  EXPECT_LT(placement, text.find("Operational Options"));
  EXPECT_NE(comment, std::string::npos);
  EXPECT_NE(lastCustom, std::string::npos);
  EXPECT_NE(text.find("G2D Grid Pattern=Dot\n"), std::string::npos);
  EXPECT_NE(text.find("CalculatorFormat=16e\n"), std::string::npos);
  // The break in the header text is written as a backslash and an n, which keeps the value on one
  // line of the file.
  EXPECT_NE(text.find("Header=$<$user\\n$company\nFooter=$|Page $Page\n"), std::string::npos);
}

TEST_F(PreferencesFileTest, ReadingAndWritingAgainGivesTheSameBytes) {
  ASSERT_EQ(SavePreferences(), 0);
  const std::string first = FileText("qvrl.dat");
  // Both values are moved away from their defaults, so the same bytes can only come from what was
  // read.
  OptionBits = 0;
  Prefs().quitWarning = 0;
  LoadPreferences();
  EXPECT_EQ(OptionBits, 0xc241);
  PreferencesPath() = folder.Path("again.dat");
  ASSERT_EQ(SavePreferences(), 0);
  EXPECT_EQ(FileText("again.dat"), first);
}

TEST_F(PreferencesFileTest, ChangedSettingsComeBack) {
  Prefs().autoSaveMinutes = 25;
  Prefs().warningTime = 7.5;
  Prefs().tagFormat.Set("5E");
  PrinterSettings().titleBlock.fields[2] = "Rev $date";
  RecentFilesList().Add("/tmp/amp.cir");
  ASSERT_EQ(SavePreferences(), 0);
  // Puts back the defaults and empties the list, so the values checked below must come from the
  // file.
  ResetPreferences(true);
  RecentFilesList().Clear();
  LoadPreferences();
  EXPECT_EQ(Prefs().autoSaveMinutes, 25);
  EXPECT_EQ(Prefs().warningTime, 7.5);
  EXPECT_EQ(Prefs().tagFormat.SpecText(), "5E");
  EXPECT_EQ(PrinterSettings().titleBlock.fields[2], "Rev $date");
  EXPECT_EQ(RecentFilesList().Name(0), "/tmp/amp.cir");
}

TEST_F(PreferencesFileTest, PaletteEntriesBelow16AndAbove63AreIgnored) {
  // 255 is pure red, as red is the lowest byte of a colour number. Only PALETTE_16 may take it:
  // slot 5 keeps its purple, slot 64 its white, and the entry without a number is skipped.
  WriteText("qvrl.dat", std::string(kHeader) + "[Palettes]\nPALETTE_5=255\nPALETTE_16=255\nPALETTE_64=255\nPALETTE_X=1\n");
  LoadPreferences();
  EXPECT_EQ(ColorTable::Slot(16).rgb, MakeColorRef(255, 0, 0));
  EXPECT_EQ(ColorTable::Slot(16).palette, PaletteIndexColor(16));
  EXPECT_EQ(ColorTable::Slot(5).rgb, MakeColorRef(128, 0, 128));
  EXPECT_EQ(GetPaletteEntryColor(5, true), MakeColorRef(128, 0, 128));
  EXPECT_EQ(ColorTable::Slot(64).rgb, MakeColorRef(255, 255, 255));
}

TEST_F(PreferencesFileTest, AFileOfAnotherTypeLeavesTheDefaults) {
  // Both values differ from the defaults, so anything taken from the rejected file would show.
  WriteText("qvrl.dat", "[Main]\nFileType=OTHER.DAT\n[Preferences]\nQuit Warning=No\nAutoSaveMin=3\n");
  LoadPreferences();
  EXPECT_EQ(Prefs().quitWarning, 1);
  EXPECT_EQ(Prefs().autoSaveMinutes, 10);
  // The same settings under the right type are read; the letter case of the type and of the No
  // does not matter.
  WriteText("qvrl.dat", "[Main]\nFileType=qvrl.dat\n[Preferences]\nQuit Warning=no\nAutoSaveMin=3\n");
  LoadPreferences();
  EXPECT_EQ(Prefs().quitWarning, 0);
  EXPECT_EQ(Prefs().autoSaveMinutes, 3);
}

TEST_F(PreferencesFileTest, OlderKeysAndBitsAreTakenOver) {
  WriteText("qvrl.dat", std::string(kHeader) +
                            "[Unknown Section]\nQuit Warning=No\n[Preferences]\nOperational Options=6\nQuit Warning=No\n"
                            "File Warning=No\nNumber of Grids=1\nCUSTOM_COLOR_16=5\nCUSTOM_COLOR_3=16711680\n"
                            "ValueFormat=5E\nSame Y Scales=No\nG3D PatchColor=gray\n");
  LoadPreferences();
  // The old value 6 has the bits 2 and 4 set. Both leave the option bits, and the two warnings end
  // at 1 although their own keys say No, so the old bits win over the keys.
  EXPECT_EQ(OptionBits, 0);
  EXPECT_EQ(Prefs().quitWarning, 1);
  EXPECT_EQ(Prefs().fileWarning, 1);
  // A count of 1 lies below the smallest allowed and is raised to 2.
  EXPECT_EQ(Prefs().numberOfGrids, 2);
  EXPECT_EQ(Prefs().customColors[3], 16711680);
  // The custom colours run from 0 to 15, so CUSTOM_COLOR_16 lies past the end and must not land in
  // the last one.
  EXPECT_EQ(Prefs().customColors[15], 0);
  // One old ValueFormat key sets the value formats of several window kinds, while the scale format
  // keeps its 3. The old Same Y Scales key likewise reaches both g2d and pfm.
  EXPECT_EQ(Prefs().g3d.value[2].SpecText(), "5E");
  EXPECT_EQ(Prefs().pfm.value[1].SpecText(), "5E");
  EXPECT_EQ(Prefs().g2d.scale[0].SpecText(), "3");
  EXPECT_EQ(Prefs().g2d.sameYScales, 0);
  EXPECT_EQ(Prefs().pfm.sameYScales, 0);
  EXPECT_EQ(Prefs().patchColorScheme, 2);
}

TEST_F(PreferencesFileTest, NumbersOutsideTheirRangeAreHeldInIt) {
  struct Case {
    const char* grids;
    const char* width;
    int heldGrids, heldWidth;
  };
  // The two numbers are held differently. The grid count goes to the nearer limit, 2 or 100, so
  // 101 gives 100. A line width out of range falls back to 1, so 256 gives 1 and not 255, and so
  // does a number too large for 32 bits.
  const Case cases[] = {{"7", "3", 7, 3},     {"1000000", "99999999999", 100, 1}, {"-5", "-1", 2, 1},
                        {"100", "255", 100, 255}, {"101", "256", 100, 1}};
  for (const Case& c : cases) {
    WriteText("qvrl.dat", std::string(kHeader) + "[Preferences]\nNumber of Grids=" + c.grids +
                              "\nG2D Waveform 1=Line=3,LineWidth=" + c.width + "\n");
    LoadPreferences();
    EXPECT_EQ(Prefs().numberOfGrids, c.heldGrids) << c.grids;
    EXPECT_EQ(Prefs().g2dCurves[0].lineWidth, c.heldWidth) << c.width;
  }
}

TEST_F(PreferencesFileTest, AnotherScreenSizeDropsTheWindowPlacement) {
  Prefs().mainWindowPlacement = {WindowPlacement::kRecordLength, 0, 1, -1, -1, -1, -1, {10, 20, 800, 600}};
  Prefs().autoSaveMinutes = 4;
  ASSERT_EQ(SavePreferences(), 0);
  LoadPreferences();
  EXPECT_TRUE(Prefs().mainWindowPlacement.IsSaved());
  // The placement is only good for the screen size it was saved under. The other settings do not
  // depend on that size and are still read.
  ScreenWidth = 1280;
  LoadPreferences();
  EXPECT_FALSE(Prefs().mainWindowPlacement.IsSaved());
  EXPECT_EQ(Prefs().autoSaveMinutes, 4);
}

TEST_F(PreferencesFileTest, SectionsOfOtherOwnersAreKeptUntilTheyServeThem) {
  // Neither section has a handler yet, so their lines are kept as text, the comment line included,
  // and written back in their usual places.
  WriteText("qvrl.dat", std::string(kHeader) + "[Probe]\nProbeMode=Single\n; a note\n[Last Used Text Area Search Text]\nMax=10\n");
  LoadPreferences();
  ASSERT_EQ(SavePreferences(), 0);
  const std::string text = FileText("qvrl.dat");
  EXPECT_NE(text.find("[Last Used Text Area Search Text]\nMax=10\n\n[Last Used Text Area Replace Text]"),
            std::string::npos);
  EXPECT_NE(text.find("[Probe]\nProbeMode=Single\n; a note\n\n[Tip]"), std::string::npos);
  std::string served;
  // From here on the handler serves the section in both directions, and IsWriting tells which. The
  // lines kept before are no longer written.
  SetPreferencesSectionHandler("Probe", [&](SectionFile& file) {
    if (file.IsWriting()) return file.WriteKeyText("Mode", "Many");
    std::string key, value;
    while (file.ReadKeyValue(key, value) == 0) served += key + "=" + value;
    return file.Error();
  });
  LoadPreferences();
  ASSERT_EQ(SavePreferences(), 0);
  // The handler refers to the local served, so it is removed before the test ends.
  SetPreferencesSectionHandler("Probe", nullptr);
  // Keys are handed out in capitals and the comment line is skipped.
  EXPECT_EQ(served, "PROBEMODE=Single");
  EXPECT_NE(FileText("qvrl.dat").find("[Probe]\nMode=Many\n"), std::string::npos);
}

TEST_F(PreferencesFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  // The folder does not exist, so the file cannot be created there.
  PreferencesPath() = folder.Path("missing/qvrl.dat");
  EXPECT_EQ(SavePreferences(), 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(dialog.Last().text.find("qvrl.dat"), std::string::npos) << dialog.Last().text;
  FatalExitFlag = true;
  // During a fatal exit the save returns 0 without a message, although the path is still the bad
  // one.
  EXPECT_EQ(SavePreferences(), 0);
  FatalExitFlag = false;
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

TEST_F(PreferencesFileTest, PrinterFieldsAreReadByNumber) {
  WriteText("qvrl.dat", std::string(kHeader) + "[Printer]\nfield_2=Second\nField_6=Sixth\nTitle_Block=yes\n"
                                               "Orientation=1\n");
  LoadPreferences();
  const TitleBlock& block = PrinterSettings().titleBlock;
  // The file counts the fields from 1 and the array from 0, so field_2 lands at index 1. Field_6
  // leaves the fifth field, at index 4, with its default text. The letter case of the keys does
  // not matter.
  EXPECT_EQ(block.fields[1], "Second");
  EXPECT_EQ(block.fields[4], "Page $page of $maxpage");
  EXPECT_EQ(block.shown, 1);
  EXPECT_EQ(block.oneTitle, 1);
  EXPECT_EQ(PrinterSettings().orientation, 1);
}

TEST_F(PreferencesFileTest, DisplayDefaults) {
  const Preferences& p = Prefs();
  // These names are also the keys under which the attributes stand in the file.
  EXPECT_EQ(DefaultAttributeName(0), "Status Bar Text");
  EXPECT_EQ(DefaultAttributeName(69), "PFM Track Color Back");
  EXPECT_EQ(p.attributes[4].colour, 41);
  EXPECT_EQ(p.attributes[39].colour, 7);
  EXPECT_EQ(p.g2dCurves[3].lineColor, 13);
  EXPECT_EQ(p.pfmCurves[9].textColor, 0);
  EXPECT_EQ(p.g2dCurves[0].lineWidth, 1);
  // The calculator holds this format itself, outside Prefs(), though it is written to the same
  // file as CalculatorFormat.
  EXPECT_EQ(TheCalculator().format.SpecText(), "16e");
  EXPECT_EQ(p.operatingPointFormat.SpecText(), "3");
}

}  // namespace
