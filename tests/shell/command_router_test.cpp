/*
 * Checks the two steps from a key to an action: the accelerator tables turn a keystroke into a
 * command number, and CommandRouter decides whether that command may run and who handles it. The
 * probe switch and the active view's table both come before the main table. The router tests note
 * handled commands in ran. Usage counts and run state are globals, so the fixture clears the
 * counts before a test and the run state after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/accelerators.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"
#include "shell/usage_statistics.h"

namespace {

// A key without a row gives -1, which cannot be mistaken for a command used 0 times.
int UsesOf(std::string_view key) {
  for (const UsageRow& row : UsageTable()) {
    if (row.key == key) return row.count;
  }
  return -1;
}

TEST(Accelerators, TheProgramsChainAndAViewsTables) {
  constexpr int kCtrl = kKeyCtrl;
  constexpr int kAlt = kKeyAlt;
  constexpr int kShift = kKeyShift;
  constexpr int kViewTables[] = {kViewKeys, kEditKeys};
  struct Case {
    const char* what;
    KeyStroke stroke;
    KeyChainState state;
    bool inView;
    int command;
  };
  // The first number is 1 while a dialog is up; the second is the analysis kind, -1 for none. The
  // same key can then lead elsewhere: Ctrl+N gives 11400 when idle and 0 during an analysis.
  const KeyChainState modal{1, -1};
  const KeyChainState idle{0, -1};
  const KeyChainState analysis{0, 0};
  const Case cases[] = {
      {"capture in a dialog", {'W', kCtrl | kShift}, modal, false, 1022},
      {"open in a dialog", {'O', kCtrl}, modal, false, 0},
      {"view keys in a dialog", {kVkNumPlus, kCtrl}, modal, true, 0},
      {"transient", {'1', kAlt}, idle, false, 17600},
      {"new", {'N', kCtrl}, idle, false, 11400},
      {"probe DC", {'3', kCtrl | kAlt}, idle, false, 17605},
      {"palette 9", {'9', kCtrl}, idle, false, 17549},
      {"limits", {FunctionKey(9), 0}, analysis, false, 16070},
      {"limits without analysis", {FunctionKey(9), 0}, idle, false, 0},
      {"new during analysis", {'N', kCtrl}, analysis, false, 0},
      {"watch", {'W', kCtrl}, analysis, false, 17176},
      {"run", {FunctionKey(2), 0}, analysis, false, 16067},
      {"open", {'O', kCtrl}, analysis, false, 57601},
      {"tool-bar menu", {'0', kCtrl}, idle, false, 59392},
      {"zoom in", {kVkNumPlus, kCtrl}, idle, true, 17504},
      {"main keyboard plus", {kVkPlus, kCtrl}, idle, true, 0},
      {"zoom in outside a view", {kVkNumPlus, kCtrl}, idle, false, 0},
      {"properties", {FunctionKey(10), 0}, idle, true, 15678},
      {"undo", {'Z', kCtrl}, idle, true, 57643},
      {"undo by Alt+Backspace", {kVkBack, kAlt}, idle, true, 57643},
      {"cut by Shift+Del", {kVkDelete, kShift}, idle, true, 57635},
      {"clear", {kVkDelete, 0}, idle, true, 57632},
      {"an unknown key", {'Q', kCtrl}, idle, true, 0},
  };
  for (const Case& c : cases) {
    const int command = c.inView ? TranslateViewAccelerators(kViewTables, c.stroke, c.state)
                                 : TranslateAppAccelerators(c.stroke, c.state);
    EXPECT_EQ(command, c.command) << c.what;
  }
  EXPECT_EQ(TranslateAccelerator(kRunDialogKeys, {FunctionKey(2), 0}), 16067);
  EXPECT_TRUE(AcceleratorTable(999).empty());
}

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (UsageRow& row : UsageTable()) row.count = 0;
    // One row registers the range from 57616 to 57631 with a single handler, which learns from its
    // id which command was given.
    router.Main().Register(57616, 57631, AlwaysEnabled, [this](int id) { ran.push_back(id); });
    router.Main().Register(16067, [](int) { return IsAnalysisWindowActive() && !RunInProgress(); },
                           [this](int id) { ran.push_back(id); });
  }
  void TearDown() override {
    AnalysisRun = AnalysisRunState();
    CurrentAnalysisKind = kNoAnalysis;
  }
  CommandRouter router;
  std::vector<int> ran;
};

TEST_F(RouterTest, EnabledCommandsRunAndCountOnce) {
  EXPECT_TRUE(router.Dispatch(57618, CommandSource::kKey));
  EXPECT_EQ(ran, std::vector<int>{57618});
  EXPECT_EQ(UsesOf("LastLoaded"), 1);
  // No row: disabled, nothing runs, nothing counts.
  EXPECT_FALSE(router.IsEnabled(57601));
  EXPECT_FALSE(router.Dispatch(57601, CommandSource::kPosted));
  EXPECT_EQ(UsesOf("Openfile"), 0);
}

TEST_F(RouterTest, RunIsRefusedWithoutAnalysisAndDuringARun) {
  EXPECT_FALSE(router.Dispatch(16067, CommandSource::kKey));
  // Kind 0 is an analysis too, so from here on the window condition is met and the run state
  // decides. DynamicDcMode refuses Run even with Running at 0.
  CurrentAnalysisKind = 0;
  AnalysisRun.Running = 1;
  EXPECT_FALSE(router.Dispatch(16067, CommandSource::kDemo));
  AnalysisRun.Running = 0;
  EXPECT_TRUE(router.Dispatch(16067, CommandSource::kKey));
  AnalysisRun.DynamicDcMode = 1;
  EXPECT_FALSE(router.IsEnabled(16067));
  EXPECT_EQ(ran, std::vector<int>{16067});
}

// The view notes -1 for 57616, which shows that its handler ran and the main one did not; 57617 is
// not in its table and falls through. The number given for the components is the end of their
// range, so 32009 is taken and 32010 refused.
TEST_F(RouterTest, TheActiveViewComesFirstAndComponentsByTheirIds) {
  CommandTable view;
  view.Register(57616, AlwaysEnabled, [this](int) { ran.push_back(-1); });
  router.SetViewCommands(&view);
  router.Dispatch(57616);
  router.Dispatch(57617);
  EXPECT_EQ(ran, (std::vector<int>{-1, 57617}));
  std::vector<int> selected;
  router.SetDynamicComponents(32010, [&](int id) { selected.push_back(id); });
  EXPECT_TRUE(router.Dispatch(32000));
  EXPECT_TRUE(router.Dispatch(32009));
  EXPECT_FALSE(router.Dispatch(32010));
  EXPECT_EQ(selected, (std::vector<int>{32000, 32009}));
}

TEST_F(RouterTest, TheProbeSwitchTakesCommandsFirst) {
  // A true result means that the switch has used the command up, so the main handler does not see
  // it.
  router.SetProbeSwitch([](int id) { return id == 57616; });
  router.Dispatch(57616);
  router.Dispatch(57617);
  EXPECT_EQ(ran, std::vector<int>{57617});
}

}  // namespace
