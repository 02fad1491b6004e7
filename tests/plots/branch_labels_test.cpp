// Branch labels and point labels on synthetic stepped runs.

#include "plots/branch_labels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "circuit/analysis_state.h"
#include "plots/axis_mapping.h"
#include "plots/point_label_painter.h"
#include "shell/recording_draw_context.h"

namespace {

// One curve of several runs on X = 0, 1, ... 10: run r has Y = f(r, x).
struct SteppedCurve {
  // Fills the view as a stepped simulation would: the store is allocated and reset once, then each
  // run is opened before its points are added. NextPointIndex moves LastPoint on, so it has to
  // come before the two writes that use LastPoint as their row.
  SteppedCurve(int runs, const std::function<double(int, double)>& f, int points = 11) {
    PlotGroup group;
    group.PlotNumber = 1;
    group.AxisMin = {0, -10};
    group.AxisMax = {static_cast<double>(points - 1), 10};
    view.plotGroups = {group};
    view.plottedCount = 1;
    view.AllocateRunData();
    view.ResetRunDataStore();
    for (int r = 0; r < runs; ++r) {
      view.RecordRunStart();
      PlotGroup& g = view.plotGroups[0];
      for (int i = 0; i < points; ++i) {
        // A non-fatal check, because googletest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(view.NextPointIndex(g));
        view.SetDataValue(g.Column[0], g.LastPoint, i);
        view.SetDataValue(g.Column[1], g.LastPoint, f(r, i));
      }
    }
    // The plot is 500 pixels wide, so with the default 11 points one unit of X takes 50 pixels and
    // x = 2 lies at pixel 200.
    layout.plot = {100, 0, 600, 400};
    Map(0, points - 1.0);
  }
  // The plotted x range shows low ... high.
  void Map(double low, double high) {
    // Only the X mapping is replaced, while the stored data and the group's axis ends stay as they
    // are. A test that needs pixel heights must set the Y mapping itself.
    layout.mapping[kAxisX] = SetAxisMapping(kAxisX, true, low, high, layout.plot.right - layout.plot.left,
                                            layout.plot.right);
  }
  PlotGroup& Group() { return view.plotGroups[0]; }

