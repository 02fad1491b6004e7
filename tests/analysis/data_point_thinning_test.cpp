#include "analysis/data_point_thinning.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "store_fixture.h"
#include "tests/analysis/recording_analysis_windows.h"

namespace {

class ThinningTest : public StoreFolderFixture {
 protected:
  ThinningTest() : view(document) { view.windows = &analysisWindows; }

  // A transient group plotting k x T against plain T (the shared column),
  // or against its own log X axis.
  static PlotGroup Group(bool ownX = false) {
    PlotGroup group;
    group.AxisVariable = {ownX ? 0 : 'T', 0};
    group.LinearAxis = {ownX ? 0 : 1, 1};
    return group;
  }
  void Allocate() {
    view.AllocateRunData();
    view.ResetRunDataStore();
  }
  // Stores the points of one run for every group: time t = 1000 x run + i,
  // Y = (group + 2) x t.
  void StoreRun(int points) {
    view.RecordRunStart();
    for (int i = 0; i < points; ++i) StorePoint(1000.0 * view.RunCount() + i);
  }
  void StorePoint(double t) {
    for (std::size_t g = 0; g < view.plotGroups.size(); ++g) {
      PlotGroup& group = view.plotGroups[g];
      ASSERT_TRUE(view.NextPointIndex(group));
      view.SetDataValue(group.Column[0], group.LastPoint, t);
      view.SetDataValue(group.Column[1], group.LastPoint, (static_cast<double>(g) + 2) * t);
    }
  }
  // Every kept point of every group still pairs Y with its own X.
  void ExpectInStep() {
    for (std::size_t g = 0; g < view.plotGroups.size(); ++g) {
      const PlotGroup& group = view.plotGroups[g];
      for (int k = 0; k <= group.LastPoint; ++k)
        ASSERT_EQ(view.GetDataValue(group.Column[1], k),
                  (static_cast<double>(g) + 2) * view.GetDataValue(group.Column[0], k))
            << "group " << g << " point " << k;
    }
  }
  std::vector<double> Times(const PlotGroup& group) {
    std::vector<double> times;
    for (int k = 0; k <= group.LastPoint; ++k) times.push_back(view.GetDataValue(group.Column[0], k));
    return times;
  }

