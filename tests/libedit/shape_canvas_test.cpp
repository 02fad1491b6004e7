/*
 * Checks the shape editor's canvas arithmetic, its painting and its mouse tracking without a real
 * window. The canvas tests set up a view, zoom or scroll it, and compare the points it converts.
 * The painting tests draw through a recording context and search its lines of text, so they depend
 * on the wording of the recorder as well as on the painter's coordinates. The tracker tests go
 * through Start, Track and End in the order of a drag, and leave Track out once to see that
 * nothing results.
 */
#include <gtest/gtest.h>

#include "libedit/shape_area_painter.h"
#include "libedit/shape_canvas_view.h"
#include "libedit/shape_tracker.h"
#include "shell/recording_draw_context.h"
#include "tests/circuit/shape_test_support.h"

namespace {

// The origin lies away from (0, 0), so a conversion that forgets it gives a wrong point. The
// scroll position keeps its default, and tests that scroll first call UpdateScrollRanges.
ShapeCanvasView View(double zoom, ShapePoint size = {600, 500}) {
  ShapeCanvasView view;
  view.zoom = zoom;
  view.canvasOrigin = {100, 30};
  view.canvasSize = size;
  return view;
}

TEST(ShapeCanvasView, ZoomStopsAtEightAndAtOneHalf) {
  ShapeCanvasView view = View(4);
  EXPECT_TRUE(view.ZoomIn());
  EXPECT_FALSE(view.ZoomIn());
  EXPECT_EQ(view.zoom, 8);
  // Four halvings lead from 8 over 4, 2 and 1 to 0.5, and the fifth is refused.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(view.ZoomOut());
  EXPECT_FALSE(view.ZoomOut());
  EXPECT_EQ(view.zoom, 0.5);
}

TEST(ShapeCanvasView, ScrollingMovesEightUnitsALineAndReachesBothEnds) {
  for (double zoom : {0.5, 1.0, 2.0, 4.0, 8.0}) {
    SCOPED_TRACE(zoom);
    ShapeCanvasView view = View(zoom, {200, 100});
    view.UpdateScrollRanges(true);
    const int32_t rangeX = view.ScrollRange(kAxisX);
    // The drawing is 750 units wide, and the range is what does not fit on the canvas, in pixels:
    // at zoom 2 it is 1500 - 200 = 1300. It cannot go below 0.
    EXPECT_EQ(rangeX, std::max(0, static_cast<int32_t>(750 * zoom) - 200));
    if (rangeX < 8 * zoom) continue;
    EXPECT_TRUE(view.Scroll(kAxisX, kScrollLineOn));
    // A line is 8 drawing units, so the step in pixels grows with the zoom: 4 at zoom 0.5 and 64
    // at zoom 8.
    EXPECT_EQ(view.scroll.x, static_cast<int32_t>(8 * zoom));
    EXPECT_EQ(view.CanvasToLogical({view.scroll.x, 0}).x, 8);
    // This command goes to the end of both axes at once, and 17632 below goes back to the start.
    EXPECT_TRUE(view.ScrollHomeEnd(17633));
    EXPECT_EQ(view.scroll, (ShapePoint{rangeX, view.ScrollRange(kAxisY)}));
    EXPECT_FALSE(view.Scroll(kAxisX, kScrollPageOn));  // already at the end
    EXPECT_TRUE(view.ScrollHomeEnd(17632));
    EXPECT_EQ(view.scroll, (ShapePoint{0, 0}));
    // Scroll returns false when the position does not change, here because the view is already at
    // the top.
    EXPECT_FALSE(view.Scroll(kAxisY, kScrollLineBack));
  }
}

TEST(ShapeCanvasView, ACanvasWiderThanTheDrawingDisablesItsBar) {
  // At zoom 1 the drawing takes 750 pixels, less than the canvas in both directions, so nothing is
  // left to scroll and the old position must return to 0.
  ShapeCanvasView view = View(1, {800, 760});
  view.scroll = {30, 40};
  view.UpdateScrollRanges(false);
  EXPECT_FALSE(view.BarEnabled(kAxisX));
  EXPECT_EQ(view.scroll, (ShapePoint{0, 0}));
  EXPECT_TRUE(view.DrawingSmallerThanCanvas());
  // At zoom 4 the drawing takes 3000 pixels. The bar's state follows from the zoom itself, without
  // another call of UpdateScrollRanges.
  view.zoom = 4;
  EXPECT_TRUE(view.BarEnabled(kAxisX));
  EXPECT_FALSE(view.DrawingSmallerThanCanvas());
}

TEST(ShapeCanvasView, ReadOutAndConversionsFollowZoomAndScroll) {
  ShapeCanvasView view = View(4);
  view.UpdateScrollRanges(true);
  view.Scroll(kAxisX, kScrollThumb, 100);
  view.Scroll(kAxisY, kScrollThumb, 100);
  EXPECT_EQ(view.ReadOutX({60, 0}), "x=40");  // (60 + 100) / 4
  EXPECT_EQ(view.ReadOutY({0, 20}), "y=30");
  // Client (160, 50) less the origin (100, 30) is (60, 20), and the scroll of 100 makes it (160,
  // 120). Divided by the zoom of 4 this is the logical point (40, 30).
  EXPECT_EQ(view.ClientToCanvasPoint({160, 50}), (ShapePoint{160, 120}));
  EXPECT_EQ(view.ClientToLogical({160, 50}), (ShapePoint{40, 30}));
  // The way back: 40 * 4 - 100 + 100 = 160 across and 30 * 4 - 100 + 30 = 50 down.
  EXPECT_EQ(view.ShapeRectToClient({40, 30, 50, 40}), (ShapeRect{160, 50, 200, 90}));
}

TEST(ShapeCanvasView, MovesAreClampedToTheDrawingArea) {
  struct Case {
    ShapeRect rect;
    int32_t dx, dy;
    int result;
    int32_t movedX, movedY;
  };
  const Case cases[] = {
      {{10, 10, 20, 20}, 0, 0, 0, 0, 0},
      {{10, 10, 20, 20}, -30, 5, 0, -10, 5},
      {{700, 10, 740, 20}, 30, 0, 0, 10, 0},
      {{0, 0, 750, 20}, 5, 0, 1, 0, 0},  // nothing can move
  };
  for (const Case& c : cases) {
    ShapeRect rect = c.rect;
    int32_t dx = c.dx, dy = c.dy;
    // The rectangle and both distances are changed in place. Moving 740 by 30 would pass 750, so
    // 10 is left. The result is 1 when a wanted move is cut to nothing, but 0 when no move was
    // asked for.
    EXPECT_EQ(ClampMoveToExtent(rect, dx, dy), c.result);
    EXPECT_EQ(dx, c.movedX);
    EXPECT_EQ(dy, c.movedY);
    EXPECT_EQ(rect, OffsetRect(c.rect, c.movedX, c.movedY));
  }
}

// The recording of a repaint at zoom 4 with the grid, over a canvas of 24 x 24
// pixels scrolled to (120, 120): the background, crosses at every 8 units
// (32 pixels), dots at every 8 pixels, the origin mark at canvas pixel
// (128, 128), then the objects.
TEST(ShapeAreaPainting, AFullRepaintAtZoomFourIsGolden) {
  ShapeCanvasView view = View(4, {24, 24});
  view.scroll = {120, 120};
  ShapeObjectList objects;
  CreateShapeObject(objects, shape_test::RectData({32, 32, 40, 32}), {0, 0}, kShapeLine, 0, 0);
  ShapeAreaScene scene;
  scene.objects = &objects;
  RecordingDrawContext dc;
  PaintShapeArea(dc, view, scene, kDisplayFlagsAtStart | kPaintClear);
  std::vector<std::string> lines = dc.Lines();
  // Without these lines the first entry is the background and the last is the object, which the
  // checks of front and back need.
  std::erase_if(lines, [](const std::string& l) { return l == "Save" || l == "Restore"; });
  ASSERT_FALSE(lines.empty());
  // Searching backwards from position 0 can match just at the start, so this tests the beginning
  // of the line and ignores what the recorder writes after it.
  EXPECT_EQ(lines.front().rfind("FillRect (120,120) (144,144)", 0), 0u) << lines.front();
  auto count = [&](const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  // One cross at (128, 128): two lines of seven pixels.
  EXPECT_EQ(count("LineTo (125,128) (132,128)"), 1);
  // The end point of a line is not drawn, so 125 to 132 covers seven pixels with 128 in the
  // middle.
  EXPECT_EQ(count("LineTo (128,125) (128,132)"), 1);
  // Dots at 120, 128, 136 and 144 on both axes.
  EXPECT_EQ(count("LineTo (136,144) (137,144)"), 1);
  // A dot is a line one pixel long, for the same reason.
  EXPECT_EQ(count("LineTo (120,120) (121,120)"), 1);
  EXPECT_EQ(count("Ellipse (124,124) (133,133)"), 1);
  EXPECT_EQ(count("LineTo (128,124) (128,133)"), 1);
  EXPECT_EQ(count("LineTo (124,128) (133,128)"), 1);
  // The LINE object from editor (32, 32) to (40, 32), last.
  EXPECT_EQ(lines.back().rfind("LineTo (128,128) (160,128)", 0), 0u) << lines.back();
  const auto origin = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Ellipse", 0) == 0; });
  const auto dot = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("LineTo (120,120) (121,120)", 0) == 0; });
  // The origin mark is drawn after the dots, so the grid does not cover it.
  EXPECT_LT(dot, origin);
}

