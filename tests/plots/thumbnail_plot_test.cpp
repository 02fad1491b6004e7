// The thumbnail's ranges, its visible-range rectangle and the scrolling of
// the main view through it, and where a plot-hosting dialog opens.

#include "plots/thumbnail_plot.h"

#include <gtest/gtest.h>

#include "plots/axis_mapping.h"
#include "plots/plot_host_placement.h"

namespace {

constexpr Rect kPlot{100, 50, 600, 450};  // 500 x 400 pixels

// A group of an area with the data extents and the axis ranges shown.
PlotGroup Group(int area, double xLow, double xHigh, double yLow, double yHigh) {
  PlotGroup g;
  g.PlotNumber = area;
  g.DataMin = {xLow, yLow, 0};
  g.DataMax = {xHigh, yHigh, 0};
  g.AxisMin = {xLow, yLow};
  g.AxisMax = {xHigh, yHigh};
  return g;
}

GroupLayout LayoutOf(PlotGroup& g, const Rect& plot) {
  GroupLayout layout;
  layout.plot = plot;
  layout.mapping[kAxisX] = SetAxisMapping(kAxisX, g.LinearAxis[0] != 0, g.AxisMin[0], g.AxisMax[0],
                                          plot.right - plot.left, plot.right);
  layout.mapping[kAxisY] = SetAxisMapping(kAxisY, g.LinearAxis[1] != 0, g.AxisMin[1], g.AxisMax[1],
                                          plot.bottom - plot.top, plot.top);
  return layout;
}

PlotLayout LayoutOf(std::vector<PlotGroup>& groups, const Rect& plot) {
  PlotLayout layout;
  for (PlotGroup& g : groups) layout.groups.push_back(LayoutOf(g, plot));
  return layout;
}

TEST(ThumbnailPlotTest, RangesAreTheDataExtentsWithTenMainPixelsAtAnyZoom) {
  // Area 1: curves over X 0...10, Y 0...4 and X 0...10, Y -4...2; area 2
  // stays out. The main view shows X 2...7 and Y -1...3 (100 px per unit
  // on both axes), then the whole data.
  const struct {
    double xLow, xHigh, yLow, yHigh;
    double pixelX, pixelY;  // units per main-view pixel
  } zooms[] = {{2, 7, -1, 3, 0.01, 0.01}, {0, 10, -4, 4, 0.02, 0.02}};
  for (const auto& z : zooms) {
    std::vector<PlotGroup> main = {Group(2, 0, 1, 0, 1), Group(1, 0, 10, 0, 4), Group(1, 0, 10, -4, 2)};
    for (std::size_t i = 1; i < 3; ++i) {
      main[i].AxisMin = {z.xLow, z.yLow};
      main[i].AxisMax = {z.xHigh, z.yHigh};
    }
    PlotLayout mainLayout = LayoutOf(main, kPlot);
    const std::vector<PlotGroup> thumb = ThumbnailGroups(main, mainLayout, 2);
    ASSERT_EQ(thumb.size(), 2u) << "the selected group's area only";
    for (const PlotGroup& g : thumb) {
      EXPECT_EQ(g.PlotNumber, 1);
      EXPECT_NEAR(g.AxisMin[0], 0 - 10 * z.pixelX, 1e-9) << z.xLow;
      EXPECT_NEAR(g.AxisMax[0], 10 + 10 * z.pixelX, 1e-9) << z.xLow;
      EXPECT_NEAR(g.AxisMin[1], -4 - 10 * z.pixelY, 1e-9) << "both curves' data";
      EXPECT_NEAR(g.AxisMax[1], 4 + 10 * z.pixelY, 1e-9);
    }
    EXPECT_DOUBLE_EQ(main[1].AxisMin[0], z.xLow) << "the main view is left alone";
  }
  EXPECT_TRUE(ThumbnailGroups({}, PlotLayout(), 0).empty());
}

TEST(ThumbnailPlotTest, MovingTheRectangleScrollsTheMainViewUnzoomed) {
  std::vector<PlotGroup> main = {Group(1, 0, 10, 0, 4), Group(1, 0, 10, -4, 2)};
  for (PlotGroup& g : main) {
    g.AxisMin = {2, -1};
    g.AxisMax = {7, 3};
  }
  PlotLayout mainLayout = LayoutOf(main, kPlot);
  std::vector<PlotGroup> thumb = ThumbnailGroups(main, mainLayout, 0);
  PlotLayout thumbLayout = LayoutOf(thumb, Rect{0, 0, 204, 164});
  const Rect shown = VisibleRangeRect(main[0], thumbLayout, thumb, 164);
  // The thumbnail maps 10.2 units on 204 px: 20 px per unit.
  EXPECT_EQ(shown.left, 2 * 20 + 2);
  EXPECT_EQ(shown.right, 7 * 20 + 2);
  EXPECT_EQ(shown.top, 164 - (3 + 4.1) * 20);
  EXPECT_EQ(shown.bottom, 164 - (-1 + 4.1) * 20);

  // Dragged by 20 px right and 40 px up: one unit right, two up.
  const Rect moved{shown.left + 20, shown.top - 40, shown.right + 20, shown.bottom - 40};
  ApplyRectToMainView(main, 0, thumbLayout, moved, {}, true);
  for (const PlotGroup& g : main) {
    EXPECT_NEAR(g.AxisMin[0], 3, 1e-9);
    EXPECT_NEAR(g.AxisMax[0], 8, 1e-9) << "the width is kept";
    EXPECT_NEAR(g.AxisMin[1], 1, 1e-9);
    EXPECT_NEAR(g.AxisMax[1], 5, 1e-9);
  }
  // A new box from its corners, drawn from the bottom right to the top left.
  ApplyRectToMainView(main, 0, thumbLayout, Rect{62, 0, 0, 82}, DrawPoint{22, 42}, false);
  EXPECT_NEAR(main[1].AxisMin[0], 1, 1e-9);
  EXPECT_NEAR(main[1].AxisMax[0], 3, 1e-9) << "low and high in order";
  EXPECT_NEAR(main[1].AxisMin[1], 0, 1e-9);
  EXPECT_NEAR(main[1].AxisMax[1], 2, 1e-9);
}

TEST(ThumbnailPlotTest, AHostDialogOpensOnTheRoomierSideOfItsParent) {
  const Rect work{0, 0, 1600, 1000};
  const struct {
    const char* what;
    Rect parent;
    int savedWidth, savedHeight;
    Rect placed;
  } cases[] = {
      {"room on the right", {100, 100, 700, 500}, 0, 0, {700, 100, 1100, 500}},
      {"more room on the left: at most that wide", {400, 100, 1500, 800}, 0, 0, {0, 100, 400, 800}},
      {"right room cut to the work area", {200, 100, 1300, 600}, 0, 0, {1300, 100, 1600, 600}},
      {"less than half free on both sides", {100, 0, 1500, 900}, 0, 0, {700, 0, 1600, 900}},
      {"a saved size", {100, 100, 700, 500}, 250, 300, {700, 100, 950, 400}},
      {"half a saved size is no size", {100, 100, 700, 500}, 250, 0, {700, 100, 1100, 500}},
  };
  for (const auto& c : cases) {
    const Rect r = PlaceBesideParent(work, c.parent, c.savedWidth, c.savedHeight);
    EXPECT_EQ(r.left, c.placed.left) << c.what;
    EXPECT_EQ(r.top, c.placed.top) << c.what;
    EXPECT_EQ(r.right, c.placed.right) << c.what;
    EXPECT_EQ(r.bottom, c.placed.bottom) << c.what;
  }
  const Rect cut = CutToWorkArea({1400, 900, 1700, 1200}, work);
  EXPECT_EQ(cut.right, 1600);
  EXPECT_EQ(cut.bottom, 1000);
  EXPECT_EQ(cut.left, 1400);
}

}  // namespace
