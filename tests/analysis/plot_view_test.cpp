/*
 * Checks how a plot view lays out the columns of its data store and keeps track of which points
 * belong to which run. The order of calls matters: AllocateRunData assigns columns to the groups,
 * ResetRunDataStore gives the store its blocks, RecordRunStart opens a run, and then
 * NextPointIndex is called before the values of each point are set. Points are numbered on through
 * successive runs, so a run is known by its first and last point in each group. The later tests
 * try the limits: no runs, more runs than planned, a full counter, reads past the end and a store
 * without blocks.
 */
#include "analysis/plot_view.h"

#include <gtest/gtest.h>

#include <climits>

#include "store_fixture.h"

namespace {

// A 2D analysis view whose planned run count the test sets.
class TestView : public PlotView {
 public:
  TestView() : PlotView(kAnalysisPlotWindow, "graph7.tmp") {}
  // The view asks for these two values through the overridden functions below, so a test can
  // change them between calls.
  int planned = 1;
  int nextCase = 1;

 protected:
  int PlannedRunCount() const override { return planned; }
  void FillRunInfo(RunInfo& info) const override { info.CaseNumber = nextCase; }
};

// xMark is 'T' or 'F' when X is that plain variable and 0 for any other expression. Y is always
// marked 0 and linear.
PlotGroup Group(int xMark, int xLinear = 1, int digital = 0) {
  PlotGroup group;
  group.AxisVariable = {xMark, 0};
  group.LinearAxis = {xLinear, 1};
  group.Digital = digital;
  return group;
}

class PlotViewTest : public StoreFolderFixture {
 protected:
  // Stores the points of one run for the first group: X then Y.
  void StoreRun(int points) {
    // The run has to be opened before its first point, and this also raises RunCount, which the
    // stored values use.
    view.RecordRunStart();
    PlotGroup& g = view.plotGroups[0];
    for (int i = 0; i < points; ++i) {
      ASSERT_TRUE(view.NextPointIndex(g));
      view.SetDataValue(g.Column[0], g.LastPoint, i);
      // Y tells where a point came from: the second point of the second run holds 10 * 2 + 1 = 21.
      view.SetDataValue(g.Column[1], g.LastPoint, 10.0 * view.RunCount() + i);
    }
  }
  TestView view;
};

TEST_F(PlotViewTest, TransientGroupsPlottingPlainTimeShareColumnZero) {
  // Just the first and last groups share column 0. A logarithmic X, an expression as X and a
  // digital group each get an X column of their own, so the columns in use are 0 to 8.
  view.plotGroups = {Group('T'), Group('T', 0), Group(0), Group('T', 1, 1), Group('T')};
  view.AllocateRunData();
  const std::array<std::array<int, 2>, 5> expected = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 8}}};
  for (std::size_t g = 0; g < expected.size(); ++g) {
    EXPECT_EQ(view.plotGroups[g].Column[0], expected[g][0]) << "group " << g;
    EXPECT_EQ(view.plotGroups[g].Column[1], expected[g][1]) << "group " << g;
  }
  EXPECT_EQ(view.store.ColumnCount(), 9);

  view.analysisKind = kDcAnalysis;  // only transient plots share the time column
  view.AllocateRunData();
  // Column 0 stays set aside even when no group uses it, so the first group's own X starts at 1.
  EXPECT_EQ(view.plotGroups[0].Column[0], 1);
}

TEST_F(PlotViewTest, AcGroupsKeepEightColumnsEach) {
  view.analysisKind = kAcAnalysis;
  view.plotGroups = {Group('F'), Group('F')};
  view.AllocateRunData();
  // With column 0 set aside, group 0 takes columns 1 to 8 and group 1 takes 9 to 16, which makes
  // 17 in all.
  EXPECT_EQ(view.plotGroups[1].Column[0], 9);
  EXPECT_EQ(view.plotGroups[1].Column[7], 16);
  EXPECT_EQ(view.store.ColumnCount(), 17);
}

