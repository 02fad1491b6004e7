// The circuit window's Edit commands through the command router on the
// offscreen platform: the clipboard text of selected grid texts, Paste and
// its undo, the Step and Mirror dialogs bound to their settings, and the Bill
// of Materials shown in a text window.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/region_copy_dialog.h"
#include "schematic/qt/text_window.h"
#include "schematic/region_commands.h"
#include "schematic/text_editor.h"
#include "shell/command_router.h"
#include "shell/file_types.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

constexpr int kBillOfMaterials = 18506;

// Works on the modal dialog once it is open.
void WithModalDialog(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    if (QWidget* dialog = QApplication::activeModalWidget()) act(*dialog);
  });
}

void Click(QWidget& dialog, int id) { FindControlAs<QPushButton>(&dialog, id)->click(); }

class CircuitEditCommands : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    RegisterCircuitWindows();
    RegisterTextWindows();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    StepSettings() = {};
    MirrorSettings() = {};
  }
  int Objects() const { return view->Circuit().objects.Count(); }

  CircuitWindowView* view = nullptr;
};

TEST_F(CircuitEditCommands, SelectAllCopyPutsTheGridTextOnTheClipboardAndPasteUndoesAsOneStep) {
  const int before = Objects();
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  ASSERT_TRUE(Commands().Dispatch(kCmdEditCopy));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "\nOUT");
  ASSERT_TRUE(Commands().Dispatch(kCmdEditPaste));
  EXPECT_EQ(Objects(), 2 * before);
  EXPECT_EQ(view->UndoMenuText(), "&Undo Paste\tCtrl+Z");
  ASSERT_TRUE(Commands().Dispatch(kCmdUndo));
  EXPECT_EQ(Objects(), before);
  ASSERT_TRUE(Commands().Dispatch(kCmdRedo));
  EXPECT_EQ(Objects(), 2 * before);
}

TEST_F(CircuitEditCommands, StepThroughItsDialogCopiesTheBoxBothWays) {
  const int before = Objects();
  EXPECT_FALSE(Commands().IsEnabled(kCmdStepBox)) << "no box yet";
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  ASSERT_TRUE(Commands().IsEnabled(kCmdStepBox));
  WithModalDialog([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Область выделения");
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, kRegionHorizontal)->isChecked()) << "direction 0 shows as horizontal";
    EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, kRegionCountEdit)->text(), "1") << "count 0 shows as 1";
    FindControlAs<QRadioButton>(&dialog, kRegionBoth)->setChecked(true);
    FindControlAs<QLineEdit>(&dialog, kRegionCountEdit)->setText("2");
    FindControlAs<QCheckBox>(&dialog, kRegionCopyTextsBox)->setChecked(true);
    Click(dialog, kIdOk);
  });
  ASSERT_TRUE(Commands().Dispatch(kCmdStepBox));
  EXPECT_EQ(Objects(), 9 * before) << "a 3 x 3 block of copies";
  EXPECT_EQ(StepSettings().direction, kRegionBoth);
  EXPECT_EQ(StepSettings().count, 2);
  EXPECT_EQ(StepSettings().copyTexts, 1);
  ASSERT_TRUE(Commands().Dispatch(kCmdUndo));
  EXPECT_EQ(Objects(), before);
}

TEST_F(CircuitEditCommands, MirrorsDialogHasNoCountAndCancelKeepsItsSettings) {
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  const int before = Objects();
  WithModalDialog([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Зеркальное отображение");
    EXPECT_EQ(FindControl(&dialog, kRegionCountEdit), nullptr);
    EXPECT_EQ(FindControl(&dialog, kRegionBoth), nullptr);
    FindControlAs<QRadioButton>(&dialog, kRegionVertical)->setChecked(true);
    Click(dialog, kIdCancel);
  });
  ASSERT_TRUE(Commands().Dispatch(kCmdMirror));
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(MirrorSettings().direction, 0);
}

TEST_F(CircuitEditCommands, TheBillOfMaterialsIsWrittenBesideTheCircuitAndShown) {
  ASSERT_TRUE(Commands().IsEnabled(kBillOfMaterials));
  ASSERT_TRUE(Commands().Dispatch(kBillOfMaterials));
  const std::string path = folder.Path("rc_lowpass.bom");
  ASSERT_TRUE(std::filesystem::exists(path));
  auto* shown = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->TextArea().Text().starts_with("Bill of Materials")) << shown->TextArea().CopyText();
}

}  // namespace
