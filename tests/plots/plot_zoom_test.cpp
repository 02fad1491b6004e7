// The scale commands of a 2D plot: zoom, pan, the zoom box, the right drag,
// the ranges a command refuses, the "Scale" undo step that swaps the ranges
// back and forth, and Restore Limits.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plots/axis_mapping.h"
#include "plots/axis_range.h"
#include "plots/plot_zoom.h"
#include "plots/prepare_plot_groups.h"
#include "plots/scale_undo.h"

namespace {

// A view with a frame, so that it keeps undo steps.
class FramedTestView : public DocumentView {
 public:
  bool FrameExists() const override { return true; }
};

// The pairs are {minimum, maximum}, and index 0 of each axis array is X, 1 is Y. Nothing orders
// the pair, so {10, 0} gives a reversed axis. LinearAxis keeps its default; a test that needs a
// log axis clears it afterwards.
PlotGroup Group(int plotNumber, std::array<double, 2> x, std::array<double, 2> y, bool digital = false) {
  PlotGroup g;
  g.PlotNumber = plotNumber;
  g.useFlags = kUsePlotted;
  g.AxisMin = {x[0], y[0]};
  g.AxisMax = {x[1], y[1]};
  g.Digital = digital ? 1 : 0;
  return g;
}

// Every group's plot is the rectangle 100 ... 500 by 10 ... 210, mapped to
// its present ranges.
PlotLayout LayoutOf(std::vector<PlotGroup>& groups) {
  // Layout entry i belongs to group i. The mappings copy the ranges and LinearAxis as they are
  // now, so set both before calling this and build a new layout once they change.
  PlotLayout layout;
  for (PlotGroup& g : groups) {
    GroupLayout& l = layout.groups.emplace_back();
    l.plot = {100, 10, 500, 210};
    // The last two arguments are the length in pixels and the pixel of the maximum: 500 is the
    // right edge for X, 10 the top edge for Y, as pixels count downwards.
    l.mapping[0] = SetAxisMapping(0, g.LinearAxis[0] != 0, g.AxisMin[0], g.AxisMax[0], 400, 500);
    l.mapping[1] = SetAxisMapping(1, g.LinearAxis[1] != 0, g.AxisMin[1], g.AxisMax[1], 200, 10);
  }
  return layout;
}

// The test tables fill this by position, so the field order matters. On a reversed axis the
// minimum is the larger value.
struct Ranges {
  double xMin, xMax, yMin, yMax;
};

Ranges RangesOf(const PlotGroup& g) { return {g.AxisMin[0], g.AxisMax[0], g.AxisMin[1], g.AxisMax[1]}; }

// Allows the few last-place bits that arithmetic on the ranges may cost; the undo test compares
// with EXPECT_EQ where the values must be identical.
void ExpectRanges(const PlotGroup& g, Ranges r, const char* what) {
  EXPECT_DOUBLE_EQ(g.AxisMin[0], r.xMin) << what;
  EXPECT_DOUBLE_EQ(g.AxisMax[0], r.xMax) << what;
  EXPECT_DOUBLE_EQ(g.AxisMin[1], r.yMin) << what;
  EXPECT_DOUBLE_EQ(g.AxisMax[1], r.yMax) << what;
}

TEST(AxisRangeTest, RefusedRangesLeaveTheAxis) {
  // NaN needs its own row because every ordered comparison with it is false, so a test for "too
  // large" alone would let it pass.
  const struct {
    bool linear;
    double minimum, maximum;
    bool taken;
  } cases[] = {
      {true, 0, 10, true},       // 0 is allowed on a linear axis
      {true, -5, 1e49, true},
      {true, 0, 1e50, false},    // too large
      {true, -1e50, 0, false},
      {true, 1e-50, 1, false},   // too small, not 0
      {true, 1e-49, 1, true},
      {false, 0, 10, false},     // 0 on a log axis
      {false, -1, 10, false},
      {false, 1e-3, 1e3, true},
      {true, 0, std::nan(""), false},
      {true, 0, 1.0 / 0.0, false},
  };
  for (const auto& c : cases) {
    // No row has 1 as its minimum, so finding 1 afterwards proves that a refused range wrote
    // nothing there.
    PlotGroup g = Group(1, {1, 2}, {3, 4});
    g.LinearAxis[0] = c.linear ? 1 : 0;
    EXPECT_EQ(SetAxisRange(g, 0, c.minimum, c.maximum), c.taken) << c.minimum << " ... " << c.maximum;
    EXPECT_EQ(g.AxisMin[0], c.taken ? c.minimum : 1) << c.minimum << " ... " << c.maximum;
  }
}

TEST(PlotZoomTest, ZoomAndPanChangeTheSelectedArea) {
  // Zooming halves or doubles the span about its centre: 0 ... 8 becomes 2 ... 6 or -4 ... 12. A
  // pan shifts a linear axis by a tenth of its span and a log axis by a factor of 10. Zooming out
  // works on plain values even on a log axis: 1 ... 1000 would start at 500.5 - 999 = -498.5, so
  // that group keeps its Y range too.
  const struct {
    bool logX;
    int command;  // 17504 in, 17505 out, else a pan key
    Ranges before, after;
  } cases[] = {
      {false, 17504, {0, 8, -4, 4}, {2, 6, -2, 2}},
      {false, 17505, {0, 8, -4, 4}, {-4, 12, -8, 8}},
      {false, 17504, {8, 0, -4, 4}, {6, 2, -2, 2}},  // reversed stays reversed
      {true, kPanLeft, {1, 1000, 0, 5}, {0.1, 100, 0, 5}},
      {true, kPanRight, {1, 1000, 0, 5}, {10, 10000, 0, 5}},
      {false, kPanLeft, {0, 10, 0, 5}, {-1, 9, 0, 5}},
      {false, kPanUp, {0, 10, 0, 5}, {0, 10, 0.5, 5.5}},
      {false, kPanDown, {0, 10, 0, 5}, {0, 10, -0.5, 4.5}},
      {true, 17505, {1, 1000, 0, 5}, {1, 1000, 0, 5}},  // past zero on a log axis: the group stays
  };
  for (const auto& c : cases) {
    std::vector<PlotGroup> groups = {Group(1, {c.before.xMin, c.before.xMax}, {c.before.yMin, c.before.yMax}),
                                     Group(2, {0, 1}, {0, 1})};
    groups[0].LinearAxis[0] = c.logX ? 0 : 1;
    if (c.command == 17504 || c.command == 17505)
      ZoomPlot(groups, 1, c.command == 17504);
    else
      EXPECT_TRUE(PanPlot(groups, 1, c.command));
    ExpectRanges(groups[0], c.after, "the selected area");
    ExpectRanges(groups[1], {0, 1, 0, 1}, "another area");
  }
  std::vector<PlotGroup> groups = {Group(1, {0, 1}, {0, 1})};
  EXPECT_FALSE(PanPlot(groups, 1, 17632)) << "not a pan key";
}

TEST(PlotZoomTest, ZoomInThenUndoRestoresTheExactRangesAndRedoZoomsAgain) {
  FramedTestView view;
  // Most of these decimals have no exact binary form, so an undo that calculated its way back
  // could miss the old values by a rounding error.
  std::vector<PlotGroup> groups = {Group(1, {0, 0.003}, {-0.1, 1.3}), Group(1, {0, 0.003}, {0, 20}, true),
                                   Group(2, {1e-7, 3e-3}, {1.7e-9, 7.3})};
  const std::vector<Ranges> before = {RangesOf(groups[0]), RangesOf(groups[1]), RangesOf(groups[2])};
  // Must come before the zoom, since the step records the ranges the groups have at this moment.
  SaveScaleUndo(view, groups);
  ZoomPlot(groups, 1, true);
  const std::vector<Ranges> zoomed = {RangesOf(groups[0]), RangesOf(groups[1]), RangesOf(groups[2])};
  EXPECT_DOUBLE_EQ(groups[1].AxisMax[1], 20) << "a digital curve keeps its rows";
  ASSERT_NE(view.CurrentUndoStep(), nullptr);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Scale\tCtrl+Z");
  EXPECT_EQ(view.CurrentUndoStep()->kind, 13);

  // Holds the groups by reference, so the later pop_back is seen by the next call.
  auto apply = [&](UndoStep& step) { return UndoScale(step, groups); };
  ASSERT_TRUE(apply(*view.CurrentUndoStep()));
  for (std::size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].AxisMin[0], before[i].xMin);
    EXPECT_EQ(groups[i].AxisMax[0], before[i].xMax);
    EXPECT_EQ(groups[i].AxisMin[1], before[i].yMin);
    EXPECT_EQ(groups[i].AxisMax[1], before[i].yMax);
  }
  // The first call left the zoomed ranges in the step in exchange for the old ones, so applying it
  // again brings them back.
  ASSERT_TRUE(apply(*view.CurrentUndoStep())) << "the same step redoes";
  for (std::size_t i = 0; i < groups.size(); ++i) ExpectRanges(groups[i], zoomed[i], "redone");

  groups.pop_back();
  EXPECT_FALSE(apply(*view.CurrentUndoStep())) << "the step belongs to three groups";
  UndoStep plain;
  EXPECT_FALSE(apply(plain)) << "a step without ranges";
}

