// The response plot's data: the sweep, its columns and groups, and the mask,
// against the analytic response of a second-order Butterworth filter.

#include "filter/filter_plot_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "expr/expression_engine.h"
#include "expr/run_variables.h"
#include "filter/design_filter.h"
#include "filter/response_plot_data.h"

namespace filter {
namespace {

// 10·log10(1/2), the gain of a Butterworth filter at its design frequency.
constexpr double kHalfPower = -3.010299956639812;

// A second-order Butterworth design at 1 kHz by its order (Mode 2).
FilterDesign OrderTwoDesign(int type) {
  FilterDesign design;
  design.settings.type = type;
  // The mode is kept per filter type, so the entry of the chosen type has to be set.
  design.settings.mode[static_cast<std::size_t>(type)] = 2;
  design.plotGain = design.plotPhase = design.plotGroupDelay = 1;
  EXPECT_EQ(DesignFilter(design), 0);
  return design;
}

class ResponsePlot : public ::testing::Test {
 protected:
  // The curves come from evaluating the design's response text, so the engine must be in place
  // before data is prepared.
  void SetUp() override { InstallExpressionEngine(); }

  // Has to be called again after a change to the design or its texts; the tests below do so before
  // they read new values.
  void Prepare(FilterDesign& design) {
    view.SetDesign(&design);
    view.PrepareData();
  }
  double Value(int column, int point) { return view.GetDataValue(column, point); }
  // LastPoint is an inclusive index, so 499 means 500 points. Without groups there is no sweep to
  // count.
  int Points() const { return view.plotGroups.empty() ? 0 : view.plotGroups[0].LastPoint + 1; }
  // The column's value at a frequency, interpolated linearly in log f.
  double At(int column, double f) {
    for (int p = 1; p < Points(); ++p) {
      const double f0 = Value(kFrequencyColumn, p - 1), f1 = Value(kFrequencyColumn, p);
      if (f0 <= f && f <= f1) {
        // t runs from 0 at f0 to 1 at f1. Between 900 and 1100 Hz, 1000 Hz gives 0.1054/0.2007 =
        // 0.525, a little more than the 0.5 of a linear scale.
        const double t = std::log(f / f0) / std::log(f1 / f0);
        return Value(column, p - 1) + t * (Value(column, p) - Value(column, p - 1));
      }
    }
    // Reached when no pair of neighbouring points brackets f. The failure is recorded and 0
    // returned, so the caller's own check still runs.
    ADD_FAILURE() << f << " Hz is outside the sweep";
    return 0;
  }

