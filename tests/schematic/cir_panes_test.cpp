// Panes of the circuit view: geometry, mapping, zoom steps and scrolling.

#include <gtest/gtest.h>

#include "cir_view_fixture.h"
#include "schematic/pane_layout.h"
#include "schematic/zoom_factors.h"

TEST(ZoomFactorsTest, MappingExtentsFollowTheFactor) {
  struct Case {
    double zoom;
    int window;
    int viewport;
  };
  // Window over viewport equals the factor, and 24 as the fixed side keeps thirds whole: 8/3 gives
  // 24 x 8/3 = 64 over 24, while 2/3 gives 24 over 24 x 3/2 = 36. Factors without usable extents
  // (0, negative, 1e300) fall back to 24 over 24, a factor of 1.
  const Case cases[] = {{8.0, 192, 24},      {4.0, 96, 24},  {8.0 / 3.0, 64, 24}, {2.0, 48, 24},
                        {4.0 / 3.0, 32, 24}, {1.0, 24, 24},  {2.0 / 3.0, 24, 36}, {0.5, 24, 48},
                        {0.25, 24, 96},      {1.5, 36, 24},  {0.75, 24, 32},      {0.0, 24, 24},
                        {-3.0, 24, 24},      {1e300, 24, 24}};
  for (const Case& c : cases) {
    const ZoomExtents extents = ExtentsForZoom(c.zoom);
    EXPECT_EQ(extents.window, c.window) << c.zoom;
    EXPECT_EQ(extents.viewport, c.viewport) << c.zoom;
  }
}

TEST(ZoomFactorsTest, StepsStayInTheListAndUnknownFactorsBecomeOne) {
  // A larger factor puts more logical units on a pixel and so shrinks the drawing; true therefore
  // steps down the list, towards enlargement.
  EXPECT_EQ(SteppedZoom(1.0, true), 2.0 / 3.0);
  EXPECT_EQ(SteppedZoom(1.0, false), 4.0 / 3.0);
  EXPECT_EQ(SteppedZoom(0.25, true), 0.25);
  EXPECT_EQ(SteppedZoom(8.0, false), 8.0);
  // 1.5 is not in the list, so the result is 1.0 itself and not the next step from 1.0, which
  // would be 2/3.
  EXPECT_EQ(SteppedZoom(1.5, true), 1.0);
  // The comparison is exact: a factor close to a list entry comes back as that entry, not as the
  // rounded value passed in.
  EXPECT_EQ(NormalizeScale(0.6667), 2.0 / 3.0);
  EXPECT_EQ(NormalizeScale(1.7), 1.0);
  EXPECT_EQ(NormalizeScale(std::numeric_limits<double>::quiet_NaN()), 1.0);
}

TEST(PaneLayoutTest, SplitsShapeThePanes) {
  PaneGeometry g{800, 600, 16, 0, 0, false};
  const Rect only = PaneRect(g, 3);
  EXPECT_EQ(only.left, 0);
  EXPECT_EQ(only.top, 0);
  // 800 - 16 + 1: the scroll bar takes its width less one pixel from the pane, and 600 - 16 + 1 =
  // 585 follows the same rule.
  EXPECT_EQ(only.right, 785);
  EXPECT_EQ(only.bottom, 585);
  for (int pane : {0, 1, 2}) EXPECT_TRUE(IsEmptyRect(PaneRect(g, pane))) << pane;

  g.verticalSplit = 300;
  EXPECT_EQ(PaneRect(g, 2).right, 299 + 1 - 16);
  EXPECT_EQ(PaneRect(g, 3).left, 305);
  EXPECT_TRUE(IsEmptyRect(PaneRect(g, 1)));

  g.verticalSplit = 790;  // beyond the client less bar and splitter: no split
  // The limit is 800 - 16 - 5 = 779. A split past it leaves the left pane 2, whereas a split of 0
  // leaves pane 3.
  EXPECT_TRUE(IsEmptyRect(PaneRect(g, 3)));
  EXPECT_FALSE(IsEmptyRect(PaneRect(g, 2)));

  g.iconic = true;
  EXPECT_TRUE(IsEmptyRect(PaneRect(g, 2)));
  EXPECT_TRUE(IsEmptyRect(PaneRect(g, -1)));
}

