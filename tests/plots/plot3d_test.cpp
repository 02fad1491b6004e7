// The 3D plot: its grid from synthetic stepped runs, the projection and
// fit, the patch colours, the axis labels, the contour lines and the keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "plots/plot3d_axes.h"
#include "plots/plot3d_contour.h"
#include "plots/plot3d_cursors.h"
#include "plots/plot3d_grid.h"
#include "plots/plot3d_pages.h"
#include "plots/plot3d_record.h"
#include "circuit/performance_windows.h"
#include "plots/plot3d_render.h"
#include "plots/plot3d_rotation.h"
#include "plots/plot3d_view.h"
#include "shell/recording_draw_context.h"

namespace {

// A transient analysis whose curve V(2) over T was run once per value of
// the step slot R1; run r has Y = f(r, t) at `points` times from 0 to tEnd.
struct SteppedRuns : ::testing::Test {
  // AnalysisRun lives outside the fixture and Make switches stepping on in it, so it goes back to
  // its default before and after each test. Otherwise a stepped run would leak into the next test.
  void SetUp() override { AnalysisRun = AnalysisRunState(); }
  void TearDown() override { AnalysisRun = AnalysisRunState(); }

  // Sample i lies at tEnd * i / (points - 1), so both ends are sampled and points must be at least
  // 2; with 1 the time would be 0 / 0. Eleven points over 5 ms lie 0.5 ms apart.
  void Make(const std::vector<double>& values, const std::function<double(int, double)>& f, int points = 501,
            double tEnd = 5e-3) {
    StepSlot& slot = document.kinds[0].stepSlots[0];
    slot.flags |= kStepEnabled;
    slot.name = "R1";
    view.SlotValues(0).valueCount = static_cast<int>(values.size());
    AnalysisRun.SteppingActive = 1;
    PlotGroup group;
    group.PlotNumber = 1;
    group.xText = "T";
    group.yText = "V(2)";
    view.plotGroups = {group};
    view.plottedCount = 1;
    view.AllocateRunData();
    view.ResetRunDataStore();
    // The assignment to plotGroups copied group, so the samples and the extent must go through
    // this reference to the view's own element; changes to the local one would be lost.
    PlotGroup& g = view.plotGroups[0];
    for (std::size_t r = 0; r < values.size(); ++r) {
      view.RecordRunStart();
      view.runInfo[r].StepValue[0] = values[r];
      for (int i = 0; i < points; ++i) {
        const double t = tEnd * i / (points - 1);
        const double y = f(static_cast<int>(r), t);
        // NextPointIndex moves LastPoint on, and both columns are then written at that index. It
        // has to run once per sample and before the two writes, or X and Y of a point would part.
        EXPECT_TRUE(view.NextPointIndex(g));
        view.SetDataValue(g.Column[0], g.LastPoint, t);
        view.SetDataValue(g.Column[1], g.LastPoint, y);
        // The extent grows over all runs together, not per run: Y = r + 1000 t for three runs over
        // 5 ms spans 0 to 7.
        g.DataMin = {std::min(g.DataMin[0], t), std::min(g.DataMin[1], y), 0};
        g.DataMax = {std::max(g.DataMax[0], t), std::max(g.DataMax[1], y), 0};
      }
    }
    plot.curveName = "V(2)";
    // Z is taken from the step slot, so each run's StepValue[0] becomes its place along Z.
    plot.rowState.secondVariable = kRunVariableStepSlot;
  }

