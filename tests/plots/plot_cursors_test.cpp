// Cursor mode on synthetic runs: the Next Interpolated stops, the jump modes,
// placing and moving the cursors, and the read-out table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/analysis_kinds.h"
#include "core/format_number.h"
#include "plots/axis_captions.h"
#include "plots/axis_value_text.h"
#include "plots/chart_range.h"
#include "plots/cursor_painter.h"
#include "plots/cursor_readouts.h"
#include "plots/cursor_search.h"
#include "plots/plot_areas.h"
#include "plots/plot_cursors.h"
#include "plots/plot_modes.h"
#include "plots/plot_mouse.h"
#include "plots/plot_paint.h"
#include "plots/tick_labels.h"
#include "shell/preference_values.h"
#include "shell/recording_draw_context.h"

namespace {

using Run = std::vector<std::pair<double, double>>;

// One curve: its plot area and its runs of (X, Y).
struct Curve {
  int plotNumber = 1;
  std::vector<Run> runs;
  int digital = 0;
};

// A plot view whose store holds the curves' runs, every curve with the same
// number of runs. An AC view stores each (X, Y) as the parts of the point's
// complex Y, at the frequencies 1, 2, ... Hz.
class Runs {
 public:
  // The number of runs is taken from the first curve and the others are indexed with it unchecked,
  // so curves must not be empty and each curve needs at least as many runs. Point indices go on
  // from run to run: with 6 points per run, run 1 starts at point 6.
  explicit Runs(const std::vector<Curve>& curves, int kind = kTransientAnalysis) {
    view.analysisKind = kind;
    for (const Curve& curve : curves) {
      PlotGroup group;
      group.PlotNumber = curve.plotNumber;
      group.Digital = curve.digital;
      group.AxisVariable = {'T', 0};
      view.plotGroups.push_back(group);
    }
    // The groups and their count have to be complete before AllocateRunData, since storing a point
    // uses the columns each group was given.
    view.plottedCount = static_cast<int>(curves.size());
    RenumberPlotAreas(view.plotGroups);
    view.AllocateRunData();
    view.ResetRunDataStore();
    for (std::size_t r = 0; r < curves.front().runs.size(); ++r) {
      // Within a run each curve stores its points before the next run starts, so one call of
      // RecordRunStart covers all groups.
      view.RecordRunStart();
      for (std::size_t g = 0; g < curves.size(); ++g) Store(view.plotGroups[g], curves[g].runs[r]);
    }
  }
  PlotGroup& Group(int index = 0) { return view.plotGroups[static_cast<std::size_t>(index)]; }
  double X(int point, int group = 0) { return view.GetDataValue(Group(group).Column[0], point); }

  PlotView view{kAnalysisPlotWindow, ""};