  PlotView view{kAnalysisPlotWindow, ""};
  GroupLayout layout;
};

TEST(BranchLabelsTest, SplitFirstFieldTakesTrimmedFieldsInTurn) {
  const struct {
    const char* text;
    const char* field;
    const char* rest;
  } cases[] = {{" 1m , 2m", "1m", " 2m"}, {"3m", "3m", ""}, {" , x", "", " x"}, {"", "", ""}, {"a,", "a", ""}};
  for (const auto& c : cases) {
    std::string text = c.text;
    // The call cuts the field and its comma off the string it is given, hence the local copy. The
    // field is trimmed but the rest is not, and an empty field does not mean the end of the text:
    // " , x" still leaves " x".
    EXPECT_EQ(SplitFirstField(text), c.field) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

// The spread at x is twice the distance from the crossing: 12 at x = 10, 8 at x = 0 and 2 at both
// 3 and 5.
TEST(BranchLabelsTest, AutomaticPlaceIsTheWidestVisibleSpread) {
  // Two lines crossing at x = 4: run 0 rises, run 1 falls; they are widest
  // apart at x = 10 and, below the crossing, at x = 0.
  SteppedCurve curve(2, [](int r, double x) { return r == 0 ? x - 4 : 4 - x; });
  const struct {
    double low, high;
    double place;
  } cases[] = {
      {0, 10, 10},    // the whole plot
      {0, 5, 0},      // the widest visible spread is at the left end
      {3, 5, 5},      // equal spreads at 3 and 5: the later wins
      {20, 30, -1},   // no point visible
  };
  for (const auto& c : cases) {
    curve.Map(c.low, c.high);
    const std::optional<double> place = WidestSpreadLocation(curve.view, curve.Group(), curve.layout);
    // A negative place in the table stands for no result at all, which is expected when the
    // visible range holds no point of the curve.
    if (c.place < 0) {
      EXPECT_FALSE(place.has_value()) << c.low;
      continue;
    }
    ASSERT_TRUE(place.has_value()) << c.low;
    EXPECT_DOUBLE_EQ(*place, c.place) << c.low << "..." << c.high;
  }
}

TEST(BranchLabelsTest, OneLabelPerRunAtTheLocation) {
  SteppedCurve curve(3, [](int r, double x) { return r * x; });
  const std::vector<BranchLabel> labels =
      BranchLabelsAt(curve.view, curve.Group(), 2.5, [](int run) { return "R=" + std::to_string(run); });
  ASSERT_EQ(labels.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(labels[static_cast<std::size_t>(r)].text, "R=" + std::to_string(r));
    EXPECT_DOUBLE_EQ(labels[static_cast<std::size_t>(r)].x, 2.5);
    // No point lies at 2.5, so the height comes from the neighbours at 2 and 3: on run 2 these are
    // 4 and 6, which gives 5.
    EXPECT_DOUBLE_EQ(labels[static_cast<std::size_t>(r)].y, 2.5 * r) << "interpolated on the run's own branch";
  }
  // The empty legend belongs to run 1, the middle one. Run 2 has a legend again but gets no label,
  // so one label remains and not two.
  const std::vector<BranchLabel> cut =
      BranchLabelsAt(curve.view, curve.Group(), 1, [](int run) { return run == 1 ? "" : "x"; });
  EXPECT_EQ(cut.size(), 1u) << "a missing legend ends the labels";
  EXPECT_DOUBLE_EQ(ClampLabelLocation(12, 0, 10), 10);
  // The ends may be given in either order; -3 is brought to 0, the smaller of the two, although 0
  // is passed last.
  EXPECT_DOUBLE_EQ(ClampLabelLocation(-3, 10, 0), 0) << "a reversed axis";
}

TEST(BranchLabelsTest, PointLabelsStoreEachFieldOnEveryBranch) {
  SteppedCurve curve(2, [](int r, double x) { return (r + 1) * x; });
  const struct {
    const char* text;
    int on;
    int count;
    std::vector<double> xs;
  } cases[] = {
      {"1m, ,3m", 1, 2, {1e-3, 3e-3}},  // the blank middle field is skipped
      {"2\n,\t4.5", 1, 2, {2, 4.5}},  // line breaks and tabs are blanks
      {"1,2,3", 0, 0, {}},            // switched off: nothing computed
      {"", 1, 0, {}},                 // empty: the store is freed
  };
  for (const auto& c : cases) {
    // Labels left by the previous case must not satisfy the next one, as all cases share this
    // curve.
    curve.Group().PointLabels.clear();
    curve.Group().PointLabelCount = 0;
    CurveRow row;
    row.showDataPoints = c.on;
    row.dataPoints = c.text;
    ASSERT_EQ(ComputePointLabels(curve.view, curve.Group(), row), 0) << c.text;
    EXPECT_EQ(curve.Group().PointLabelCount, c.count) << c.text;
    if (c.count == 0) {
      EXPECT_TRUE(curve.Group().PointLabels.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(curve.Group().PointLabels.size(), 2u);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < c.count; ++k) {
        // The store is indexed by run first and label second, and each entry holds X and Y. For
        // 4.5 on run 1 the Y value is 9, interpolated between 8 and 10.
        const auto& point = curve.Group().PointLabels[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        EXPECT_DOUBLE_EQ(point[0], c.xs[static_cast<std::size_t>(k)]) << c.text;
        EXPECT_DOUBLE_EQ(point[1], (r + 1) * c.xs[static_cast<std::size_t>(k)]) << c.text;
      }
  }
}

TEST(BranchLabelsTest, EachPointLabelIsACircleNinePixelsAcrossWithItsValue) {
  SteppedCurve curve(2, [](int r, double x) { return (r + 1) * x; });
  CurveRow row;
  row.showDataPoints = 1;
  row.dataPoints = "2";
  ASSERT_EQ(ComputePointLabels(curve.view, curve.Group(), row), 0);
  // The constructor maps X only, and the circles need pixel heights too. Here -10 ... 10 covers
  // 400 pixels, 20 per unit, so the values 2 and 4 at x = 2 lie at pixels 160 and 120.
  curve.layout.mapping[kAxisY] = SetAxisMapping(kAxisY, true, curve.Group().AxisMin[1], curve.Group().AxisMax[1], 400, 0);
  // One pixel wider and higher than the plot, so that its right and bottom border lines fall
  // inside the clip.
  curve.layout.clip = {100, 0, 601, 401};
  PlotLayout layout;
  layout.groups = {curve.layout};
  RecordingDrawContext dc;
  DrawPointLabels(dc, curve.view.plotGroups, layout, 0);
  std::vector<DrawRecord> circles, texts;
  for (const DrawRecord& record : dc.Records()) {
    if (record.primitive == "Ellipse") circles.push_back(record);
    if (record.primitive == "TextOut") texts.push_back(record);
  }
  ASSERT_EQ(circles.size(), 2u) << "one per branch";
  ASSERT_EQ(texts.size(), 2u);
  const int x = MapAxisValue(curve.layout.mapping[kAxisX], 2);
  for (int r = 0; r < 2; ++r) {
    const DrawRecord& circle = circles[static_cast<std::size_t>(r)];
    const int y = MapAxisValue(curve.layout.mapping[kAxisY], 2.0 * (r + 1));
    ASSERT_EQ(circle.points.size(), 2u);
    // Four pixels to the left and a width of nine put the point on the middle pixel: for x = 200
    // the circle runs from 196 to 205, the right edge being exclusive.
    EXPECT_EQ(circle.points[0].x, x - 4);
    EXPECT_EQ(circle.points[1].x - circle.points[0].x, 9) << "9 pixels across";
    EXPECT_EQ(circle.points[0].y, y - 4);
    EXPECT_GT(texts[static_cast<std::size_t>(r)].points.at(0).x, x) << "the value beside it";
  }
}

}  // namespace