  // Declared before view because members are built in this order and view's initialiser takes
  // document.
  AnalysisState document;
  AnalysisView view{document};
  Plot3dView plot;
};

// r * 1e-6 is the time constant in seconds: r = 1000 gives 1 ms, so at 5 ms the value is 1 -
// exp(-5), about 0.993.
double RcStep(double r, double t) { return 1 - std::exp(-t / (r * 1e-6)); }

TEST_F(SteppedRuns, TwoByTwoPatchesMakeThreeRunsOfThreeNodes) {
  Make({1, 2, 3}, [](int r, double t) { return r + t * 1000; }, 11);
  plot.patchesX = plot.patchesZ = 2;
  ASSERT_EQ(PreparePlot3dData(plot, view), 0);
  // Patches lie between nodes, so n patches need n + 1 nodes: 2 patches give 3 columns and 3 rows.
  EXPECT_EQ(plot.gridX.size(), 3u);
  EXPECT_EQ(plot.gridZ, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(plot.RunCount(), 3);
  // The rows are stored one after another as runs of 3 points, so row r covers points 3r to 3r +
  // 2: row 1 starts at 3 and row 2 ends at 8.
  EXPECT_EQ(plot.plotGroups[0].RunFirstPoint[1], 3);
  EXPECT_EQ(plot.plotGroups[0].RunLastPoint[2], 8);
  // Point 5 is row 1, column 2: X 5 ms, Y of run 1 at the end, Z 2.
  EXPECT_DOUBLE_EQ(plot.GridValue(0, 5), 5e-3);
  EXPECT_NEAR(plot.GridValue(1, 5), 1 + 5, 1e-12);
  EXPECT_DOUBLE_EQ(plot.GridValue(2, 5), 2);
  // Indices 0 to 2 select X, Y and Z; 3 is no axis and reads as 0 instead of running past the
  // grid.
  EXPECT_EQ(plot.GridValue(3, 5), 0);
  EXPECT_EQ(plot.axisNames, (std::array<std::string, 3>{"T", "V(2)", "R1"}));
  EXPECT_EQ(plot.MakeAutoTitle(view), "V(2) vs T vs R1");
  EXPECT_EQ(plot.Caption(view), "Graph3D:V(2) vs T vs R1");
}

TEST_F(SteppedRuns, RcStepRowsFollowTheAnalyticCurve) {
  const std::vector<double> r{1e3, 2e3, 3e3};
  // 501 samples over 5 ms lie 0.01 ms apart and the 21 grid nodes 0.25 ms apart, so the nodes fall
  // on every 25th sample. The tolerance of 1e-3 therefore leaves ample room for interpolation.
  Make(r, [&](int run, double t) { return RcStep(r[static_cast<std::size_t>(run)], t); });
  plot.patchesX = 20;
  plot.patchesZ = 2;
  ASSERT_EQ(PreparePlot3dData(plot, view), 0);
  // With 2 patches over 1000 to 3000 the rows land on the three step values themselves, so no row
  // mixes two runs and each can be compared with its own curve.
  for (std::size_t row = 0; row < 3; ++row) {
    EXPECT_DOUBLE_EQ(plot.gridZ[row], r[row]);
    for (std::size_t c = 0; c <= 20; ++c)
      EXPECT_NEAR(plot.gridY[row][c], RcStep(r[row], plot.gridX[c]), 1e-3) << row << " " << c;
  }
  EXPECT_DOUBLE_EQ(plot.gridX.back(), 5e-3);
}

TEST_F(SteppedRuns, RowsBetweenRunsMixThemAndRowsOutsideTakeTheLastRun) {
  // The runs stand at Z 1 and 3, so of the three rows at 1, 2 and 3 the middle one lies half-way
  // between them and has to be mixed from Y 2 and 8.
  Make({1, 3}, [](int r, double) { return r == 0 ? 2.0 : 8.0; }, 5);
  plot.patchesX = 2;
  plot.patchesZ = 2;
  ASSERT_EQ(PreparePlot3dData(plot, view), 0);
  EXPECT_DOUBLE_EQ(plot.gridY[1][0], 5) << "linear Y: the mean";
  const RunFamily family = GetRunRange(plot, view);
  EXPECT_EQ(FindRunForZ(plot, view, 0.5, family), 1) << "below every bracket";
  // 1.5 lies between the step values 1 and 3, and the result names the lower run of that bracket.
  EXPECT_EQ(FindRunForZ(plot, view, 1.5, family), 0);
  EXPECT_EQ(FindRunForZ(plot, view, 9, family), 1) << "above every bracket";
  // Y now counts as logarithmic. The grid keeps the values of the last preparation, so it has to
  // be prepared again: sqrt(2 * 8) = 4 replaces (2 + 8) / 2 = 5.
  view.plotGroups[0].LinearAxis[1] = 0;
  ASSERT_EQ(PreparePlot3dData(plot, view), 0);
  EXPECT_NEAR(plot.gridY[1][0], 4, 1e-12) << "log Y: the geometric mean";
}

TEST_F(SteppedRuns, EqualRunsGiveAFlatSurfaceOfOneUnit) {
  // Equal values would leave a Y range of no height, and a range without span cannot be projected.
  // The upper end is therefore moved up by 1, from 0.25 to 1.25.
  Make({1, 2}, [](int, double) { return 0.25; }, 5);
  ASSERT_EQ(PreparePlot3dData(plot, view), 0);
  EXPECT_EQ(plot.low[1], 0.25);
  EXPECT_EQ(plot.high[1], 1.25);
}

TEST_F(SteppedRuns, LogarithmicXGridStepsByDecades) {
  Make({1, 2}, [](int, double t) { return t; }, 1001, 1000);
  // A logarithmic axis cannot start at 0, which Make recorded as the smallest X, so the lower end
  // is raised to 1 after the runs are stored. Three patches over 1 to 1000 then step by the cube
  // root of 1000, a factor of 10.
  view.plotGroups[0].DataMin[0] = 1;
  view.plotGroups[0].LinearAxis[0] = 0;
  plot.patchesX = 3;
  ASSERT_EQ(PreparePlot3dData(plot, view), 0);
  const double expected[] = {1, 10, 100};
  for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(plot.gridX[c], expected[c], expected[c] * 1e-12);
  // Compared exactly, unlike the nodes before it: the last node has to be the upper end itself,
  // not a product that rounding may leave just short of it.
  EXPECT_EQ(plot.gridX[3], 1000);
}

TEST_F(SteppedRuns, ChoicesTheAnalysisDidNotStepLeaveNoData) {
  Make({1, 2}, [](int, double t) { return t; }, 5);
  plot.rowState.secondVariable = kRunVariableTemperature;
  // The result is 0 here too, the same as after a successful preparation, so a caller cannot tell
  // from it whether there is a surface; HasGrid and mouseReady show that.
  EXPECT_EQ(PreparePlot3dData(plot, view), 0);
  EXPECT_FALSE(plot.HasGrid());
  EXPECT_EQ(plot.mouseReady, 0);
}

TEST_F(SteppedRuns, GroupsAreRoundedUp) {
  Make(std::vector<double>(15, 1.0), [](int, double) { return 0; }, 2);
  // Make set the count to the number of runs, 15, so it is replaced afterwards. 15 runs in groups
  // of 7 fill two groups and leave one run over, which needs a third.
  view.SlotValues(0).valueCount = 7;
  EXPECT_EQ(Plot3dGroupCount(view), 3);
}

TEST(Plot3dPairsTest, InterpolatesBetweenPairsAndHoldsTheEnds) {
  const std::vector<double> xs{1, 2, 4}, ys{10, 20, 40};
  const struct {
    double x;
    bool digital;
    double y;
  } cases[] = {{1.5, false, 15}, {3, false, 30}, {9, false, 40}, {3, true, 20}, {4, true, 40}};
  for (const auto& c : cases) {
    double y = 0;
    // At x = 3, between the pairs (2, 20) and (4, 40), an analog curve gives 30 while a digital
    // one holds 20 and changes to 40 just at x = 4. Beyond the last pair, at 9, Y stays 40.
    InterpolatePairs(c.x, c.digital, xs, ys, 0, false, false, y);
    EXPECT_DOUBLE_EQ(y, c.y) << c.x << " " << c.digital;
  }
}

TEST(Plot3dPagesTest, PatchTextsBecomeCountsOfTwoToAThousand) {
  const struct {
    const char* text;
    int count;
  } cases[] = {{"0", 2}, {"-5", 2}, {"abc", 2}, {"2000000000", 1000}, {"12x", 12}, {" 40", 40}};
  // The leading number counts, after spaces and up to the first other character: "12x" is 12 and "
  // 40" is 40. A text without a number ends at the lower limit of 2, just as 0 and -5 do.
  for (const auto& c : cases) EXPECT_EQ(ParsePatchText(c.text), c.count) << c.text;
  EXPECT_EQ(ClampPatchCount(2147483647), 1000);
}

// A 3D view over 0 ... 1 on each axis with Y = f(x, z) at its nodes.
void Surface(Plot3dView& v, int patches, const std::function<double(double, double)>& f) {
  // The nodes are appended, so the view must arrive with an empty grid; filling the same view
  // twice would double its columns and rows.
  v.patchesX = v.patchesZ = patches;
  for (int i = 0; i <= patches; ++i) {
    v.gridX.push_back(double(i) / patches);
    v.gridZ.push_back(double(i) / patches);
  }
  for (double z : v.gridZ) {
    std::vector<double> row;
    // gridY is indexed by row first and column second: the outer vector runs along Z, the inner
    // one along X.
    for (double x : v.gridX) row.push_back(f(x, z));
    v.gridY.push_back(row);
  }
  // The ranges are 0 to 1 whatever f returns. A test whose contour levels depend on larger values
  // sets high[1] itself, as for x + z, which reaches 2.
  v.low = v.dataLow = {0, 0, 0};
  v.high = v.dataHigh = {1, 1, 1};
  v.font = FontSpec{16, 0, 0, 0};
}

// The records are returned as copies in drawing order, so they stay valid after the context is
// gone and their positions can be used to check the order of drawing.
std::vector<DrawRecord> Named(const RecordingDrawContext& dc, std::string_view primitive) {
  std::vector<DrawRecord> found;
  for (const DrawRecord& r : dc.Records())
    if (r.primitive == primitive) found.push_back(r);
  return found;
}

// The Color page's ten items reach the view's members, or without a view
// the defaults of new windows; the text and object colours are font bytes.
TEST(Plot3dPagesTest, ColourItemsReachTheViewOrTheDefaults) {
  Plot3dView view;
  const Plot3dColours opened = ReadPlot3dColours(&view);
  EXPECT_EQ(opened[0], view.font.colour);
  EXPECT_EQ(opened[2], view.isolineColor);
  EXPECT_EQ(opened[6], view.backgroundColor);
  // Ten different values, so that two members swapped in either direction would show up in the
  // checks below.
  const Plot3dColours chosen{1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
  StorePlot3dColours(&view, chosen);
  EXPECT_EQ(view.font.colour, 1);
  EXPECT_EQ(view.gridColor, 2);
  EXPECT_EQ(view.isolineColor, 3);
  EXPECT_EQ((std::array<int, 3>{view.xPlaneColor, view.yPlaneColor, view.zPlaneColor}), (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(view.backgroundColor, 7);
  EXPECT_EQ(view.selectColor, 9);
  EXPECT_EQ(view.selectBoxColor, 10);
  EXPECT_EQ(view.objectFont.colour, 11);
  EXPECT_EQ(ReadPlot3dColours(&view), chosen);

  // A null view stands for the defaults, which outlive this test. They are read before being
  // overwritten and put back at the end, because each Plot3dView built later starts with them and
  // the patch colour test relies on the usual scheme.
  const Plot3dColours defaults = ReadPlot3dColours(nullptr);
  const int defaultScheme = ReadPlot3dScheme(nullptr);
  StorePlot3dColours(nullptr, chosen);
  StorePlot3dScheme(nullptr, kSchemeRed);
  const Plot3dView fresh;
  EXPECT_EQ(ReadPlot3dColours(&fresh), chosen) << "a new window takes the defaults";
  EXPECT_EQ(fresh.colorScheme, kSchemeRed);
  StorePlot3dColours(nullptr, defaults);
  StorePlot3dScheme(nullptr, defaultScheme);
  EXPECT_EQ(ReadPlot3dColours(nullptr), defaults);
}

TEST(Plot3dRenderTest, WithoutScalesTheBoxFillsTheTarget) {
  Plot3dView v;
  Surface(v, 2, [](double x, double z) { return x * z; });
  v.showScales = 0;
  RecordingDrawContext dc;
  Plot3dProjection p;
  const Rect drawRect{0, 0, 800, 600};
  ASSERT_TRUE(SetUpPlot3d(p, dc, v, {drawRect, false, ""}, v.angle));
  // The rectangle starts inside out, left at 2^30 and right at -2^30, so the first corner measured
  // replaces all four sides and later ones can only widen it.
  Rect e{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  MeasureAxisBox(p, v, e);
  // lh is the height of a text line and m the side margin. One line stays free above the box and
  // two below it, which leaves 800 - 80 = 720 by 600 - 54 = 546 pixels.
  const int lh = 18, m = 40;
  EXPECT_NEAR(e.left, m, 1);
  EXPECT_NEAR(e.top, lh, 1);
  EXPECT_NEAR(e.right - e.left, 800 - 2 * m, 1);
  EXPECT_NEAR(e.bottom - e.top, 600 - 3 * lh, 1);
}

TEST(Plot3dRenderTest, TooSmallOrEmptyViewsDrawNothing) {
  Plot3dView v;
  Surface(v, 2, [](double x, double) { return x; });
  RecordingDrawContext dc;
  Plot3dProjection p;
  // The result is left unchecked; the call just has to come back from a target too narrow for the
  // margins.
  SetUpPlot3d(p, dc, v, {{0, 0, 2, 300}, false, ""}, v.angle);  // 2 pixels wide: whatever fits
  EXPECT_FALSE(SetUpPlot3d(p, dc, v, {{0, 0, 0, 300}, false, ""}, v.angle)) << "no width";
  // An X range without span would mean a division by 0 in the scaling, so the setup has to refuse
  // it.
  v.high[0] = v.low[0];
  EXPECT_FALSE(SetUpPlot3d(p, dc, v, {{0, 0, 800, 600}, false, ""}, v.angle));
  // Converting NaN to an integer has no defined result in C++, so the projection has to catch it
  // and give 0.
  EXPECT_EQ(Plot3dProjection().Project(std::nan(""), 0, 0).x, 0);
}

TEST(Plot3dRenderTest, PatchesComeRowByRowInTheirColours) {
  // Flat: every patch is the lowest level, blue (0, 1, 255) in the spectrum.
  Plot3dView flat;
  Surface(flat, 3, [](double, double) { return 0; });
  flat.showScales = 0;
  RecordingDrawContext dc;
  Plot3dProjection p;
  DrawPlot3d(dc, flat, {{0, 0, 800, 600}, false, "t"}, p);
  std::vector<DrawRecord> patches;
  // The plot draws other polygons besides the patches; the patches are told apart by their RGB
  // brush.
  for (const DrawRecord& r : Named(dc, "Polygon"))
    if (r.state.brush.useRgb) patches.push_back(r);
  ASSERT_EQ(patches.size(), 9u);
  for (const DrawRecord& r : patches) EXPECT_EQ(r.state.brush.rgb, MakeColorRef(0, 1, 255));
  // Row 0, column 0 first: its first corner is node (0, 0).
  EXPECT_EQ(patches[0].points[0], p.Project(0, 0, 0));
  // With 3 columns, patch row * 3 + column starts at node (row, column): patch 1 is one step along
  // X and patch 3 the first one of the next row along Z.
  EXPECT_EQ(patches[1].points[0], p.Project(1.0 / 3, 0, 0));
  EXPECT_EQ(patches[3].points[0], p.Project(0, 0, 1.0 / 3));

  const struct {
    int scheme, index;
    std::optional<ColorRef> colour;
  } cases[] = {
      {kSchemeGrey, 120, MakeColorRef(135, 135, 135)}, {kSchemeGrey, 0, MakeColorRef(255, 255, 255)},
      {kSchemeRed, 20, MakeColorRef(235, 0, 0)},       {kSchemeSpectrum, 0, MakeColorRef(255, 0, 0)},
      {kSchemeSpectrum, 300, MakeColorRef(210, 255, 0)}, {kSchemeSpectrum, 1275, std::nullopt},
      {kSchemeGrey, 256, std::nullopt},
  };
  // Grey and red darken by one per index: grey 120 gives 255 - 120 = 135. The spectrum first
  // raises green, reaching yellow at 255, then lowers red: 300 is 45 further, so red is 255 - 45 =
  // 210. Indices past a scheme's end give no colour.
  for (const auto& c : cases) EXPECT_EQ(PatchColor(c.scheme, c.index), c.colour) << c.scheme << " " << c.index;
  for (int scheme : {1, 3, 4, 5}) EXPECT_EQ(EffectiveScheme(scheme, true), kSchemeGrey) << scheme;
  EXPECT_EQ(EffectiveScheme(kSchemeNone, true), kSchemeNone);

  flat.colorScheme = kSchemeNone;
  RecordingDrawContext hollow;
  DrawPlot3d(hollow, flat, {{0, 0, 800, 600}, false, "t"}, p);
  // Without a scheme the patches are outlines, so a polygon drawn with a pen may not be filled.
  // Polygons without a pen are left out of the check.
  for (const DrawRecord& r : Named(hollow, "Polygon"))
    if (r.state.pen.style != PenStyle::kNull) {
      EXPECT_EQ(r.state.brush.kind, BrushKind::kNull);
    }
}

TEST(Plot3dAxesTest, DirectionAnglesOfScreenVectors) {
  const struct {
    int dx, dy, angle;
  } cases[] = {{5, 0, 0}, {-5, 0, 180}, {0, -5, 90}, {0, 5, 270}, {0, 0, 0}, {1, -1, 45}, {-1, -1, 135}};
  // Screen Y grows downwards, so a vector with dy = -5 points up and gives 90. Angles run from 0
  // up to below 360, hence 270 for straight down and not -90, and a vector of no length gives 0.
  for (const auto& c : cases) EXPECT_EQ(DirectionAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(Plot3dAxesTest, EachLinearAxisHasSixTurnedLabelsAndPresetZLeavesZOut) {
  Plot3dView v;
  Surface(v, 2, [](double x, double z) { return x + z; });
  v.axisNames = {"T", "V(2)", "R1"};
  const auto labels = [&](const std::array<double, 3>& angles) {
    v.angle = angles;
    RecordingDrawContext dc;
    Plot3dProjection p;
    DrawPlot3d(dc, v, {{0, 0, 800, 600}, false, "title"}, p);
    // The context ends with this call; the texts can be returned because Named copies them.
    return Named(dc, "TextOut");
  };
  const std::vector<DrawRecord> normal = labels({30, 30, 0});
  ASSERT_EQ(normal.size(), 3u * 7u) << "six labels and a title per axis";
  // The labels of at least two axes are turned off the horizontal.
  const auto turned = std::count_if(normal.begin(), normal.end(), [](const DrawRecord& r) {
    return DescribeDrawRecord(r).find(" esc ") != std::string::npos;
  });
  // 12 is the number of labels on two axes, 2 x 6.
  EXPECT_GE(turned, 12);
  // With all three angles 0 the Z axis is not labelled, so two axes with six labels and a title
  // each remain, and the title R1 is missing.
  const std::vector<DrawRecord> fromZ = labels({0, 0, 0});
  ASSERT_EQ(fromZ.size(), 2u * 7u);
  for (const DrawRecord& r : fromZ) EXPECT_NE(r.text, "R1");
}

TEST(Plot3dAxesTest, LogarithmicAxisLabelsTheDecadesAndTheEnd) {
  Plot3dView v;
  Surface(v, 2, [](double x, double) { return x; });
  v.low[0] = 3e-9;
  v.high[0] = 2e-7;
  v.linear[0] = 0;
  // Moves the nodes from 0 ... 1 onto the new range, so that grid and axis agree: 0.5 becomes
  // 1.015e-7.
  for (double& x : v.gridX) x = 3e-9 + x * (2e-7 - 3e-9);
  v.scaleFormat[0].Set("3E");
  v.axisNames = {"X", "Y", "Z"};
  RecordingDrawContext dc;
  Plot3dProjection p;
  DrawPlot3d(dc, v, {{0, 0, 800, 600}, false, ""}, p);
  std::vector<std::string> texts;
  for (const DrawRecord& r : Named(dc, "TextOut")) texts.push_back(r.text);
  // The X axis is labelled first, so its texts are the first three. From 3e-9 to 2e-7 the decades
  // are 1e-8 and 1e-7; the upper end gets a label though it is no decade, the lower end gets none.
  std::vector<std::string> x(texts.begin(), texts.begin() + 3);
  EXPECT_EQ(x, (std::vector<std::string>{"1.000E-08", "1.000E-07", "2.000E-07"}));
}

TEST(Plot3dContourTest, CrossingsLieOnTheLevelAndEachLevelIsLabelledOnce) {
  Plot3dView v;
  Surface(v, 4, [](double x, double z) { return x + z; });
  v.high[1] = 2;
  for (int c = 0; c < 4; ++c) {
    // Along row 0 Y equals x, with nodes 0.25 apart, so level 0.6 is crossed between columns 2 and
    // 3 alone. The other edges return nothing and are skipped.
    const auto crossing = ContourEdgeCrossing(v, c, 0, c + 1, 0, 0.6);
    if (crossing) {
      EXPECT_NEAR(crossing->first + crossing->second, 0.6, 1e-12);
    }
  }
  EXPECT_FALSE(ContourEdgeCrossing(v, 0, 0, 1, 0, 1.5).has_value());
  v.contour = 1;
  RecordingDrawContext dc;
  Plot3dProjection p;
  ASSERT_TRUE(SetUpPlot3d(p, dc, v, {{0, 0, 800, 600}, false, ""}, v.angle));
  DrawContourLines(dc, p, v);
  std::vector<std::string> labels;
  for (const DrawRecord& r : Named(dc, "DrawText")) labels.push_back(r.text);
  // The Y range of 0 to 2 is cut into five levels 0.4 apart, the top one included. A line passes
  // through several cells, yet its label appears once.
  EXPECT_EQ(labels, (std::vector<std::string>{"   0.4", "   0.8", "   1.2", "   1.6", "     2"}));
  EXPECT_FALSE(Named(dc, "Polyline").empty());

  Plot3dView flat;
  // The surface lies on the lower end of the range, below the first level, so no edge is crossed
  // and nothing may be drawn.
  Surface(flat, 3, [](double, double) { return 0; });
  RecordingDrawContext none;
  ASSERT_TRUE(SetUpPlot3d(p, none, flat, {{0, 0, 800, 600}, false, ""}, flat.angle));
  DrawContourLines(none, p, flat);
  EXPECT_TRUE(Named(none, "Polyline").empty());
}

TEST(Plot3dContourTest, ASaddleCellDrawsTwoCrossedLines) {
  Plot3dView v;
  // Corners (0, 0) and (1, 1) are 1 and the other two 0, so Y changes along each of the four edges
  // and a level between them crosses all four.
  Surface(v, 1, [](double x, double z) { return x == z ? 1.0 : 0.0; });
  // Five levels over 0 to 1.2 make the first one 0.24. The bottom edge falls from 1 to 0, so it
  // reaches 0.24 at x = 1 - 0.24 = 0.76; the right edge rises and reaches it at z = 0.24.
  v.high[1] = 1.2;
  RecordingDrawContext dc;
  Plot3dProjection p;
  ASSERT_TRUE(SetUpPlot3d(p, dc, v, {{0, 0, 800, 600}, false, ""}, v.angle));
  DrawContourLines(dc, p, v);
  // Level 0.24 crosses all four edges: P0-P2 and P1-P3.
  std::vector<DrawRecord> lines = Named(dc, "Polyline");
  // The higher levels cross this cell as well, so there may be more lines; the first two belong to
  // level 0.24.
  ASSERT_GE(lines.size(), 2u);
  // Bottom, right, top and left crossings: (0.76, 0), (1, 0.24), (0.24, 1), (0, 0.76).
  EXPECT_EQ(lines[0].points[0], p.Project(0.76, 0.24, 0));
  EXPECT_EQ(lines[0].points[1], p.Project(0.24, 0.24, 1));
  EXPECT_EQ(lines[1].points[0], p.Project(1, 0.24, 0.24));
  EXPECT_EQ(lines[1].points[1], p.Project(0, 0.24, 0.76));
}

TEST(Plot3dKeysTest, TurnsWrapAndPresetsKeepTheZAngle) {
  Plot3dView v;
  v.angle = {350, 30, 20};
  EXPECT_TRUE(v.Command(6304));
  EXPECT_EQ(v.angle[0], 360);
  v.Command(6304);
  // A turn past 360 starts again at 0 and does not give 370 or 10; a turn back from 0 goes to 360.
  // Both 0 and 360 thus occur as values of the same direction.
  EXPECT_EQ(v.angle[0], 0);
  v.Command(6307);
  EXPECT_EQ(v.angle[0], 360);
  for (int preset : {kPlot3dViewX, kPlot3dViewY, kPlot3dViewZ}) {
    // Set anew for each preset, so that the check below shows that the preset itself leaves the
    // contour view.
    v.contour = 1;
    v.Command(preset);
    EXPECT_EQ(v.angle[2], 20) << preset;
    EXPECT_EQ(v.contour, 0) << preset;
  }
  const auto angles = v.angle;
  // The command is a toggle: the first call enters the contour view, the second leaves it and has
  // to bring back the angles held before.
  v.Command(kPlot3dContour);
  v.Command(kPlot3dContour);
  EXPECT_EQ(v.angle, angles);
  EXPECT_EQ(v.contour, 0);
  v.dataLow = {1, 2, 3};
  v.dataHigh = {4, 5, 6};
  v.Command(kPlot3dReset);
  EXPECT_EQ(v.angle, (std::array<double, 3>{30, 30, 0}));
  EXPECT_EQ(v.low, v.dataLow);
}

TEST(Plot3dRotationTest, DraggingKeepsTheAxisAngleAndBringsItsEndNearest) {
  Plot3dView v;
  Surface(v, 2, [](double x, double) { return x; });
  v.angle = {12.7, 30, 0};
  RecordingDrawContext dc;
  Plot3dProjection p;
  ASSERT_TRUE(SetUpPlot3d(p, dc, v, {{0, 0, 800, 600}, false, ""}, v.angle));
  const DrawPoint target = AxisHandle(p, v, 0);
  const std::array<double, 3> a = RotateToPoint(p, v, 0, {target.x + 30, target.y - 20});
  // The angle about the dragged axis is cut to whole degrees, 12.7 to 12. The other two come back
  // as multiples of 4 up to 88, as from a search in steps.
  EXPECT_EQ(a[0], 12);
  for (double angle : {a[1], a[2]}) {
    EXPECT_EQ(std::fmod(angle, 4), 0);
    EXPECT_LE(angle, 88);
  }
  // The handle is still found at target, so RotateToPoint returned new angles without moving the
  // projection. A point 2 pixels off hits the handle, one 3 pixels off does not and gives -1.
  EXPECT_EQ(AxisHandleAt(p, v, {target.x + 2, target.y - 2}), 0);
  EXPECT_EQ(AxisHandleAt(p, v, {target.x + 3, target.y}), -1);
}

TEST(Plot3dCursorsTest, TheTableHasFiveColumnsAndADigitalCurveTwoHeaders) {
  Plot3dView v;
  Surface(v, 2, [](double x, double z) { return x + z; });
  // Surface fills the grid without PreparePlot3dData, so the mark that the plot is ready for
  // cursors has to be set by hand.
  v.mouseReady = 1;
  v.axisNames = {"T", "V(2)", "R1"};
  MoveCursor(v, 0, 0, 0);
  MoveCursor(v, 1, 0, 0);
  // Column 2 and row 1 of the 3 x 3 nodes are x = 1 and z = 0.5, so the cursor's Y is 1 + 0.5 =
  // 1.5.
  MoveCursor(v, 1, 2, 1);
  EXPECT_EQ(v.cursors[1].value, (std::array<double, 3>{1, 1.5, 0.5}));
  const auto table = [&](int digital) {
    v.digital = digital;
    RecordingDrawContext dc;
    DrawCursorTable(dc, v, {0, 0, 816, 600});
    return Named(dc, "DrawText");
  };
  const std::vector<DrawRecord> analog = table(0);
  // w = (816 - 4 x 8) / 5 = 156, the first column at 16; headers at 600 - 5 x 18.
  ASSERT_GE(analog.size(), 4u);
  EXPECT_EQ(analog[0].text, "Left");
  EXPECT_EQ(analog[0].points[0], (DrawPoint{16 + 156, 510}));
  EXPECT_EQ(analog[3].text, "Slope");
  // Four headers, then a row for each of X, Y and Z with its name, left, right, delta and slope.
  EXPECT_EQ(analog.size(), 4u + 3 * 5);
  const std::vector<DrawRecord> digital = table(1);
  EXPECT_EQ(digital[1].text, "Right");
  EXPECT_NE(digital[2].text, "Delta");
  // A digital curve has two headers; the X row still has five texts, while Y and Z shrink to name,
  // left and right: 2 + 5 + 3 + 3 = 13.
  EXPECT_EQ(digital.size(), 2u + 5 + 3 + 3) << "X keeps its Delta and Slope";
}

TEST(Plot3dCursorsTest, AClickOnAPatchPlacesACursorAndOneOutsideNothing) {
  Plot3dView v;
  Surface(v, 2, [](double, double) { return 0.5; });
  v.mouseReady = 1;
  RecordingDrawContext dc;
  Plot3dProjection p;
  ASSERT_TRUE(SetUpPlot3d(p, dc, v, {{0, 0, 800, 600}, true, ""}, v.angle));
  EXPECT_FALSE(PlaceCursorByClick(v, p, true, {1, 1}));
  // -1 is the column of a cursor that has not been placed.
  EXPECT_EQ(v.cursors[0].column, -1);
  const DrawPoint node = p.Project(0.5, 0.5, 0.5);
  // One pixel beside the middle node, so the click has to pick the nearest node, column 1 and row
  // 1. The flag is false for the right button, which moves cursor 1.
  ASSERT_TRUE(PlaceCursorByClick(v, p, false, {node.x + 1, node.y}));
  EXPECT_EQ(v.cursors[1].column, 1);
  EXPECT_EQ(v.cursors[1].row, 1);
  EXPECT_EQ(v.cursors[0].column, -1) << "the right button moves the right cursor";
}

TEST(Plot3dRecordTest, ARecordOpensAsSavedAndABareOneAsANewWindow) {
  Plot3dView bare;
  ViewFromRecord(Graph3DWindow(), bare);
  EXPECT_EQ(bare.patchesX, 40);
  EXPECT_EQ(bare.patchesZ, 40);
  EXPECT_EQ(bare.showLines, 1);
  EXPECT_EQ(bare.showBackground, 1);
  EXPECT_EQ(bare.performanceMode, 0);
  EXPECT_EQ(bare.angle, (std::array<double, 3>{30, 30, 0}));

  Plot3dView view;
  // The members get values that differ from those of a bare record, so that one lost on the way
  // into the record or back would be noticed.
  view.analysisKind = 1;
  view.angle = {10, 20, 40};
  view.patchesX = 7;
  view.colorScheme = kSchemeRed;
  view.curveName = "V(2)";
  view.rowState.text = "Rise_Time(V(2),1,1,0.1,0.9)";
  view.rowState.xVariable = kRunVariableStepSlot;
  view.rowState.secondVariable = kRunVariableStepSlot + 1;
  view.rowState.stepIndex[3] = 2;
  view.scaleFormat[2].Set("5E");
  Graph3DWindow record;
  RecordFromView(view, record);
  EXPECT_EQ(record.head.kind, 1);
  // A fresh view, so that what it holds afterwards comes from the record and not from the view
  // saved.
  Plot3dView back;
  ViewFromRecord(record, back);
  EXPECT_EQ(back.angle, view.angle);
  EXPECT_EQ(back.patchesX, 7);
  EXPECT_EQ(back.colorScheme, kSchemeRed);
  EXPECT_EQ(back.curveName, "V(2)");
  EXPECT_EQ(back.rowState.text, view.rowState.text);
  EXPECT_EQ(back.rowState.secondVariable, view.rowState.secondVariable);
  EXPECT_EQ(back.rowState.stepIndex[3], 2);
  EXPECT_EQ(back.scaleFormat[2].SpecText(), "5E");
  // The counts are limited when a record is read, to the same 2 to 1000 as typed ones, since a
  // saved number can be anything.
  record.patchesX = 2147483647;
  record.patchesZ = -3;
  ViewFromRecord(record, back);
  EXPECT_EQ(back.patchesX, 1000);
  EXPECT_EQ(back.patchesZ, 2);
}

}  // namespace
