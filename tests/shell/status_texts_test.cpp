/*
 * Checks the short texts the shell shows: the progress percentage, the clock, the prompts and tips
 * looked up by command number, and the text of the mode pane. Progress, clock and mode pane are
 * tested on plain values and local state. The prompt tests need the shell fixture, because the
 * lookup reads the shared recent-files list and the shared prompt sources; both are put into a
 * known state before each of these tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/message_table.h"
#include "shell/command_strings.h"
#include "shell/main_menu.h"
#include "shell/recent_files_list.h"
#include "shell/status_texts.h"
#include "tests/shell/shell_fixture.h"

namespace {

TEST(StatusTexts, ProgressGrowsInWholePercents) {
  ProgressCounter progress;
  progress.SetRange(0, 200);
  // Advance returns a text only when the whole percentage has grown: 1 of 200 is 0.5 and is cut to
  // 0, 2 of 200 gives 1%, and 3 of 200 is still 1.
  EXPECT_EQ(progress.Advance(1), "");
  EXPECT_EQ(progress.Shown(), 0);
  EXPECT_EQ(progress.Advance(2), "1%");
  EXPECT_EQ(progress.Advance(3), "");
  EXPECT_EQ(progress.Shown(), 1);
  EXPECT_EQ(progress.Advance(4), "2%");
  // Going back from 4 to 1 gives no text, so the display does not run backwards within a range.
  EXPECT_EQ(progress.Advance(1), "");
  // An empty range counts as finished, which avoids a division by zero; a range that ends before
  // it starts, such as 10 to 5, is treated alike.
  progress.SetRange(0, 0);
  EXPECT_EQ(progress.Advance(0), "100%");
  EXPECT_EQ(ProgressPercent(10, 5, 7), 100);
  // Far beyond 32 bits the percentage is still right.
  EXPECT_EQ(ProgressPercent(0, 4'000'000'000'000LL, 1'000'000'000'000LL), 25);
  // Ranges whose hundredfold or whose span passes 64 bits.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // kMax is odd, so kMax / 2 is cut to just under one half, and the percentage is cut from 49.99
  // to 49.
  EXPECT_EQ(ProgressPercent(0, kMax, kMax / 2), 49);
  EXPECT_EQ(ProgressPercent(-kMax, kMax, 0), 50);
}

TEST(StatusTexts, TheClock) {
  // Hours 0 and 12 both read as 12, hours from 13 on lose 12, and minutes keep two digits. The
  // blanks at both ends belong to the text.
  EXPECT_EQ(ClockText(12, 5), " 12:05 PM ");
  EXPECT_EQ(ClockText(0, 5), " 12:05 AM ");
  EXPECT_EQ(ClockText(13, 7), " 1:07 PM ");
  EXPECT_EQ(ClockText(11, 59), " 11:59 AM ");
}

class PromptTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    InstallRecentFilesList();
    // A newly built list replaces the shared one, so files added by one test do not reach the
    // next.
    RecentFilesList() = RecentList(kRecentFileCount, "FILE_");
    Prompts() = PromptSources{};
  }
  void TearDown() override {
    // The sources hold callbacks set by a test, so they are emptied before the fixture goes down.
    Prompts() = PromptSources{};
    ShellFixture::TearDown();
  }
};

TEST_F(PromptTest, PromptsOfIds) {
  struct Case {
    int id;
    int sameAs;
  };
  const Case cases[] = {
      {19870, 19805}, {1, 18001}, {2, 18002}, {9, 18009}, {12321, 18012}, {19900, 19816},
      {14607, 14603}, {17375, 17371}, {61536, 61190},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPromptText(c.id), CommandPrompt(c.sameAs)) << c.id;
    // Two empty texts would compare equal above, so this keeps a missing prompt from passing.
    EXPECT_FALSE(GetPromptText(c.id).empty()) << c.id;
  }
  EXPECT_EQ(GetPromptText(19805), "Purple");
  EXPECT_EQ(GetPromptText(16067), "Runs the analysis.");
  EXPECT_EQ(GetPromptText(0), "");
  // The placeholder comes back unfilled; the lookup does no formatting.
  EXPECT_EQ(GetPromptText(13556), "Save changes in '%s'?");
}

TEST_F(PromptTest, RecentFilesAndProbeNodes) {
  RecentFilesList().Add("/data/one.cir");
  RecentFilesList().Add("/data/two.cir");
  // The numbers count back from the newest file, and 57617 is the second newest. With two files
  // 57618 has no entry; once a third is added, one.cir moves on to it.
  EXPECT_EQ(GetPromptText(57617), "Load /data/one.cir");
  EXPECT_EQ(GetPromptText(57618), "");
  RecentFilesList().Add("/data/three.cir");
  EXPECT_EQ(GetPromptText(57618), "Load /data/one.cir");
  Prompts().dynamicComponentName = [](int id) { return id == 32001 ? std::string("Resistor") : std::string(); };
  Prompts().nextDynamicId = 32005;
  EXPECT_EQ(GetPromptText(32001), "Resistor");
  EXPECT_EQ(GetPromptText(32006), "");
  Prompts().probeFirstNode = [] { return std::string("OUT"); };
  EXPECT_EQ(GetPromptText(57601), "First node is OUT. Click again for the second node.");
}

TEST(StatusTexts, TheModePane) {
  EXPECT_EQ(ModeTextOfCommand(17561), "Select Mode ");
  EXPECT_EQ(ModeTextOfCommand(17584), "Graphic");
  EXPECT_EQ(ModeTextOfCommand(17568), "Line Mode");
  ModePaneState state;
  // The same state is changed step by step below, so each expectation also depends on the earlier
  // settings. Without an active frame the pane is empty; the mode command shows for frame type 1
  // but not for type 3, and dynamicDc wins over a run in progress.
  EXPECT_EQ(ModePaneText(state), "");
  state.hasActiveFrame = true;
  state.frameType = 1;
  state.modeCommand = 17564;
  EXPECT_EQ(ModePaneText(state), "Wire Mode ");
  state.frameType = 3;
  EXPECT_EQ(ModePaneText(state), "Edit");
  state.frameType = 5;
  state.runInProgress = true;
  EXPECT_EQ(ModePaneText(state), "Wait");
  state.dynamicDc = true;
  EXPECT_EQ(ModePaneText(state), "DC Operating point");
}

TEST(CommandStrings, EveryMenuAndKeyCommandHasAPromptAndATip) {
  for (const int id : {11400, 57601, 57603, 57643, 57644, 17600, 17607, 17800, 18410, 59393, 1022}) {
    EXPECT_FALSE(CommandPrompt(id).empty()) << id;
    EXPECT_FALSE(CommandTip(id).empty()) << id;
  }
  EXPECT_EQ(CommandTip(17561), "Select Mode (Ctrl+E)");
  EXPECT_EQ(CommandTip(16067), "Run (F2)");
  EXPECT_EQ(CommandString(4), "");
  for (const MenuPopup& popup : MainMenu()) {
    for (const MenuItem& item : popup.items) {
      // Items with command 0 have nothing to look up and are passed over.
      if (item.command != 0) {
        EXPECT_FALSE(CommandTip(item.command).empty()) << item.text;
      }
    }
  }
}

}  // namespace
