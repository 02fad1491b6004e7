/*
 * Drives the shape editor through its edit commands (copy, cut, undo, stacking, mirror, text) and
 * checks the object list, the selection and the undo state afterwards. The tests start from a new
 * shape holding a square and a horizontal line, drawn by real drags. A click picks an object,
 * OnCommand acts on the selection, and the result is read back from Editor().Objects(), whose
 * order is also the stacking order. Dialog answers come from the scripted window and must be set
 * before the command that asks. Undo is a swap, so a second undo brings the change back.
 */
#include <gtest/gtest.h>

#include "libedit/shape_text_record.h"
#include "shape_editor_fixture.h"

namespace {

using namespace shape_cmd;


// The square is object 0 with its edges at 20 and 40, the line is object 1 from (60, 20) to (80,
// 20). Tests rely on these indexes and on (30, 20), the middle of the square's top edge, to pick
// the square. Select mode is set last, since the drags leave a drawing tool active.
class ShapeEditCommandsTest : public ShapeEditorTest {
 protected:
  void SetUp() override {
    ShapeEditorTest::SetUp();
    OpenOnNewShape();
    Drag(kRectangleMode, {20, 20}, {40, 40});
    Drag(kLineMode, {60, 20}, {80, 20});
    Editor().OnCommand(kSelectMode);
  }
  // Rectangles in stacking order, so comparing two results also compares the order of the objects.
  std::vector<ShapeRect> Rects() {
    std::vector<ShapeRect> rects;
    for (const ShapeObject& o : Editor().Objects()) rects.push_back(o.rect);
    return rects;
  }
};

TEST_F(ShapeEditCommandsTest, CopyAndPasteBesideTheSelectionThenEightPixelsOn) {
  Click({30, 20});
  ASSERT_EQ(Selected(), 1);
  const ShapeRect box = NormalizedRect(GetShapeObjectHitRect(Editor().Objects().front()));
  Editor().OnCommand(kCopy);
  // Copying changes no object, so there is no step to take back.
  EXPECT_EQ(Editor().UndoState(), 0);
  Editor().OnCommand(kPaste);
  ASSERT_EQ(Editor().Objects().size(), 3u);
  // The sum comes to 22: the first paste lands 2 units right of and below the original at 20, 20.
  EXPECT_EQ(Last().rect.left, box.left + 2 + 20 - box.left);  // the rectangle's own left is 20
  EXPECT_EQ(Last().rect.top, box.top + 2 + 20 - box.top);
  Editor().OnCommand(kPaste);
  // The second paste steps on from the first, not from the original: 22 + 2 = 24.
  EXPECT_EQ(Last().rect.left, box.left + 2 + 20 - box.left + 2);  // 8 pixels at zoom 4
  // The undo state tells which kind of step undo would take back. The tests expect 1 after drawing
  // an object, 3 after a move, 4 after a resize, 6 after a paste and 7 after a text edit.
  EXPECT_EQ(Editor().UndoState(), 6);
  EXPECT_EQ(Selected(), 1);
}

// Each row runs its commands, then undoes twice. For cut the object count goes 2, 1, then 2 after
// the first undo and 1 again after the second; rotate keeps 2 throughout and shows only in the
// rectangle.
TEST_F(ShapeEditCommandsTest, UndoSwapsBackAndForth) {
  const std::vector<ShapeRect> start = Rects();
  struct Step {
    const char* name;
    std::vector<int> commands;
    std::size_t countAfterCommands;
    std::size_t countAfterUndo;
    std::size_t countAfterSecondUndo;
  };
  const Step steps[] = {
      {"cut", {kCut}, 1, 2, 1},
      {"clear", {kClear}, 1, 2, 1},
      {"rotate", {kRotate}, 2, 2, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Editor().OpenShape(Editor().CurrentShape(), 2);  // the backup Revert returns to
    Click({30, 20});
    const ShapeRect before = Editor().Objects().front().rect;
    for (int command : step.commands) Editor().OnCommand(command);
    EXPECT_EQ(Editor().Objects().size(), step.countAfterCommands);
    Editor().OnCommand(kUndo);
    EXPECT_EQ(Editor().Objects().size(), step.countAfterUndo);
    // The whole list is searched, so the restored object may stand at any position.
    bool back = false;
    for (const ShapeObject& o : Editor().Objects()) back = back || o.rect == before;
    EXPECT_TRUE(back);
    Editor().OnCommand(kUndo);
    EXPECT_EQ(Editor().Objects().size(), step.countAfterSecondUndo);
    // Puts the two starting objects back, because the next row counts from them.
    Editor().Revert();
  }
  EXPECT_EQ(Rects(), start);
}

// Undoing an addition deletes the current selection, not the object added last. Here the ellipse
// is the addition, but the click moves the selection to the line, so the line goes and the ellipse
// stays at the end of the list.
TEST_F(ShapeEditCommandsTest, UndoAfterAnAdditionRemovesWhatIsSelected) {
  Editor().OpenShape(Editor().CurrentShape(), 0);
  Drag(kEllipseMode, {20, 60}, {40, 80});
  ASSERT_EQ(Editor().Objects().size(), 3u);
  Editor().OnCommand(kSelectMode);
  Click({70, 20});  // selects the line
  Editor().OnCommand(kUndo);
  ASSERT_EQ(Editor().Objects().size(), 2u);
  EXPECT_EQ(Editor().Objects().back().kind, kShapeEllipse);
}

TEST_F(ShapeEditCommandsTest, StackingNeedsExactlyOneSelectedObject) {
  Editor().OnCommand(kSelectAll);
  EXPECT_EQ(Selected(), 2);
  const int16_t first = Editor().Objects().front().kind;
  // With two objects selected the command leaves the order alone. With the square alone selected
  // it moves the square to the end of the list, which is the front of the drawing.
  Editor().OnCommand(kBringToFront);
  EXPECT_EQ(Editor().Objects().front().kind, first);
  Click({120, 120});  // nothing there: the selection is cleared
  Click({30, 20});
  Editor().OnCommand(kBringToFront);
  EXPECT_EQ(Editor().Objects().back().kind, kShapeRectangle);
  EXPECT_TRUE(Editor().ShapeModified());
}

// The objects are 0 the square, 1 the line, 2 the overlapping rectangle and 3 the far one.
// Stepping goes from 0 to 2, because the line does not meet the square, and from 2 back to 0,
// because object 3 does not overlap object 2.
TEST_F(ShapeEditCommandsTest, NextObjectStepsThroughOverlappingLaterObjects) {
  Drag(kRectangleMode, {30, 30}, {50, 50});   // overlaps the first rectangle
  Drag(kRectangleMode, {100, 100}, {110, 110});
  Editor().OnCommand(kSelectMode);
  Click({21, 21});
  // List position of the first selected object, or -1 when nothing is selected.
  auto selectedIndex = [&] {
    int i = 0;
    for (const ShapeObject& o : Editor().Objects()) {
      if (o.flags & kShapeSelected) return i;
      ++i;
    }
    return -1;
  };
  ASSERT_EQ(selectedIndex(), 0);
  Editor().OnCommand(kNextObject);
  EXPECT_EQ(selectedIndex(), 2);
  Editor().OnCommand(kNextObject);  // nothing later overlaps: back to the first
  EXPECT_EQ(selectedIndex(), 0);
}

// The fill flag is set only on kinds that can be filled, yet the command shows as pressed although
// the selected line stayed unfilled.
TEST_F(ShapeEditCommandsTest, SolidFillsARectangleButNotALine) {
  Editor().OnCommand(kSelectAll);
  Editor().OnCommand(kSolid);
  EXPECT_TRUE(Editor().Objects().front().flags & kShapeFilled);
  EXPECT_FALSE(Editor().Objects().back().flags & kShapeFilled);
  EXPECT_TRUE(Editor().CommandPressed(kSolid));
  EXPECT_FALSE(Editor().CommandPressed(kTransparent));
}

TEST_F(ShapeEditCommandsTest, MirrorAddsFlippedCopiesThatUndoRemoves) {
  Click({30, 20});
  // The value the mirror dialog returns. With it the copy of the square, 20 to 40 across, lands at
  // 40 to 60 with top and bottom unchanged.
  window.mirrorAxis = 11300;
  Editor().OnCommand(kMirror);
  ASSERT_EQ(Editor().Objects().size(), 3u);
  EXPECT_EQ(Last().rect, (ShapeRect{40, 20, 60, 40}));  // beside the hit box, flipped in place
  Editor().OnCommand(kUndo);
  EXPECT_EQ(Editor().Objects().size(), 2u);
}

TEST_F(ShapeEditCommandsTest, UndoOfADoubleClickTextEditRestoresTheOldText) {
  window.typedText = "old";
  // The tool command and the object kind share the name kShapeText, so the qualifiers cmd:: and ::
  // are needed to tell them apart.
  Editor().OnCommand(cmd::kShapeText);
  Click({100, 100});
  ASSERT_EQ(Last().kind, ::kShapeText);
  Editor().OnCommand(kSelectMode);
  // The double-click edits only a selected object, so the text is picked first.
  Click({100, 100});
  window.typedText = "new";
  Editor().CanvasDoubleClick();
  EXPECT_EQ(TextOfRecord(Last().data), "new");
  EXPECT_EQ(Editor().UndoState(), 7);
  Editor().OnCommand(kUndo);
  EXPECT_EQ(TextOfRecord(Last().data), "old");
  Editor().OnCommand(kUndo);
  EXPECT_EQ(TextOfRecord(Last().data), "new");
  // A double-click on an object that is not selected does nothing.
  Click({5, 140});
  // A different answer is prepared so that an edit opened by mistake would show in the text.
  window.typedText = "other";
  Editor().CanvasDoubleClick();
  EXPECT_EQ(TextOfRecord(Last().data), "new");
}

// One row per command: enabled and pressed in each situation.
TEST_F(ShapeEditCommandsTest, CommandStatesFollowShapeSelectionUndoClipboardZoomAndGrid) {
  struct Situation {
    const char* name;
    std::function<void(ShapeEditor&)> set;
  };
  struct Row {
    int command;
    std::vector<int> enabled;  // per situation
    std::vector<int> pressed;
  };
  // The situations build on one another, so their order matters and they form the outer loop
  // below. Zoom starts at 4, one step in gives 8, and four steps out give 4, 2, 1 and 1/2. The
  // grid and snap switched off in the fourth situation stay off to the end.
  const Situation situations[] = {
      {"nothing selected", [](ShapeEditor& e) { e.OpenShape(e.CurrentShape(), 0); }},
      {"one selected", [&](ShapeEditor&) { Click({30, 20}); }},
      {"copied and undone", [](ShapeEditor& e) { e.OnCommand(kCopy); e.OnCommand(kClear); }},
      {"zoom 8 without grid", [](ShapeEditor& e) { e.OnCommand(kZoomIn); e.OnCommand(kShowGrid); e.OnCommand(kGridSnap); }},
      {"zoom 1/2", [](ShapeEditor& e) { for (int i = 0; i < 4; ++i) e.OnCommand(kZoomOut); }},
      {"no shape", [](ShapeEditor& e) { e.OpenShape(nullptr, 0); }},
  };
  // Column s of both lists belongs to situations[s]. Zooming in is off at 8 and zooming out at
  // 1/2, the ends of the range, and showing the grid is off at 1/2.
  Row rows[] = {
      {kSaveFileAs, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kSelectAll, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kNextObject, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kSelectMode, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1}},
      {kRectangleMode, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kTransparent, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1}},
      {kSolid, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kClear, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kCopy, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kCut, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kBringToFront, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kFont, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kMirror, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kFlipY, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kUndo, {0, 0, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kPaste, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
      {kZoomIn, {1, 1, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {kZoomOut, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {kShowGrid, {1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}},
      {kGridSnap, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0}},
  };
  // The clipboard lives for the program run: an earlier test may have filled it.
  const int clipboard = Editor().Clipboard().empty() ? 0 : 1;
  // From the third situation on the copy has filled the clipboard, so only the first two columns
  // depend on earlier tests.
  for (Row& row : rows) {
    if (row.command == kPaste) row.enabled[0] = row.enabled[1] = clipboard;
  }
  Editor().OpenShape(Editor().CurrentShape(), 0);
  for (std::size_t s = 0; s < std::size(situations); ++s) {
    situations[s].set(Editor());
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(situations[s].name) + " " + std::to_string(row.command));
      EXPECT_EQ(Editor().CommandEnabled(row.command), row.enabled[s] != 0);
      EXPECT_EQ(Editor().CommandPressed(row.command), row.pressed[s] != 0);
    }
  }
}

// The status line over each kind of control: the editor's own texts, the
// current file's path over the combo, the tool titles and the program's
// prompts for the bar's other commands.
TEST_F(ShapeEditCommandsTest, PromptsNameTheControlsToolsAndCommands) {
  // The file path is built at run time because the program folder is a temporary one. An id of 0
  // gives the idle text.
  const std::pair<int, std::string> rows[] = {
      {kCanvas, "Drawing area for creating or editing a shape."},
      {kCloseButton, "Close Shape Editor."},
      {kName, "Name of currently selected shape."},
      {kFileCombo, "Current Shape File:" + ProgramFolderPath("Standard.shp")},
      {kLineMode, "Line Mode"},
      {kCurrentArrow, "Current Arrow"},
      {kUndo, "Undoes the last step"},
      {0, "Ready"},
  };
  for (const auto& [id, text] : rows) EXPECT_EQ(Editor().Prompt(id), text) << id;
}

}  // namespace
