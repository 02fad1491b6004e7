/*
 * Drives the main window's status bar and a dialog's own bar, and reads back the pane texts,
 * widths and prompts. Free functions such as SetProgress and ShowStatusText reach the main bar
 * without being given it, while preferences take effect through ApplyPreferences. Preferences and
 * the time source are shared by the process, so the fixture resets them around each test.
 */
#include "platform/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QMainWindow>
#include <QProgressBar>
#include <QVBoxLayout>
#include <ctime>

#include "core/date_time.h"
#include "shell/command_strings.h"
#include "shell/preference_values.h"

namespace {

class StatusBarTest : public testing::Test {
 protected:
  void SetUp() override {
    Prefs() = Preferences{};
    window.setStatusBar(bar);
    bar->CreateMainPanes();
    window.show();
  }
  void TearDown() override {
    SetLocalTimeSource(nullptr);
    Prefs() = Preferences{};
  }

  // A missing pane gives a text of its own, so it cannot be mistaken for an empty one.
  QString PaneText(int pane) const { return bar->Pane(pane) ? bar->Pane(pane)->text() : QString("no pane"); }

  static void FixClock(int hour, int minute) {
    // The source stays installed until TearDown passes nullptr. Only hour and minute are set; the
    // other fields are zero.
    SetLocalTimeSource([hour, minute] {
      std::tm t{};
      t.tm_hour = hour;
      t.tm_min = minute;
      return t;
    });
  }

