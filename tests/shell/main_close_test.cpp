/*
 * Checks the closing of the main window: the questions about modified documents, the quit
 * question, the wait for a running analysis, and also failed saves and the automatic save. A
 * scripted dialog answers from a queue, so the answers in a test stand in the order in which the
 * questions come. Run state, dialog depth, batch mode and preferences are shared settings that a
 * test changes directly and that have to be put back for the next one. The stub documents count
 * their saves, which tells a document saved during the close from one left alone.
 */
#include <gtest/gtest.h>

#include <deque>

#include "core/composed_message.h"
#include "shell/frame_state.h"
#include "shell/idle_work.h"
#include "shell/main_close.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/stub_views.h"

namespace {

// Answers the questions in turn, then Cancel.
class ScriptedDialog : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    asked.push_back(message);
    // An empty queue has no front to read; answering Cancel makes an unexpected question show up
    // as a refused close.
    if (answers.empty()) return kButtonCancel;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  std::vector<ComposedMessage> asked;
};

class MainCloseTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    SetMessageDialog(&script);
    InstallRecentFilesList();
    RecentFilesList() = RecentList(kRecentFileCount, "FILE_");
    // With the quit question on, it would take the first answer meant for the documents.
    Prefs().quitWarning = 0;
  }
  void TearDown() override {
    // A failed ASSERT leaves a test before its own resetting. A run left marked would turn the
    // next test's close into kDeferred.
    AnalysisRun = AnalysisRunState();
    ModalDialogDepth = 0;
    ShellFixture::TearDown();
  }
  // Three named, modified circuits.
  void MakeDocuments() {
    for (const char* name : {"a.cir", "b.cir", "c.cir"}) {
      auto& view = views.emplace_back(std::make_unique<StubView>(kCircuitView, folder.Path(name)));
      // This save already counts, so a document saved again by the close shows 2 and an untouched
      // one 1. It comes before SetModified because a save clears the mark.
      view->document.SaveToPath();
      view->document.SetModified(true);
    }
  }
  ScriptedDialog script;
  std::vector<std::unique_ptr<StubView>> views;
};

TEST_F(MainCloseTest, YesThenCancelSavesTheFirstAndKeepsTheOthers) {
  MakeDocuments();
  script.answers = {kButtonYes, kButtonCancel};
  EXPECT_EQ(CloseMainWindow({}), MainCloseResult::kRefused);
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].text, "Save changes in 'a.cir'?\n");
  EXPECT_EQ(script.asked[0].style & kStyleButtonMask, 6);  // with answers for all
  EXPECT_EQ(views[0]->document.saves, 2);
  // Documents are closed one after the other, and a later Cancel does not bring back those already
  // closed.
  EXPECT_FALSE(views[0]->open);
  EXPECT_TRUE(views[1]->open);
  EXPECT_TRUE(views[1]->document.IsModified());
  EXPECT_TRUE(views[2]->open);
}

TEST_F(MainCloseTest, YesToAllSavesEveryDocumentAndCloses) {
  MakeDocuments();
  bool clockStopped = false;
  script.answers = {kButtonYesToAll};
  MainCloseHooks hooks;
  hooks.stopClock = [&] { clockStopped = true; };
  EXPECT_EQ(CloseMainWindow(hooks), MainCloseResult::kClosed);
  EXPECT_EQ(script.asked.size(), 1u);
  for (const auto& view : views) {
    EXPECT_EQ(view->document.saves, 2);
    EXPECT_FALSE(view->open);
  }
  EXPECT_TRUE(clockStopped);
}

TEST_F(MainCloseTest, AFailedSaveUnderYesToAllKeepsThatDocumentAndTheRest) {
  MakeDocuments();
  views[1]->document.saveResult = 13500;
  // Yes to all answers the question about the first document; OK answers the message about the
  // failed save of the second.
  script.answers = {kButtonYesToAll, kButtonOk};
  EXPECT_EQ(CloseMainWindow({}), MainCloseResult::kRefused);
  EXPECT_FALSE(views[0]->open);
  EXPECT_TRUE(views[1]->open);
  EXPECT_TRUE(views[1]->document.IsModified());
  EXPECT_TRUE(views[2]->open);
  // Still the count from MakeDocuments: the failure ended the round before the third document.
  EXPECT_EQ(views[2]->document.saves, 1);
}

TEST_F(MainCloseTest, TheQuitQuestionOnlyWithItsPreference) {
  MakeDocuments();
  Prefs().quitWarning = 1;
  script.answers = {kButtonNo};
  EXPECT_EQ(CloseMainWindow({}), MainCloseResult::kRefused);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, "Quit Quarvel?\n");
  // The message carries the address of the preference itself, not a copy of its value.
  EXPECT_EQ(script.asked[0].showAgain, &Prefs().quitWarning);
  for (const auto& view : views) EXPECT_TRUE(view->open);
  // In batch mode neither the quit question nor the questions about the three modified documents
  // are asked, so the count stays at one.
  BatchMode = kBatchNormal;
  EXPECT_EQ(CloseMainWindow({}), MainCloseResult::kClosed);
  BatchMode = 0;
  EXPECT_EQ(script.asked.size(), 1u);
}