TEST(ShapeAreaPainting, NoGridBelowZoomOneAndNoCrossesAtZoomOne) {
  for (double zoom : {0.5, 1.0}) {
    ShapeCanvasView view = View(zoom, {40, 40});
    ShapeObjectList objects;
    ShapeAreaScene scene;
    scene.objects = &objects;
    RecordingDrawContext dc;
    PaintShapeArea(dc, view, scene, kDisplayFlagsAtStart | kPaintClear);
    const std::vector<std::string> lines = dc.Lines();
    // A cross at (8, 8) would start three pixels to its left, at x = 5, while a dot there starts
    // at x = 8. Looking for both tells the two kinds of grid mark apart.
    const bool crosses = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("LineTo (5,8)", 0) == 0; });
    const bool dots = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("LineTo (8,8) (9,8)", 0) == 0; });
    EXPECT_FALSE(crosses);
    EXPECT_EQ(dots, zoom >= 1);
  }
}

TEST(ShapeTracker, APointPastTheExtentIsClampedAndTheEndNormalises) {
  ShapeTracker tracker;
  tracker.Start({100, 100, 100, 100}, kTrackCreate | kTrackNormalises, kShapeRectangle, 0, nullptr);
  tracker.Track({-40, 900});
  ShapeRect rect;
  EXPECT_TRUE(tracker.End(rect));
  // The point (-40, 900) is clamped to (0, 750). Its x is now left of the start at 100, so the
  // sides are swapped to put the smaller value first.
  EXPECT_EQ(rect, (ShapeRect{0, 100, 100, 750}));
  // A line keeps its direction.
  tracker.Start({100, 100, 100, 100}, kTrackCreate | kTrackKeepsDirection, kShapeLine, 0, nullptr);
  tracker.Track({20, 30});
  EXPECT_TRUE(tracker.End(rect));
  // The end x of 20 stays behind the start x of 100, because swapping them would turn the line
  // into another one.
  EXPECT_EQ(rect, (ShapeRect{100, 100, 20, 30}));
  // An end without a move gives nothing.
  tracker.Start({100, 100, 100, 100}, kTrackCreate | kTrackNormalises, kShapeRectangle, 0, nullptr);
  EXPECT_FALSE(tracker.End(rect));
  tracker.Start({10, 10, 50, 50}, kTrackNormalises, kShapeRectangle, kHandleRight | kHandleBottom, nullptr);
  // The corner held by the two handles is already at (50, 50), so the drag changes nothing and End
  // reports that.
  tracker.Track({50, 50});
  EXPECT_FALSE(tracker.End(rect));
}

}  // namespace