  AnalysisState document;
  RecordingAnalysisWindows analysisWindows;
  AnalysisView view;
};

TEST_F(ThinningTest, KeepsEveryNthPointAndTheEndsOfEveryRun) {
  view.plotGroups = {Group(), Group()};
  Allocate();
  StoreRun(10);
  StoreRun(10);
  ThinPlotData(view, 3);
  const PlotGroup& g = view.plotGroups[0];
  // Old points 0 3 6 9 | 10 12 15 18 19.
  EXPECT_EQ(Times(g), (std::vector<double>{1000, 1003, 1006, 1009, 2000, 2002, 2005, 2008, 2009}));
  EXPECT_EQ(g.LastPoint, 8);
  EXPECT_EQ(g.RunFirstPoint[0], 0);
  EXPECT_EQ(g.RunLastPoint[0], 3);
  EXPECT_EQ(g.RunFirstPoint[1], 4);
  EXPECT_EQ(g.RunLastPoint[1], 8);
  EXPECT_EQ(view.plotGroups[1].RunFirstPoint[1], 4);
  EXPECT_EQ(g.DataMax[1], 2 * 2009.0);
  EXPECT_EQ(g.DataMin[1], 2 * 1000.0);
  ExpectInStep();
}

TEST_F(ThinningTest, AnIntervalOfOneChangesNothing) {
  view.plotGroups = {Group()};
  Allocate();
  StoreRun(10);
  ThinPlotData(view, 1);
  EXPECT_EQ(view.plotGroups[0].LastPoint, 9);
  EXPECT_EQ(Times(view.plotGroups[0]).size(), 10u);
}

// Groups numbering their runs differently still keep one set of points on
// the time column they share.
TEST_F(ThinningTest, GroupsSharingTheTimeColumnStayInStep) {
  view.plotGroups = {Group(), Group()};
  Allocate();
  StoreRun(10);
  StoreRun(10);
  PlotGroup& b = view.plotGroups[1];
  b.RunLastPoint[0] = 11;
  b.RunFirstPoint[1] = 12;
  ThinPlotData(view, 4);
  ExpectInStep();
  EXPECT_EQ(view.plotGroups[0].LastPoint, view.plotGroups[1].LastPoint);
  EXPECT_EQ(view.GetDataValue(0, view.plotGroups[1].RunFirstPoint[1]), 2002);
  EXPECT_EQ(view.GetDataValue(0, view.plotGroups[0].RunFirstPoint[1]), 2000);
}

TEST_F(ThinningTest, AGroupWithItsOwnXColumnIsThinnedOnItsOwn) {
  view.plotGroups = {Group(true), Group()};
  Allocate();
  StoreRun(9);
  ThinPlotData(view, 4);
  EXPECT_EQ(view.plotGroups[0].Column[0], 1);
  EXPECT_EQ(Times(view.plotGroups[0]), (std::vector<double>{1000, 1004, 1008}));
  EXPECT_EQ(Times(view.plotGroups[1]), (std::vector<double>{1000, 1004, 1008}));
  ExpectInStep();
}

TEST_F(ThinningTest, FewPointsPerRunAreLeftAlone) {
  view.plotGroups = {Group()};
  Allocate();
  for (int run = 0; run < 3; ++run) StoreRun(2);  // 6 points, not more than twice the runs
  ThinPlotData(view, 2);
  EXPECT_EQ(view.plotGroups[0].LastPoint, 5);
}

TEST_F(ThinningTest, TooManyPointsOfferThinning) {
  view.plotGroups = {Group()};
  Allocate();
  view.RecordRunStart();
  for (int i = 0; i < 2500000; ++i) StorePoint(i);
  EXPECT_FALSE(CheckTooManyDataPoints(view));  // cancelled
  ASSERT_EQ(analysisWindows.calls.back().what, "thin");
  EXPECT_EQ(analysisWindows.calls.back().a, 2);
  EXPECT_EQ(analysisWindows.calls.back().text, "There are 2500000 data points.");
  EXPECT_EQ(view.plotGroups[0].LastPoint, 2499999);

  analysisWindows.thinningAnswer = 4;
  EXPECT_TRUE(CheckTooManyDataPoints(view));
  EXPECT_EQ(view.plotGroups[0].LastPoint, 625000);  // every 4th and the last
  EXPECT_EQ(view.GetDataValue(0, 625000), 2499999);
  EXPECT_FALSE(CheckTooManyDataPoints(view));
}

}  // namespace

namespace {

// The data-points dialog's OK: Now thins what is on screen and leaves the
// next run's interval as it was; Later only stores the intervals.
TEST_F(ThinningTest, NowThinsTheScreenAndLaterKeepsTheIntervalsForTheNextRun) {
  view.analysisKind = kTransientAnalysis;
  EXPECT_FALSE(DataPointIntervalsOf(view).now) << "nothing to thin: Later";
  view.plotGroups = {Group()};
  Allocate();
  StoreRun(10);
  const DataPointIntervals start = DataPointIntervalsOf(view);
  EXPECT_TRUE(start.now);
  EXPECT_EQ(start.plot, 1);
  EXPECT_FALSE(PlotIntervalFixed(view));

  EXPECT_TRUE(ApplyDataPointIntervals(view, {1, 3, true}));
  EXPECT_EQ(Times(view.plotGroups[0]), (std::vector<double>{1000, 1003, 1006, 1009}));
  EXPECT_EQ(view.plotInterval[kTransientAnalysis], 1) << "the next run keeps every point";

  EXPECT_FALSE(ApplyDataPointIntervals(view, {5, 7, false}));
  EXPECT_EQ(view.plotGroups[0].LastPoint, 3) << "Later leaves the data";
  EXPECT_EQ(view.plotInterval[kTransientAnalysis], 7);
  EXPECT_EQ(view.saveInterval[kTransientAnalysis], 5);
  EXPECT_EQ(DataPointIntervalsOf(view).plot, 7);
}

}  // namespace