// Both splits: the left panes (1, 2) end at v - 1 and the right ones (0, 3)
// start at v + 5, the top panes (0, 1) end at h - 1 and the bottom ones (2,
// 3) start at h + 5; each pane gives its own scroll bars a bar's width.
TEST(PaneLayoutTest, FourPanesMeetAtBothSplitters) {
  const PaneGeometry g{800, 600, 16, 300, 200, false};
  // Rows are indexed by pane number, counter-clockwise from the top right. Pane 0, for one: left
  // 300 + 5, right 800 - 16 + 1, bottom 199 - 16 + 1 = 184.
  const Rect expected[] = {{305, 0, 785, 184}, {0, 0, 284, 184}, {0, 205, 284, 585}, {305, 205, 785, 585}};
  for (int pane = 0; pane < 4; ++pane) {
    const Rect rect = PaneRect(g, pane);
    const Rect& e = expected[pane];
    EXPECT_EQ(rect.left, e.left) << pane;
    EXPECT_EQ(rect.top, e.top) << pane;
    EXPECT_EQ(rect.right, e.right) << pane;
    EXPECT_EQ(rect.bottom, e.bottom) << pane;
  }
}

TEST(PaneLayoutTest, SplitsNearAnEdgeGo) {
  // A split needs two bar widths, 32, on either side. Too near the start it becomes 0; past 800 -
  // 32 = 768 it becomes 1600, twice the client width, which lies beyond the limit PaneRect accepts
  // as a split.
  EXPECT_EQ(ClampSplit(31, 800, 16), 0);
  EXPECT_EQ(ClampSplit(32, 800, 16), 32);
  EXPECT_EQ(ClampSplit(769, 800, 16), 1600);
  EXPECT_EQ(ClampSplit(768, 800, 16), 768);
}

TEST_F(CirViewTest, GridAndPixelsConvertWithZoomAndOrigin) {
  PageView& page = view.View().EditPage(0);
  page.zoom[3] = 2.0;
  page.scrollX[3] = 80;
  page.scrollY[3] = 16;
  const Point grid = view.ClientToGrid({20, 4}, 3);
  EXPECT_EQ(grid.x, 15);  // (20 x 2 + 80) / 8
  EXPECT_EQ(grid.y, 3);   // (4 x 2 + 16) / 8
  // The way back is (15 x 8 - 80) / 2 = 20 and (3 x 8 - 16) / 2 = 4. It is exact because the start
  // point fell on whole grid squares.
  const Point back = view.GridToClient(grid, 3);
  EXPECT_EQ(back.x, 20);
  EXPECT_EQ(back.y, 4);
  EXPECT_EQ(view.PaneFromPoint({10, 10}), 3);
  // 790 lies right of the pane's edge at 785, over the scroll bar, so no pane owns the point.
  EXPECT_EQ(view.PaneFromPoint({790, 10}), -1);
}

TEST_F(CirViewTest, ScrollingClampsAndANullScrollRepaintsNothing) {
  view.Circuit().pages[0].contentsBounds = {0, 0, 100, 50};
  int dx = 0, dy = 0;
  EXPECT_TRUE(view.ScrollPaneTo(-50, 99999, 3, dx, dy));
  EXPECT_EQ(view.PaneOrigin(3).x, 0);
  // The lowest origin is the bottom of the contents in logical units plus 1600, here 2000; a
  // negative target stops at 0.
  EXPECT_EQ(view.PaneOrigin(3).y, 50 * 8 + 1600);
  // The delta is the old origin minus the new one, so scrolling down by 2000 gives a negative dy.
  EXPECT_EQ(dy, -(50 * 8 + 1600));
  host.calls.clear();
  // 99999 is clamped to 2000 again, where the pane already stands. The comparison has to follow
  // the clamping, or this call would count as a move.
  EXPECT_FALSE(view.ScrollPaneTo(0, 99999, 3, dx, dy));
  EXPECT_EQ(host.Count("scroll"), 0);
  EXPECT_EQ(host.Count("invalidate"), 0);
}

TEST_F(CirViewTest, WheelScrollsAndControlWheelForwardZoomsOut) {
  view.Circuit().pages[0].contentsBounds = {0, 0, 100, 100};
  EXPECT_TRUE(view.OnMouseWheel(-120, 0, {10, 10}));
  EXPECT_EQ(view.PaneOrigin(3).y, 48);
  EXPECT_TRUE(view.OnMouseWheel(120, kMouseControl, {10, 10}));
  EXPECT_EQ(view.GetPaneScale(3), 4.0 / 3.0);
  EXPECT_TRUE(view.OnMouseWheel(-120, kMouseControl, {10, 10}));
  EXPECT_EQ(view.GetPaneScale(3), 1.0);
  // The point lies outside the 785 x 585 pane, so there is nothing to scroll and the wheel message
  // stays unhandled.
  EXPECT_FALSE(view.OnMouseWheel(120, 0, {795, 595}));
}

