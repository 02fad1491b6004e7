// Polar and Smith charts: the geometry of the Smith circles and arcs, the
// labels of the polar rings, and the curves drawn at (real, imaginary).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "plots/chart_grids.h"
#include "shell/recording_draw_context.h"

namespace {

// The mappings place a value v at 300 + radius * v across and 300 - radius * v down, so 1 lands on
// the rim and positive imaginary parts point upwards. The clip reaches one pixel further at the
// right and bottom, where its edges are exclusive.
GroupLayout Chart(int radius) {
  GroupLayout g;
  g.chartCentre = {300, 300};
  g.chartRadius = radius;
  g.clip = {300 - radius, 300 - radius, 301 + radius, 301 + radius};
  g.mapping[kAxisX] = {300.0, static_cast<double>(radius), true};
  g.mapping[kAxisY] = {300.0, -static_cast<double>(radius), true};
  return g;
}

std::vector<std::string> Texts(const RecordingDrawContext& dc) {
  std::vector<std::string> texts;
  for (const DrawRecord& r : dc.Records())
    if (r.primitive == "TextOut") texts.push_back(r.text);
  return texts;
}

TEST(ChartGridsTest, SmithCirclesAndArcs) {
  const GroupLayout g = Chart(110);
  // A circle of resistance r has the radius R / (1 + r) and touches the right end of the real
  // axis. For R = 110 and r = 1 that is 55, so it spans 300 ... 410; r = 0 gives the full 190 ...
  // 410.
  const Rect unit = SmithResistanceCircle(g, 1);
  EXPECT_EQ((unit.left + unit.right) / 2, 300 + 55) << "r = 1: centre 55 px right of the chart's";
  EXPECT_EQ(unit.right - unit.left, 110) << "radius 55";
  const Rect outer = SmithResistanceCircle(g, 0);
  EXPECT_EQ(outer.left, 190);
  EXPECT_EQ(outer.right, 410) << "r = 0 is the outer circle";
  // x = 1: the circle of radius R around (cx + R, cy - R) meets the outer
  // circle at its top (cx, cy - R).
  const SmithArc arc = SmithReactanceArc(g, 1);
  // Two pixels of tolerance absorb the rounding of the crossing to whole pixels.
  EXPECT_NEAR(arc.crossing.x, 300, 2);
  EXPECT_NEAR(arc.crossing.y, 190, 2);
  EXPECT_EQ(arc.end.x, 410) << "to the right end of the real axis";
  EXPECT_EQ(arc.ellipse.bottom, 300);
  // For a negative reactance start and end change places: the arc starts at the right end of the
  // real axis, where the arc for +1 ends.
  EXPECT_EQ(SmithReactanceArc(g, -1).start.x, 410) << "below the axis the arc runs back";

  RecordingDrawContext dc;
  DrawSmithGrid(dc, g, 14);
  const std::vector<std::string> texts = Texts(dc);
  for (const char* label : {"0", ".2", "10", "-.5", "-10", "3"})  // mantissa zeros trimmed
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

TEST(ChartGridsTest, PolarRingsAreLabelledWhereTheyHaveRoom) {
  PlotGroup group;
  group.ChartType = 1;
  group.AxisMax = {1, 1};
  // "100" is 24 px wide: a ring step of 15 px labels every second ring, one
  // of 25 px every ring.
  for (const auto& [radius, rings] : std::map<int, std::size_t>{{150, 5}, {250, 10}}) {
    RecordingDrawContext dc;
    DrawPolarGrid(dc, group, Chart(radius), 14);
    // The angles are labelled every 30 degrees whatever the radius, so twelve texts are added to
    // those of the rings.
    EXPECT_EQ(Texts(dc).size(), rings + 12) << radius << ": rings and twelve angles";
  }
  RecordingDrawContext dc;
  DrawPolarGrid(dc, group, Chart(250), 14);
  const std::vector<std::string> texts = Texts(dc);
  for (const char* label : {"0", "90", "180", "270", "330", ".1", ".5", "1"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

TEST(ChartGridsTest, CurvesGoThroughTheRealAndImaginaryParts) {
  PlotGroup group;
  group.ChartType = 1;
  group.AxisMax = {1, 1};
  group.LastPoint = 1;
  group.RunFirstPoint = {0};
  group.RunLastPoint = {1};
  // Each slot names the column of the same number, so the reader below can tell by the column
  // which slot is asked for: 4 is the real part and 5 the imaginary one.
  for (int slot = 0; slot < 6; ++slot) group.Column[static_cast<std::size_t>(slot)] = slot;
  // Point 0 at 1 + 0j, point 1 at 0 + 1j.
  const PointReader read = [](int column, int point) {
    if (column == 4) return point == 0 ? 1.0 : 0.0;
    if (column == 5) return point == 0 ? 0.0 : 1.0;
    return 0.0;
  };
  RecordingDrawContext dc;
  ASSERT_TRUE(DrawChartRuns(dc, group, Chart(100), read, 0, 0, {}));
  std::vector<DrawPoint> ends;
  for (const DrawRecord& r : dc.Records())
    if (r.primitive == "LineTo") ends.insert(ends.end(), r.points.begin(), r.points.end());
  // Both points end a line, the first one included, so two points give two LineTo records.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].x, 400);
  EXPECT_EQ(ends[0].y, 300);
  EXPECT_EQ(ends[1].x, 300);
  EXPECT_EQ(ends[1].y, 200) << "the imaginary part upwards";

  // The same two points are drawn again as a Smith chart, with both axis maxima at 0, so there is
  // no magnitude to scale them by.
  group.ChartType = 2;
  group.AxisMax = {0, 0};
  RecordingDrawContext smith;
  DrawChartRuns(smith, group, Chart(100), read, 0, 0, {});
  EXPECT_TRUE(Texts(smith).empty());
  EXPECT_EQ(std::count_if(smith.Records().begin(), smith.Records().end(),
                          [](const DrawRecord& r) { return r.primitive == "LineTo"; }),
            0)
      << "a Smith chart of no magnitude draws no curve";
}

}  // namespace
