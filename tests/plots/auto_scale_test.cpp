// Auto-scaling of plot ranges from the data and from the analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/analysis_kind.h"
#include "plots/auto_scale.h"

namespace {

// A curve with data X 0 ... 1 ms, Y 0 ... 1, both axes auto.
PlotGroup AutoGroup(int plotNumber = 1) {
  PlotGroup group;
  group.PlotNumber = plotNumber;
  group.xText = "T";
  group.LastPoint = 9;
  group.DataMin = {0, 0, 0};
  group.DataMax = {1e-3, 1, 0};
  group.RangeMode = {kRangeAuto, kRangeAuto};
  return group;
}

// The analysis runs to 3 ms while the curve's data end at 1 ms, so a test can tell which of the
// two an axis was scaled from.
AutoScaleSettings Transient() {
  AutoScaleSettings settings;
  settings.analysis.kind = kTransientAnalysis;
  settings.analysis.timeMin = 0;
  settings.analysis.timeMax = 3e-3;
  return settings;
}

// The order matters: ranges are prepared per curve, merged within each plot area, and only then
// rounded, so that curves sharing a range also share its rounded ends. The flag reports whether
// the last step moved an axis.
void Scale(std::vector<PlotGroup>& groups, const AutoScaleSettings& settings, bool* changed = nullptr) {
  PrepareAutoRanges(groups, settings);
  MergePlotAreaRanges(groups, settings.commonYScale);
  const bool moved = AutoScaleRanges(groups, settings, true);
  if (changed) *changed = moved;
}

TEST(AutoScaleTest, TimeAxesTakeTheAnalysisRangeAndDataAxesRound) {
  std::vector<PlotGroup> groups = {AutoGroup()};
  // Marks X as a time axis. It then ends at the analysis' 3 ms exactly, with a fifth of that as
  // grid step, while Y is rounded from its data: 0 ... 1 becomes 0 ... 1.25 in steps of 0.25.
  groups[0].AxisVariable[0] = 'T';
  Scale(groups, Transient());
  const PlotGroup& g = groups[0];
  EXPECT_DOUBLE_EQ(g.AxisMin[0], 0);
  EXPECT_DOUBLE_EQ(g.AxisMax[0], 3e-3);
  EXPECT_DOUBLE_EQ(g.GridStep[0], 3e-3 / 5);
  EXPECT_DOUBLE_EQ(g.AxisMax[1], 1.25);
  EXPECT_DOUBLE_EQ(g.GridStep[1], 0.25);
  EXPECT_EQ(g.RangeMode[1], kRangeFixed);  // consumed once no run goes
  EXPECT_EQ(g.ShowYScale, 1);
}

// A curve that only wobbles by the simulator's rounding (a battery's 5 V
// read as 4.99999999999993 ... 5) is constant: its range is spread as an
// exact constant's, not stretched over the noise.
TEST(AutoScaleTest, ConstantCurvesAreSpreadBeforeRounding) {
  // low and high are the data's ends, lo and hi the axis ends expected for them. Whether a curve
  // is constant depends on its change relative to its size: 1e-9 on 5 is noise, 1e-3 on 5 is not,
  // and a curve near 1e-15 is judged by the same measure.
  struct Case {
    double low, high, lo, hi;
  } cases[] = {
      {0, 0, -1, 1.5},
      {5, 5, 2, 12},
      {-5, -5, -10, 0},
      {4.9999999999999316, 5, 2, 12},
      {-5, -5 + 1e-9, -10, 0},
      {1e-15, 1e-15 * (1 + 1e-12), 5e-16, 3e-15},
      {5, 5.001, 4.9998, 5.0013},  // a real change of 1 mV is shown
  };
  for (const Case& c : cases) {
    std::vector<PlotGroup> groups = {AutoGroup()};
    groups[0].DataMin[1] = c.low;
    groups[0].DataMax[1] = c.high;
    Scale(groups, AutoScaleSettings{});
    // The tolerance scales with the upper end, so the 1e-15 case is still checked closely. Where
    // that end is 0 the tolerance is 0 too, and both ends must match exactly.
    EXPECT_NEAR(groups[0].AxisMin[1], c.lo, 1e-9 * std::fabs(c.hi)) << c.low << " ... " << c.high;
    EXPECT_NEAR(groups[0].AxisMax[1], c.hi, 1e-9 * std::fabs(c.hi)) << c.low << " ... " << c.high;
  }
}

TEST(AutoScaleTest, TheCommandKeepsADescendingAxisDescending) {
  std::vector<PlotGroup> groups = {AutoGroup()};
  // Both axes are fixed, yet the command rescales them. Y runs from 1 down to 0, so the spare step
  // goes to its minimum, which holds the larger value: 1.25 down to 0.
  groups[0].RangeMode = {kRangeFixed, kRangeFixed};
  groups[0].AxisMin = {0, 1};
  groups[0].AxisMax = {1e-3, 0};
  AutoScalePlotArea(groups, 1, AutoScaleSettings{});
  EXPECT_DOUBLE_EQ(groups[0].AxisMin[1], 1.25);
  EXPECT_DOUBLE_EQ(groups[0].AxisMax[1], 0);
}

TEST(AutoScaleTest, OnlyRealChangesCount) {
  std::vector<PlotGroup> groups = {AutoGroup()};
  AutoScaleSettings settings;
  // With a run going the auto mode is not consumed, so the same groups can be scaled again and
  // again; the second pass over unchanged data must find nothing to move.
  settings.runGoing = true;
  bool changed = false;
  Scale(groups, settings, &changed);
  EXPECT_TRUE(changed);
  Scale(groups, settings, &changed);
  EXPECT_FALSE(changed);
  // A negative range that stays put is no change either.
  groups[0].DataMin[1] = -3, groups[0].DataMax[1] = -1;
  Scale(groups, settings, &changed);
  EXPECT_TRUE(changed);
  Scale(groups, settings, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(groups[0].RangeMode[1], kRangeAuto);  // kept while the run goes
}

TEST(AutoScaleTest, NoScalingWhileACurveHasNoData) {
  std::vector<PlotGroup> groups = {AutoGroup(), AutoGroup()};
  // A last point of -1 means the curve has no data yet. The other curve does have data, but it
  // keeps its range as well, which the marker value 7 shows.
  groups[1].LastPoint = -1;
  groups[0].AxisMax[1] = 7;
  EXPECT_FALSE(AutoScaleRanges(groups, AutoScaleSettings{}, true));
  EXPECT_EQ(groups[0].AxisMax[1], 7);
}

TEST(AutoScaleTest, CurvesOfOneAreaShareTheirRanges) {
  std::vector<PlotGroup> groups = {AutoGroup(), AutoGroup(), AutoGroup(2)};
  // The first two curves lie in plot 1 and merge to 0 ... 20, which rounds to 25 in steps of 5.
  // The third lies in plot 2 and keeps its own 1.25.
  groups[1].DataMax = {2e-3, 20, 0};
  AutoScaleSettings settings;
  settings.commonYScale = true;
  Scale(groups, settings);
  EXPECT_DOUBLE_EQ(groups[0].AxisMax[1], 25);
  EXPECT_DOUBLE_EQ(groups[1].AxisMax[1], 25);
  EXPECT_DOUBLE_EQ(groups[2].AxisMax[1], 1.25);
  // As the second curve of its area, this one leaves the common Y scale to the first; plot 2 still
  // shows its own.
  groups[1].AreaIndex = 1;
  AssignYScales(groups, true);
  EXPECT_EQ(groups[0].ShowYScale, 1);
  EXPECT_EQ(groups[1].ShowYScale, 0);
  EXPECT_EQ(groups[2].ShowYScale, 1);
}

TEST(AutoScaleTest, TheFirstRunRescalesPastAQuarterAndPastHalf) {
  // The schedule remembers which marks it has passed, so the fractions must come in rising order.
  // The first one past 0.25 is 0.26 and the first past 0.5 is 0.51; each fires once, and the
  // values after them do not.
  RunRescaleSchedule schedule;
  std::vector<int> due;
  const double fractions[] = {0.1, 0.2, 0.26, 0.3, 0.49, 0.51, 0.7, 1.0};
  for (double f : fractions) due.push_back(schedule.Due(f, 1, false));
  EXPECT_EQ(due, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0}));
  RunRescaleSchedule later;
  for (double f : fractions) EXPECT_FALSE(later.Due(f, 2, false));
  // A fresh schedule at 0.3 would be due in run 1; here the last argument alone holds it back.
  RunRescaleSchedule probe;
  EXPECT_FALSE(probe.Due(0.3, 1, true));
}

}  // namespace
