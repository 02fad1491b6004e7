// Redrawing stored curves: merged straight runs, turning curves and the
// colours of runs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/status_sink.h"
#include "plots/curve_painter.h"
#include "shell/recording_draw_context.h"

namespace {

// Columns 0 (X) and 1 (Y) of one run of stored points.
struct Stored {
  std::vector<std::vector<double>> columns{2};
  double Read(int column, int point) const { return columns[column][point]; }
};

struct Drawn {
  int segments = 0;
  bool finished = true;
};

Drawn Draw(const Stored& stored, const std::function<bool()>& stop = [] { return false; }) {
  PlotGroup group;
  group.Column = {0, 1};
  group.LastPoint = static_cast<int>(stored.columns[0].size()) - 1;
  group.RunFirstPoint = {0};
  group.RunLastPoint = {group.LastPoint};
  GroupLayout layout;
  layout.plot = layout.clip = {0, 0, 400, 400};
  double lo = -1, hi = 1;
  layout.mapping[kAxisX] = SetAxisMapping(kAxisX, true, lo, hi, 400, 400);
  lo = -1, hi = 1;
  layout.mapping[kAxisY] = SetAxisMapping(kAxisY, true, lo, hi, 400, 0);
  RecordingDrawContext dc;
  Drawn drawn;
  drawn.finished = DrawCurveRuns(dc, group, layout,
                                 [&](int column, int point) { return stored.Read(column, point); }, 0, 0, stop);
  for (const std::string& line : dc.Lines()) drawn.segments += line.rfind("LineTo", 0) == 0;
  return drawn;
}

TEST(CurvePainterTest, StraightRunsMergeAndTurningCurvesDoNot) {
  Stored line, loop, corner;
  for (int i = 0; i < 10000; ++i) {
    line.columns[0].push_back(-1 + 2.0 * i / 9999);
    line.columns[1].push_back(-1 + 2.0 * i / 9999);
  }
  for (int i = 0; i <= 40; ++i) {  // out along the bottom and back along the top
    const double t = 2 * M_PI * i / 40;
    loop.columns[0].push_back(0.8 * std::cos(t));
    loop.columns[1].push_back(0.8 * std::sin(t) + (i < 20 ? -0.1 : 0.1));
  }
  for (double x : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
    corner.columns[0].push_back(x);
    corner.columns[1].push_back(x < 0.1 ? x : 0.0);
  }
  EXPECT_EQ(Draw(line).segments, 1);
  EXPECT_EQ(Draw(loop).segments, 40);
  EXPECT_EQ(Draw(corner).segments, 2);
}

TEST(CurvePainterTest, StopEndsTheDrawing) {
  Stored line;
  for (int i = 0; i < 5000; ++i) {
    line.columns[0].push_back(-1 + 2.0 * i / 4999);
    line.columns[1].push_back(std::sin(i * 0.01));
  }
  const Drawn drawn = Draw(line, [] { return true; });
  EXPECT_FALSE(drawn.finished);
  EXPECT_EQ(drawn.segments, 0);
}

// A curve of more than 100,000 points reports its redraw in the status bar
// (at its start and every twentieth after the first hundredth), then the
// bar shows its text again; a short curve reports nothing.
TEST(CurvePainterTest, ALongRedrawShowsItsProgressAndTheWayToStopIt) {
  struct Status : StatusSink {
    void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
  } status;
  SetStatusSink(&status);
  ::ShowStatusText("Ready");
  for (const int points : {1000, 200001}) {
    status.texts.clear();
    Stored curve;
    for (int i = 0; i < points; ++i) {
      curve.columns[0].push_back(-1 + 2.0 * i / (points - 1));
      curve.columns[1].push_back(std::sin(i * 0.001));
    }
    Draw(curve);
    if (points == 1000) {
      EXPECT_TRUE(status.texts.empty());
      continue;
    }
    ASSERT_GT(status.texts.size(), 10u);
    EXPECT_EQ(status.texts.front(), "Plotting data points for graph  0% complete. Press Esc to stop plotting.");
    EXPECT_EQ(status.texts.back(), "Ready");
  }
  SetStatusSink(nullptr);
}

// Points without a value break the curve: the line stops before them and
// starts again after them, never reaching for a pixel of their own.
TEST(CurvePainterTest, PointsWithoutAValueAreGaps) {
  struct Case {
    const char* name;
    std::vector<int> gaps;
    int segments;
  };
  const Case cases[] = {{"one inside", {5}, 2}, {"two together", {4, 5}, 2}, {"the first", {0}, 1},
                        {"the last", {10}, 1},  {"every other", {1, 3, 5, 7, 9}, 0}};
  for (const Case& c : cases) {
    Stored stored;
    for (int i = 0; i <= 10; ++i) {
      stored.columns[0].push_back(-1 + 0.2 * i);
      stored.columns[1].push_back(0.5);
    }
    for (const int gap : c.gaps) stored.columns[1][static_cast<std::size_t>(gap)] = std::nan("");
    EXPECT_EQ(Draw(stored).segments, c.segments) << c.name;
  }
}

TEST(CurvePainterTest, RainbowRunsCycleThroughTheSlots) {
  PlotGroup group;
  group.style.lineColor = 12;
  EXPECT_EQ(RunColor(group, 5), 12);
  group.style.rainbow = 1;
  EXPECT_EQ(RunColor(group, 0), 12);
  EXPECT_EQ(RunColor(group, 65), 1);
  EXPECT_EQ(RunColor(group, 3), 3);
}

}  // namespace
