// The layout of plot groups in a drawing area, measured with a fixed-width
// font of 8-pixel characters and 14-pixel lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/plot_areas.h"
#include "plots/plot_layout.h"
#include "plots/tick_labels.h"
#include "shell/recording_draw_context.h"

namespace {

// Checks the rectangles, captions, axis mappings and label font that LayoutPlotGroups returns, and
// the area numbers, ranks, kinds and conflicts worked out from the groups. TransientGroup and
// SmithGroup build the input, and Lay takes it through renumbering, area kinds and layout in that
// order; the PlotAreasTest cases call the earlier steps by themselves. The expected pixels follow
// from the measurer made here, so a change of its 8 or 14 shifts the rectangles written into the
// tests.
RecordingDrawContext MakeContext() { return RecordingDrawContext(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8})); }

FontSpec LabelFont(int height) {
  FontSpec font;
  font.height = static_cast<std::int16_t>(height);
  return font;
}

// A transient curve V(OUT) against T, Y auto-scaled to 0 ... 1.25.
PlotGroup TransientGroup(int plotNumber) {
  PlotGroup group;
  group.PlotNumber = plotNumber;
  group.xText = "T";
  group.yText = "V(OUT)";
  // Element 0 is X and element 1 is Y. Both axes take five grid steps: 1e-3 / 2e-4 and 1.25 /
  // 0.25.
  group.AxisMin = {0, 0};
  group.AxisMax = {1e-3, 1.25};
  group.GridStep = {2e-4, 0.25};
  SetAxisTickFormat(group, 0);
  SetAxisTickFormat(group, 1);
  return group;
}

PlotGroup SmithGroup(int plotNumber) {
  PlotGroup group = TransientGroup(plotNumber);
  group.ChartType = 2;
  return group;
}

struct Laid {
  int status = 0;
  PlotLayout layout;
};

// Renumbering and setting the kinds change the caller's groups, so a test sees them altered
// afterwards. The drawing context lives just for this call; the status and the layout are what
// survives it.
Laid Lay(std::vector<PlotGroup>& groups, const Rect& area, const std::string& title, int fontHeight = 12) {
  RenumberPlotAreas(groups);
  SetPlotAreaKinds(groups);
  RecordingDrawContext dc = MakeContext();
  PlotLayoutOptions options;
  options.title = title;
  Laid laid;
  laid.status = LayoutPlotGroups(dc, LabelFont(fontHeight), area, groups, options, laid.layout);
  return laid;
}

// Non-fatal checks, so one wrong edge does not hide the other three.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST(PlotLayoutTest, OneTransientGroupFillsTheArea) {
  std::vector<PlotGroup> groups = {TransientGroup(1)};
  const Laid laid = Lay(groups, {0, 0, 640, 480}, "Transient Analysis");
  // Fatal, because the next line indexes the first group's layout.
  ASSERT_EQ(laid.status, 0);
  const GroupLayout& g = laid.layout.groups[0];
  ExpectRect(g.plot, {39, 15, 632, 432}, "plot rectangle");
  EXPECT_EQ(laid.layout.titleLines, 1);
  // "1.25" is the widest Y label: 32 pixels and the gap of 3.
  EXPECT_EQ(g.yColumnWidth, 35);
  // Two text lines stand under the bottom edge: the caption at 447 and the X caption at 461.
  EXPECT_EQ(g.caption.y, 432 + 1 + 14);
  EXPECT_EQ(g.xCaption.y, g.caption.y + 14);
  // The maximum at the top, 0 at the bottom, the X maximum at the right edge.
  EXPECT_EQ(MapAxisValue(g.mapping[kAxisY], 1.25), 15);
  EXPECT_EQ(MapAxisValue(g.mapping[kAxisY], 0), 432);
  EXPECT_EQ(MapAxisValue(g.mapping[kAxisX], 1e-3), 632);
  // One pixel more at the right and bottom, so that 632 and 432, where the axis limits land, stay
  // inside a rectangle that excludes its far edges.
  ExpectRect(g.clip, {39, 15, 633, 433}, "clip");
}

TEST(PlotLayoutTest, ATitleWiderThanTheAreaTakesTwoLines) {
  std::vector<PlotGroup> groups = {TransientGroup(1)};
  // 81 characters of 8 pixels make 648, just over the 640 available; 80 would fit exactly.
  const Laid laid = Lay(groups, {0, 0, 640, 480}, std::string(81, 'x'));
  EXPECT_EQ(laid.layout.titleLines, 2);
  EXPECT_EQ(laid.layout.groups[0].plot.top, 2 * 14 + 1);
}