TEST_F(CirViewTest, ZoomCommandsStopAtTheEndsOfTheList) {
  PageView& page = view.View().EditPage(0);
  page.zoom[3] = 0.25;
  EXPECT_FALSE(view.CanZoom(kCmdZoomIn));
  EXPECT_TRUE(view.CanZoom(kCmdZoomOut));
  page.zoom[3] = 8.0;
  EXPECT_FALSE(view.CanZoom(kCmdZoomOut));
  page.zoom[3] = 1.5;
  view.Zoom(kCmdZoomIn);
  EXPECT_EQ(view.GetPaneScale(3), 1.0);
  EXPECT_EQ(view.Panes().scale, 1.0);
}

TEST_F(CirViewTest, LayoutPlacesBarsTabsAndTheTextArea) {
  view.Panes().tabSize[3] = 320;
  view.LayoutPanes(false);
  // The checks sit inside a loop over recorded calls and would pass if no tab bar were placed at
  // all; this flag rules that out.
  bool sawTab = false;
  for (const auto& call : host.calls) {
    if (call.what == "tab place" && call.numbers[0] == 3) {
      sawTab = true;
      EXPECT_EQ(call.numbers[1], 5);    // room for the 'V' split box at a split of 0
      EXPECT_EQ(call.numbers[2], 585);  // under the pane
      EXPECT_EQ(call.numbers[5], 1);
    }
    if (call.what == "text place") {
      EXPECT_EQ(call.numbers[4], 0);
    }
  }
  EXPECT_TRUE(sawTab);
}

TEST_F(CirViewTest, AJumpShowsThePageCentredOnThePoint) {
  view.AddPage(1, nullptr, false, false);
  view.Circuit().pages[1].contentsBounds = {0, 0, 400, 400};
  view.ShowPagePoint(1, {200, 150}, false);
  EXPECT_EQ(view.GetPanePage(3), 1);
  const Point centre = view.GridToClient({200, 150}, 3);
  // The middle of the pane is (392, 292). The contents are large enough that the origin this needs
  // is not clamped, and one pixel is left for rounding.
  EXPECT_NEAR(centre.x, 785 / 2, 1);
  EXPECT_NEAR(centre.y, 585 / 2, 1);
}

namespace {

// Pulling the vertical split box out of the bottom-left corner: the band of
// the tracker follows the pointer (drawn, then erased when it moves on) and
// the release splits the panes there.
TEST_F(CirViewTest, ASplitterDragShowsItsBandAtThePointerAndSplitsThere) {
  RecordingDrawContext screen;
  host.context = &screen;
  Rect box;
  ASSERT_TRUE(view.GetSplitBox('V', box));
  // One pixel inside the box, so that the press starts the splitter drag.
  const Point start{box.left + 1, box.top + 1};
  view.OnLButtonDown(kMouseLeft, start);
  auto bandsAt = [&](int x) {
    int n = 0;
    for (const DrawRecord& record : screen.Records()) {
      // The band is five pixels wide, from x - 1 to x + 4, and a match adds 1. Records pile up
      // over the whole drag, so an erasing second draw counts too.
      n += record.primitive == "FillRect" && record.points[0].x == x - 1 && record.points[1].x == x + 4;
    }
    return n;
  };
  view.OnMouseMove(kMouseLeft, {300, 200});
  EXPECT_EQ(bandsAt(300), 1);
  view.OnMouseMove(kMouseLeft, {400, 200});
  EXPECT_EQ(bandsAt(300), 2);  // drawn twice in XOR: gone
  EXPECT_EQ(bandsAt(400), 1);
  view.OnLButtonUp(0, {400, 200});
  EXPECT_EQ(view.Panes().splitterX, 400);
  EXPECT_FALSE(IsEmptyRect(view.GetPaneRect(2)));
  // The right pane starts after the five-pixel splitter: 400 + 5.
  EXPECT_EQ(view.GetPaneRect(3).left, 405);
}

}  // namespace
