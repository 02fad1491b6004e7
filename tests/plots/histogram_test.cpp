// The Monte Carlo histogram: counts per interval, the percentage axis and
// its labels, the percentage shown, the range typed into the Low and High
// edits and the interval count typed into its edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plots/histogram_counts.h"
#include "plots/histogram_painter.h"
#include "plots/histogram_view.h"
#include "shell/recording_draw_context.h"

namespace {

// Checks the histogram from the counting up to the finished drawing. A view holds the values, the
// interval count and the Low and High texts; drawing it resolves the range, fills in those texts
// and returns the range, axis top and share displayed, while the recording context keeps the
// labels. The view therefore carries state from one drawing to the next, and a fresh view starts
// from the full range of its values. The range, axis and interval rules are also tested directly,
// without a drawing.
constexpr Rect kChartRect{0, 0, 640, 480};

// Returns what stands between the first two quotation marks of each matching TextOut line, in
// drawing order.
std::vector<std::string> TextsWith(const RecordingDrawContext& dc, const std::string& part) {
  std::vector<std::string> texts;
  for (const std::string& line : dc.Lines())
    if (line.rfind("TextOut", 0) == 0 && line.find(part) != std::string::npos)
      texts.push_back(line.substr(line.find('"') + 1, line.find('"', line.find('"') + 1) - line.find('"') - 1));
  return texts;
}

TEST(HistogramTest, CountsAxisTopAndPercentShown) {
  const struct {
    std::vector<double> values;
    int intervals;
    const char *low, *high;  // typed, or null
    std::vector<int> counts;
    // In tens of percent, so 3 means an axis up to 30 %. The share is taken of all values, not
    // just those displayed: in the last case 2 of 6 is 33.3 %, giving 4, although only four values
    // are in range.
    int axisTop;
    std::vector<std::string> axisLabels;
    // The number is padded to six characters, which is why 66.67 follows two spaces. It is 4 of 6
    // values, since 0.5 and 3.0 lie outside 1 to 2.9.
    const char* percentText;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 5, nullptr, nullptr, {1, 1, 1, 1, 1}, 3, {"30", "24", "18", "12", "6", "0"},
       "Percent displayed 100.00"},
      {{1.8, 2.0, 2.2, 2.4, 2.6}, 5, nullptr, nullptr, {1, 1, 1, 1, 1}, 3, {"30", "24", "18", "12", "6", "0"},
       "Percent displayed 100.00"},
      {{0.5, 1.0, 1.2, 2.0, 2.9, 3.0}, 3, nullptr, nullptr, {3, 2, 1}, 6, {"60", "48", "36", "24", "12", "0"},
       "Percent displayed 100.00"},
      {{0.5, 1.0, 1.2, 2.0, 2.9, 3.0}, 3, "1", "2.9", {2, 1, 1}, 4, {"40", "32", "24", "16", "8", "0"},
       "Percent displayed  66.67"},
  };
  for (const auto& c : cases) {
    HistogramView view;
    view.values = c.values;
    view.intervals = c.intervals;
    view.fresh = true;
    RecordingDrawContext first;
    // This drawing uses up the fresh state and fills in the range texts. Without it the second
    // drawing would still be fresh and would ignore the typed ends.
    DrawHistogram(first, view, kChartRect, false);
    if (c.low != nullptr) {
      view.lowText = c.low;
      view.highText = c.high;
    }
    RecordingDrawContext dc;
    const HistogramDrawing drawing = DrawHistogram(dc, view, kChartRect, false);
    const std::string name = view.lowText + ".." + view.highText + " k " + std::to_string(c.intervals);
    // The range spans one interval fewer than the count: 0.5 to 3.0 with 3 intervals gives 2.5 / 2
    // = 1.25. The largest value thus opens the last interval instead of closing it.
    const double width = HistogramIntervalWidth(drawing.range.low, drawing.range.high, c.intervals);
    EXPECT_EQ(CountHistogramIntervals(view.values, drawing.range.low, width, c.intervals), c.counts) << name;
    ASSERT_TRUE(drawing.chart) << name;
    EXPECT_EQ(drawing.axisTop, c.axisTop) << name;
    // Upright texts are those without an escapement. Comparing the whole list also proves that the
    // chart draws no upright text besides the axis labels.
    std::vector<std::string> level;
    for (const std::string& line : dc.Lines())
      if (line.rfind("TextOut", 0) == 0 && line.find(" esc ") == std::string::npos && line.find('"') != std::string::npos)
        level.push_back(line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1));
    EXPECT_EQ(level, c.axisLabels) << name;
    EXPECT_EQ(PercentDisplayedText(drawing.percentDisplayed), c.percentText) << name;
  }
}

TEST(HistogramTest, BarsCarryTheirPercentageAtFortyFiveDegrees) {
  HistogramView view;
  view.values = {0.5, 1.0, 1.2, 2.0, 2.9, 3.0};
  view.intervals = 3;
  view.fresh = true;
  RecordingDrawContext dc;
  DrawHistogram(dc, view, kChartRect, false);
  // Escapement counts tenths of a degree, so 450 is 45 degrees. The percentages come first, 3, 2
  // and 1 of 6 values, and the boundaries after them.
  const std::vector<std::string> slanted = TextsWith(dc, "esc 450");
  ASSERT_GE(slanted.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(slanted.begin(), slanted.begin() + 3),
            (std::vector<std::string>{"50", "33.3", "16.7"}));
  // Then the four interval boundaries 0.5, 1.75, 3.0 and 4.25.
  EXPECT_EQ(std::vector<std::string>(slanted.begin() + 3, slanted.end()),
            (std::vector<std::string>{"0.500", "1.750", "3.000", "4.250"}));
}