TEST_F(PlotViewTest, RunsRecordTheirFirstAndLastPoints) {
  view.planned = 3;
  view.plotGroups = {Group('T')};
  view.AllocateRunData();
  view.ResetRunDataStore();
  EXPECT_EQ(view.RunCapacity(), 3);

  view.RecordRunStart();
  // The result is the last point's index minus the first's, so -1 means no point yet and 0 means
  // one point.
  EXPECT_EQ(view.PointsInCurrentRun(view.plotGroups[0]), -1);
  ASSERT_TRUE(view.NextPointIndex(view.plotGroups[0]));
  EXPECT_EQ(view.PointsInCurrentRun(view.plotGroups[0]), 0);
  view.SetDataValue(1, 0, 10.0);
  for (int i = 1; i < 3; ++i) {
    ASSERT_TRUE(view.NextPointIndex(view.plotGroups[0]));
    view.SetDataValue(1, view.plotGroups[0].LastPoint, 10.0 + i);
  }
  // The case number is set before StoreRun, because the run's information is filled in when the
  // run is opened.
  view.nextCase = 2;
  StoreRun(2);

  const PlotGroup& g = view.plotGroups[0];
  // The first run stored three points and the second two, so they cover 0 to 2 and 3 to 4 without
  // a gap.
  EXPECT_EQ(g.RunFirstPoint[0], 0);
  EXPECT_EQ(g.RunLastPoint[0], 2);
  EXPECT_EQ(g.RunFirstPoint[1], 3);
  EXPECT_EQ(g.RunLastPoint[1], 4);
  EXPECT_EQ(g.NewRun, 1);
  EXPECT_EQ(view.runInfo[1].CaseNumber, 2);
  EXPECT_EQ(view.CurrentRunInfo(), &view.runInfo[1]);

  EXPECT_EQ(view.GetRunPointValue(1, g, 1, 0), 11.0);
  // The point is counted from the start of the run: offset 1 in run 1 is point 3 + 1 = 4, which
  // holds 21.
  EXPECT_EQ(view.GetRunPointValue(1, g, 1, 1), 21.0);
  EXPECT_EQ(view.GetRunPointValue(1, g, 0, 7), 0.0);  // no such run
  EXPECT_EQ(view.FindRunIndexOfPoint(4, g), 1);
  // Point 5 has not been stored, so no run contains it, although it directly follows the last one.
  EXPECT_EQ(view.FindRunIndexOfPoint(5, g), -1);
  EXPECT_EQ(view.FindRunIndexOfPoint(-1, g), -1);
  EXPECT_EQ(view.FindRunOfPoint(1, 0), 0);
  EXPECT_EQ(view.FindRunOfPoint(1, 3), -1);
  EXPECT_EQ(view.RunStartOfPoint(0, 4), 3);
  EXPECT_EQ(view.RunStartOfPoint(0, 99), 3);  // none contains it: the last run's start
}

TEST_F(PlotViewTest, AViewWithoutRunsAnswersRunZero) {
  view.plotGroups = {Group('T')};
  view.AllocateRunData();
  EXPECT_EQ(view.RunStartOfPoint(0, 5), 0);
  EXPECT_EQ(view.FindRunIndexOfPoint(0, view.plotGroups[0]), -1);
  EXPECT_EQ(view.CurrentRunInfo(), nullptr);
}

TEST_F(PlotViewTest, MoreRunsThanPlannedGrowTheRunArrays) {
  view.plotGroups = {Group('T')};
  view.AllocateRunData();
  view.ResetRunDataStore();
  // One run is planned but four are stored, so the run arrays must grow and keep their earlier
  // entries. With two points a run, the fourth starts at 6.
  for (int run = 0; run < 4; ++run) StoreRun(2);
  EXPECT_EQ(view.RunCount(), 4);
  EXPECT_EQ(view.plotGroups[0].RunFirstPoint[3], 6);
  EXPECT_EQ(view.GetRunPointValue(1, view.plotGroups[0], 1, 3), 41.0);
}

TEST_F(PlotViewTest, PointCounterOverflowStopsTheStore) {
  view.plotGroups = {Group('T')};
  view.AllocateRunData();
  view.ResetRunDataStore();
  view.RecordRunStart();
  // One more step would overflow a signed int. The call must refuse and leave the counter as it
  // is, and a second call must refuse too.
  view.plotGroups[0].LastPoint = INT_MAX;
  EXPECT_FALSE(view.NextPointIndex(view.plotGroups[0]));
  EXPECT_EQ(view.plotGroups[0].LastPoint, INT_MAX);
  EXPECT_FALSE(view.NextPointIndex(view.plotGroups[0]));
}

// A read far past the stored points (a performance function looking ahead)
// finds nothing and leaves the store taking points.
TEST_F(PlotViewTest, AReadPastTheStoreKeepsItTakingPoints) {
  view.plotGroups = {Group('T')};
  view.AllocateRunData();
  view.ResetRunDataStore();
  StoreRun(3);
  // The index lies far beyond the three stored points. The read gives 0 and must not put the store
  // into a state that refuses further points.
  EXPECT_EQ(view.GetDataValue(1, 50 * 1024), 0.0);
  EXPECT_TRUE(view.NextPointIndex(view.plotGroups[0]));
  view.SetDataValue(1, view.plotGroups[0].LastPoint, 99.0);
  // The new point gets index 3, directly after the three stored ones, and the value before it is
  // unchanged.
  EXPECT_EQ(view.GetDataValue(1, 3), 99.0);
  EXPECT_EQ(view.GetDataValue(1, 2), 12.0);
}

TEST_F(PlotViewTest, AStoreWithoutBlocksAcceptsNoPoints) {
  view.plotGroups = {Group('T')};
  view.AllocateRunData();
  view.RecordRunStart();  // no ResetRunDataStore: no block
  EXPECT_FALSE(view.NextPointIndex(view.plotGroups[0]));
  // LastPoint still has its starting value, so a refused point does not count as stored.
  EXPECT_EQ(view.plotGroups[0].LastPoint, -1);
}

}  // namespace