 private:
  // Kept apart from the constructor because ASSERT_TRUE leaves the function by a return, which
  // googletest allows in void functions but not in constructors. On failure just this run stops
  // being stored.
  void Store(PlotGroup& group, const Run& run) {
    for (const auto& [x, y] : run) {
      ASSERT_TRUE(view.NextPointIndex(group));
      const bool ac = view.analysisKind == kAcAnalysis;
      // In an AC view slot 0 is the frequency, LastPoint + 1, so the first point is at 1 Hz, and
      // slot 1 the magnitude: (3, 4) is stored as 5. The two parts go into slots of their own,
      // which the charts read.
      const double stored[2] = {ac ? group.LastPoint + 1.0 : x, ac ? std::hypot(x, y) : y};
      for (std::size_t slot = 0; slot < 2; ++slot) view.SetDataValue(group.Column[slot], group.LastPoint, stored[slot]);
      if (ac) {
        view.SetDataValue(group.Column[kChartRealSlot], group.LastPoint, x);
        view.SetDataValue(group.Column[kChartImaginarySlot], group.LastPoint, y);
      }
      // Just the extent of slot 0 is kept up to date here; a test that needs a Y range sets the
      // axis itself.
      group.DataMin[0] = std::min(group.DataMin[0], stored[0]);
      group.DataMax[0] = std::max(group.DataMax[0], stored[0]);
    }
  }
};

// X = 0, 1, ... with the given Y values.
Run RunOf(const std::vector<double>& y, double x0 = 0) {
  Run run;
  for (std::size_t i = 0; i < y.size(); ++i) run.push_back({x0 + static_cast<double>(i), y[i]});
  return run;
}

// Y counts the points and ignores x0, so with x0 = 0 each point has Y = X and an interpolated
// cursor can be checked at a glance.
Run Ramp(int points, double x0 = 0) {
  std::vector<double> y;
  for (int i = 0; i < points; ++i) y.push_back(i);
  return RunOf(y, x0);
}

PlotGroup Axis(double min, double max, int linear) {
  PlotGroup group;
  group.AxisMin[0] = min;
  group.AxisMax[0] = max;
  group.LinearAxis[0] = linear;
  return group;
}

TEST(NextInterpolatedTest, StepsToTheAxisStops) {
  const struct {
    const char* name;
    PlotGroup axis;
    double x;
    int key;
    double want;
  } cases[] = {
      {"0...20 Right from 3.4", Axis(0, 20, 1), 3.4, kCursorKeyRight, 4},
      {"0...20 Left from 3.4", Axis(0, 20, 1), 3.4, kCursorKeyLeft, 2},
      {"0...0.5 steps by 0.001", Axis(0, 0.5, 1), 0.2, kCursorKeyRight, 0.201},
      {"a reversed axis takes its span", Axis(20, 0, 1), 3.4, kCursorKeyRight, 4},
      {"log 1...1000 Right from 30", Axis(1, 1000, 0), 30, kCursorKeyRight, 100},
      {"log 1...1000 Left from 30", Axis(1, 1000, 0), 30, kCursorKeyLeft, 10},
      {"log: the axis end is the last stop", Axis(1, 1000, 0), 500, kCursorKeyRight, 1000},
      {"log: nothing beyond the end", Axis(1, 1000, 0), 1000, kCursorKeyRight, 1000},
  };
  for (const auto& c : cases) {
    // On 0...20 the position 3.4 counts as stop 3, so Right gives 4 and Left gives 2, not 3. On
    // the logarithmic axis the stops are decades: 30 goes to 100 or 10, and 500 to the axis end.
    const std::optional<double> x = NextInterpolatedX(c.axis, c.x, c.key, false);
    ASSERT_TRUE(x.has_value()) << c.name;
    // Absolute for small values and relative for those above 1, since a double near 1000 cannot be
    // held to 1e-12.
    EXPECT_NEAR(*x, c.want, 1e-12 * std::max(1.0, c.want)) << c.name;
  }
  // With the minor grids the stops within a decade count too, so 30 goes to 40 and not to 100.
  EXPECT_NEAR(*NextInterpolatedX(Axis(1, 1000, 0), 30, kCursorKeyRight, true), 40, 1e-9) << "minor log grids";
  EXPECT_FALSE(NextInterpolatedX(Axis(5, 5, 1), 5, kCursorKeyRight, false)) << "a span of 0 leaves the cursor";
}

TEST(JumpPointTest, EachModeFindsItsPoint) {
  // Run 0: X 0..5; run 1: X 0.5..5.5 (the points of run 0 lie half-way).
  Runs runs({{1, {RunOf({1, 3, 2, 3, 0, 0}), RunOf({5, 5, 5, 5, 5, 5}, 0.5)}}});
  // Point 0 becomes a skipped point: moving right from the end of run 0 then leads to point 1, and
  // moving left from point 1 leads to point 5.
  runs.Group().SkipPoints = 1;
  const struct {
    const char* name;
    int point, key, mode, want;
  } cases[] = {
      {"Right steps one point", 2, kCursorKeyRight, kJumpNextDataPoint, 3},
      {"Right at the run's end wraps to the first shown point", 5, kCursorKeyRight, kJumpNextDataPoint, 1},
      {"Left at the first shown point wraps to the end", 1, kCursorKeyLeft, kJumpNextDataPoint, 5},
      {"Up on the last run: run 0, the earlier of two as near", 8, kCursorKeyUp, kJumpNextDataPoint, 2},
      {"Down on run 0: the last run at the nearest X", 3, kCursorKeyDown, kJumpNextDataPoint, 8},
      {"Up beyond the new run's X: its last point", 11, kCursorKeyUp, kJumpNextDataPoint, 5},
      {"Down before the new run's X: its first point", 0, kCursorKeyDown, kJumpNextDataPoint, 6},
      {"High takes the first of equal maxima", 4, kCursorKeyRight, kJumpHigh, 1},
      {"Low takes the first of equal minima", 0, kCursorKeyRight, kJumpLow, 4},
      {"Peak from a rise stops before the fall", 0, kCursorKeyRight, kJumpPeak, 1},
      {"Valley from a fall stops before the rise", 1, kCursorKeyRight, kJumpValley, 2},
      {"Peak on a constant curve: the run's first point", 8, kCursorKeyRight, kJumpPeak, 6},
      {"Global High: the first of equal maxima of all runs", 8, kCursorKeyRight, kJumpGlobalHigh, 6},
      {"Global Low over all runs", 8, kCursorKeyRight, kJumpGlobalLow, 4},
      {"a point in no run", 40, kCursorKeyRight, kJumpNextDataPoint, -1},
  };
  // Points 0 to 5 are run 0 and 6 to 11 run 1. Point 8 has X 2.5, as far from X 2 as from X 3 in
  // run 0, and the earlier one, point 2, wins. From point 3 the other run offers X 2.5 and 3.5,
  // and point 8 wins in the same way.
  for (const auto& c : cases)
    EXPECT_EQ(FindJumpPoint(runs.view, runs.Group(), c.point, c.key, c.mode), c.want) << c.name;
}

TEST(JumpPointTest, PeakOnARiseToTheEndIsTheLastPoint) {
  Runs runs({{1, {Ramp(6)}}});
  // The ramp has no fall to stop at, so the search ends at the run's last point.
  EXPECT_EQ(FindJumpPoint(runs.view, runs.Group(), 2, kCursorKeyRight, kJumpPeak), 5);
}

TEST(FindValueInRunTest, SearchesFromTheOffsetRoundTheRun) {
  // Y rises 0..4, falls to 0, rises to 4 again.
  Runs runs({{1, {RunOf({0, 2, 4, 2, 0, 2, 4})}}});
  const struct {
    const char* name;
    double value;
    int slot, offset;
    int want;
    double wantX;
  } cases[] = {
      {"Y 3 from the start: the first rise", 3, 1, 0, 1, 1.5},
      {"Y 3 from offset 2: the fall", 3, 1, 2, 2, 2.5},
      {"Y 3 from offset 5: the second rise", 3, 1, 5, 5, 5.5},
      {"X 2.25 gives the X itself", 2.25, 0, 0, 2, 2.25},
      {"Y 9 is never reached", 9, 1, 0, -1, 0},
  };
  for (const auto& c : cases) {
    double x = 0;
    // The result is the point at which the crossed segment starts, and x the interpolated place: Y
    // goes from 2 at point 1 to 4 at point 2, so Y 3 gives point 1 and X 1.5. With slot 0 the
    // value is searched in X instead of Y.
    EXPECT_EQ(FindValueInRun(runs.view, runs.Group(), c.value, c.slot, c.offset, 0, x), c.want) << c.name;
    // Without a hit the result is -1 and x carries no position, so it is not compared.
    if (c.want >= 0) {
      EXPECT_NEAR(x, c.wantX, 1e-12) << c.name;
    }
  }
}

// The cursor drawing a move asks for, as a log.
struct RecordingSurface : CursorSurface {
  // Each call leaves one line with the area's number, so a test can check how often and in which
  // order the cursors are erased and shown.
  void DrawCursors(bool show, int plotNumber) override {
    lines.push_back((show ? "show " : "erase ") + std::to_string(plotNumber));
  }
  // No layout: these tests move the cursors by keys and by values, which need no pixel positions.
  const PlotLayout* Layout() const override { return nullptr; }
  std::vector<std::string> lines;
};

class PlotCursorsTest : public ::testing::Test {
 protected:
  PlotCursorsTest() {
    // The cursor keys act in Cursor mode alone, so the plot type and that mode are set before any
    // test sends one.
    modes.SetType(kPlotView);
    modes.SetMode(kModeCursor);
    // Tests change the alignment preferences, which are shared by the whole program, so a copy is
    // kept and the destructor puts it back even after a failed check.
    saved = Prefs();
  }
  ~PlotCursorsTest() override { Prefs() = saved; }
  void Start(Runs& runs) {
    // A test may call Start once per case: the cursors are built anew and reset to the ends of run
    // 0, so nothing of the case before remains.
    cursors = std::make_unique<PlotCursors>(runs.view, modes, state);
    cursors->SetSurface(&surface);
    cursors->ResetCursors();
  }