// Every text at 45 degrees, turned about its top-left corner, stays inside
// the chart: the widest boundary label's first letters reach the bottom
// edge and no further.
TEST(HistogramTest, SlantedLabelsStayInsideTheChart) {
  constexpr double kCos45 = 0.70710678;
  for (const std::vector<double>& values : {std::vector<double>{-1.5e-3, 1e-3, 2e-3, 2.5e-3},
                                            std::vector<double>{100, 2000, 30000, 45678}}) {
    HistogramView view;
    view.values = values;
    view.intervals = 4;
    view.fresh = true;
    RecordingDrawContext dc;
    ASSERT_TRUE(DrawHistogram(dc, view, kChartRect, false).chart);
    int slanted = 0;
    for (const DrawRecord& record : dc.Records()) {
      if (record.primitive != "TextOut" || record.state.escapement != 450) continue;
      ++slanted;
      // The text must be measured in the font it was drawn with, not the one left selected when
      // the drawing ended.
      dc.SelectFont(record.state.font);
      const TextMetrics metrics = dc.GetMetrics();
      // Along the slant a text moves equally right and up by run, and its height moves it equally
      // right and down by down. From the top-left corner it therefore reaches up by run, down by
      // down and right by both, while its left end stays at the corner.
      const double run = dc.TextWidth(record.text) * kCos45;
      const double down = (metrics.height + metrics.externalLeading) * kCos45;
      const DrawPoint at = record.points.at(0);
      EXPECT_GE(at.x, kChartRect.left) << record.text;
      EXPECT_LE(at.y + down, kChartRect.bottom) << record.text;
      EXPECT_GE(at.y - run, kChartRect.top) << record.text;
      EXPECT_LE(at.x + run + down, kChartRect.right) << record.text;
    }
    // Guards against a loop that checked nothing: four intervals alone have five boundary labels.
    EXPECT_GE(slanted, 5) << "the bars' percentages and the five boundaries";
  }
}

TEST(HistogramTest, AxisTopLeavesHeadroomOverTheHighestBar) {
  // The top is not simply the next ten: 27 % would fit under 30 but gets 40 for headroom. No
  // values at all give 0 rather than a division by zero.
  EXPECT_EQ(HistogramAxisTop(25, 100), 3);
  EXPECT_EQ(HistogramAxisTop(27, 100), 4);
  // An axis up to 30 % is labelled in five steps of 6.
  EXPECT_EQ(HistogramLabelStep(3), 6);
  EXPECT_EQ(HistogramAxisTop(0, 0), 0);
}

TEST(HistogramTest, TypedRangeIsOrderedAndKeptWithinTheValues) {
  const MonteCarloStatistics s{1, 3, 5, 1.4};
  const struct {
    const char *low, *high;
    double wantLow, wantHigh;
  } cases[] = {
      {"0.5", "5.000", 1, 4.5},  // below the smallest: the smallest
      {"4", "2", 2, 4},         // Low above High: swapped
      {"abc", "4", 1.5, 4},     // no number: the stored end stays
      {"1.000", "5.000", 1.5, 4.5},  // as shown: the stored ends stay
      {"2m", "6", 1, 5},
  };
  for (const auto& c : cases) {
    // The shown texts differ from the stored ends 1.5 and 4.5 on purpose, so a result reveals
    // whether an unchanged text kept the stored number or was parsed again.
    HistogramRangeInput input{s, false, c.low, c.high, "1.000", "5.000", 1.5, 4.5};
    const HistogramRange r = ResolveHistogramRange(input);
    EXPECT_DOUBLE_EQ(r.low, c.wantLow) << c.low << " " << c.high;
    EXPECT_DOUBLE_EQ(r.high, c.wantHigh) << c.low << " " << c.high;
  }
  // A fresh window takes the extremes 1 and 5 and disregards the typed 2 and 3.
  HistogramRangeInput fresh{s, true, "2", "3", "1.000", "5.000", 1.5, 4.5};
  EXPECT_DOUBLE_EQ(ResolveHistogramRange(fresh).low, 1);
  EXPECT_DOUBLE_EQ(ResolveHistogramRange(fresh).high, 5);
}

TEST(HistogramTest, TypedIntervalCountsOutsideTwoToTwoHundredKeepTheCount) {
  HistogramView view;
  view.intervals = 11;
  // The result tells whether the count changed, so the legal but unchanged 11 also returns false.
  // After a refusal the edit shows the count in force again.
  for (const char* text : {"1", "201", "abc", "11"}) {
    EXPECT_FALSE(view.TypeIntervals(text)) << text;
    EXPECT_EQ(view.intervals, 11) << text;
    EXPECT_EQ(view.intervalsText, "11") << text;
  }
  EXPECT_TRUE(view.TypeIntervals("7"));
  EXPECT_EQ(view.intervals, 7);
  EXPECT_EQ(view.intervalsText, "7");
}

TEST(HistogramTest, WithoutValuesNoChartIsDrawn) {
  HistogramView view;
  view.fresh = true;
  RecordingDrawContext dc;
  // A fresh view without values has no extremes to take a range from, so the drawing must report
  // no chart and 0 percent.
  const HistogramDrawing drawing = DrawHistogram(dc, view, kChartRect, false);
  EXPECT_FALSE(drawing.chart);
  EXPECT_EQ(drawing.percentDisplayed, 0);
}

}  // namespace
