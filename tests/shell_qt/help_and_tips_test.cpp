/*
 * Checks the help commands, the tip of the day, the About box and the statistics lines. Help
 * requests are either caught by a recording service or read back as text from the real help
 * window. The tip tests write their own tip file before Start and then follow the index that
 * Tips() shares between one dialog and the next. The last test needs no window and checks the
 * statistics functions directly.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QTextBrowser>
#include <QTimer>

#include "circuit/circuit_document.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "shell/help_service.h"
#include "shell/qt/about_dialog.h"
#include "shell/qt/help_window.h"
#include "shell/qt/program_picture.h"
#include "shell/qt/statistics_dialog.h"
#include "shell/qt/tip_dialog.h"
#include "shell/statistics_lines.h"
#include "shell/tip_file.h"
#include "tests/shell/tip_file_bytes.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Notes each call as one string with its argument, so that a single comparison covers which calls
// came, in which order and with what. Keyword answers true, as if a page had been found.
class RecordingHelp : public HelpService {
 public:
  void Contents() override { calls.push_back("contents"); }
  void Search(std::string_view key) override { calls.push_back("search '" + std::string(key) + "'"); }
  void Context(int context) override { calls.push_back("context " + std::to_string(context)); }
  bool Keyword(std::string_view word) override {
    calls.push_back("keyword " + std::string(word));
    return true;
  }
  std::vector<std::string> calls;
};

class HelpAndTipsTest : public MainWindowFixture {
 protected:
  // Each tip is one string: the title, a newline, then the body.
  void WriteTips(const std::vector<std::string>& tips) {
    WriteFileBytes(folder.Path("program/tip.qv7"), TipFile(tips));
  }
  // One start's tip: the dialog as it opens, then Close.
  std::string TipOfAStart() {
    CTipDialog dialog(&Frame());
    dialog.show();
    // The title is read before Close is pressed, because Close moves the index on to the next tip.
    const std::string title = dialog.Pane().Title().toStdString();
    FindControlAs<QPushButton>(&dialog, CTipDialog::kCloseId)->click();
    return title;
  }
};

}  // namespace

TEST_F(HelpAndTipsTest, TheHelpCommandsReachTheHelpService) {
  Start();
  RecordingHelp help;
  // The service is held by pointer to a local object, so the program's own help is put back before
  // the test returns.
  SetHelpService(&help);
  for (const int command : {17800, 17801, 17802}) Commands().Dispatch(command);
  ShowHelpTopic(57601);
  // 17801 searches for an empty key and 17802 asks for topic 3. ShowHelpTopic goes through the
  // same service as the menu commands.
  EXPECT_EQ(help.calls, (std::vector<std::string>{"contents", "search ''", "context 3", "context 57601"}));
  SetHelpService(&app->Help());
}

TEST_F(HelpAndTipsTest, AContextWithoutAPageShowsTheContentsWithANote) {
  Start();
  app->Help().Context(3);
  EXPECT_TRUE(app->Help().Window().Browser().toPlainText().contains("Product Support"));
  app->Help().Context(4711);
  const QString text = app->Help().Window().Browser().toPlainText();
  EXPECT_TRUE(text.contains("No help topic 4711"));
  EXPECT_TRUE(text.contains("Contents"));
  EXPECT_FALSE(app->Help().Keyword("nosuchword"));
}

TEST_F(HelpAndTipsTest, TipsFollowTheIndexAndCloseMovesOnOverStarts) {
  WriteTips({"T0\nzero", "T1\none", "T2\ntwo", "T3\nthree"});
  Start();
  // The index wraps around the number of tips: with four tips 7 gives 7 % 4 = 3, so T3, then 8
  // gives T0 and 9 gives T1. The stored index itself keeps growing, to 10.
  Tips().index = 7;
  EXPECT_EQ(TipOfAStart(), "T3");
  EXPECT_EQ(TipOfAStart(), "T0");
  EXPECT_EQ(TipOfAStart(), "T1");
  EXPECT_EQ(Tips().index, 10);
  CTipDialog dialog(&Frame());
  dialog.show();
  // The dialog opens on 10 % 4 = 2, T2, and Previous goes back to T1.
  FindControlAs<QPushButton>(&dialog, CTipDialog::kPreviousId)->click();
  EXPECT_EQ(dialog.Pane().Title(), "T1");
  FindControlAs<QCheckBox>(&dialog, CTipDialog::kShowAtStartId)->setChecked(false);
  // The switch is stored even when the dialog is left by reject and not by its Close button.
  dialog.reject();
  EXPECT_EQ(Tips().show, 0);
}

TEST_F(HelpAndTipsTest, TheTipShowsAtStartUpOnlyWhileItsSwitchIsOn) {
  WriteTips({"T0\nzero", "T1\none"});
  for (const int show : {1, 0}) {
    tipAtStart = show;
    std::string shown;
    // Waits for the modal tip and closes it; a start without the tip shows
    // no modal window at all.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* tip = dynamic_cast<CTipDialog*>(QApplication::activeModalWidget());
      if (tip == nullptr) return;
      shown = tip->Pane().Title().toStdString();
      FindControlAs<QPushButton>(tip, CTipDialog::kCloseId)->click();
    });
    // An interval of 0 fires whenever the event loop has nothing else to do, also in the loop of a
    // modal tip. The timer must run before Start, which would otherwise wait for someone to close
    // the tip.
    watch.start(0);
    Start();
    QApplication::processEvents();
    EXPECT_EQ(shown, show != 0 ? "T0" : "") << show;
    // Closing the tip moves the index from 0 to 1; without a tip it stays 0.
    EXPECT_EQ(Tips().index, show != 0 ? 1 : 0) << show;
    // Ends this program so that the next round is a real start of its own.
    app.reset();
  }
}

TEST_F(HelpAndTipsTest, TheShippedTipsEachHaveATitleAndAText) {
  const std::string path = folder.Path("program/tip.qv7");
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  ASSERT_GE(bytes.size(), 4u);
  // The file begins with the number of tips in four bytes, lowest first: 12, 0, 0, 0 means 12. The
  // size check above guards these reads.
  const int count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
  ASSERT_GE(count, 10);
  for (int index = 0; index < count; ++index) {
    const std::string tip = LoadTip(path, index);
    const std::size_t end = tip.find('\n');
    ASSERT_NE(end, std::string::npos) << index;
    EXPECT_GT(end, 0u) << index;
    // There must be something after the newline: for "T1\none" the newline is at 2 and the size 6
    // is more than 3.
    EXPECT_GT(tip.size(), end + 1) << index;
  }
}

TEST_F(HelpAndTipsTest, ADamagedTipFileGivesAnEmptyPane) {
  std::vector<uint8_t> bytes = TipFile({"Title\nbody"});
  // With its last three bytes gone the tip is dropped whole: neither the title nor a piece of the
  // body may show.
  bytes.resize(bytes.size() - 3);
  WriteFileBytes(folder.Path("program/tip.qv7"), bytes);
  Start();
  CTipDialog dialog(&Frame());
  dialog.show();
  EXPECT_TRUE(dialog.Pane().Title().isEmpty());
  EXPECT_TRUE(dialog.Pane().Body().isEmpty());
}

TEST_F(HelpAndTipsTest, AboutAndStatisticsWithoutACircuit) {
  Start();
  CAboutDialog about(&Frame());
  about.show();
  EXPECT_EQ(FindControlAs<QLabel>(&about, CAboutDialog::kVersionId)->text(), "Quarvel 7.0.0.0");
  // The About box and the main window show the program's own picture.
  const QImage picture = ProgramPicture().toImage();
  const auto labels = about.findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->pixmap().toImage() == picture; }));
  // The icon may come back in another pixel format, and images of different formats never compare
  // equal, so it is converted first.
  EXPECT_EQ(Frame().windowIcon().pixmap(32, 32).toImage().convertToFormat(picture.format()), picture);
  CStatisticsDialog statistics(&Frame());
  statistics.show();
  auto* list = FindControlAs<QListWidget>(&statistics, CStatisticsDialog::kListId);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "Version = 7.0.0.0");
  EXPECT_EQ(list->item(1)->text(), "Executable date = Sep 10 2001");
  // The amount depends on the machine, so just the start of the line is compared.
  EXPECT_TRUE(list->item(2)->text().startsWith("RAM memory installed = "));
}

TEST_F(HelpAndTipsTest, StatisticsGoOnWithTheCurrentCircuitsLines) {
  Start();
  // Even a circuit without parts counts as a current circuit, so a fourth line appears with the
  // number 0.
  SetCircuitStatisticsSource([] {
    CircuitStatistics circuit;
    CountCircuitComponents(CircuitDocument{}, circuit);
    return std::optional<CircuitStatistics>(circuit);
  });
  CStatisticsDialog statistics(&Frame());
  statistics.show();
  // The list was filled when the dialog opened, so the source can be removed before the lines are
  // read.
  SetCircuitStatisticsSource(nullptr);
  auto* list = FindControlAs<QListWidget>(&statistics, CStatisticsDialog::kListId);
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(2)->text().left(23), "RAM memory installed = ");
  EXPECT_EQ(list->item(3)->text(), "Components = 0");
}

TEST(StatisticsLines, MemoryComesFromMemTotalInMegabytesWithThreeDecimals) {
  // The kB of MemTotal are units of 1024 bytes, and the MemFree line after it must not disturb the
  // result.
  EXPECT_EQ(InstalledMemoryBytes("MemTotal:       16318412 kB\nMemFree: 1 kB\n"), 16318412ull * 1024);
  EXPECT_EQ(InstalledMemoryBytes("MemFree: 1 kB\n"), 0u);
  // 16318412 kB / 1024 = 15935.949 MEG, rounded to three decimals.
  EXPECT_EQ(ProgramStatisticsLines(16318412ull * 1024)[2], "RAM memory installed = 15935.949 MEG");
  EXPECT_GT(InstalledMemoryBytes(), 0u);
}