TEST_F(MainCloseTest, TheFileWarningOffStillAsksWithoutItsBox) {
  MakeDocuments();
  Prefs().fileWarning = 0;
  script.answers = {kButtonNoToAll};
  EXPECT_EQ(CloseMainWindow({}), MainCloseResult::kClosed);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].showAgain, nullptr);
  Prefs().fileWarning = 1;
}

TEST_F(MainCloseTest, ARunDefersTheCloseUntilItHasEnded) {
  MakeDocuments();
  AnalysisRun.Running = 1;
  int stops = 0;
  MainCloseHooks hooks;
  hooks.stopRun = [&] { ++stops; };
  EXPECT_EQ(CloseMainWindow(hooks), MainCloseResult::kDeferred);
  EXPECT_EQ(stops, 1);
  // True only once a deferred close can go on: not yet here, with the run still marked, then after
  // Running falls to 0, and no longer when the close is done.
  EXPECT_FALSE(CloseWaitsForRunEnd());
  AnalysisRun.Running = 0;
  EXPECT_TRUE(CloseWaitsForRunEnd());
  // With its clock standing at 0, no minutes pass and the automatic save cannot come due in the
  // idle work.
  AutoSaveTimer never([] { return std::int64_t{0}; });
  int resumed = 0;
  // The hook only counts, so the close itself is called again below.
  RunIdleWork(never, IdleHooks{{}, [&] { ++resumed; }});
  EXPECT_EQ(resumed, 1);
  script.answers = {kButtonNoToAll};
  EXPECT_EQ(CloseMainWindow(hooks), MainCloseResult::kClosed);
  EXPECT_FALSE(CloseWaitsForRunEnd());
  DigitalPathOpen = true;
  EXPECT_EQ(CloseMainWindow(hooks), MainCloseResult::kRefused);
  // TearDown does not reset this flag, so the test does it here.
  DigitalPathOpen = false;
}

TEST_F(MainCloseTest, AFailedSaveChangesNothingAboutTheDocument) {
  StubView view(kCircuitView, folder.Path("a.cir"));
  view.document.SaveToPath();
  view.document.SetModified(true);
  view.document.saveResult = 13500;
  const std::string recent = RecentFilesList().Name(0);
  // The write's code 13500 is reported in one message and comes back as 15055; the new path must
  // reach neither the title nor the recent files.
  EXPECT_EQ(view.document.SaveToPath(folder.Path("other.cir")), 15055);
  EXPECT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(view.document.Title(), folder.Path("a.cir"));
  EXPECT_FALSE(view.document.IsUntitled());
  EXPECT_TRUE(view.document.IsModified());
  EXPECT_EQ(RecentFilesList().Name(0), recent);
  StubView fresh(kCircuitView);
  fresh.document.saveResult = 13500;
  fresh.document.SaveToPath(folder.Path("new.cir"));
  EXPECT_TRUE(fresh.document.IsUntitled());
  EXPECT_EQ(fresh.document.Title(), "");
}

TEST_F(MainCloseTest, AutoSaveAfterItsMinutesOnlyWhenNoDialogIsOpen) {
  // 50 days are 4,320,000 seconds; in milliseconds that is more than 32 bits can hold. A timer
  // counting from zero instead of from its creation would be due at once.
  constexpr std::int64_t kFiftyDays = 50LL * 24 * 3600;
  std::int64_t now = kFiftyDays;
  AutoSaveTimer timer([&] { return now; });
  Prefs().autoSaveEvery = 1;
  Prefs().autoSaveMinutes = 10;
  StubView named(kCircuitView, folder.Path("a.cir"));
  named.document.SaveToPath();
  StubView untitled(kTextView);
  named.document.SetModified(true);
  untitled.document.SetModified(true);
  // 599 seconds, one short of the ten minutes.
  now += 9 * 60 + 59;
  EXPECT_FALSE(timer.Check());
  now += 1;
  // The save is due now, but an open dialog or a run holds it back. It is only put off: once both
  // are gone, the next check saves without more time passing.
  ModalDialogDepth = 1;
  EXPECT_FALSE(timer.Check());
  ModalDialogDepth = 0;
  AnalysisRun.Running = 1;
  EXPECT_FALSE(timer.Check());
  AnalysisRun.Running = 0;
  EXPECT_TRUE(timer.Check());
  EXPECT_EQ(named.document.saves, 2);
  // A document without a name has no path to save to and is passed over.
  EXPECT_EQ(untitled.document.saves, 0);
  // The save started the count again, so one minute later nothing is due.
  now += 60;
  EXPECT_FALSE(timer.Check());
  Prefs().autoSaveEvery = 0;
  now += 3600;
  EXPECT_FALSE(timer.Check());
}

}  // namespace
