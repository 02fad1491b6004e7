/*
 * Checks the file dialogs, the New dialog, the file preview and the folders dialog over a running
 * main window. The dialogs are shown without a loop of their own and accepted by a direct call, so
 * a test can look at a refused dialog, correct the input and accept it again. Warnings go to the
 * fixture's recorder, also named dialog, which tests with a local dialog reach as this->dialog.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "core/program_folders.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/doc_file_dialog.h"
#include "shell/file_dialog_rules.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/qt/new_file_dialog.h"
#include "shell/qt/paths_dialog.h"
#include "shell/recent_files_list.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// LastNewFileChoice is a global that outlives a test. SetUp puts it back, so the New dialog begins
// with the schematic choice whatever ran before.
class FileDialogsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    LastNewFileChoice = kNewSchematicChoice;
  }
  // Types the name into the dialog's edit and presses OK.
  template <class Dialog>
  static void TypeAndAccept(Dialog& dialog, const std::string& name) {
    // A refused name leaves the dialog visible, so this can be called again on the same dialog
    // with a better name.
    dialog.show();
    // The word template is needed because the dialog's type is a template parameter; without it
    // the compiler reads the < as "less than".
    dialog.template findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(name));
    dialog.accept();
  }
};

}  // namespace

TEST_F(FileDialogsTest, SaveAsRefusesAWrongExtensionAndStaysOpen) {
  Start();
  CDocFileDialog dialog(kSaveAsMode, kFileTypeCircuit, SaveAsFilter(kFileTypeCircuit), &Frame());
  // Names typed without a folder belong to the test's own folder, not to the one the test program
  // was started in.
  dialog.setDirectory(QString::fromStdString(folder.Path("")));
  TypeAndAccept(dialog, "x.txt");
  ASSERT_FALSE(this->dialog.Messages().empty());
  EXPECT_EQ(this->dialog.Last().text, "File name must have an 'CIR' or 'MAC' extension.\n");
  EXPECT_EQ(this->dialog.Last().caption, "Warning");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.Names().empty());
  // A bare name is not refused: it takes the filter's first extension, so "x" becomes "x.CIR".
  TypeAndAccept(dialog, "x");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.Names().size(), 1u);
  EXPECT_EQ(std::filesystem::path(dialog.Names().front()).filename(), "x.CIR");
}

TEST_F(FileDialogsTest, OpenReportsAMissingFileAndStaysOpen) {
  Start();
  CDocFileDialog dialog(kOpenMode, -2, OpenDialogFilter(), &Frame());
  dialog.setDirectory(QString::fromStdString(folder.Path("")));
  TypeAndAccept(dialog, "gone.cir");
  ASSERT_FALSE(this->dialog.Messages().empty());
  EXPECT_EQ(this->dialog.Last().caption, "Open");
  // A name found nowhere is completed in the data folder.
  EXPECT_EQ(this->dialog.Last().text, GetFirstFolder(kDataFolders) +
                                          "gone.cir\nFile not found.\nPlease verify the correct file name was given.\n");
  EXPECT_TRUE(dialog.isVisible());
  const std::string example = Example("divider.cir");
  // Typed without folder or extension, "divider" must come back as the full path of the example.
  TypeAndAccept(dialog, "divider");
  ASSERT_EQ(dialog.Names().size(), 1u);
  EXPECT_EQ(dialog.Names().front(), example);
}

TEST_F(FileDialogsTest, AFileDialogChecksTheFiltersExtensions) {
  Start();
  // The warning is built from the filter's own extensions: one stands alone, three are joined with
  // a comma and "or". "w.txt" fits neither filter.
  const std::pair<int, const char*> cases[] = {{10141, "File name must have an 'USR' extension."},
                                               {10143, "File name must have an 'RES', 'CAP' or 'IND' extension."}};
  for (const auto& [filterId, warning] : cases) {
    CFileDialog dialog(false, filterId, &Frame());
    dialog.setDirectory(QString::fromStdString(folder.Path("")));
    TypeAndAccept(dialog, "w.txt");
    ASSERT_FALSE(this->dialog.Messages().empty());
    EXPECT_EQ(this->dialog.Last().text, std::string(warning) + "\n");
    EXPECT_TRUE(dialog.isVisible()) << filterId;
  }
}

TEST_F(FileDialogsTest, TheNewDialogRemembersItsLastChoice) {
  Start();
  {
    CNewFileDialog dialog(&Frame());
    dialog.show();
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, 11401)->isChecked());
    // Picks the choice behind button 11402, the text file.
    dialog.PictureClicked(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.Choice(), kFileTypeText);
  }
  // The choice is kept as the id of its radio button. The second dialog has it checked as soon as
  // it is constructed, before any show().
  EXPECT_EQ(LastNewFileChoice, 11402);
  CNewFileDialog again(&Frame());
  EXPECT_TRUE(FindControlAs<QRadioButton>(&again, 11402)->isChecked());
  // No model-library windows exist yet: that kind cannot be chosen.
  EXPECT_EQ(FindControlAs<QRadioButton>(&again, 11403)->isEnabled(), HasDocumentKind(kFileTypeModelLibrary));
}

TEST_F(FileDialogsTest, ThePreviewClosesOnlyWindowsItOpened) {
  const std::string open = Example("divider.cir");
  Start(open);
  // The copy is a file that no window shows yet, so the preview has to open one for it.
  std::filesystem::copy_file(open, folder.Path("other.cir"));
  const std::size_t before = Frame().Frames().size();
  {
    OpenPreview preview;
    preview.Show(folder.Path("other.cir"));
    EXPECT_EQ(Frame().Frames().size(), before + 1);
    // The preview shows the drawing alone, over the whole work area.
    auto* shown = static_cast<CMDIFrame*>(Frame().FindDocumentFrame(folder.Path("other.cir")));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ToolBar().ShownCommands().empty());
    EXPECT_TRUE(shown->isMaximized());
    preview.Show(open);  // closes the other, brings the open one forward
    // Pending events run before the frames are counted, so a close that finishes in the event loop
    // is included.
    QApplication::processEvents();
    EXPECT_EQ(Frame().Frames().size(), before);
    // A file that does not exist must leave no window behind: the count after the block is the
    // same as before it.
    preview.Show(folder.Path("missing.cir"));
    preview.Close();
    QApplication::processEvents();
  }
  EXPECT_EQ(Frame().Frames().size(), before);
  EXPECT_NE(Frame().FindDocumentFrame(open), nullptr);
  // Looking at a file in the preview must not put it among the recent files.
  for (int i = 0; i < RecentFilesList().Size(); ++i) EXPECT_NE(RecentFilesList().Name(i), folder.Path("other.cir"));
}

TEST_F(FileDialogsTest, TheFoldersDialogRefusesAMissingFolderAndTakesGoodLists) {
  Start();
  std::filesystem::create_directories(folder.Path("one"));
  CPathsDlg paths(&Frame());
  paths.show();
  const std::string missing = folder.Path("two");
  // The list holds one good folder and one missing one, "one;two". A single bad entry is enough to
  // refuse it, and the message names that entry alone.
  paths.SetItemText(CPathsDlg::kDataFoldersId, QString::fromStdString(folder.Path("one") + ";" + missing));
  // An empty list is valid and is stored as empty.
  paths.SetItemText(CPathsDlg::kPictureFoldersId, "");
  paths.accept();
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().text, "Bad path '" + missing + "'.\n");
  EXPECT_TRUE(paths.isVisible());
  paths.SetItemText(CPathsDlg::kDataFoldersId, QString::fromStdString(folder.Path("one")));
  // The first refusal's message stays recorded, so the second accept is judged by whether the
  // number grows.
  const std::size_t messages = dialog.Messages().size();
  paths.accept();
  EXPECT_EQ(dialog.Messages().size(), messages);
  EXPECT_EQ(paths.result(), kIdOk);
  EXPECT_EQ(GetFolderList(kDataFolders), folder.Path("one"));
  EXPECT_EQ(GetFolderList(kPictureFolders), "");
}

TEST_F(FileDialogsTest, HelpShowsTheTopicOfOpen) {
  Start();
  std::vector<int> topics;
  // The viewer writes into a local vector by reference, so it is taken out again before the test
  // returns.
  SetHelpViewer([&topics](int context) { topics.push_back(context); });
  CDocFileDialog dialog(kOpenMode, -2, OpenDialogFilter(), &Frame());
  // The cast also gives null when the control is no push button, so the next check covers both
  // cases.
  auto* help = qobject_cast<QPushButton*>(FindControl(&dialog, kIdHelp));
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_EQ(topics, std::vector<int>{57601});
  SetHelpViewer(nullptr);
}