// Two charts fill the first row, so the third opens a new one at the same left edge.
TEST(PlotLayoutTest, SmithChartsShareARowInPairs) {
  std::vector<PlotGroup> groups = {SmithGroup(1), SmithGroup(2), SmithGroup(3)};
  const Laid laid = Lay(groups, {0, 0, 640, 480}, "AC");
  const GroupLayout& first = laid.layout.groups[0];
  const GroupLayout& second = laid.layout.groups[1];
  const GroupLayout& third = laid.layout.groups[2];
  EXPECT_EQ(first.plot.top, second.plot.top);
  EXPECT_LT(first.plot.right, second.plot.left);
  EXPECT_LE(second.plot.right, 640);
  EXPECT_GT(third.plot.top, first.plot.bottom);
  EXPECT_EQ(third.plot.left, first.plot.left);
  EXPECT_TRUE(first.ellipticClip);
  // The chart's unit circle fits its rectangle.
  EXPECT_EQ(MapAxisValue(first.mapping[kAxisX], 0), first.chartCentre.x);
  // Device Y grows downwards, so the value 1 lies one radius less than the centre.
  EXPECT_EQ(MapAxisValue(first.mapping[kAxisY], 1), first.chartCentre.y - first.chartRadius);
}

// The height shrinks in magnitude and keeps its sign: 12 ends at 2 and -12 at -2. With room enough
// it stays as given.
TEST(PlotLayoutTest, ASmallWindowShrinksTheLabelFont) {
  std::vector<PlotGroup> groups = {TransientGroup(1)};
  const Laid small = Lay(groups, {0, 0, 300, 60}, "T", 12);
  EXPECT_EQ(small.layout.labelFont.height, 2);
  const Laid negative = Lay(groups, {0, 0, 300, 60}, "T", -12);
  EXPECT_EQ(negative.layout.labelFont.height, -2);
  const Laid large = Lay(groups, {0, 0, 640, 480}, "T", 12);
  EXPECT_EQ(large.layout.labelFont.height, 12);
  // A font scaled into the thousands for an area of no height (a hidden
  // window) shrinks step by step to the smallest.
  const Laid huge = Lay(groups, {0, 0, 300, 0}, "T", 20000);
  EXPECT_EQ(huge.layout.labelFont.height, 2);
}

// An empty list is no error: the status is still 0.
TEST(PlotLayoutTest, NoGroupsLayNothingOut) {
  std::vector<PlotGroup> groups;
  const Laid laid = Lay(groups, {0, 0, 640, 480}, "T");
  EXPECT_EQ(laid.status, 0);
  EXPECT_TRUE(laid.layout.groups.empty());
}

TEST(PlotAreasTest, RenumbersWithoutGapsAndRanksWithinAreas) {
  std::vector<PlotGroup> groups = {TransientGroup(7), TransientGroup(1), TransientGroup(3), TransientGroup(1)};
  RenumberPlotAreas(groups);
  std::vector<int> numbers, ranks;
  for (const PlotGroup& g : groups) {
    numbers.push_back(g.PlotNumber);
    ranks.push_back(g.AreaIndex);
  }
  // The distinct numbers 1, 3 and 7 become 1, 2 and 3 while the groups keep their order. The rank
  // counts from 0 within an area, so the second group of area 1 gets 1.
  EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2, 1}));
  EXPECT_EQ(ranks, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(PlotAreaCount(groups), 3);
}

TEST(PlotAreasTest, AreaKindsFollowTheirGroups) {
  std::vector<PlotGroup> groups = {TransientGroup(1), TransientGroup(2), TransientGroup(2), TransientGroup(3)};
  groups[1].Digital = 1;
  groups[2].Digital = 1;
  groups[3].Digital = 1;
  groups.push_back(TransientGroup(3));
  SetPlotAreaKinds(groups);
  std::vector<int> kinds;
  for (const PlotGroup& g : groups) kinds.push_back(g.AreaKind);
  // Kind 0 is an area of analog curves, 1 of digital ones and 2 a mixture. Both groups of area 3
  // get 2, although one is digital and the other is not.
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 1, 2, 2}));
}

ExpressionToken NameToken(const char* text) {
  ExpressionToken token;
  token.opcode = 1;
  token.text = text;
  return token;
}

TEST(PlotAreasTest, MixedCurvesInOneGraphAreReportedAndStillLaidOut) {
  struct Case {
    const char* what;
    void (*differ)(PlotGroup&);
    int message;
  } cases[] = {
      {"chart type", [](PlotGroup& g) { g.ChartType = 1; }, 13804},
      {"log Y", [](PlotGroup& g) { g.LinearAxis[1] = 0; }, 13802},
      {"X expression", [](PlotGroup& g) { g.xExpression.tokens = {NameToken("FREQ")}; }, 13807},
      {"agreeing", [](PlotGroup&) {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<PlotGroup> groups = {TransientGroup(1), TransientGroup(1)};
    // Both groups start with the same X expression, so whatever differs afterwards comes from the
    // case's own change to the second.
    for (PlotGroup& g : groups) g.xExpression.tokens = {NameToken("T")};
    c.differ(groups[1]);
    const AreaConflict conflict = CheckPlotAreaConsistency(groups);
    EXPECT_EQ(conflict.message, c.message) << c.what;
    // The index names the group that departs from the first one of its area, or is -1 when they
    // agree.
    EXPECT_EQ(conflict.group, c.message ? 1 : -1) << c.what;
    const Laid laid = Lay(groups, {0, 0, 640, 480}, "T");
    EXPECT_EQ(laid.status, 0) << c.what;
    EXPECT_GT(laid.layout.groups[1].plot.bottom, laid.layout.groups[1].plot.top) << c.what;
  }
}

}  // namespace