TEST(PlotZoomTest, TheBoxZoomsTheStartGroupsArea) {
  // One X unit is 40 px and one Y unit 50 px, so pixels 140 and 300 read as 1 and 5, and 60 and
  // 160 as 3 and 1. An analog group needs a box with both width and height; a digital one takes
  // only the X range and keeps its Y.
  const struct {
    Point start, end;
    Ranges analog, digital;
    const char* what;
  } cases[] = {
      // x 0 ... 10 over 100 ... 500, y 0 ... 4 over 210 ... 10.
      {{140, 60}, {300, 160}, {1, 5, 1, 3}, {1, 5, 0, 20}, "a box"},
      {{300, 160}, {140, 60}, {1, 5, 1, 3}, {1, 5, 0, 20}, "dragged backwards: the axes keep their direction"},
      {{140, 110}, {300, 110}, {0, 10, 0, 4}, {1, 5, 0, 20}, "a horizontal line: only the digital curve"},
      {{140, 60}, {140, 160}, {0, 10, 0, 4}, {0, 10, 0, 20}, "a vertical line: nothing"},
      {{140, 60}, {900, 900}, {1, 10, 0, 3}, {1, 10, 0, 20}, "the end is clamped into the plot"},
  };
  for (const auto& c : cases) {
    std::vector<PlotGroup> groups = {Group(1, {0, 10}, {0, 4}), Group(1, {0, 10}, {0, 20}, true),
                                     Group(2, {0, 10}, {0, 4})};
    const PlotLayout layout = LayoutOf(groups);
    ZoomToBox(groups, layout, 0, c.start, c.end);
    ExpectRanges(groups[0], c.analog, c.what);
    ExpectRanges(groups[1], c.digital, c.what);
    ExpectRanges(groups[2], {0, 10, 0, 4}, c.what);
  }
  // With 10 at the left edge, pixel 140 reads 9 and pixel 300 reads 5.
  std::vector<PlotGroup> reversed = {Group(1, {10, 0}, {0, 4})};
  ZoomToBox(reversed, LayoutOf(reversed), 0, {140, 60}, {300, 160});
  ExpectRanges(reversed[0], {9, 5, 1, 3}, "a reversed axis stays reversed");
}

