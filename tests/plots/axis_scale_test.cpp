// Auto-scaled ranges, value-to-pixel mapping, grid and label values and the
// label texts of plot axes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/axis_mapping.h"
#include "plots/axis_value_text.h"
#include "plots/nice_scale.h"
#include "plots/tick_labels.h"
#include "plots/tick_sequence.h"

namespace {

// n is the number of divisions asked for, a and b are the data's ends, and the rest is the
// expected range. If a lies above b the range comes back descending, but the step stays positive:
// 1 ... 0 gives 1.25 ... 0 in steps of 0.25.
struct NiceCase {
  int n;
  double a, b;
  double lo, hi, step;
};

// With n = 5 every range here is five steps long. For 2.5 ... 10 the step is 2: the low end rounds
// down to 2, and five steps from there reach 12, one beyond the 10 that would have covered the
// data. Data of 0 ... 0 are treated like 0 ... 1.
TEST(NiceScaleTest, RoundsToWholeStepsWithTheSpareStepAtTheTop) {
  const NiceCase cases[] = {
      {5, 0, 1, 0, 1.25, 0.25},      {5, 0, 20, 0, 25, 5},      {5, -3, -1, -3, -0.5, 0.5},
      {10, 0, 1, 0, 1.2, 0.12},      {5, 1, 0, 1.25, 0, 0.25},  {5, 0, 0, 0, 1.25, 0.25},
      {1, 0, 1, 0, 2, 1},            {5, 2.5, 10, 2, 12, 2},
  };
  for (const NiceCase& c : cases) {
    double lo = 0, hi = 0, step = 0;
    ASSERT_EQ(NiceScale(c.n, c.a, c.b, lo, hi, step), 0) << c.a << " " << c.b;
    EXPECT_NEAR(lo, c.lo, 1e-12) << c.n << " [" << c.a << "," << c.b << "]";
    EXPECT_NEAR(hi, c.hi, 1e-12) << c.n << " [" << c.a << "," << c.b << "]";
    EXPECT_NEAR(step, c.step, 1e-12) << c.n << " [" << c.a << "," << c.b << "]";
  }
}

TEST(NiceScaleTest, UnboundedDataKeepsTheRange) {
  // The start values differ from anything the call would compute, so an untouched lo shows that
  // the failing call returned before writing it.
  double lo = 7, hi = 8, step = 9;
  EXPECT_EQ(NiceScale(5, 0, 1.0 / 0.0, lo, hi, step), -1);
  EXPECT_EQ(lo, 7);
}

TEST(AxisMappingTest, MapsValuesToPixelsOfTheAxis) {
  const int left = 20;
  double minimum = 0, maximum = 1.25;
  // The last two arguments are the axis length in pixels and the pixel of the maximum: the right
  // edge for X, the top for Y. Here 1.25 spans 400 pixels, so 0.25 lies 80 pixels from the left.
  AxisMapping x = SetAxisMapping(kAxisX, true, minimum, maximum, 400, left + 400);
  EXPECT_EQ(MapAxisValue(x, 0.25), left + 80);
  EXPECT_EQ(MapAxisValue(x, 0), left);
  EXPECT_NEAR(PixelToAxisValue(x, left + 80), 0.25, 1e-12);

  // Y grows downwards: the maximum at the top.
  const int top = 10;
  minimum = 0, maximum = 1;
  AxisMapping y = SetAxisMapping(kAxisY, true, minimum, maximum, 200, top);
  EXPECT_EQ(MapAxisValue(y, 1), top);
  EXPECT_EQ(MapAxisValue(y, 0), top + 200);

  // A reversed axis keeps its maximum at the origin: the right and top edges.
  minimum = 1, maximum = 0;
  AxisMapping reversedX = SetAxisMapping(kAxisX, true, minimum, maximum, 400, left + 400);
  EXPECT_EQ(MapAxisValue(reversedX, 0), left + 400);
  EXPECT_EQ(MapAxisValue(reversedX, 1), left);
  AxisMapping reversedY = SetAxisMapping(kAxisY, true, minimum, maximum, 200, top);
  EXPECT_EQ(MapAxisValue(reversedY, 0), top);

  // Equal ends draw 0 ... 1.
  minimum = 3, maximum = 3;
  // The ends are passed by reference and corrected in place, so the caller's own variables hold
  // the range that is really drawn.
  SetAxisMapping(kAxisX, true, minimum, maximum, 100, 100);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 1);