  // The mode, the state and the surface are declared before cursors, which keeps working on them,
  // so they are destroyed after it.
  DocumentView modes;
  PlotViewState state;
  RecordingSurface surface;
  std::unique_ptr<PlotCursors> cursors;
  Preferences saved;
};

TEST_F(PlotCursorsTest, TheKeysMoveTheirCursorAndRedrawItsArea) {
  Runs runs({{1, {Ramp(10)}}});
  Start(runs);
  PlotGroup& g = runs.Group();
  EXPECT_EQ(CursorPointIndex(g, 0), 0) << "reset: the left cursor on the first point";
  EXPECT_EQ(CursorPointIndex(g, 1), 9) << "reset: the right cursor on the run's end";
  // 761 is the Right arrow for the left cursor. Two steps of one point lead from point 0 to point
  // 2, where the ramp has X = Y = 2.
  cursors->CursorArrowCommand(761);
  cursors->CursorArrowCommand(761);
  EXPECT_EQ(CursorPointIndex(g, 0), 2);
  EXPECT_DOUBLE_EQ(g.CursorX[0], 2);
  EXPECT_DOUBLE_EQ(g.CursorY[0], 2);
  cursors->CursorArrowCommand(764);
  EXPECT_EQ(CursorPointIndex(g, 1), 8) << "Shift+Left moves the right cursor";
  EXPECT_EQ(state.lastCursorKey, 761) << "only the arrows become the last cursor key";
  EXPECT_EQ(state.lastMovedCursor, 1);
  // Three moves leave three pairs. The erase comes before the show, because the old lines have to
  // go while the cursor still holds its old position.
  EXPECT_EQ(surface.lines, (std::vector<std::string>{"erase 1", "show 1", "erase 1", "show 1", "erase 1", "show 1"}));
  modes.SetMode(kModeSelect);
  cursors->CursorArrowCommand(761);
  EXPECT_EQ(CursorPointIndex(g, 0), 2) << "outside Cursor mode the keys do nothing";
}

TEST_F(PlotCursorsTest, ACursorBeyondTheDataIsClampedToItsEnd) {
  Runs runs({{1, {RunOf({0, 1, 4, 9})}}});
  Start(runs);
  PlotGroup& g = runs.Group();
  // The X asked for, 7.5, lies beyond the last point at X 3. The cursor takes that point's X and Y
  // instead of extending the curve's slope; -2 below is treated likewise at the first point.
  cursors->SetCursorPoint(0, 0, 3, 7.5);
  EXPECT_DOUBLE_EQ(g.CursorX[0], 3);
  EXPECT_DOUBLE_EQ(g.CursorY[0], 9) << "Y read from the last point";
  EXPECT_EQ(CursorPointIndex(g, 0), 3);
  cursors->SetCursorPoint(0, 0, 0, -2.0);
  EXPECT_DOUBLE_EQ(g.CursorX[0], 0);
  EXPECT_DOUBLE_EQ(g.CursorY[0], 0);
}

TEST_F(PlotCursorsTest, NextInterpolatedLandsOnTheStopExactly) {
  Runs runs({{1, {RunOf({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180,
                          190, 200})}}});
  // Set before the cursors start, as the stops are derived from the axis range and not from the
  // spacing of the data.
  runs.Group().AxisMax[0] = 20;
  Start(runs);
  PlotGroup& g = runs.Group();
  // The cursor stands between points 3 and 4, at an X without a data point, which is what the jump
  // has to leave.
  cursors->SetCursorPoint(0, 0, 3, 3.4);
  state.jumpMode = kJumpNextInterpolated;
  cursors->CursorArrowCommand(761);
  EXPECT_DOUBLE_EQ(g.CursorX[0], 4);
  EXPECT_NEAR(g.CursorY[0], 40, 1e-9);
  cursors->CursorArrowCommand(760);
  cursors->CursorArrowCommand(760);
  // The stops are 1 apart: two steps to the left lead from 4 over 3 to 2.
  EXPECT_DOUBLE_EQ(g.CursorX[0], 2);
}

TEST_F(PlotCursorsTest, AlignZTakesBothCursorsToTheNextRun) {
  Runs runs({{1, {Ramp(5), Ramp(5), Ramp(5)}}});
  const struct {
    int alignZ;
    int wantRight;
  } cases[] = {{1, 1}, {0, 0}};
  for (const auto& c : cases) {
    // The preference is read when the key is handled; Start then puts both cursors back on run 0,
    // so that the second case does not begin on run 1.
    Prefs().alignZ = c.alignZ;
    Start(runs);
    cursors->CursorArrowCommand(762);
    EXPECT_EQ(runs.Group().CursorRun[0], 1) << "AlignZ " << c.alignZ;
    // 762 moves the left cursor to the next run in either case. The right one follows to run 1
    // with AlignZ on and stays on run 0 with it off.
    EXPECT_EQ(runs.Group().CursorRun[1], c.wantRight) << "AlignZ " << c.alignZ;
  }
}

TEST_F(PlotCursorsTest, AlignCursorsTakesEveryAreaToTheSameX) {
  // Two areas over the same X; the second area's Y is twice the first's.
  Runs runs({{1, {Ramp(10)}}, {2, {RunOf({0, 2, 4, 6, 8, 10, 12, 14, 16, 18})}}});
  const struct {
    int alignCursors;
    double wantOtherX;
  } cases[] = {{0, 0}, {1, 3.5}};
  for (const auto& c : cases) {
    Prefs().alignCursors = c.alignCursors;
    Start(runs);
    // Point 3 and X 3.5 place the left cursor of the first area half-way between two points.
    // Without alignment the second area's cursor stays at its reset position, X 0.
    cursors->MoveCursor(0, 0, 3, 3.5);
    EXPECT_DOUBLE_EQ(runs.Group(0).CursorX[0], 3.5);
    EXPECT_DOUBLE_EQ(runs.Group(1).CursorX[0], c.wantOtherX) << "Align Cursors " << c.alignCursors;
    if (c.alignCursors) {
      // The second curve has Y 6 at X 3 and 8 at X 4, so at 3.5 it reads 7; copying the first
      // area's Y would give 3.5.
      EXPECT_NEAR(runs.Group(1).CursorY[0], 7, 1e-12) << "interpolated on the other curve";
    }
  }
}

TEST_F(PlotCursorsTest, TopAndBottomFindTheExtremeRunAtTheCursorsX) {
  Runs runs({{1, {RunOf({0, 1, 2, 3}), RunOf({0, 5, 6, 7}), RunOf({0, -1, -2, -3})}}});
  Start(runs);
  const struct {
    int mode, wantRun;
    double wantY;
  } cases[] = {{kJumpTop, 1, 6}, {kJumpBottom, 2, -2}};
  for (const auto& c : cases) {
    // Back to run 0 at point 2 before each jump, as the case before has left the cursor on another
    // run. Without an X the cursor takes the point's own.
    cursors->SetCursorPoint(0, 0, 2, std::nullopt);
    // At X 2 the runs have Y 2, 6 and -2, so Top picks run 1 and Bottom run 2; the highest point
    // of a whole run would not matter.
    cursors->CursorKeyStep(0, 0, c.mode);
    EXPECT_EQ(runs.Group().CursorRun[0], c.wantRun) << c.mode;
    EXPECT_DOUBLE_EQ(runs.Group().CursorY[0], c.wantY) << c.mode;
  }
}

TEST(CursorSlopeTest, SlopesPerOctaveDecadeOrUnitOfX) {
  const struct {
    const char* name;
    int xVariable;
    const char* yText;
    int method;
    double x0, x1, dy;
    const char* want;  // the number, or "INF"
  } cases[] = {
      {"dB per octave", 'F', "DB(V(OUT))", 1, 1e3, 2e3, -6, "-6"},
      {"dB per decade", 'F', "db(V(OUT))", 2, 1e3, 1e4, -20, "-20"},
      {"a left X of 0", 'F', "DB(V(OUT))", 1, 0, 1e3, -6, "INF"},
      {"no decibels: per unit of X", 'F', "V(OUT)", 1, 1e3, 2e3, -6, "-0.006"},
      {"time axis: per unit of X", 'T', "DB(V(OUT))", 2, 1, 3, 4, "2"},
      {"a delta X of 0", 'T', "V(OUT)", 0, 1, 1, 4, "INF"},
  };
  for (const auto& c : cases) {
    PlotGroup group;
    group.AxisVariable = {c.xVariable, 0};
    group.yText = c.yText;
    group.slopeMethod = c.method;
    // From 1e3 to 2e3 is one octave, so -6 dB gives -6; from 1e3 to 1e4 is one decade. Without
    // decibels the same -6 is divided by 1000, giving -0.006. The logarithmic methods need a left
    // X above 0, hence INF at 0.
    const std::string text = CursorSlopeText(group, c.x0, c.x1, 1.0, 1.0 + c.dy);
    // want is a character pointer, so it is turned into a string; comparing it directly would
    // compare addresses.
    if (std::string(c.want) == "INF") {
      EXPECT_EQ(text, "INF") << c.name;
    } else {
      // The slope comes back as a rounded text, so it is compared within a thousandth of the value
      // wanted.
      EXPECT_NEAR(std::stod(text), std::stod(c.want), 1e-3 * std::abs(std::stod(c.want))) << c.name << ": " << text;
    }
  }
}

// The read-out headings a paint in Cursor mode draws, with their rectangles.
struct Heading {
  std::string text;
  int left, right;
};

std::vector<Heading> HeadingsOf(int chartType, int digital, PlotLayout& layout) {
  // Five points, X 0 to 4 with Y between 0 and 1, which matches the axis range set below. The last
  // initialiser marks the curve as digital or not.
  Runs runs({{1, {RunOf({0, 1, 0, 1, 0})}, digital}});
  PlotGroup& g = runs.Group();
  g.ChartType = chartType;
  g.AxisMax = {4, 1};
  g.xText = "T";
  g.yText = "V(OUT)";
  for (int axis = 0; axis < 2; ++axis) SetAxisTickFormat(g, axis);
  // The constructor numbered the areas before the chart type was set, so the areas are numbered
  // again and their kinds derived once the group is complete.
  RenumberPlotAreas(runs.view.plotGroups);
  SetPlotAreaKinds(runs.view.plotGroups);
  // Each character counts as 8 pixels, so the layout and the expected positions do not depend on
  // the fonts installed.
  RecordingDrawContext dc(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8}));
  PlotPaintRequest request;
  request.area = {0, 0, 640, 480};
  request.runCount = 1;
  request.options.cursorMode = true;
  request.captions.cursorMode = true;
  PaintPlotView(
      dc, runs.view.plotGroups, request,
      [&](int column, int point) { return runs.view.GetDataValue(column, point); }, [] { return false; }, layout);
  std::vector<Heading> headings;
  for (const std::string& line : dc.Lines()) {
    char text[64] = {};
    int l, t, r, b;
    // A line counts when all five parts are read: four edges and a quoted text. Other primitives
    // fail to match and are skipped. At most 63 characters are read, which leaves room for the
    // closing zero in text.
    if (std::sscanf(line.c_str(), "DrawText (%d,%d) (%d,%d) \"%63[^\"]\"", &l, &t, &r, &b, text) != 5) continue;
    const std::string s = text;
    // The space in " Left" and " Right" picks up the chart headings such as "F Left", whose first
    // word differs from column to column.
    if (s == "Left" || s == "Right" || s == "Delta" || s == "Slope" || s.find(" Left") != std::string::npos ||
        s.find(" Right") != std::string::npos)
      headings.push_back({s, l, r});
  }
  return headings;
}