TEST(PlotZoomTest, ARightDragMovesTheValueWithTheMouse) {
  std::vector<PlotGroup> groups = {Group(1, {0, 10}, {0, 4}), Group(1, {1, 1000}, {0, 4}), Group(2, {0, 10}, {0, 4})};
  // Has to precede LayoutOf, which picks the log mapping from this flag.
  groups[1].LinearAxis[0] = 0;
  const PlotLayout layout = LayoutOf(groups);
  // 40 px right (one unit of the linear X, a decade of the log one), 50 px
  // up (one unit of Y).
  ASSERT_TRUE(PanByDrag(groups, layout, 0, {140, 110}, {180, 60}));
  ExpectRanges(groups[0], {-1, 9, -1, 3}, "linear");
  // Three decades cover 400 px, so 40 px are 0.3 of a decade and both ends are divided by 10^0.3,
  // about 1.995: 1 ... 1000 becomes roughly 0.501 ... 501.
  EXPECT_NEAR(groups[1].AxisMin[0], std::pow(10, -0.3), 1e-12) << "log: divided by the ratio of the values";
  EXPECT_NEAR(groups[1].AxisMax[0], 1000 * std::pow(10, -0.3), 1e-9);
  ExpectRanges(groups[2], {0, 10, 0, 4}, "another area");
  EXPECT_FALSE(PanByDrag(groups, layout, 0, {20, 20}, {60, 60})) << "outside every plot";
}

TEST(PlotZoomTest, RestoreLimitsAfterAZoomGoesBackToTheLimitsRanges) {
  std::vector<PlotGroup> groups = {Group(1, {0, 0.003}, {-0.2, 1.2}), Group(1, {0, 0.003}, {0, 5}, true)};
  PreparePlotGroups(groups, false);
  // Read after the preparation, because those ranges, not the literals above, are what a restore
  // must return to.
  const Ranges analog = RangesOf(groups[0]), digital = RangesOf(groups[1]);
  EXPECT_FALSE(RestoreLimitRanges(groups)) << "nothing changed yet";
  // Two changes in a row show that one restore goes all the way back, not just to the ranges
  // before the last command.
  ZoomPlot(groups, 1, true);
  EXPECT_TRUE(PanPlot(groups, 1, kPanUp));
  EXPECT_TRUE(RestoreLimitRanges(groups));
  ExpectRanges(groups[0], analog, "analog");
  ExpectRanges(groups[1], digital, "digital");
}

}  // namespace
