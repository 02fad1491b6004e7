// The model parameter limits dialog on the offscreen platform: typed limits,
// refused texts, OK writing "user.san" and Cancel restoring every type.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/model_type.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "schematic/qt/model_limits_dialog.h"
#include "tests/circuit/temp_folder.h"

namespace {

// Drives the modal limits dialog with scripts and checks what it shows, what it writes and what it
// leaves in the limits table that ModelLimits() returns. SetUp builds a private program folder
// with its own "default.san" and allocates the table; TearDown frees it again. Run queues a
// script, opens the dialog and blocks until the script has closed it with OK or Cancel. Inside a
// script, SelectNpn has to come first, because Type and Shown find a parameter by the label of a
// visible row.
class ModelLimitsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string commandLine;
    // The path names a file inside the temporary folder, so "default.san" is found there and
    // "user.san" is written there. The call comes before AllocModelLimits so that the folders are
    // set by then.
    InitProgramFolders(commandLine, folder.Path("quarvel"));
    std::ofstream(folder.Path("default.san")) << "[NPN]\nBF=10,1K\n[Diode]\nN=0.5,5\n";
    AllocModelLimits();
  }
  void TearDown() override {
    FreeModelLimits();
    std::string none;
    // The program folders outlive the fixture, so they are turned away from this test's folder.
    InitProgramFolders(none, "/nonexistent/quarvel");
  }
  // Runs the dialog; the script works on it while it is open.
  int Run(std::function<void(CModelLimitsDlg&)> script) {
    // Queued before the dialog exists: the timer can fire only once DoModal runs its event loop,
    // and by then CurrentDialog is the open dialog. Without a script that ends in OK or Cancel,
    // DoModal would not return.
    QTimer::singleShot(0, [script] {
      auto* dialog = dynamic_cast<CModelLimitsDlg*>(CurrentDialog);
      ASSERT_NE(dialog, nullptr);
      script(*dialog);
    });
    CModelLimitsDlg dialog;
    return dialog.DoModal();
  }
  static void SelectNpn(CModelLimitsDlg& dialog) {
    auto* types = FindControlAs<QListWidget>(&dialog, CModelLimitsDlg::kTypeList);
    for (int row = 0; row < types->count(); ++row)
      if (types->item(row)->data(Qt::UserRole).toInt() == model_type::kNpn) types->setCurrentRow(row);
  }
  // Types into the limit of the row showing the parameter and leaves it.
  static void Type(CModelLimitsDlg& dialog, const QString& param, bool maximum, const QString& text) {
    for (int row = 0; row < CModelLimitsDlg::kRows; ++row) {
      if (FindControlAs<QLabel>(&dialog, CModelLimitsDlg::kFirstName + row)->text() != param) continue;
      // The ids of a column are consecutive, so the first id plus the row gives the edit beside
      // the label just matched.
      auto* edit = FindControlAs<QLineEdit>(&dialog, (maximum ? CModelLimitsDlg::kFirstMaximum
                                                              : CModelLimitsDlg::kFirstMinimum) + row);
      // setText alone does not count as finished editing. The edit takes the focus first and then
      // loses it to the type list, and that is when the dialog accepts or refuses the text.
      edit->setFocus();
      edit->setText(text);
      FindControlAs<QListWidget>(&dialog, CModelLimitsDlg::kTypeList)->setFocus();
      QApplication::processEvents();
      return;
    }
    // A non-fatal failure, so the script still goes on to the button that closes the dialog.
    ADD_FAILURE() << "no row " << param.toStdString();
  }
  static QString Shown(CModelLimitsDlg& dialog, const QString& param, bool maximum) {
    for (int row = 0; row < CModelLimitsDlg::kRows; ++row)
      if (FindControlAs<QLabel>(&dialog, CModelLimitsDlg::kFirstName + row)->text() == param)
        return FindControlAs<QLineEdit>(&dialog, (maximum ? CModelLimitsDlg::kFirstMaximum
                                                          : CModelLimitsDlg::kFirstMinimum) + row)->text();
    // An unknown parameter gives an empty text, which fails the caller's comparison.
    return {};
  }

  TempFolder folder;
};

TEST_F(ModelLimitsDialogTest, OkWritesTheUserLimits) {
  const int result = Run([](CModelLimitsDlg& dialog) {
    dialog.activateWindow();
    // Type depends on focus changes, which need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* types = FindControlAs<QListWidget>(&dialog, CModelLimitsDlg::kTypeList);
    EXPECT_FALSE(types->findItems("NMOS level 8", Qt::MatchExactly).isEmpty()) << "types by description";
    SelectNpn(dialog);
    EXPECT_EQ(Shown(dialog, "BF", true), "1K");
    Type(dialog, "BF", false, "none");
    Type(dialog, "BF", true, "1MEG");
    Type(dialog, "BF", true, "abc");
    EXPECT_EQ(Shown(dialog, "BF", true), "1MEG") << "a text that is no limit is refused";
    FindControlAs<QPushButton>(&dialog, kIdOk)->click();
  });
  EXPECT_EQ(result, kIdOk);
  std::ifstream in(folder.Path("user.san"));
  std::stringstream text;
  text << in.rdbuf();
  // The minimum typed as "none" is written as "None", and the maximum is the 1MEG that survived
  // the refused "abc".
  EXPECT_NE(text.str().find("BF=None,1MEG\n"), std::string::npos) << text.str();
}

TEST_F(ModelLimitsDialogTest, CancelRestoresAndDefaultReloads) {
  Run([](CModelLimitsDlg& dialog) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    SelectNpn(dialog);
    Type(dialog, "BF", true, "5K");
    FindControlAs<QPushButton>(&dialog, CModelLimitsDlg::kDefault)->click();
    EXPECT_EQ(Shown(dialog, "BF", true), "1K") << "Default reads default.san again";
    Type(dialog, "BF", true, "7K");
    FindControlAs<QPushButton>(&dialog, kIdCancel)->click();
  });
  // The maximum went from 1K to 5K, back to 1K by Default, then to 7K; after Cancel the table
  // holds the 1000 from before the dialog.
  EXPECT_EQ(ModelLimits()[model_type::kNpn][ModelParamIndex(model_type::kNpn, "BF")].maximum, 1000.0);
}

// A "user.san" that cannot be written: OK reports it once and the dialog
// stays open with the edits; Cancel then takes them back.
TEST_F(ModelLimitsDialogTest, AFailedWriteKeepsTheDialogOpen) {
  // A folder in the file's place makes opening it for writing fail, whatever rights the user
  // running the test has.
  std::filesystem::create_directory(folder.Path("user.san"));
  CapturingMessageDialog messages;
  MessageDialog* previous = SetMessageDialog(&messages);
  const int result = Run([&messages](CModelLimitsDlg& dialog) {
    SelectNpn(dialog);
    Type(dialog, "BF", true, "2K");
    FindControlAs<QPushButton>(&dialog, kIdOk)->click();
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(dialog.isVisible()) << "the edits wait for another OK or Cancel";
    EXPECT_EQ(Shown(dialog, "BF", true), "2K");
    FindControlAs<QPushButton>(&dialog, kIdCancel)->click();
  });
  // The capturing dialog is a local object, so the previous one is put back before it goes out of
  // scope.
  SetMessageDialog(previous);
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(ModelLimits()[model_type::kNpn][ModelParamIndex(model_type::kNpn, "BF")].maximum, 1000.0);
}

}  // namespace