TEST(CursorReadoutTest, HeadingsStandInColumnsOfAFifthOfThePlot) {
  PlotLayout layout;
  const std::vector<Heading> headings = HeadingsOf(0, 0, layout);
  ASSERT_EQ(headings.size(), 4u);
  const Rect& plot = layout.groups[0].plot;
  // Column 0 holds the names, so heading k stands in column k + 1. With a plot 500 wide the
  // columns are 100 wide and "Left" reaches from 101 to 200 right of the plot's edge; the + 1
  // keeps neighbours from touching.
  const int width = (plot.right - plot.left) / 5;
  const char* names[] = {"Left", "Right", "Delta", "Slope"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(headings[static_cast<std::size_t>(k)].text, names[k]);
    EXPECT_EQ(headings[static_cast<std::size_t>(k)].left, plot.left + (k + 1) * width + 1) << names[k];
    EXPECT_EQ(headings[static_cast<std::size_t>(k)].right, plot.left + (k + 2) * width) << names[k];
  }
}

TEST(CursorReadoutTest, ChartsAndDigitalAreasHaveTheirOwnHeadings) {
  const struct {
    const char* name;
    int chartType, digital;
    std::vector<std::string> want;
  } cases[] = {
      {"polar", 1, 0, {"F Left", "VSWR Left", "Mag/Ang Left", "F Right", "VSWR Right", "Mag/Ang Right"}},
      {"Smith", 2, 0, {"F Left", "VSWR Left", "Z Left", "F Right", "VSWR Right", "Z Right"}},
      {"all digital: no slope", 0, 1, {"Left", "Right", "Delta"}},
  };
  for (const auto& c : cases) {
    // A layout for each case, as painting fills it in for the area kind at hand.
    PlotLayout layout;
    std::vector<std::string> texts;
    for (const Heading& h : HeadingsOf(c.chartType, c.digital, layout)) texts.push_back(h.text);
    EXPECT_EQ(texts, c.want) << c.name;
  }
}


