/*
 * Opens the object dialog on top of a shape editor window and checks that list, coordinate fields,
 * tool bar and editor objects agree. The dialog works directly on the objects of the shared
 * editor, so typed values and added objects can be read there while it is still open. The fixture
 * builds the parent window after the library folder is in place and takes both down again, because
 * the libraries and ShapeEditState are global.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "circuit/shape_file.h"
#include "circuit/shape_kind_data.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "libedit/qt/shape_editor_dialog.h"
#include "libedit/qt/shape_object_dialog.h"
#include "libedit/shape_editor.h"
#include "platform/control_id.h"
#include "shell/color_table.h"
#include "shell/qt/window_tool_bar.h"
#include "tests/circuit/temp_folder.h"
#include "tests/libedit/shape_library_folder.h"

namespace {

using namespace shape_cmd;

// Coordinate fields have consecutive ids: offset 0 is the left and offset 2 the right of a line or
// rectangle. Offset 4 is hidden for a line.
constexpr int kFirstRowX = kFirstObjectField;

class ShapeObjectDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorTable::Init();
    previousDialog_ = SetMessageDialog(&messages_);
    UseShapeLibraryFolder(folder_);
    editor_ = std::make_unique<CShapeEditDlg>();
    editor_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor_.get()));
  }
  void TearDown() override {
    // A question raised while the window closes gets No in place of OK. The window must go before
    // the libraries it shows are freed.
    messages_.SetAnswer(kButtonNo);
    editor_.reset();
    FreeShapeLibraries();
    ShapeEditState.shape = nullptr;
    SetMessageDialog(previousDialog_);
  }
  QLineEdit* Field(CShapeObjectDlg& dialog, int id) { return FindControlAs<QLineEdit>(&dialog, id); }

  TempFolder folder_;
  CapturingMessageDialog messages_{kButtonOk};
  MessageDialog* previousDialog_ = nullptr;
  std::unique_ptr<CShapeEditDlg> editor_;
};

TEST_F(ShapeObjectDialogTest, ShowsTheObjectsAndTakesATypedCoordinate) {
  ShapeEditor& editor = TheShapeEditor();
  // The third argument is the object to start on; the front one gives list row 0.
  CShapeObjectDlg dialog(editor, editor_.get(), &editor.Objects().front());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "Object Editor");
  auto* list = FindControlAs<QListWidget>(&dialog, 12211);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "LINE");
  EXPECT_EQ(list->currentRow(), 0);
  // The Resistor's first lead in editor units: (32, 32) to (40, 32).
  EXPECT_EQ(Field(dialog, kFirstRowX)->text(), "32");
  EXPECT_EQ(Field(dialog, kFirstRowX + 2)->text(), "40");
  // isVisible is true only for a widget whose parents are shown too, so the wait for the dialog
  // above is needed for this check to mean anything.
  EXPECT_FALSE(Field(dialog, kFirstRowX + 4)->isVisible());
  Field(dialog, kFirstRowX + 2)->setFocus();
  // Selecting the old text makes the typed digits replace it; otherwise they would be added to the
  // 40.
  Field(dialog, kFirstRowX + 2)->selectAll();
  QTest::keyClicks(Field(dialog, kFirstRowX + 2), "44");
  // Moving the focus away makes the dialog take the typed value, so the editor is checked only
  // after this step.
  Field(dialog, kFirstRowX + 3)->setFocus();
  EXPECT_EQ(editor.Objects().front().rect.right, 44);
  // The rectangle's right may not pass the extent: the field shows its value again.
  list->setCurrentRow(1);
  EXPECT_EQ(Field(dialog, kFirstRowX)->text(), "40");
  Field(dialog, kFirstRowX + 2)->setFocus();
  Field(dialog, kFirstRowX + 2)->selectAll();
  QTest::keyClicks(Field(dialog, kFirstRowX + 2), "900");
  Field(dialog, kFirstRowX + 1)->setFocus();
  EXPECT_EQ(Field(dialog, kFirstRowX + 2)->text(), "56");
  // The tool bar adds a LED at its place.
  CToolBar2* bar = dialog.findChild<CToolBar2*>();
  ASSERT_NE(bar, nullptr);
  // The new object goes to the end of the editor's list, and the dialog's own list grows from 3
  // rows to 4.
  bar->Button(kLed)->click();
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(editor.Objects().back().rect, (ShapeRect{24, 24, 40, 40}));
  QTest::mouseClick(FindControlAs<QWidget>(&dialog, kCloseButton), Qt::LeftButton);
  EXPECT_EQ(dialog.Result(), 1);
  EXPECT_TRUE(editor.ShapeModified());
}

TEST_F(ShapeObjectDialogTest, ABlockShowsItsLineStylesAndNumbers) {
  ShapeEditor& editor = TheShapeEditor();
  // With no object given, the block added below becomes the current one.
  CShapeObjectDlg dialog(editor, editor_.get(), nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  CToolBar2* bar = dialog.findChild<CToolBar2*>();
  bar->Button(kBlock)->click();
  ASSERT_EQ(dialog.Model().Current()->kind, kShapeBlock);
  EXPECT_TRUE(FindControlAs<QLabel>(&dialog, 12242)->isVisible());
  EXPECT_EQ(FindControlAs<QLabel>(&dialog, 12242)->text(), "1");
  EXPECT_EQ(dialog.Model().BlockStyle(0), kPinLineLine);
  const QImage plain = LineStylePicture(kPinLineLine), none = LineStylePicture(kPinLineNone);
  // The two styles must give different pictures, or the user could not tell them apart.
  EXPECT_NE(plain, none);
  EXPECT_EQ(none.size(), QSize(22, 22));
}

}  // namespace