  // Huge values stay within the int range.
  EXPECT_EQ(MapAxisValue(x, 1e300), 2147483647);
  // The clamped form stops 1000 short of the lowest int, which leaves room to subtract small pixel
  // offsets without overflow.
  EXPECT_EQ(MapAxisValueClamped(x, -1e300), -2147482648);
}

TEST(AxisMappingTest, LogAxesGetPositiveEnds) {
  double minimum = 0, maximum = 100;
  // A minimum of 0 has no logarithm and is replaced by the maximum times 1e-5, here 0.001. That
  // makes five decades on 500 pixels, 100 each, so 0.1 lies two decades up at pixel 200 and pixel
  // 300 reads back as 1.
  AxisMapping x = SetAxisMapping(kAxisX, false, minimum, maximum, 500, 500);
  EXPECT_DOUBLE_EQ(minimum, 0.001);
  EXPECT_EQ(MapAxisValue(x, 0.001), 0);
  EXPECT_EQ(MapAxisValue(x, 0.1), 200);
  EXPECT_EQ(MapAxisValue(x, 100), 500);
  EXPECT_NEAR(PixelToAxisValue(x, 300), 1, 1e-12);

  // With both ends negative the maximum is replaced first, by 0.0001, and the minimum is then
  // derived from the new maximum.
  minimum = -5, maximum = -1;
  SetAxisMapping(kAxisY, false, minimum, maximum, 100, 0);
  EXPECT_DOUBLE_EQ(maximum, 0.0001);
  EXPECT_DOUBLE_EQ(minimum, 0.0001 * 0.00001);
}

std::vector<double> Values(const std::vector<AxisTick>& ticks) {
  std::vector<double> values;
  for (const AxisTick& tick : ticks) values.push_back(tick.value);
  return values;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  // A size mismatch leaves this helper at once, which keeps the loop from indexing past the
  // shorter vector; the calling test itself goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " #" << i;
}

// A step of 0 means the range is split by the divisions: 2 / 4 gives 0.5. Ticks start at the first
// multiple of the step inside the range and come in ascending order even on a descending axis. A
// step of 1e-9 would put a billion lines on 400 pixels, so none are returned.
TEST(TickSequenceTest, GridLinesOfLinearAxes) {
  struct Case {
    const char* what;
    double minimum, maximum, step;
    int divisions;
    std::vector<double> want;
  } cases[] = {
      {"from 0 keeps 0", 0, 1.25, 0.25, 5, {0, 0.25, 0.5, 0.75, 1, 1.25}},
      {"rounds the start up", 0.1, 1, 0.3, 5, {0.3, 0.6, 0.9}},
      {"negative minimum", -1, 1, 0.5, 5, {-1, -0.5, 0, 0.5, 1}},
      {"descending range", 1, 0, 0.5, 5, {0, 0.5, 1}},
      {"automatic divisions", 0, 2, 0, 4, {0, 0.5, 1, 1.5, 2}},
      {"too fine to draw", 0, 1, 1e-9, 5, {}},
  };
  for (const Case& c : cases)
    ExpectValues(Values(LinearGridTicks(c.minimum, c.maximum, c.step, c.divisions, 0, 400)), c.want, c.what);
}

TEST(TickSequenceTest, BoldLinesOnTheBoldStep) {
  // The fifth argument is the bold step: with lines every 0.5 and a bold step of 1, the lines at
  // 0, 1 and 2 are bold.
  const std::vector<AxisTick> ticks = LinearGridTicks(0, 2, 0.5, 5, 1, 400);
  std::vector<bool> bold;
  for (const AxisTick& tick : ticks) bold.push_back(tick.bold);
  EXPECT_EQ(bold, (std::vector<bool>{true, false, true, false, true}));
}