// A chart painted in Cursor mode: a polar (1) or Smith (2) curve of
// (real, imaginary) points, laid out on a 640 x 480 screen.
struct PaintedChart {
  // The points go in as real and imaginary parts through the AC kind of Runs. The chart type must
  // be set before the area kinds are derived, and both before the first paint, which fills the
  // layout.
  PaintedChart(int chartType, const Run& points) : runs({{1, {points}}}, kAcAnalysis) {
    PlotGroup& g = runs.Group();
    g.ChartType = chartType;
    g.AxisMax = {1, 1};
    g.yText = "V(OUT)";
    for (int axis = 0; axis < 2; ++axis) SetAxisTickFormat(g, axis);
    SetPlotAreaKinds(runs.view.plotGroups);
    Paint();
  }
  void Paint() {
    // A new context for each paint, so after a second one Drew and DrewValue look at that paint's
    // texts alone.
    dc = std::make_unique<RecordingDrawContext>(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8}));
    PlotPaintRequest request;
    request.area = {0, 0, 640, 480};
    request.runCount = 1;
    request.options.cursorMode = true;
    request.captions.cursorMode = true;
    PaintPlotView(*dc, runs.view.plotGroups, request, Reader(), [] { return false; }, layout);
  }
  PointReader Reader() {
    // The reader keeps a pointer to this chart, so it may be used just as long as the chart lives
    // and stays in place.
    return [this](int column, int point) { return runs.view.GetDataValue(column, point); };
  }
  bool Drew(const std::string& text) const {
    // The quotes are part of the search, so the whole text has to match and not a piece of a
    // longer one.
    for (const std::string& line : dc->Lines())
      if (line.find("\"" + text + "\"") != std::string::npos) return true;
    return false;
  }
  // A text that reads as the value to four digits.
  bool DrewValue(double value) const {
    for (const DrawRecord& r : dc->Records()) {
      // Texts that do not start with a digit or a point are skipped, since atof would read a
      // heading as 0. Negative numbers are skipped with them. The cast is needed because isdigit
      // is undefined for negative characters.
      if (r.text.empty() || !(std::isdigit(static_cast<unsigned char>(r.text[0])) || r.text[0] == '.')) continue;
      // The tolerance is relative to the value, so a value of 0 can never be found this way.
      if (std::abs(std::atof(r.text.c_str()) - value) < 1e-3 * std::abs(value)) return true;
    }
    return false;
  }
  Runs runs;
  PlotLayout layout;
  std::unique_ptr<RecordingDrawContext> dc;
};

