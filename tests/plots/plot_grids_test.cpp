// Frames and grid lines of plot areas, recorded by a drawing context.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plots/plot_areas.h"
#include "plots/plot_grids.h"
#include "plots/tick_label_painter.h"
#include "plots/tick_labels.h"
#include "shell/recording_draw_context.h"

namespace {

struct Painted {
  std::vector<std::string> lines;
  PlotLayout layout;
};

Painted Paint(double yStep, int options, int gridSlot = 7, double xMax = 1, double xStep = 0.25) {
  std::vector<PlotGroup> groups(1);
  PlotGroup& group = groups[0];
  group.PlotNumber = 1;
  group.yText = "V(OUT)";
  group.AxisMax = {xMax, 1};
  group.GridStep = {xStep, yStep};
  for (int axis = 0; axis < 2; ++axis) SetAxisTickFormat(group, axis);
  RenumberPlotAreas(groups);
  RecordingDrawContext dc(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8}));
  Painted painted;
  LayoutPlotGroups(dc, FontSpec{}, {0, 0, 640, 480}, groups, PlotLayoutOptions{}, painted.layout);
  PlotStyle style;
  style.options = options;
  style.gridSlot = gridSlot;
  DrawFramesAndGrids(dc, groups, painted.layout, style, -1);
  DrawAxesAndTickLabels(dc, groups, painted.layout, {0, 0, 640, 480}, style, false, -1);
  painted.lines = dc.Lines();
  return painted;
}

int Count(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(start, 0) == 0;
  return n;
}

TEST(PlotGridsTest, FramesAndGridLinesOfEachAxis) {
  struct Case {
    const char* what;
    double yStep;
    int options;
    int lines;  // LineTo records
  } cases[] = {
      // X 0 ... 1 step 0.25 and Y 0 ... 1 step 0.5 have 3 and 1 inner lines.
      {"both grids", 0.5, kOptionXGrid | kOptionYGrid, 4},
      {"X grid only", 0.5, kOptionXGrid, 3},
      {"tick marks draw two pieces", 0.5, kOptionXGrid | kOptionYGrid | kOptionTickMarks, 8},
      {"a step too fine draws nothing", 1e-9, kOptionYGrid, 0},
      {"zero line on the bottom edge is left out", 0.5, kOptionZeroLine, 0},
  };
  for (const Case& c : cases) {
    const Painted painted = Paint(c.yStep, c.options);
    EXPECT_EQ(Count(painted.lines, "Rectangle"), 1) << c.what;
    EXPECT_EQ(Count(painted.lines, "LineTo"), c.lines) << c.what;
  }
}

TEST(PlotGridsTest, AGridInTheBackgroundColourIsFlippedForThePaint) {
  const Painted painted = Paint(0.5, kOptionYGrid, 15);
  ASSERT_EQ(Count(painted.lines, "LineTo"), 1);
  for (const std::string& line : painted.lines) {
    if (line.rfind("LineTo", 0) != 0) continue;
    EXPECT_NE(line.find("pen 0"), std::string::npos) << line;
  }
}

std::vector<std::string> Texts(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    if (line.rfind("TextOut", 0) != 0) continue;
    const std::size_t open = line.find('"');
    texts.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
  }
  return texts;
}

TEST(PlotGridsTest, TickLabelsOfBothAxes) {
  const Painted painted = Paint(0.25, kOptionXGrid | kOptionYGrid);
  // The X labels under the plot, then the Y column left of it.
  EXPECT_EQ(Texts(painted.lines), (std::vector<std::string>{"0", "0.25", "0.5", "0.75", "1", "0", "0.25", "0.5",
                                                            "0.75", "1"}));
  // The X "0" starts at the plot's left edge one pixel below it; the Y "1"
  // ends 2 pixels left of the plot, centred on the top line.
  EXPECT_EQ(Count(painted.lines, "TextOut (39,433) \"0\""), 1);
  EXPECT_EQ(Count(painted.lines, "TextOut (29,8) \"1\""), 1);
}

// A label of the left end wider than a character, such as "0m" of a time
// axis, stays at the plot's left edge.
TEST(PlotGridsTest, TheLabelOfTheLeftEndStaysWhenItIsWide) {
  const Painted painted = Paint(0.25, kOptionXGrid | kOptionYGrid, 7, 3e-3, 0.6e-3);
  const std::vector<std::string> texts = Texts(painted.lines);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "0m");
  EXPECT_EQ(Count(painted.lines, "TextOut (39,433) \"0m\""), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "3m"), 1) << "the right end as well";
}

}  // namespace
