/*
 * Drives document commands through a running main window and then checks the documents, the disk
 * and the window titles. Each test calls Start first, then either sends a numeric command through
 * Commands().Dispatch or lets the program idle with OnIdle. The fixture's dialog records message
 * boxes, so an empty message list shows that a command finished without complaint.
 */
#include <filesystem>

#include "core/program_folders.h"
#include "platform/doc_file_dialog.h"
#include "shell/file_dialog_rules.h"
#include "shell/frame_state.h"
#include "shell/main_menu.h"
#include "shell/recent_files_list.h"
#include "shell/usage_statistics.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// 50 * 86400 = 4,320,000 seconds, the value at which the test's clock starts.
constexpr std::int64_t kFiftyDays = 50LL * 24 * 3600;

// A key without a row gives -1, before a command as well as after it, so a check for "before + 1"
// fails when the row is missing.
int UsageCount(std::string_view key) {
  for (const UsageRow& row : UsageTable()) {
    if (row.key == key) return row.count;
  }
  return -1;
}

class DocumentCommandsTest : public MainWindowFixture {
 protected:
  // The test raises this global counter by hand, and a failed ASSERT leaves the test early. It is
  // cleared here so that the next test does not start behind a dialog that never existed.
  void TearDown() override {
    ModalDialogDepth = 0;
    MainWindowFixture::TearDown();
  }
};

}  // namespace

TEST_F(DocumentCommandsTest, AutoSaveWritesNamedCircuitsAtTheFirstIdleAfterItsMinutes) {
  std::int64_t now = kFiftyDays;  // the uptime's seconds do not matter
  // The clock captures now by reference: adding to the variable moves the program's time without
  // waiting.
  Start(Example("divider.cir"), [&now] { return now; });
  Prefs().autoSaveEvery = 1;
  Prefs().autoSaveMinutes = 10;
  FileDocument* named = Frame().ActiveView()->Document();
  named->SetModified(true);
  FileDocument* untitled = CreateDocument(kFileTypeCircuit, "")->Document();
  untitled->SetModified(true);

  // Ten minutes are 600 seconds. 599 is one short, and the next step of 1 makes the save due; from
  // then on the clock stands still and just the dialogs hold it back.
  now += 599;
  app->OnIdle();
  EXPECT_TRUE(named->IsModified()) << "not yet ten minutes";
  now += 1;
  ModalDialogDepth = 1;
  app->OnIdle();
  EXPECT_TRUE(named->IsModified()) << "a modal dialog is open";
  ModalDialogDepth = 0;
  {
    // The toolkit's own file dialog does not count itself: Save As is open
    // over the circuit, and the circuit must not be saved behind it.
    CDocFileDialog saveAs(kSaveAsMode, kFileTypeCircuit, SaveAsFilter(kFileTypeCircuit), &Frame());
    // Shown with show() and not exec(), so the test goes on while the dialog is modal.
    // ModalDialogDepth is 0 again here.
    saveAs.setModal(true);
    saveAs.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    app->OnIdle();
    EXPECT_TRUE(named->IsModified()) << "the Save As dialog is open";
    saveAs.reject();
  }
  QApplication::processEvents();
  app->OnIdle();
  EXPECT_FALSE(named->IsModified()) << "saved at the first idle after ten minutes";
  EXPECT_TRUE(untitled->IsModified()) << "an untitled circuit waits for its name";
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(DocumentCommandsTest, TheUserSettingsFileOpensEmptyAndSavesUnderItsNameWithoutAsking) {
  Start();
  const std::string path = ProgramFolderPath("QVRL.INC");
  // With the old file gone, its existence at the end proves that the save wrote it.
  std::filesystem::remove(path);
  ASSERT_TRUE(Commands().Dispatch(18411));
  FramedView* view = Frame().ActiveView();
  ASSERT_EQ(view->Type(), kTextView);
  EXPECT_EQ(view->Document()->Title(), path);
  EXPECT_FALSE(view->Document()->IsUntitled());
  ASSERT_TRUE(Commands().Dispatch(57603));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Last().text;
}

TEST_F(DocumentCommandsTest, ARecentFileOpensAndItsCommandCountsOnce) {
  Start();
  // The file added last stands first, so rc_step.ckt is at offset 1.
  RecentFilesList().Add(Example("rc_step.ckt"));
  RecentFilesList().Add(Example("divider.cir"));
  const int before = UsageCount("LastLoaded");
  Frame().UpdateMenus();
  ASSERT_TRUE(Commands().Dispatch(kFirstRecentFileCommand + 1));
  EXPECT_EQ(UsageCount("LastLoaded"), before + 1);
  EXPECT_EQ(Frame().windowTitle().toStdString(), "Quarvel 7.0.0 - rc_step.ckt");
}

// The name a document is saved under becomes its window's title, the main
// window's and the Windows menu's at once: by Save As, and by the first Save
// of an untitled circuit, which asks for the name.
TEST_F(DocumentCommandsTest, ANewNameShowsInTheTitlesAndTheWindowsMenuAtOnce) {
  Start();
  const struct {
    int command;
    const char* name;
  } cases[] = {{57604, "rc_mine.cir"}, {57603, "second.cir"}, {57604, "third.cir"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers in place of the Save As dialog: it fills in the path and returns true for OK, so no
    // window waits for input.
    SetSaveAsDialog([&](int, std::string& path) {
      path = folder.Path(c.name);
      return true;
    });
    // 57603 asks for a name just for an untitled circuit, so this case needs a new one. The third
    // case then renames that circuit from second.cir to third.cir.
    if (c.command == 57603) CreateDocument(kFileTypeCircuit, "");
    QApplication::processEvents();
    ASSERT_TRUE(Commands().Dispatch(c.command));
    EXPECT_TRUE(std::filesystem::exists(folder.Path(c.name)));
    EXPECT_EQ(Frame().ActiveFrame()->windowTitle().toStdString(), c.name);
    EXPECT_EQ(Frame().windowTitle().toStdString(), std::string("Quarvel 7.0.0 - ") + c.name);
    Frame().UpdateMenus();
    bool listed = false;
    // The space before the name keeps a longer name with the same ending, such as "xsecond.cir",
    // from counting as a match.
    for (const QString& entry : Frame().WindowEntries()) listed |= entry.endsWith(QString(" ") + c.name);
    EXPECT_TRUE(listed) << "the Windows menu names it";
  }
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Last().text;
}