TEST(ChartCursorTest, APolarChartsOuterRingIsItsLargestMagnitude) {
  PaintedChart chart(1, {{3, 4}, {0, -6}, {1, 1}});
  const PlotGroup& g = chart.runs.Group();
  // The magnitudes are 5, 6 and about 1.41. The sign of a part does not matter, so (0, -6) beats
  // (3, 4).
  EXPECT_DOUBLE_EQ(MaxPolarMagnitude(g, chart.Reader()), 6) << "(0, -6) is the farthest point";
  const GroupLayout& laid = chart.layout.groups[0];
  // Screen Y grows downwards, so -6 lies below the centre, at plus the radius.
  EXPECT_EQ(MapAxisValue(laid.mapping[kAxisY], -6), laid.chartCentre.y + laid.chartRadius)
      << "the farthest point lies on the outer ring, not |Y range| = 1";
  // A group that is no polar chart has no such magnitude and gives 1.
  PlotGroup rectangular;
  EXPECT_DOUBLE_EQ(MaxPolarMagnitude(rectangular, chart.Reader()), 1);
}

TEST(ChartCursorTest, ASmithCursorDrawsItsResistanceCircleWhenItFits) {
  const struct {
    const char* name;
    double re, im;  // the cursor's reflection coefficient
    bool circle;
  } cases[] = {
      {"z = 1: the r = 1 circle", 0, 0, true},
      {"z = 3 + 0j", 0.5, 0, true},
      {"r = -0.5: twice the chart's width", -3, 0, false},
  };
  for (const auto& c : cases) {
    PaintedChart chart(2, {{0, 0}, {0.5, 0.5}});
    PlotGroup& g = chart.runs.Group();
    // Both cursors get the same position, so each shape they draw is counted twice.
    g.CursorX = {c.re, c.re};
    g.CursorY = {c.im, c.im};
    // A context of its own, so that the circles of the chart's grid, drawn by the paint before,
    // are not counted.
    RecordingDrawContext dc;
    // The impedance is z = (1 + c) / (1 - c) for the coefficient c: 0.5 gives 3, and -3 gives -2 /
    // 4 = -0.5. The circle of resistance r has the radius 1 / (1 + r), here 2 on a chart of radius
    // 1, too large to be drawn.
    DrawCursor(dc, chart.runs.view.plotGroups, chart.layout, 0, CursorPaint{0, false});
    int circles = 0;
    for (const DrawRecord& r : dc.Records()) circles += r.primitive == "Ellipse";
    EXPECT_EQ(circles, c.circle ? 2 : 0) << c.name << ": one circle per cursor or none";
  }
}