  FilterPlotView view;
};

TEST_F(ResponsePlot, LowPassFollowsTheAnalyticResponse) {
  FilterDesign design = OrderTwoDesign(kLowPass);
  Prepare(design);
  ASSERT_EQ(view.plottedCount, 3);
  ASSERT_EQ(Points(), 500);
  EXPECT_EQ(view.WindowType(), 10);
  EXPECT_EQ(view.analysisKind, 1);
  EXPECT_EQ(view.RunCount(), 1);
  EXPECT_DOUBLE_EQ(Value(kFrequencyColumn, 0), 100);
  // The sweep spans a tenth to a hundred times the 1 kHz design frequency. The last point must
  // equal the end exactly, without rounding from the stepping, as must the axis and data maxima
  // below.
  EXPECT_EQ(Value(kFrequencyColumn, 499), 1e5);
  for (const PlotGroup& group : view.plotGroups) {
    EXPECT_EQ(group.AxisMax[0], 1e5) << group.yText;
    EXPECT_EQ(group.DataMax[0], 1e5) << group.yText;
  }
  EXPECT_NEAR(At(kGainColumn, 1000), kHalfPower, 0.001);
  EXPECT_NEAR(At(kPhaseColumn, 1000), -90, 0.05);
  // The phase falls smoothly towards -180 degrees, unwrapped.
  EXPECT_NEAR(Value(kPhaseColumn, 499), -180, 2);
  // The delay at point p is the phase slope from point p - 1 to p, so it starts at point 1 and is
  // compared at the geometric mean of the two frequencies. The analytic value is √2/ω0·(1 + u²)/(1
  // + u⁴), which is 0.225 ms at u = 1.
  for (int p = 1; p < 500; ++p) {
    const double u = std::sqrt(Value(kFrequencyColumn, p) * Value(kFrequencyColumn, p - 1)) / 1000;
    const double want = std::numbers::sqrt2 / (2 * std::numbers::pi * 1000) * (1 + u * u) / (1 + u * u * u * u);
    ASSERT_NEAR(Value(kDelayColumn, p), want, 1e-4 * want) << "point " << p;
  }
}

TEST_F(ResponsePlot, HighPassPlotsItsTransformedText) {
  FilterDesign design = OrderTwoDesign(kHighPass);
  Prepare(design);
  ASSERT_EQ(Points(), 500);
  for (const double f : {200.0, 1000.0, 5000.0}) {
    const double u = f / 1000;
    // At 200 Hz u = 0.2, so the gain is 0.04/√1.0016, or -27.97 dB; at 1 kHz it is -3.01 dB.
    EXPECT_NEAR(At(kGainColumn, f), 20 * std::log10(u * u / std::sqrt(1 + u * u * u * u)), 0.002) << f;
  }
}

TEST_F(ResponsePlot, GroupsFollowTheQuantitiesSwitchedOn) {
  // One row of switches and the groups expected from it. The vectors run in parallel with one
  // entry per group, and columns 1, 2 and 3 are gain, phase and delay.
  struct Case {
    const char* name;
    int gain, phase, delay, separate;
    std::vector<int> columns, plotNumbers, areaIndices;
    std::vector<std::string> yTexts;
  };
  // Separate plots number the groups 1, 2, 3 with area 0 in each; a shared plot keeps number 1 and
  // counts the areas up. Quantities switched off leave no hole: gain with delay gives plots 1 and
  // 2.
  const Case cases[] = {
      {"phase only", 0, 1, 0, 0, {2}, {1}, {0}, {"Phase (deg)"}},
      {"all, separate", 1, 1, 1, 1, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {"Gain (dB)", "Phase (deg)", "Delay (sec)"}},
      {"all, shared", 1, 1, 1, 0, {1, 2, 3}, {1, 1, 1}, {0, 1, 2}, {"Gain (dB)", "Phase (deg)", "Delay (sec)"}},
      {"gain and delay, separate", 1, 0, 1, 1, {1, 3}, {1, 2}, {0, 0}, {"Gain (dB)", "Delay (sec)"}},
      {"none", 0, 0, 0, 1, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    FilterDesign design = OrderTwoDesign(kLowPass);
    // Set after the design has run, so the groups must follow the switches as they stand when the
    // data is prepared.
    design.plotGain = c.gain, design.plotPhase = c.phase, design.plotGroupDelay = c.delay;
    design.separatePlots = c.separate;
    Prepare(design);
    ASSERT_EQ(view.plottedCount, static_cast<int>(c.columns.size())) << c.name;
    ASSERT_EQ(view.plotGroups.size(), c.columns.size()) << c.name;
    for (std::size_t g = 0; g < c.columns.size(); ++g) {
      const PlotGroup& group = view.plotGroups[g];
      EXPECT_EQ(group.Column[0], 0) << c.name;
      EXPECT_EQ(group.Column[1], c.columns[g]) << c.name << " group " << g;
      EXPECT_EQ(group.PlotNumber, c.plotNumbers[g]) << c.name << " group " << g;
      EXPECT_EQ(group.AreaIndex, c.areaIndices[g]) << c.name << " group " << g;
      EXPECT_EQ(group.yText, c.yTexts[g]) << c.name;
      EXPECT_EQ(group.xText, "F");
      EXPECT_EQ(group.LinearAxis[0], 0) << c.name;
      // A phase or delay curve starts at the second frequency.
      const bool skips = c.columns[g] != kGainColumn;
      EXPECT_EQ(group.SkipPoints, skips ? 1 : 0) << c.name;
      // The axis minimum moves with the skipped point, to the second frequency instead of 100 Hz.
      EXPECT_DOUBLE_EQ(group.AxisMin[0], skips ? Value(kFrequencyColumn, 1) : 100.0) << c.name;
    }
  }
}

TEST_F(ResponsePlot, DesignByEdgesWithGainShowsOneMask) {
  FilterDesign design;  // a low-pass by its band edges: 3.0103 dB at 1 kHz, 20 dB at 2 kHz
  ASSERT_EQ(DesignFilter(design), 0);
  struct Vertex {
    double x;
    int xWord;
    double y;
    int yWord;
  };
  // The outline of the region a conforming gain curve stays in: below 0 dB up to 2 kHz, below -20
  // dB from there to the right edge, then back along the bottom to 1 kHz and up to the -3.01 dB
  // limit of the pass band. The ninth vertex repeats the first to close the polygon.
  const Vertex want[] = {{0, kVertexMin, 0, 0},          {2000, 0, 0, 0},       {2000, 0, -20, 0},
                         {0, kVertexMax, -20, 0},        {0, kVertexMax, 0, kVertexMin},
                         {1000, 0, 0, kVertexMin},       {1000, 0, kHalfPower, 0},
                         {0, kVertexMin, kHalfPower, 0}, {0, kVertexMin, 0, 0}};
  // The second pass shows that preparing again replaces the mask and does not add another.
  for (int pass = 0; pass < 2; ++pass) {
    Prepare(design);
    ASSERT_EQ(view.objects.list.size(), 1u) << "preparation " << pass;
    const PlotObject& mask = view.objects.list.front();
    EXPECT_EQ(mask.Kind(), kObjectPoly);
    EXPECT_EQ(mask.analysis, 2);
    EXPECT_EQ(mask.curve1, 0);
    ASSERT_EQ(mask.vertices.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
      const PolyVertex& v = mask.vertices[i];
      EXPECT_EQ(v.xWord, want[i].xWord) << "vertex " << i;
      EXPECT_EQ(v.yWord, want[i].yWord) << "vertex " << i;
      // A coordinate tied to an axis limit is given by its word alone; the number beside it in the
      // table is filler and is not compared.
      if (v.xWord == kVertexNumber) {
        EXPECT_NEAR(v.x, want[i].x, 1e-9) << "vertex " << i;
      }
      if (v.yWord == kVertexNumber) {
        EXPECT_NEAR(v.y, want[i].y, 1e-9) << "vertex " << i;
      }
    }
  }
  design.plotGain = 0;
  design.plotPhase = 1;
  Prepare(design);
  EXPECT_TRUE(view.objects.list.empty()) << "no gain curve, no mask";
  FilterDesign byOrder = OrderTwoDesign(kLowPass);
  Prepare(byOrder);
  EXPECT_TRUE(view.objects.list.empty()) << "a design by its order has no mask";
}

// A point that does not evaluate leaves a gap; the phase and delay go on from
// the last good point, and the frequency history is the caller's again.
TEST_F(ResponsePlot, FailedPointIsAGap) {
  FilterDesign design = OrderTwoDesign(kLowPass);
  Prepare(design);
  const double hole = Value(kFrequencyColumn, 5);
  // The added factor is 1 at the other frequencies and 0/0 at the hole. Printing with 17
  // significant digits lets the number read back as the same double, without which F minus it
  // would not be exactly zero.
  design.texts.prototype = FormatText(".define LP 1/(U*U+1.41421356237*U+1)*(F-%.17g)/(F-%.17g)", hole, hole);
  RunVariables& v = gRunVariables;
  // Distinct values the sweep would not leave behind by chance, so an entry that is not restored
  // shows up below.
  v.frequency = 7, v.previousFrequency = 6, v.frequencyBeforePrevious = 5, v.acPointIndex = 42;
  Prepare(design);
  EXPECT_EQ(v.frequency, 7);
  EXPECT_EQ(v.previousFrequency, 6);
  EXPECT_EQ(v.frequencyBeforePrevious, 5);
  EXPECT_EQ(v.acPointIndex, 42);
  // The failed point keeps its place in the sweep, so later indices do not shift.
  ASSERT_EQ(Points(), 500);
  for (const int column : {kGainColumn, kPhaseColumn, kDelayColumn})
    EXPECT_TRUE(std::isnan(Value(column, 5))) << "column " << column;
  // Over the gap the delay is the mean slope from point 4 to point 6.
  const double f4 = Value(kFrequencyColumn, 4), f6 = Value(kFrequencyColumn, 6);
  const auto phase = [](double f) { return -std::atan2(std::numbers::sqrt2 * f / 1000, 1 - f * f / 1e6); };
  // Delay is minus the phase change over 2π times the frequency step, here across two steps
  // because point 5 has no phase.
  const double slope = -(phase(f6) - phase(f4)) / (2 * std::numbers::pi * (f6 - f4));
  EXPECT_NEAR(Value(kDelayColumn, 6), slope, 1e-4 * slope);
  // Gain needs no earlier point, so it recovers directly after the gap.
  EXPECT_FALSE(std::isnan(Value(kGainColumn, 6)));
  for (const PlotGroup& group : view.plotGroups) {
    // The NaN of point 5 must not reach the y axis limits, and the limits must still span a range.
    EXPECT_TRUE(std::isfinite(group.AxisMin[1]) && std::isfinite(group.AxisMax[1])) << group.yText;
    EXPECT_LT(group.AxisMin[1], group.AxisMax[1]) << group.yText;
  }
}

TEST_F(ResponsePlot, WithoutResponseTextThePlotIsEmpty) {
  FilterDesign design = OrderTwoDesign(kLowPass);
  // The second text lacks the .define form used above. The result must be no curves and no run,
  // not a sweep made of gaps.
  for (const char* text : {"", "LP = 1/(U+1)"}) {
    design.texts.prototype = text;
    Prepare(design);
    EXPECT_EQ(view.plottedCount, 0) << text;
    EXPECT_EQ(view.RunCount(), 0) << text;
  }
}

TEST(ResponsePlotTitle, NamesTypeResponseAndCircuit) {
  FilterDesign active;
  EXPECT_EQ(ResponsePlotTitle(active), "Low-Pass Butterworth Sallen-Key");
  FilterDesign passive(Variant::kPassive);
  // A passive design takes its circuit name from this single setting; the active one above is
  // named after its stage circuit.
  passive.settings.passiveTopology = 1;
  passive.settings.response = kChebyshev;
  EXPECT_EQ(ResponsePlotTitle(passive), "Low-Pass Chebyshev Dual");
}

}  // namespace
}  // namespace filter