TEST(TickSequenceTest, LogGridsRunDecadeByDecade) {
  ExpectValues(Values(LogGridTicks(1, 1000, false)), {1, 10, 100, 1000}, "major");
  ExpectValues(Values(LogGridTicks(1, 100, true)),
               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, "minor");
  // The ends of a log axis are ticks even when they are no decades. Labels follow the same rule,
  // so 2 ... 5, which holds no decade at all, still gets two.
  ExpectValues(Values(LogGridTicks(2, 50, false)), {2, 10, 50}, "first, decade and last");
  ExpectValues(Values(LogLabelTicks(0.001, 100)), {0.001, 0.01, 0.1, 1, 10, 100}, "labels");
  ExpectValues(Values(LogLabelTicks(2, 5)), {2, 5}, "short axis labels its ends");
}

// Unlike grid lines, labels include the ends of the axis: steps of 0.3 from 0.1 to 1 give grid
// lines at 0.3, 0.6 and 0.9, but labels at 0.1 and 1 as well.
TEST(TickLabelTest, LabelTextsOfLinearAxes) {
  struct Case {
    const char* what;
    double minimum, maximum, step;
    int divisions;
    std::vector<std::string> want;
  } cases[] = {
      {"fixed step off the minimum", 0.1, 1, 0.3, 5, {"0.1", "0.3", "0.6", "0.9", "1"}},
      {"auto-scaled", 0, 1.25, 0.25, 5, {"0", "0.25", "0.5", "0.75", "1", "1.25"}},
      {"automatic divisions", 0, 1, 0, 4, {"0", "0.25", "0.5", "0.75", "1"}},
      {"around zero", -1, 1, 0.5, 5, {"-1", "-0.5", "0", "0.5", "1"}},
  };
  for (const Case& c : cases) {
    NumberFormat tick, readout;
    SetAxisTickFormat(tick, readout, c.minimum, c.maximum);
    std::vector<std::string> got;
    for (double value : LinearLabelValues(c.minimum, c.maximum, c.step, c.divisions, 400, false))
      got.push_back(TickLabelText(tick, value));
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(TickLabelTest, CommonScaleFollowsTheLargerEnd) {
  EXPECT_EQ(TickReferenceValue(0, 1.25), 1.25);
  EXPECT_EQ(TickReferenceValue(-3, -1), -3);
  // The comparison is exact: the expected reference is the span 1 - 1e-9, not the end 1.
  EXPECT_EQ(TickReferenceValue(1e-9, 1), 1 - 1e-9);
  NumberFormat tick, readout;
  SetAxisTickFormat(tick, readout, 0, 0.005);
  EXPECT_EQ(TickLabelText(tick, 0.0025), "2.5m");
}

// The decades of a log axis each keep their own scale: a common one from the
// axis' span would write 1e-4 on an axis up to 1 as "0".
TEST(TickLabelTest, LogAxisLabelsEachDecadeInItsOwnScale) {
  NumberFormat tick, readout;
  SetAxisTickFormat(tick, readout, 1e-4, 1);
  std::vector<std::string> got;
  for (const AxisTick& t : LogLabelTicks(1e-4, 1)) got.push_back(LogTickLabelText(tick, t.value));
  EXPECT_EQ(got, (std::vector<std::string>{"100u", "1m", "10m", "100m", "1"}));
  SetAxisTickFormat(tick, readout, 1e3, 1e9);
  EXPECT_EQ(LogTickLabelText(tick, 1e3), "1K");
  EXPECT_EQ(LogTickLabelText(tick, 1e9), "1G");
  // A value shown beside a point of a log axis keeps its scale too.
  PlotGroup group;
  group.AxisMin = {1, 1e-4};
  group.AxisMax = {10, 1};
  // X is linear and Y logarithmic. On a linear scale chosen for an axis up to 1, a value of 2e-4
  // would lose its own prefix.
  group.LinearAxis = {1, 0};
  SetAxisTickFormat(group, kAxisY);
  EXPECT_EQ(FormatAxisValue(group, kAxisY, 2e-4), "200u");
}

}  // namespace