TEST(ChartCursorTest, HorizontalCursorsFollowTheChart) {
  const struct {
    const char* name;
    int chartType;
    double re, im;
    const char* primitive;
  } cases[] = {
      {"polar: the radius through the point", 1, 0.3, 0.4, "LineTo"},
      {"Smith off the axis: the reactance arc", 2, 0.2, 0.4, "Arc"},
      {"Smith on the axis: the axis", 2, 0.5, 0, "LineTo"},
  };
  for (const auto& c : cases) {
    PaintedChart chart(c.chartType, {{0, 0}, {0.5, 0.5}});
    PlotGroup& g = chart.runs.Group();
    g.CursorX = {c.re, c.re};
    g.CursorY = {c.im, c.im};
    RecordingDrawContext without, with;
    // The same cursors are drawn without and with their horizontal part. The difference of the two
    // counts leaves what that part adds, whatever lines or arcs the rest uses.
    DrawCursor(without, chart.runs.view.plotGroups, chart.layout, 0, CursorPaint{0, false});
    DrawCursor(with, chart.runs.view.plotGroups, chart.layout, 0, CursorPaint{0, true});
    int added = 0;
    for (const DrawRecord& r : with.Records()) added += r.primitive == c.primitive;
    for (const DrawRecord& r : without.Records()) added -= r.primitive == c.primitive;
    // For the point 0.2 + 0.4j z is 1 + 1j, so its reactance arc is drawn. At 0.5 the reactance is
    // 0 and the arc becomes the straight axis, hence a line.
    EXPECT_EQ(added, 2) << c.name << ": one per cursor";
  }
}