  QMainWindow window;
  // Declared after the window, which is its parent. The window owns the bar and deletes it, so
  // TearDown does not.
  CStatusBar2* bar = new CStatusBar2(&window);
};

TEST_F(StatusBarTest, TheRunLoopsReachTheProgressBar) {
  EXPECT_FALSE(bar->HasPane(CStatusBar2::kPercentPane));
  SetProgress(200);
  ASSERT_NE(bar->ProgressBar(), nullptr);
  EXPECT_TRUE(bar->HasPane(CStatusBar2::kPercentPane));
  // With a range of 200 the percentage is rounded down: 1 is half a percent and shows nothing,
  // while 3 is 1.5 and still shows 1%.
  const std::pair<int, const char*> steps[] = {{1, ""}, {2, "1%"}, {3, "1%"}, {4, "2%"}, {200, "100%"}};
  for (const auto& [position, shown] : steps) {
    SetPercent(position);
    EXPECT_EQ(PaneText(CStatusBar2::kPercentPane), shown) << position;
  }
  // A range of zero has no percentage to work out, so it counts as complete.
  SetProgress(0);
  SetPercent(0);
  EXPECT_EQ(PaneText(CStatusBar2::kPercentPane), "100%") << "an empty range is done";
  EndProgress();
  EXPECT_EQ(bar->ProgressBar(), nullptr);
  EXPECT_FALSE(bar->HasPane(CStatusBar2::kPercentPane));
}

TEST_F(StatusBarTest, TheProgressBarLiesOverTheMessagePane) {
  bar->modeSource = [] { return std::string("Wait"); };
  SetProgress(10);
  // Layout changes are carried out by the event loop, so it must run before the geometries are
  // compared.
  QApplication::processEvents();
  EXPECT_EQ(bar->ProgressBar()->geometry(), bar->Pane(CStatusBar2::kMessagePane)->geometry());
  bar->SetPaneText(CStatusBar2::kTrackPane, "X=100 Y=200 Z=300");
  QApplication::processEvents();
  EXPECT_EQ(bar->ProgressBar()->geometry(), bar->Pane(CStatusBar2::kMessagePane)->geometry())
      << "a wider tracking pane narrows the message pane and the bar with it";
  EXPECT_EQ(PaneText(CStatusBar2::kModePane), "Wait") << "the mode stays shown";
}

TEST_F(StatusBarTest, AHiddenBarShowsNoProgressAndNoPrompt) {
  bar->ShowPrompt(1);
  bar->SetShown(false);
  SetProgress(100);
  EXPECT_EQ(bar->ProgressBar(), nullptr);
  // ShowPrompt returns the id shown before. While the bar is hidden the 2 is not stored, so the
  // next call gives 1 again.
  EXPECT_EQ(bar->ShowPrompt(2), 1) << "the cached id, unchanged";
  EXPECT_EQ(bar->ShowPrompt(9), 1);
}

TEST_F(StatusBarTest, TheClockShowsTwelveHourTime) {
  EXPECT_FALSE(bar->HasPane(CStatusBar2::kClockPane));
  EXPECT_FALSE(bar->ClockTimer().isActive());
  Prefs().statusBarShowTime = 1;
  // Both midnight and noon read as 12, hour 13 becomes 1 without a leading zero, and minutes
  // always take two digits.
  const std::pair<std::pair<int, int>, const char*> times[] = {
      {{12, 5}, " 12:05 PM "}, {{0, 5}, " 12:05 AM "}, {{13, 7}, " 1:07 PM "}};
  for (const auto& [time, shown] : times) {
    FixClock(time.first, time.second);
    // Shows the time at once, so the test need not wait for the timer's next tick.
    bar->ApplyPreferences();
    EXPECT_EQ(PaneText(CStatusBar2::kClockPane), shown);
  }
  EXPECT_TRUE(bar->ClockTimer().isActive());
  EXPECT_EQ(bar->ClockTimer().interval(), 2000);
  Prefs().statusBarShowTime = 0;
  bar->ApplyPreferences();
  EXPECT_FALSE(bar->ClockTimer().isActive());
}

TEST_F(StatusBarTest, PromptsOfCommandsAndControls) {
  EXPECT_EQ(bar->ShowPrompt(19870), -1);
  // An id need not be the command whose prompt is shown: 19870 uses the text of 19805, and 1 that
  // of 18001.
  EXPECT_EQ(PaneText(CStatusBar2::kMessagePane).toStdString(), CommandPrompt(19805));
  EXPECT_EQ(bar->ShowPrompt(1), 19870);
  EXPECT_EQ(PaneText(CStatusBar2::kMessagePane).toStdString(), CommandPrompt(18001));
  // Only the first line is kept, and the percent sign comes through as plain text.
  bar->SetText("Loading File a.cir percent 5% done.\nsecond line");
  EXPECT_EQ(bar->Text(), "Loading File a.cir percent 5% done.");
  EXPECT_EQ(bar->ShowPrompt(1), -1) << "a direct text forgets the prompt";
  ShowStatusText("");
  EXPECT_EQ(bar->Text(), "");
  // A locked bar ignores new status texts and keeps the one it has, here the empty one.
  bar->SetLocked(true);
  ShowStatusText("kept out");
  EXPECT_EQ(bar->Text(), "");
}

TEST_F(StatusBarTest, TheModePaneShowsTheActiveMode) {
  bar->modeSource = [] { return ModePaneText({false, true, 1, 17561, false}); };
  // With -1 there is no prompt, so the pane falls back to what modeSource returns. A real id
  // replaces that text, and each call returns the id held before.
  bar->SetModePrompt(-1);
  EXPECT_EQ(PaneText(CStatusBar2::kModePane), "Select Mode ");
  EXPECT_EQ(bar->SetModePrompt(17888), -1);
  EXPECT_EQ(PaneText(CStatusBar2::kModePane).toStdString(), CommandPrompt(17888));
  EXPECT_EQ(bar->SetModePrompt(17888), 17888);
}

TEST_F(StatusBarTest, TrackingOffRemovesItsPaneAtOnce) {
  ASSERT_TRUE(bar->HasPane(CStatusBar2::kTrackPane));
  bar->SetPaneText(CStatusBar2::kTrackPane, "X=10 Y=20");
  const int width = bar->Pane(CStatusBar2::kTrackPane)->minimumWidth();
  EXPECT_GT(width, 0);
  // Short texts keep the width of the longest so far, so the neighbouring panes do not jump while
  // coordinates change.
  bar->SetPaneText(CStatusBar2::kTrackPane, "X");
  EXPECT_EQ(bar->Pane(CStatusBar2::kTrackPane)->minimumWidth(), width) << "a pane never narrows";
  Prefs().statusBarTrack = 0;
  bar->ApplyPreferences();
  EXPECT_FALSE(bar->HasPane(CStatusBar2::kTrackPane));
  Prefs().statusBarTrack = 1;
  // The width is kept apart from the pane and survives its removal.
  bar->ApplyPreferences();
  EXPECT_EQ(bar->Pane(CStatusBar2::kTrackPane)->minimumWidth(), width) << "its remembered width comes back";
}

TEST(DialogStatusBar, ShowsControlPromptsAndHovers) {
  Prefs() = Preferences{};
  QMainWindow window;
  auto* main = new CStatusBar2(&window);
  window.setStatusBar(main);
  main->CreateMainPanes();
  QDialog sheet;
  auto* layout = new QVBoxLayout(&sheet);
  layout->addWidget(new QWidget);
  // The first call adds the bar to the dialog; a second call finds that bar and adds no other.
  CStatusBar2* bar = CStatusBar2::CreateDefault(sheet);
  EXPECT_EQ(CStatusBar2::CreateDefault(sheet), bar) << "one bar a dialog";
  EXPECT_TRUE(bar->IsVisible());
  bar->ShowPrompt(12321);
  EXPECT_EQ(bar->Text().toStdString(), CommandPrompt(18012));
  // The bar is hidden and emptied but not deleted, since it still receives the event below.
  bar->Remove();
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(bar->Text(), "");
  window.show();
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  // Hovering over the dialog's bar puts the hint into the main window's bar, not into its own.
  QApplication::sendEvent(bar, &enter);
  EXPECT_EQ(main->Text().toStdString(), CommandPrompt(17680));
}

}  // namespace
