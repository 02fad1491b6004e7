/*
 * Checks how the curve rows of an analysis become the plot groups of a run. A test fills Rows(),
 * and Build starts a run and turns the rows into groups, reading their expressions, ranges, styles
 * and option bits. On failure Build returns false, and the message and the focus request are
 * caught by a recording dialog and a recording window object. The message dialog and AnalysisRun
 * are global, so the fixture sets them up before each test and clears them after it.
 */
#include <gtest/gtest.h>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "engine/run_errors.h"
#include "expr/expression_engine.h"
#include "tests/analysis/recording_analysis_windows.h"

namespace {

// The default row is a plain one: in options, 0x40 makes the X axis linear and 0x80 the Y axis, so
// 0xC0 is linear in both, and 0x20 asks for numeric output. Ranges are written with the maximum
// first, so "1m,0" runs from 0 to 1m.
CurveRow Row(std::string x, std::string y, char plot, int options = 0xC0) {
  CurveRow row;
  row.xExpression = std::move(x);
  row.yExpression = std::move(y);
  row.plotGroup = plot;
  row.options = options;
  row.xRange = "1m,0";
  row.yRange = "Auto";
  return row;
}

class PlotRecordsTest : public ::testing::Test {
 protected:
  PlotRecordsTest() : view(document) {
    view.windows = &analysisWindows;
    InstallExpressionEngine();
    SetMessageDialog(&dialog);
    AnalysisRun = AnalysisRunState();
  }
  // The run is finished while the dialog is still installed. The pointer is then cleared, because
  // the dialog is a member and is destroyed right after this body.
  ~PlotRecordsTest() override {
    view.FinishAnalysisRun(0);
    SetMessageDialog(nullptr);
    AnalysisRun = AnalysisRunState();
  }
  std::vector<CurveRow>& Rows(int kind = 0) { return document.kinds[static_cast<std::size_t>(kind)].curveRows; }
  bool Build() {
    // Starting the run comes first, as building the groups is a step within a run.
    view.StartAnalysisRun();
    return view.BuildPlotGroupsForRun(0);
  }
  // Returns the first message's code, or 0 when there is none, so a later message cannot hide the
  // original error.
  int MessageCode() const { return dialog.Messages().empty() ? 0 : dialog.Messages().front().code; }