TEST(ChartCursorTest, PolarReadoutsShowFrequencyVswrAndMagnitudeAngle) {
  PaintedChart chart(1, {{0, 0.5}, {0.25, 0}});
  PlotGroup& g = chart.runs.Group();
  g.CursorX = {0, 0.25};
  g.CursorY = {0.5, 0};
  g.CursorZ = {1000, 2000};
  // The constructor painted before the cursors had these values, so the chart is painted again;
  // the checks below read the new context.
  chart.Paint();
  EXPECT_TRUE(chart.Drew("F Left"));
  EXPECT_TRUE(chart.Drew("Mag/Ang Right"));
  // For a magnitude m the VSWR is (1 + m) / (1 - m): 1.5 / 0.5 = 3 for the left cursor.
  EXPECT_TRUE(chart.DrewValue(3)) << "|0.5j| gives a VSWR of 3";
  EXPECT_TRUE(chart.Drew(FormatComplexValue(g, 0, 0.5, true))) << "magnitude and angle of the left cursor";
  EXPECT_TRUE(chart.DrewValue(1.25 / 0.75)) << "|0.25|: 1.25 / 0.75";
  std::string frequency;
  EXPECT_TRUE(chart.Drew(FormatNumber(frequency, 2000, 3, 0, 0))) << "the right cursor's frequency: " << frequency;
}

TEST_F(PlotCursorsTest, APolarClickTakesTheNearestPoint) {
  PaintedChart chart(1, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
  // A click gives pixels, which can be turned into a point just with the painted layout. The
  // fixture's surface returns none, so this one takes its place and the cursors are built here
  // instead of by Start.
  struct LaidOut : CursorSurface {
    void DrawCursors(bool, int) override {}
    const PlotLayout* Layout() const override { return layout; }
    const PlotLayout* layout = nullptr;
  } surface;
  surface.layout = &chart.layout;
  cursors = std::make_unique<PlotCursors>(chart.runs.view, modes, state);
  cursors->SetSurface(&surface);
  const GroupLayout& g = chart.layout.groups[0];
  // Just left of the top point (0, 1).
  cursors->CursorClick(kPlotMouseLeft, {g.chartCentre.x - 3, g.chartCentre.y - g.chartRadius + 2});
  EXPECT_EQ(CursorPointIndex(chart.runs.Group(), 0), 1);
  EXPECT_DOUBLE_EQ(chart.runs.Group().CursorX[0], 0);
  EXPECT_DOUBLE_EQ(chart.runs.Group().CursorY[0], 1) << "on the point (0, 1)";
  // The points were stored at 1, 2, 3 and 4 Hz, so point 1 is at 2 Hz.
  EXPECT_DOUBLE_EQ(chart.runs.Group().CursorZ[0], 2) << "at its frequency";
  // The leftmost place of the ring is (-1, 0), point 2; the right button moves cursor 1 there and
  // leaves cursor 0 alone.
  cursors->CursorClick(kPlotMouseRight, {g.chartCentre.x - g.chartRadius, g.chartCentre.y});
  EXPECT_EQ(CursorPointIndex(chart.runs.Group(), 1), 2);
  modes.SetType(kPlotView);
  modes.SetMode(kModeCursor);
  // The keys follow the order of the points and not the X direction: from point 1 the next is
  // point 2 at (-1, 0), though it lies to the left.
  cursors->CursorArrowCommand(761);
  EXPECT_EQ(CursorPointIndex(chart.runs.Group(), 0), 2) << "Right steps to the next point";
  EXPECT_DOUBLE_EQ(chart.runs.Group().CursorX[0], -1);
  EXPECT_DOUBLE_EQ(chart.runs.Group().CursorY[0], 0);
  // The real parts run 1, 0, -1, 0, so -0.5 is first passed between points 1 and 2, and the cursor
  // is given the earlier of them. Slot 0 would search the frequencies, where -0.5 does not occur.
  EXPECT_TRUE(cursors->SetCursorAtValue(0, -0.5, 0, kChartRealSlot, 0, 0)) << "Go to X reads the real part";
  EXPECT_EQ(CursorPointIndex(chart.runs.Group(), 0), 1) << "between (0, 1) and (-1, 0)";
}

}  // namespace
