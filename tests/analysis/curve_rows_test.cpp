/*
 * Checks the helpers that create, style, resize and read the curve rows kept for each analysis
 * kind in an AnalysisState. Rows start from shared default styles, carry their plot group as a
 * digit character, and take axis ranges back from a PlotGroup that points at them by row index.
 * The default styles are global to the process, so a test that changes them has to put them back.
 */
#include "analysis/curve_rows.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "analysis/plot_group.h"

namespace {

TEST(CurveRows, NewDocumentRows) {
  AnalysisState state;
  InitNewDocumentCurveRows(state);
  // Indexed by kind, then row. Entries are characters, and a plain 0 means the row plots nowhere:
  // the second kind puts its first two rows in groups 1 and 2, the third plots only its first row.
  const char groups[3][3] = {{'1', '1', 0}, {'1', '2', 0}, {'1', 0, 0}};
  const int colours[3] = {12, 9, 2};
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    const auto& rows = state.kinds[static_cast<std::size_t>(kind)].curveRows;
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].plotGroup, groups[kind][i]) << kind << ' ' << i;
      // AC rows lack the linear X flag; rows of the other kinds have both axes linear.
      EXPECT_EQ(rows[i].options, kind == kAcAnalysis ? kRowLinearY : kRowLinearX | kRowLinearY) << kind;
      EXPECT_EQ(rows[i].lineColour, colours[i]);
      EXPECT_EQ(rows[i].textColour, colours[i]);
      EXPECT_EQ(rows[i].lineWidth, 1);
      EXPECT_EQ(rows[i].aliasId, -1);
    }
  }
}

TEST(CurveRows, DefaultStylesCycleEveryTenRows) {
  CurveRow first, eleventh;
  ApplyDefaultCurveRowStyle(first, 0);
  ApplyDefaultCurveRowStyle(eleventh, 10);
  EXPECT_EQ(CurveRowStyle(first), CurveRowStyle(eleventh));
  EXPECT_EQ(first.lineColour, 12);
  CurveStyle style;
  SetDefaultCurveStyle(style, 13);
  EXPECT_EQ(style.lineColor, 13);
  EXPECT_EQ(style.rainbow, 0);
}

TEST(CurveRows, ColourNeverReachesTheOptionBits) {
  // A default colour at slot 32 or above once switched the numeric output on
  // through the row's option word; the colour now lives apart.
  CurveRowDefaults().analysisStyles[3].lineColor = 63;
  CurveRow row;
  ApplyDefaultCurveRowStyle(row, 3);
  EXPECT_EQ(row.lineColour, 63);
  EXPECT_EQ(row.options, 0);
  EXPECT_FALSE(IsCurveRowUsed(row));
  // CurveRowDefaults hands out the shared object itself, so without this reset colour 63 would
  // leak into later tests in the same process.
  CurveRowDefaults() = CurveRowPreferences();
}

TEST(CurveRows, ResizeKeepsAndInitialisesRows) {
  AnalysisState state;
  ASSERT_EQ(ResizeCurveRows(state, kDcAnalysis, 2), 0);
  // This refers to the vector, not to a row, so it stays valid when a resize reallocates the
  // elements.
  auto& rows = state.kinds[2].curveRows;
  rows[0].yExpression = "v(1)";
  rows[1].yExpression = "v(2)";
  ASSERT_EQ(ResizeCurveRows(state, kDcAnalysis, 5), 0);
  EXPECT_EQ(rows[1].yExpression, "v(2)");
  EXPECT_EQ(rows[4].yExpression, "");
  EXPECT_EQ(rows[4].lineWidth, 1);
  EXPECT_EQ(rows[4].aliasId, -1);
  ASSERT_EQ(ResizeCurveRows(state, kDcAnalysis, 1), 0);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].yExpression, "v(1)");
}

TEST(CurveRows, AliasIdsAndPlotGroups) {
  AnalysisState state;
  state.kinds[0].curveRows.resize(3);
  state.kinds[0].curveRows[0].aliasId = 1;
  state.kinds[0].curveRows[1].aliasId = 2;
  state.kinds[0].curveRows[2].aliasId = 4;
  // Ids 1, 2 and 4 are taken, so the lowest gap, 3, is returned. Ids are counted per kind: kind 1
  // has no rows and starts at 1.
  EXPECT_EQ(NextFreeAliasId(state, 0), 3);
  EXPECT_EQ(NextFreeAliasId(state, 1), 1);
  const std::pair<char, int> groups[] = {{'1', 1}, {'9', 9}, {'0', 0}, {0, 0}, {'x', 0}};
  for (const auto& [digit, group] : groups) {
    CurveRow row;
    row.plotGroup = digit;
    EXPECT_EQ(CurveRowPlotGroup(row), group) << int(digit);
    EXPECT_EQ(IsCurveRowUsed(row), group != 0) << "a group 0 does not plot";
  }
}

TEST(CurveRows, FormatsFilledOnlyWhenEmpty) {
  CurveRow row;
  row.valueFormatY = "5E";
  EXPECT_TRUE(FillCurveRowFormats(row));
  EXPECT_EQ(row.valueFormatX, "3");
  EXPECT_EQ(row.valueFormatY, "5E");
  // The result tells whether anything was filled; the first call left both formats set, so the
  // second has nothing to do.
  EXPECT_FALSE(FillCurveRowFormats(row));
}

TEST(CurveRows, RangeWrittenBackFromThePlotGroup) {
  AnalysisState state;
  state.kinds[1].curveRows.resize(2);
  PlotGroup group;
  group.curveRow = 1;
  // Index 0 is X and 1 is Y. X gives "1e8,1e6", maximum first, and its zero grid step clears the
  // "old" text. Y has minimum 0, which is left out, giving "20" with grid "2.5".
  group.AxisMax = {1e8, 20};
  group.AxisMin = {1e6, 0};
  group.GridStep = {0, 2.5};
  state.kinds[1].curveRows[1].rangeGridX = "old";
  SetCurveRowRangeFromPlotGroup(state, 1, group, 0);
  SetCurveRowRangeFromPlotGroup(state, 1, group, 1);
  const CurveRow& row = state.kinds[1].curveRows[1];
  EXPECT_EQ(row.xRange, "1e8,1e6");
  EXPECT_EQ(row.rangeGridX, "");
  EXPECT_EQ(row.yRange, "20");
  EXPECT_EQ(row.rangeGridY, "2.5");
  group.curveRow = 7;
  SetCurveRowRangeFromPlotGroup(state, 1, group, 0);  // no such row: nothing
}

}  // namespace
