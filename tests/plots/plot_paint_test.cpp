// Painting a whole plot view into a recording context.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plots/auto_scale.h"
#include "plots/plot_areas.h"
#include "plots/plot_paint.h"
#include "plots/prepare_plot_groups.h"
#include "plots/tick_labels.h"
#include "shell/recording_draw_context.h"

namespace {

// One run of V(OUT) = 1 - exp(-t / 1 ms) over 0 ... 3 ms.
struct RcStep {
  std::vector<std::vector<double>> columns{2};
  std::vector<PlotGroup> groups{1};

  RcStep() {
    for (int i = 0; i <= 300; ++i) {
      const double t = i * 1e-5;
      columns[0].push_back(t);
      columns[1].push_back(1 - std::exp(-t / 1e-3));
    }
    PlotGroup& g = groups[0];
    g.PlotNumber = 1;
    g.xText = "T";
    g.yText = "V(OUT)";
    g.Column = {0, 1};
    g.AxisMax = {3e-3, 1.25};
    g.GridStep = {6e-4, 0.25};
    g.style.lineColor = 12;
    g.RunFirstPoint = {0};
    g.RunLastPoint = {300};
    for (int axis = 0; axis < 2; ++axis) SetAxisTickFormat(g, axis);
    RenumberPlotAreas(groups);
  }
};

struct Painted {
  std::vector<std::string> lines;
  PlotLayout layout;
};

Painted Paint(RcStep& rc, std::function<void(DrawContext&, const PlotLayout&)> underlay = {}) {
  RecordingDrawContext dc(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8}));
  PlotPaintRequest request;
  request.underlay = std::move(underlay);
  request.area = {0, 0, 640, 480};
  request.options.title = "Transient Analysis";
  request.runCount = 1;
  Painted painted;
  PaintPlotView(
      dc, rc.groups, request, [&](int column, int point) { return rc.columns[column][point]; },
      [] { return false; }, painted.layout);
  painted.lines = dc.Lines();
  return painted;
}

TEST(PlotPaintTest, APaintBeforeAnyRunDrawsOnlyTheBackground) {
  RcStep rc;
  rc.groups[0].LastPoint = -1;
  const Painted painted = Paint(rc);
  ASSERT_EQ(painted.lines.size(), 1u);
  EXPECT_EQ(painted.lines[0].rfind("FillRect (0,0) (640,480)", 0), 0u) << painted.lines[0];
}

// The objects under the curves come after the plot's filled frame and
// before its grid lines and curve.
TEST(PlotPaintTest, TheUnderlayLiesOnTheFrameUnderTheGridAndTheCurve) {
  RcStep rc;
  rc.groups[0].LastPoint = 300;
  const Painted painted = Paint(rc, [](DrawContext& dc, const PlotLayout&) { dc.TextOut(1, 1, "under"); });
  const auto first = [&](const std::string& prefix, const std::string& part) {
    for (std::size_t i = 0; i < painted.lines.size(); ++i)
      if (painted.lines[i].rfind(prefix, 0) == 0 && painted.lines[i].find(part) != std::string::npos) return i;
    return painted.lines.size();
  };
  const std::size_t under = first("TextOut", "under");
  ASSERT_LT(under, painted.lines.size());
  EXPECT_LT(first("Rectangle", ""), under) << "the frame";
  EXPECT_GT(first("LineTo", "pen 12"), under) << "the curve";
}

TEST(PlotPaintTest, TheCurvePassesThroughTheAnalyticValues) {
  RcStep rc;
  rc.groups[0].LastPoint = 300;
  const Painted painted = Paint(rc);
  const GroupLayout& g = painted.layout.groups[0];
  // Every curve segment runs in the curve's colour; its end points lie on
  // 1 - exp(-t / 1 ms) to within a pixel.
  int segments = 0;
  for (const std::string& line : painted.lines) {
    if (line.rfind("LineTo", 0) != 0 || line.find("pen 12") == std::string::npos) continue;
    ++segments;
    int x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(line.c_str(), "LineTo (%d,%d) (%d,%d)", &x0, &y0, &x1, &y1), 4) << line;
    const double t = PixelToAxisValue(g.mapping[kAxisX], x1);
    const double want = MapAxisValue(g.mapping[kAxisY], 1 - std::exp(-t / 1e-3));
    EXPECT_NEAR(y1, want, 1.5) << line;
  }
  EXPECT_GT(segments, 10);
}

// Curves of one area with the same Y range and tick format share one Y
// scale column; a curve with another range draws a column of its own. The
// Same Y Scales option turned on and off again leaves the columns as they
// were.
TEST(PlotPaintTest, CurvesWithTheSameYScaleDrawOneColumn) {
  // The top Y tick label of each column: the texts drawn left of the plot
  // on its top row.
  const auto columns = [](RcStep& rc) {
    const Painted painted = Paint(rc);
    const int plotLeft = painted.layout.groups[0].plot.left;
    std::map<int, std::multiset<std::string>> rows;
    for (const std::string& line : painted.lines) {
      int x = 0, y = 0;
      if (std::sscanf(line.c_str(), "TextOut (%d,%d)", &x, &y) != 2 || x >= plotLeft) continue;
      const std::size_t quote = line.find('"');
      rows[y].insert(line.substr(quote, line.find('"', quote + 1) - quote + 1));
    }
    return rows.empty() ? std::multiset<std::string>{} : rows.begin()->second;
  };
  const struct {
    int curves;
    double fourthMax;
    std::size_t columns;
  } cases[] = {
      {1, 0, 1},
      {3, 0, 1},     // three curves of 0 ... 1.25: one column
      {4, 10, 2},    // a fourth of 0 ... 10 adds its own
      {4, 1.25, 1},  // a fourth of the same range does not
  };
  for (const auto& c : cases) {
    RcStep rc;
    rc.groups[0].LastPoint = 300;
    rc.groups.resize(static_cast<std::size_t>(c.curves), rc.groups[0]);
    if (c.curves == 4) {
      rc.groups[3].AxisMax[1] = c.fourthMax;
      rc.groups[3].GridStep[1] = c.fourthMax / 5;
    }
    PreparePlotGroups(rc.groups, false);
    const auto drawn = columns(rc);
    EXPECT_EQ(drawn.size(), c.columns) << c.curves << " curves";
    EXPECT_EQ(drawn.count("\"1.25\""), 1u) << c.curves << " curves: one column of 0 ... 1.25";
    std::size_t scales = 0;
    for (const PlotGroup& g : rc.groups) scales += static_cast<std::size_t>(g.ShowYScale);
    EXPECT_EQ(scales, c.columns) << c.curves << " curves";
    std::vector<int> before;
    for (const PlotGroup& g : rc.groups) before.push_back(g.ShowYScale);
    AssignYScales(rc.groups, true);
    AssignYScales(rc.groups, false);
    for (std::size_t i = 0; i < rc.groups.size(); ++i)
      EXPECT_EQ(rc.groups[i].ShowYScale, before[i]) << "Same Y Scales twice, curve " << i;
    EXPECT_EQ(columns(rc), drawn) << "Same Y Scales twice";
  }
}

}  // namespace
