// Painting a whole plot view into a recording context.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plots/plot_areas.h"
#include "plots/plot_paint.h"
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

Painted Paint(RcStep& rc) {
  RecordingDrawContext dc(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8}));
  PlotPaintRequest request;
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

}  // namespace