  AnalysisState document;
  RecordingAnalysisWindows analysisWindows;
  AnalysisView view;
  CapturingMessageDialog dialog;
};

TEST_F(PlotRecordsTest, PlottedRowsComeFirstAndOutputRowsAfter) {
  // Four rows cover the combinations: output alone, plotted with output, neither, and plotted
  // alone. Row 2 gets no group, so three groups come out in the row order 1, 3, 0.
  Rows() = {Row("T", "T*3", ' ', 0x20 | 0xC0), Row("T", "T*2", '2', 0x20 | 0xC0), Row("T", "T", '0'),
            Row("T", "T+1", '1')};
  ASSERT_TRUE(Build()) << MessageCode();
  ASSERT_EQ(view.plotGroups.size(), 3u);
  EXPECT_EQ(view.plottedCount, 2);
  EXPECT_EQ(Rows()[2].plotGroup, ' ');  // a '0' does not plot
  const std::array<std::pair<int, int>, 3> expected = {{{1, kUsePlotted | kUseOutput}, {3, kUsePlotted}, {0, kUseOutput}}};
  for (std::size_t g = 0; g < expected.size(); ++g) {
    EXPECT_EQ(view.plotGroups[g].curveRow, expected[g].first) << g;
    EXPECT_EQ(view.plotGroups[g].useFlags, expected[g].second) << g;
  }
  EXPECT_EQ(view.plotGroups[0].PlotNumber, 2);
  // Plain T on X is marked by its letter, while T*2 on Y is a computed expression and gets 0.
  EXPECT_EQ(view.plotGroups[0].AxisVariable[0], 'T');
  EXPECT_EQ(view.plotGroups[0].AxisVariable[1], 0);
  EXPECT_EQ(view.plotGroups[0].printColumn[1], 1);
  EXPECT_EQ(view.plotGroups[1].printColumn[1], 0);
  EXPECT_EQ(AnalysisRun.NumericOutputRequested, 1);
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(PlotRecordsTest, NothingPlottedIsAnError) {
  // The row asks for numeric output, but that does not make up for having no plotted curve.
  Rows() = {Row("T", "T", '0', 0x20)};
  EXPECT_FALSE(Build());
  EXPECT_EQ(MessageCode(), 13801);
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_TRUE(view.plotGroups.empty());
}

TEST_F(PlotRecordsTest, StyleLinearAxesAndRanges) {
  // With 0x40 alone X is linear and Y logarithmic, so the Y range below needs a minimum above
  // zero.
  CurveRow row = Row("T", "T*2", '1', 0x40);
  row.lineColour = 12;
  row.lineWidth = 2;
  row.linePattern = 3;
  row.yRange = "10,1";
  row.rangeGridY = "0.001";
  row.valueFormatY = "5E";
  Rows() = {row};
  ASSERT_TRUE(Build()) << MessageCode();
  const PlotGroup& g = view.plotGroups[0];
  EXPECT_EQ(g.style.lineColor, 12);
  EXPECT_EQ(g.style.lineWidth, 2);
  EXPECT_EQ(g.style.linePattern, 3);
  EXPECT_EQ(g.LinearAxis[0], 1);
  EXPECT_EQ(g.LinearAxis[1], 0);
  EXPECT_EQ(g.AxisMax[0], 1e-3);
  EXPECT_EQ(g.AxisMin[1], 1);
  EXPECT_EQ(g.AxisMax[1], 10);
  // The row asks for a grid of 0.001, but (10 - 1) / 100 = 0.09 is larger and wins.
  EXPECT_DOUBLE_EQ(g.GridStep[1], 0.09);  // at least a hundredth of the range
  EXPECT_EQ(g.RangeMode[1], kRangeFixed);
  EXPECT_EQ(g.formats[1].SpecText(), "5E");

  Rows()[0].yRange = "auto";
  ASSERT_TRUE(Build());
  EXPECT_EQ(view.plotGroups[0].AutoScale[1], 1);
}

TEST_F(PlotRecordsTest, IllegalRanges) {
  struct Case {
    const char* range;
    int options;
    int message;
  };
  // "1,1" has no extent and is illegal even on a linear axis. The other two have a minimum of 0
  // and -1, which a logarithmic axis cannot show.
  const Case cases[] = {{"1,1", 0xC0, 13803}, {"10,0", 0x40, 13803}, {"10,-1", 0x40, 13803}};
  for (const Case& c : cases) {
    Rows() = {Row("T", "T", '1', c.options)};
    Rows()[0].yRange = c.range;
    // Assigning a new value empties the dialog in place, so the pointer installed by the fixture
    // stays valid.
    dialog = CapturingMessageDialog();
    EXPECT_FALSE(Build()) << c.range;
    EXPECT_EQ(MessageCode(), c.message) << c.range;
    // With the kind's fallback option the axis is auto-scaled instead.
    document.kinds[0].limits.options = 0x8000;
    EXPECT_TRUE(Build()) << c.range;
    EXPECT_EQ(view.plotGroups[0].AutoScale[1], 1) << c.range;
    EXPECT_EQ(view.plotGroups[0].RangeMode[1], kRangeAuto) << c.range;
    // The option must be off again, or the next case would build where a failure is expected.
    document.kinds[0].limits.options = 0;
  }
}

TEST_F(PlotRecordsTest, ACompileErrorNamesTheRowAndDropsTheRecord) {
  // The plus sign lacks its right operand, so the Y expression does not compile.
  Rows() = {Row("T", "T+", '1')};
  EXPECT_FALSE(Build());
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_TRUE(view.plotGroups.empty());
  ASSERT_FALSE(analysisWindows.calls.empty());
  const auto& focus = analysisWindows.calls.back();
  EXPECT_EQ(focus.what, "focus");
  EXPECT_EQ(focus.a, 2);  // a curve row
  EXPECT_EQ(focus.b, 0);
  EXPECT_EQ(focus.c, 2);  // its Y expression
}

TEST_F(PlotRecordsTest, DcInputOneNamesTheFirstSweptVariable) {
  const std::pair<const char*, const char*> cases[] = {
      {"VIN", "V(VIN)"}, {"IIN", "I(IIN)"}, {"temp", "temp"}, {"PARAM rload", "PARAM rload"}};
  for (const auto& [name, stored] : cases) {
    view.analysisKind = kDcAnalysis;
    view.dc.firstSweepName = name;
    PlotGroup group;
    view.SetCurveExpression("1", "DCINPUT1", group, 0, 2);
    EXPECT_EQ(group.xText, stored) << name;
    // The same word given for Y (axis 1) stays as typed, since the swept variable is put in for X
    // alone.
    view.SetCurveExpression("1", "dcinput1", group, 1, 2);
    EXPECT_EQ(group.yText, "dcinput1");
  }
}

TEST_F(PlotRecordsTest, NormalisedTextsKeepQuotedBlanks) {
  std::string text = "v(1) + db( \"a b\" )";
  NormalizeExpressionText(text);
  // Outside quotes letters become capitals and blanks go; the quoted "a b" keeps both its blank
  // and its small letters.
  EXPECT_EQ(text, "V(1)+DB(\"a b\")");
}

}  // namespace
