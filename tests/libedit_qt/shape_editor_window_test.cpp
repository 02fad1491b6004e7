/*
 * Drives a real shape editor window with synthetic mouse, key and enter events. The effects are
 * read from the shared editor behind the window, from its tool bar and from the pixels of the
 * canvas buffer. The fixture points the program at a temporary library folder, shows the window,
 * and answers messages and text entries itself so that no modal box can stop a run. The editor,
 * ShapeFiles and ShapeEditState are global, so SetUp has to set the view and TearDown has to free
 * the libraries for the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "libedit/qt/shape_canvas_widget.h"
#include "libedit/qt/shape_editor_dialog.h"
#include "libedit/shape_editor.h"
#include "platform/control_id.h"
#include "shell/color_table.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/text_entry_request.h"
#include "tests/circuit/temp_folder.h"
#include "tests/libedit/shape_library_folder.h"

namespace {

using namespace shape_cmd;

// Every entry dialog is cancelled.
class CancelledEntries : public TextEntryRunner {
 public:
  // The request is left untouched, so a command that asks for a name gets none. The key test
  // counts on this when it expects one shape file after Ctrl+N.
  int Run(TextEntryRequest&) override { return 2; }
};

class ShapeEditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorTable::Init();
    // The dialog that was installed is kept, because messages_ dies with the fixture and TearDown
    // has to put the old one back.
    previousDialog_ = SetMessageDialog(&messages_);
    SetTextEntryRunner(&entries_);
    // This comes before the window is built, since the window opens on the first shape of the
    // first library.
    UseShapeLibraryFolder(folder_);
    // The view belongs to the shared editor and not to the window, so a zoom or grid setting from
    // an earlier test would carry over. It is set before the window is built.
    TheShapeEditor().View().zoom = 4;
    TheShapeEditor().View().displayFlags = kDisplayFlagsAtStart;
    dialog_ = std::make_unique<CShapeEditDlg>();
    dialog_->resize(900, 700);
    dialog_->show();
    // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    dialog_->Canvas()->setFocus();
  }
  void TearDown() override {
    // The tests run with OK as the answer. It is switched to No before the window goes, so that a
    // question raised while closing is not answered with OK.
    messages_.SetAnswer(kButtonNo);
    // The window goes first, while the libraries and both message hooks are still in place. The
    // shape pointer is then cleared, because the shapes it could point to have been freed.
    dialog_.reset();
    FreeShapeLibraries();
    ShapeEditState.shape = nullptr;
    SetTextEntryRunner(nullptr);
    SetMessageDialog(previousDialog_);
  }
  ShapeEditor& Editor() { return TheShapeEditor(); }
  ShapeCanvasWidget* Canvas() { return dialog_->Canvas(); }
  // The canvas point of an editor point.
  QPoint At(ShapePoint p) {
    // Scaling comes first and the scroll, which counts canvas pixels, is subtracted afterwards. At
    // zoom 4 with no scroll, (36, 32) becomes pixel (144, 128).
    const ShapeCanvasView& v = Editor().View();
    return {static_cast<int>(p.x * v.zoom) - v.scroll.x, static_cast<int>(p.y * v.zoom) - v.scroll.y};
  }
  void Press(int command) {
    QToolButton* button = dialog_->ToolBar()->Button(command);
    // In a helper this assertion leaves only Press. The calling test goes on, with the failure
    // recorded.
    ASSERT_NE(button, nullptr) << command;
    button->click();
  }
  int Selected() {
    int n = 0;
    for (const ShapeObject& o : Editor().Objects()) n += (o.flags & kShapeSelected) ? 1 : 0;
    return n;
  }

  TempFolder folder_;
  CapturingMessageDialog messages_{kButtonOk};
  CancelledEntries entries_;
  MessageDialog* previousDialog_ = nullptr;
  // Declared last and therefore destroyed first, before the folder, the messages and the entries.
  std::unique_ptr<CShapeEditDlg> dialog_;
};

TEST_F(ShapeEditorWindowTest, OpensOnTheFirstShapeWithItsControls) {
  EXPECT_EQ(dialog_->windowTitle(), "Shape Editor");
  EXPECT_EQ(FindControlAs<QLineEdit>(dialog_.get(), kName)->text(), "Resistor");
  auto* list = FindControlAs<QListWidget>(dialog_.get(), kShapeList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), static_cast<int>(ShapeFiles[0].shapes.size()));
  EXPECT_EQ(list->currentItem()->text().toStdString(), "Resistor (not used)");
  EXPECT_EQ(dialog_->ToolBar()->ShownCommands().size(), 40u);  // 49 entries, 9 of them separators
  // The Resistor's first lead: 8 units at zoom 4 in the shape colour.
  const QImage& buffer = Canvas()->Buffer();
  // (36, 32) is the middle of the lead, which runs from x 32 to x 40, so the check does not depend
  // on how its ends are drawn.
  const QPoint lead = At({36, 32});
  // The mask drops the alpha byte and leaves only red, green and blue to compare.
  EXPECT_EQ(buffer.pixel(lead) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(buffer.pixel(At({36, 60}) + QPoint(3, 3)) & 0xFFFFFF, 0xFFFFFFu);  // off the grid's dots
}

// The status line names what the pointer is over: a bar button, the canvas, a button.
TEST_F(ShapeEditorWindowTest, ThePointerShowsThePromptOfWhatItIsOver) {
  auto* status = dialog_->findChild<QStatusBar*>();
  ASSERT_NE(status, nullptr);
  // The prompt is taken to be the first label in the status bar, so another label placed ahead of
  // it would break this test.
  QLabel* prompt = status->findChildren<QLabel*>().front();
  const std::pair<QWidget*, const char*> rows[] = {
      {dialog_->ToolBar()->Button(kUndo), "Undoes the last step"},
      {dialog_->ToolBar()->Button(kLineMode), "Line Mode"},
      {Canvas(), "Drawing area for creating or editing a shape."},
      {FindControl(dialog_.get(), kCloseButton), "Close Shape Editor."},
  };
  for (const auto& [widget, text] : rows) {
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the prompt can be read on the next line without running the
    // event loop or moving the real pointer.
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(prompt->text().toStdString(), text);
  }
}

TEST_F(ShapeEditorWindowTest, ADragWithTheRectangleToolAddsOneRectangle) {
  Press(kRectangleMode);
  const std::size_t before = Editor().Objects().size();
  QTest::mousePress(Canvas(), Qt::LeftButton, {}, At({60, 60}));
  QTest::mouseMove(Canvas(), At({70, 66}));
  // The second move takes the corner on from (70, 66). The finished rectangle must span press to
  // release and keep nothing of the point in between.
  QTest::mouseMove(Canvas(), At({80, 72}));
  QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, At({80, 72}));
  ASSERT_EQ(Editor().Objects().size(), before + 1);
  EXPECT_EQ(Editor().Objects().back().kind, kShapeRectangle);
  EXPECT_EQ(Editor().Objects().back().rect, (ShapeRect{60, 60, 80, 72}));
  // The object shows and stays.
  EXPECT_EQ(Canvas()->Buffer().pixel(At({70, 60})) & 0xFFFFFF, 0x000000u);
  EXPECT_TRUE(dialog_->ToolBar()->Button(kUndo)->isEnabled());
}

TEST_F(ShapeEditorWindowTest, EveryKeyOfTheCanvasDispatchesItsCommand) {
  struct Row {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // May be null. The row then starts from whatever state the row above left behind.
    std::function<void()> before;
    std::function<bool()> done;
  };
  // The click at (100, 100) misses the shape and drops any earlier selection, such as the one from
  // Ctrl+A. The click at (36, 32) then picks the first lead alone. Select mode is set first
  // because a drawing tool would treat the clicks differently.
  auto selectFirst = [&] {
    Editor().OnCommand(kSelectMode);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, At({100, 100}));
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, At({36, 32}));
  };
  auto count = [&] { return Editor().Objects().size(); };
  // The order of the rows matters, as each builds on the last. The shape has 3 objects: Delete
  // leaves 2, undo gives 3, cut leaves 2, undo gives 3. With all 3 on the clipboard, two pastes
  // give 6 and 9, and Ctrl+X removes the 3 just pasted, which are still selected, leaving 6. Zoom
  // likewise goes from 4 to 8 and back.
  const Row rows[] = {
      {"Space toggles Select and the previous tool", Qt::Key_Space, {},
       [&] { Editor().OnCommand(kRectangleMode); Editor().OnCommand(kSelectMode); },
       [&] { return Editor().CurrentTool().command == kRectangleMode; }},
      {"Space again", Qt::Key_Space, {}, nullptr, [&] { return Editor().CurrentTool().command == kSelectMode; }},
      {"Ctrl+A selects all", Qt::Key_A, Qt::ControlModifier, nullptr, [&] { return Selected() == 3; }},
      {"Delete clears", Qt::Key_Delete, {}, selectFirst, [&] { return count() == 2; }},
      {"Ctrl+Z undoes", Qt::Key_Z, Qt::ControlModifier, nullptr, [&] { return count() == 3; }},
      {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, selectFirst, [&] { return count() == 2; }},
      {"Alt+Backspace undoes", Qt::Key_Backspace, Qt::AltModifier, nullptr, [&] { return count() == 3; }},
      {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, selectFirst, [&] { return Editor().Clipboard().size() == 1; }},
      {"Ctrl+Insert copies", Qt::Key_Insert, Qt::ControlModifier, [&] { Editor().OnCommand(kSelectAll); },
       [&] { return Editor().Clipboard().size() == 3; }},
      {"Ctrl+V pastes", Qt::Key_V, Qt::ControlModifier, nullptr, [&] { return count() == 6; }},
      {"Shift+Insert pastes", Qt::Key_Insert, Qt::ShiftModifier, nullptr, [&] { return count() == 9; }},
      {"Ctrl+X cuts", Qt::Key_X, Qt::ControlModifier, nullptr, [&] { return count() == 6; }},
      {"Ctrl+E selects the Select tool", Qt::Key_E, Qt::ControlModifier, [&] { Editor().OnCommand(kRectangleMode); },
       [&] { return Editor().CurrentTool().command == kSelectMode; }},
      {"Ctrl+End scrolls to the end", Qt::Key_End, Qt::ControlModifier, nullptr,
       [&] { return Editor().View().scroll.x == Editor().View().ScrollRange(kAxisX) && Editor().View().scroll.x > 0; }},
      {"Ctrl+Home scrolls to the start", Qt::Key_Home, Qt::ControlModifier, nullptr,
       [&] { return Editor().View().scroll == ShapePoint{0, 0}; }},
      {"Ctrl+Num+ zooms in", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, nullptr,
       [&] { return Editor().View().zoom == 8; }},
      {"Ctrl+Num- zooms out", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, nullptr,
       [&] { return Editor().View().zoom == 4; }},
      {"Ctrl+N asks for a new file's name", Qt::Key_N, Qt::ControlModifier, nullptr,
       [&] { return ShapeFiles.size() == 1; }},
      {"Ctrl+O asks for a file", Qt::Key_O, Qt::ControlModifier, nullptr, [&] { return ShapeFiles.size() == 1; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.before) row.before();
    Canvas()->setFocus();
    QTest::keyClick(Canvas(), static_cast<Qt::Key>(row.key), row.modifiers);
    // A failed row does not stop the loop, but it can upset the counts that later rows expect, so
    // look at the first failure first.
    EXPECT_TRUE(row.done());
  }
}

TEST_F(ShapeEditorWindowTest, ToolButtonsShowPressedAsTheTableSays) {
  struct Case {
    int command;
    std::vector<int> pressed;
    std::vector<int> released;
  };
  // The presses add up. The rectangle tool stays pressed while Solid takes over from Transparent,
  // and the grid and snap buttons are toggles, so one press releases each. The snap row also
  // checks that the grid is still off from the row before.
  const Case cases[] = {
      {kRectangleMode, {kRectangleMode, kTransparent, kShowGrid, kGridSnap}, {kSelectMode, kSolid}},
      {kSolid, {kRectangleMode, kSolid}, {kTransparent}},
      {kShowGrid, {kGridSnap}, {kShowGrid}},
      {kGridSnap, {}, {kGridSnap, kShowGrid}},
      {kSelectMode, {kSelectMode}, {kRectangleMode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Press(c.command);
    for (int id : c.pressed) EXPECT_TRUE(dialog_->ToolBar()->Button(id)->isChecked()) << id;
    for (int id : c.released) EXPECT_FALSE(dialog_->ToolBar()->Button(id)->isChecked()) << id;
  }
  // These three presses take back what the table changed: the fill, the grid and the snap.
  Press(kTransparent);
  Press(kShowGrid);
  Press(kGridSnap);
  // Without a selection the object commands are greyed; Undo too.
  EXPECT_FALSE(dialog_->ToolBar()->Button(kRotate)->isEnabled());
  EXPECT_FALSE(dialog_->ToolBar()->Button(kUndo)->isEnabled());
}

}  // namespace
