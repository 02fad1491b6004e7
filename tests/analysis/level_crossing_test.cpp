/*
 * Each test stores a short run of points in a plot view, then looks up a value in one column and
 * checks the point index returned and the value delivered from the other column. The index is that
 * of the lower end of the segment that holds the level.
 */
#include "analysis/level_crossing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/plot_view.h"
#include "expr/interpolate_linear.h"

namespace {

// A view without a paging file whose store holds column 0 (X) and column 1
// (Y) of one run.
class LevelCrossingTest : public ::testing::Test {
 protected:
  // The group must be in the view before its run data is allocated, and the run started before
  // points are added. NextPointIndex moves LastPoint on, and both values are then written at that
  // index. Needs at least as many y as x values.
  void Store(const std::vector<double>& x, const std::vector<double>& y) {
    PlotGroup group;
    group.AxisVariable = {'T', 0};
    view.plotGroups = {group};
    view.AllocateRunData();
    view.ResetRunDataStore();
    view.RecordRunStart();
    PlotGroup& g = view.plotGroups[0];
    for (std::size_t i = 0; i < x.size(); ++i) {
      ASSERT_TRUE(view.NextPointIndex(g));
      view.SetDataValue(g.Column[0], g.LastPoint, x[i]);
      view.SetDataValue(g.Column[1], g.LastPoint, y[i]);
    }
    last = static_cast<int>(x.size()) - 1;
  }
  // Searches column 0 and delivers column 1 through y; the last point comes from the fixture, so a
  // test can shorten the run by changing it.
  int Find(double level, double& y, int start = 0, int flags = 0, bool exact = false) {
    return FindLevelCrossing(view, y, level, exact, 0, 1, last, start, flags);
  }

  PlotView view{kAnalysisPlotWindow, ""};
  int last = 0;
};

TEST_F(LevelCrossingTest, InterpolatesInsideASegment) {
  Store({0, 1, 2, 3}, {0, 10, 20, 40});
  double y = 0;
  // Halfway from X 2 to X 3: 20 + 0.5 * (40 - 20) = 30.
  EXPECT_EQ(Find(2.5, y), 2);
  EXPECT_DOUBLE_EQ(y, 30);
  EXPECT_EQ(Find(2.5, y, 2), 2) << "a forward scan passes the index back";
  EXPECT_EQ(Find(0.5, y, 0, 0, true), 0);
  EXPECT_DOUBLE_EQ(y, 0) << "without interpolation the lower point";
}

TEST_F(LevelCrossingTest, ExactHitsAndEnds) {
  Store({0, 1, 2, 3}, {5, 6, 7, 8});
  double y = 0;
  EXPECT_EQ(Find(1, y), 1) << "a stored X value gives that point";
  EXPECT_DOUBLE_EQ(y, 6);
  EXPECT_EQ(Find(2, y, 1), 2);
  EXPECT_DOUBLE_EQ(y, 7);
  EXPECT_EQ(Find(9, y), 3) << "beyond the last point: its value";
  EXPECT_DOUBLE_EQ(y, 8);
  EXPECT_EQ(Find(3, y, 3), 3) << "start at the last point";
  EXPECT_DOUBLE_EQ(y, 8);
}

TEST_F(LevelCrossingTest, StartAtTheLastPointBelowItsValueReadsNothingBeyond) {
  // Once read an unset "current" value and the point after the last one.
  Store({0, 1, 2}, {1, 2, 3});
  double y = 0;
  EXPECT_EQ(Find(0.5, y, 2), 2);
  EXPECT_DOUBLE_EQ(y, 3);
  EXPECT_EQ(Find(0.5, y, 7), 2) << "a start past the end is the last point";
  // Stands for a run without points. y still holds 3 from the calls before, so the 0 shows that it
  // is written even then.
  last = -1;
  EXPECT_EQ(Find(0.5, y), -1);
  EXPECT_DOUBLE_EQ(y, 0);
}

TEST_F(LevelCrossingTest, BeforeTheFirstPointExtrapolatesTheFirstSegment) {
  Store({1, 2, 3}, {10, 20, 30});
  double y = 0;
  // The slope of the first segment is carried back: 10 + (0.5 - 1) * 10 = 5.
  EXPECT_EQ(Find(0.5, y), 0);
  EXPECT_DOUBLE_EQ(y, 5);
}

TEST_F(LevelCrossingTest, EqualXValuesGiveTheMean) {
  Store({0, 1, 1, 2}, {0, 4, 8, 9});
  double y = 0;
  // The columns are swapped here: the level 4 is sought in Y and X is delivered.
  EXPECT_EQ(FindLevelCrossing(view, y, 4.0, false, 1, 0, last, 1, 0), 1) << "searching Y from the second point";
  EXPECT_DOUBLE_EQ(y, 1);
  EXPECT_DOUBLE_EQ(InterpolateLinear(4, 8, 1, 1, 1), 6);
}

TEST_F(LevelCrossingTest, LogarithmicAxes) {
  Store({0, 10, 100}, {1, 10, 1000});
  double y = 0;
  // With both axes logarithmic, 50 lies 0.69897 of the way from 10 to 100, so y is 10 to the power
  // 2.39794, which is 250.
  EXPECT_EQ(Find(50, y, 1, kLevelLogX | kLevelLogY), 1);
  // log10 X: 1..2 at 1.69897; log10 Y: 1..3
  EXPECT_NEAR(y, std::pow(10.0, 1 + 2 * (std::log10(50.0) - 1)), 1e-9);
  EXPECT_EQ(Find(5, y, 0, kLevelLogX), 0) << "X 0 counts as log 0";
  EXPECT_NEAR(y, 1 + 9 * std::log10(5.0), 1e-12);
}

}  // namespace
