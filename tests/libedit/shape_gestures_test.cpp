/*
 * Plays pointer gestures on the canvas and checks the objects, the undo state and the view they
 * leave. The tests give points in editor units, which the fixture turns into window pixels, and
 * the editor snaps them back to its grid. What a press does depends on the current tool, the
 * modifier keys and what lies under the pointer: it draws, moves, resizes, duplicates, selects or
 * pans. A Gesture() of 0 means that none is in progress. The last test mixes random gestures and
 * commands and compares the saved shape with the one in memory.
 */
#include <gtest/gtest.h>

#include <random>

#include "circuit/shape_kind_data.h"
#include "core/option_bits.h"
#include "shape_editor_fixture.h"

namespace {

using namespace shape_cmd;


class ShapeGesturesTest : public ShapeEditorTest {
 protected:
  void SetUp() override {
    ShapeEditorTest::SetUp();
    OpenOnNewShape();
  }
  void TearDown() override {
    // The option bits are global, and one test sets a bit that would change how the tools behave
    // in the others.
    OptionBits = 0;
    ShapeEditorTest::TearDown();
  }
  // A pointer point exactly between pixels of editor units.
  ShapePoint ClientPixel(ShapePoint canvasPixel) { return {kCanvasOrigin.x + canvasPixel.x, kCanvasOrigin.y + canvasPixel.y}; }
};

TEST_F(ShapeGesturesTest, DraggingCreatesObjectsOfTheToolWithTheirCornerRules) {
  struct Case {
    const char* name;
    int tool;
    int keys;
    ShapePoint from, to;
    int16_t kind;
    ShapeRect rect;
  };
  // The line keeps start and end, while the rectangle is sorted into left, top, right, bottom.
  // With Shift the longer side counts: 40 across and 20 down give 40 by 40, so the bottom moves
  // from 40 to 60. Snapping works in steps of 8 pixels, 2 units at zoom 4, and halves go up: 21
  // becomes 22 and 43 becomes 44.
  const Case cases[] = {
      {"line up-left keeps its order", kLineMode, 0, {60, 60}, {20, 30}, kShapeLine, {60, 60, 20, 30}},
      {"rectangle up-left is normalised", kRectangleMode, 0, {60, 60}, {20, 30}, kShapeRectangle, {20, 30, 60, 60}},
      {"ellipse with Shift is a circle", kEllipseMode, kMouseShift, {20, 20}, {60, 40}, kShapeEllipse, {20, 20, 60, 60}},
      {"snap at zoom 4: multiples of 2 units", kRectangleMode, 0, {21, 21}, {41, 43}, kShapeRectangle, {22, 22, 42, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Editor().Objects().size();
    Drag(c.tool, c.from, c.to, c.keys);
    ASSERT_EQ(Editor().Objects().size(), before + 1);
    EXPECT_EQ(Last().kind, c.kind);
    EXPECT_EQ(Last().rect, c.rect);
    // The new object is selected alone, whatever was selected before.
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Editor().UndoState(), 1);
  }
  // A drag that ends where it began adds nothing.
  const std::size_t before = Editor().Objects().size();
  Drag(kRectangleMode, {50, 50}, {50, 50});
  EXPECT_EQ(Editor().Objects().size(), before);
}

TEST_F(ShapeGesturesTest, BlocksFallOnTheGridWithSpansOfSixteen) {
  Editor().OnCommand(kBlock);
  // The start goes to the nearest multiple of 8: 19 becomes 16 and 21 becomes 24.
  Editor().CanvasButtonDown(0, Client({19, 21}), kLeftButton);
  Editor().CanvasMouseMove(0, Client({40, 40}));
  Editor().CanvasMouseMove(0, Client({45, 70}));
  Editor().CanvasButtonUp(Client({45, 70}));
  ASSERT_EQ(Editor().Objects().size(), 1u);
  ASSERT_EQ(Last().kind, kShapeBlock);
  // A block is measured by the outline in its own data, not by the object's rectangle.
  const ShapeRect outline = NormalizedRect(BlockDataRect(Last().data));
  for (int32_t v : {outline.left, outline.top, outline.right, outline.bottom}) EXPECT_EQ(v % 8, 0) << v;
  EXPECT_EQ(outline.left, 16);
  EXPECT_EQ(outline.top, 24);
  // The height has to be a multiple of 16, which is stricter than the grid of 8 for the single
  // edges.
  EXPECT_EQ((outline.bottom - outline.top) % 16, 0);
}

TEST_F(ShapeGesturesTest, PolygonsCloseNearTheFirstPointEndByDoubleClickAndNeedTwoPoints) {
  Editor().OnCommand(kClosedPolygon);
  // The fourth click falls on the first point, so it closes the polygon and is not stored as a
  // point of its own.
  for (ShapePoint p : std::initializer_list<ShapePoint>{{20, 20}, {60, 20}, {60, 60}, {20, 20}}) Click(p);
  ASSERT_EQ(Editor().Objects().size(), 1u);
  EXPECT_EQ(Last().kind, kShapePolyClosed);
  EXPECT_EQ(PolyPointCount(Last().data), 3);
  // Each point takes 8 bytes after a fixed part of 28, so three points make 52.
  EXPECT_EQ(Last().data.size(), 8u * 3 + 28);
  EXPECT_EQ(Editor().Gesture(), 0);
  // A double-click ends it.
  Click({80, 80});
  Click({100, 80});
  Editor().CanvasDoubleClick();
  ASSERT_EQ(Editor().Objects().size(), 2u);
  EXPECT_EQ(PolyPointCount(Last().data), 2);
  // One point adds nothing.
  Click({90, 100});
  // Any other command ends the open polygon. It has a single point here, so it is dropped.
  Editor().OnCommand(kShowGrid);
  EXPECT_EQ(Editor().Objects().size(), 2u);
}

// A repaint that clears the canvas (here an auto-scroll step) takes the
// rubber line with it: the next pointer move draws the new one and erases nothing.
TEST_F(ShapeGesturesTest, APolygonsRubberLineIsNotErasedTwiceAfterTheCanvasWasCleared) {
  // The window keeps only the latest drawing, so this counts the lines of the last pointer move.
  auto rubberLines = [&] {
    int n = 0;
    for (const DrawRecord& r : window.canvas.Records()) n += r.primitive == "LineTo" ? 1 : 0;
    return n;
  };
  Editor().OnCommand(kOpenPolygon);
  Click({20, 20});
  Editor().CanvasMouseMove(0, Client({40, 40}));
  Editor().CanvasMouseMove(0, Client({44, 40}));
  EXPECT_EQ(rubberLines(), 2);  // the old one erased, the new one drawn
  const int scrolled = Editor().View().scroll.x;
  // The pointer is 10 pixels beyond the right edge, which makes the view scroll.
  Editor().AutoScrollTick({kCanvasOrigin.x + kCanvasSize.x + 10, kCanvasOrigin.y + 100});
  // Without a real scroll step the canvas would not have been cleared, and the count below would
  // prove nothing.
  ASSERT_GT(Editor().View().scroll.x, scrolled);
  Editor().CanvasMouseMove(0, Client({48, 40}));
  EXPECT_EQ(rubberLines(), 1);
}

TEST_F(ShapeGesturesTest, APolygonKeepsItsKindWhenTheToolRevertsToSelect) {
  // With this bit set the tool goes back to Select after the first click, while the polygon is
  // still being drawn.
  OptionBits |= 0x80;
  Editor().OnCommand(kClosedPolygon);
  Click({20, 20});
  EXPECT_EQ(Editor().CurrentTool().command, kSelectMode);
  // The further clicks still add points, and the kind stays the one of the tool that began the
  // polygon.
  Click({60, 20});
  Click({60, 60});
  Editor().CanvasDoubleClick();
  ASSERT_EQ(Editor().Objects().size(), 1u);
  EXPECT_EQ(Last().kind, kShapePolyClosed);
}

TEST_F(ShapeGesturesTest, DraggingTheSelectionStopsAtTheExtent) {
  Drag(kRectangleMode, {20, 20}, {40, 40});
  Editor().OnCommand(kSelectMode);
  // The pointer moves 28 units left, which would put the left edge at 20 - 28 = -8. The move stops
  // at 0 instead.
  Drag(0, {30, 20}, {2, 100});
  EXPECT_EQ(Last().rect.left, 0);
  EXPECT_EQ(Editor().UndoState(), 3);
  Editor().OnCommand(kUndo);
  EXPECT_EQ(Last().rect, (ShapeRect{20, 20, 40, 40}));
  // A drag against the extent cannot move: the selection stays where it was.
  Editor().OnCommand(kUndo);
  const ShapeRect placed = Last().rect;
  ASSERT_EQ(placed.left, 0);
  Drag(0, {placed.left + 5, placed.top}, {placed.left - 5, placed.top});
  EXPECT_EQ(Last().rect, placed);
}

TEST_F(ShapeGesturesTest, AHandleResizesTheSelectedObjectAndUndoSwapsTheRectangles) {
  Drag(kRectangleMode, {20, 20}, {40, 40});
  Editor().OnCommand(kSelectMode);
  // The handle lies 2 units outside the corner at 40, 40, and the freshly drawn rectangle is still
  // selected, so it can be gripped without a click. The corner goes to the pointer's end point 50,
  // 60 and does not keep the distance of 2.
  Drag(0, {42, 42}, {50, 60});
  EXPECT_EQ(Last().rect, (ShapeRect{20, 20, 50, 60}));
  EXPECT_EQ(Editor().UndoState(), 4);
  Editor().OnCommand(kUndo);
  EXPECT_EQ(Last().rect, (ShapeRect{20, 20, 40, 40}));
  Editor().OnCommand(kUndo);
  EXPECT_EQ(Last().rect, (ShapeRect{20, 20, 50, 60}));
}

TEST_F(ShapeGesturesTest, CtrlDragRubberBandsWithADrawingToolAndDuplicatesWithSelect) {
  Drag(kRectangleMode, {20, 20}, {40, 40});
  Drag(kRectangleMode, {60, 20}, {80, 40});
  Editor().OnCommand(kRectangleMode);
  // The band from 10, 10 to 50, 50 encloses the first rectangle only. With Ctrl held the rectangle
  // tool selects and draws nothing.
  Drag(0, {10, 10}, {50, 50}, kMouseControl);
  EXPECT_EQ(Editor().Objects().size(), 2u);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(Editor().Objects().front().flags & kShapeSelected);
  Editor().OnCommand(kSelectMode);
  // The pointer goes 40 units down, so the copy is at 60 to 80 while the original stays. The copy
  // is appended last and takes over the selection.
  Drag(0, {30, 20}, {30, 60}, kMouseControl);
  ASSERT_EQ(Editor().Objects().size(), 3u);
  EXPECT_EQ(Editor().Objects().front().rect, (ShapeRect{20, 20, 40, 40}));
  EXPECT_EQ(Last().rect, (ShapeRect{20, 60, 40, 80}));
  EXPECT_TRUE(Last().flags & kShapeSelected);
}

TEST_F(ShapeGesturesTest, PanningWithTheRightButtonScrollsTheView) {
  // The ranges are brought up to date before the scroll position is set by hand.
  Editor().View().UpdateScrollRanges(false);
  Editor().View().scroll = {100, 100};
  Editor().CanvasButtonDown(0, ClientPixel({200, 200}), kRightButton);
  Editor().CanvasMouseMove(0, ClientPixel({240, 220}));
  Editor().CanvasRightButtonUp();
  // The drawing follows the pointer, so the scroll falls by the distance moved: 100 - 40 = 60 and
  // 100 - 20 = 80.
  EXPECT_EQ(Editor().View().scroll, (ShapePoint{60, 80}));
  EXPECT_EQ(Editor().Gesture(), 0);
}

// Random gestures and commands leave a shape that packs, saves and reads back
// as the editor packed it.
TEST_F(ShapeGesturesTest, FuzzedSequencesLeaveAShapeThatSavesAndReadsBackEqual) {
  // A fixed seed, so a failing sequence can be run again.
  std::mt19937 random(51);
  // None of these commands adds, renames or deletes a shape or switches the file, so the shape
  // Work stays current to the end.
  const int commands[] = {kRectangleMode, kLineMode, kEllipseMode, kBlock, kClosedPolygon, kOpenPolygon, kArcMode,
                          kSevenSegment, kLed, kSwitch, kCurrentArrow, kDiamondMode, kSelectMode, kCopy, kPaste, kCut, kClear, kUndo,
                          kRotate, kFlipX, kFlipY, kSelectAll, kBringToFront, kSendToBack, kNextObject, kSolid,
                          kTransparent, kZoomIn, kZoomOut, kShowGrid, kGridSnap, kToggleSelect};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(commands)) - 1);
  // The range goes below 0 on purpose, to take gestures past the edge of the drawing.
  std::uniform_int_distribution<int> coordinate(-20, 200);
  std::uniform_int_distribution<int> keys(0, 3);
  for (int step = 0; step < 600; ++step) {
    const int k = (keys(random) & 1 ? kMouseShift : 0) | (keys(random) & 2 ? kMouseControl : 0);
    const ShapePoint a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    // Command, drag, click and double-click take turns, 150 of each in 600 steps. A gesture can
    // therefore be interrupted by any of the commands.
    switch (step % 4) {
      case 0: Editor().OnCommand(commands[pick(random)]); break;
      case 1: Drag(0, a, b, k); break;
      case 2: Click(a, k); break;
      default: Editor().CanvasDoubleClick(); break;
    }
  }
  // Packs the open objects into the shape, so that its data is current before it is compared with
  // the file.
  Editor().StoreEditedShape();
  Shape* shape = Editor().CurrentShape();
  files.savePath = folder.Path("fuzzed.shp");
  Editor().OnCommand(kSaveFileAs);
  ShapeFile reread;
  ASSERT_EQ(ReadShapeFile(reread, folder.Path("fuzzed.shp"), false), 0);
  const Shape* back = FindShapeInFile(reread, "Work");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->data, shape->data);
  EXPECT_EQ(back->bounds, shape->bounds);
  // The walk over the packed records must also end with 0, which an equal but broken pair of data
  // would not show.
  EXPECT_EQ(ForEachPackedRecord(back->data, [](const PackedShapeRecord&) {}), 0);
}

}  // namespace
