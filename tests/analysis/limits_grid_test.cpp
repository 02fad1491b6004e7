/*
 * Checks the curve rows table of the limits window: how cell text is stored in a CurveRow and read
 * back, what the choice menus offer, and how rows are added and deleted. The tests need no window;
 * they work on an AnalysisState or a bare row and look at the fields the functions leave behind. A
 * change can reach beyond one row: an option or chart type spreads over a plot group, and a
 * deletion renumbers the row indices held by PlotGroup. The remaining tests cover the rules that
 * enable a field and the arithmetic of scrolling and mouse hits.
 */
#include "analysis/limits_grid.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "analysis/curve_rows.h"
#include "analysis/plot_group.h"

namespace {

TEST(LimitsGrid, RangeCellsSplitAndJoin) {
  struct Case {
    const char* typed;
    const char* range;
    const char* grid;
    const char* bold;
    const char* shown;
  };
  // The first two values form the range, the third is the grid and the fourth the bold grid. A
  // comma inside parentheses does not separate values, so max(1,2),0,0.5 has the range max(1,2),0
  // and the grid 0.5.
  const Case cases[] = {
      {"10,0,2,1", "10,0", "2", "1", "10,0,2,1"},
      {" 5m , 1m ", "5m,1m", "", "", "5m,1m"},
      {"Auto", "Auto", "", "", "Auto"},
      {"max(1,2),0,0.5", "max(1,2),0", "0.5", "", "max(1,2),0,0.5"},
  };
  for (const Case& c : cases) {
    CurveRow row;
    EXPECT_TRUE(SetCurveCell(row, kCellXRange, c.typed)) << c.typed;
    EXPECT_EQ(row.xRange, c.range) << c.typed;
    EXPECT_EQ(row.rangeGridX, c.grid) << c.typed;
    EXPECT_EQ(row.rangeBoldX, c.bold) << c.typed;
    EXPECT_EQ(GetCurveCellText(row, kCellXRange), c.shown) << c.typed;
    // The comparison is made after the blanks are dropped: typing " 5m , 1m " again over the
    // stored 5m,1m counts as no change.
    EXPECT_FALSE(SetCurveCell(row, kCellXRange, c.typed)) << "the same text changes nothing: " << c.typed;
  }
  CurveRow row;
  // The range has only its high value here. The cell text fills in 0 for the low one, since 10,1
  // would be read back as a range from 1 to 10 without a grid.
  row.yRange = "10";
  row.rangeGridY = "1";
  EXPECT_EQ(GetCurveCellText(row, kCellYRange), "10,0,1") << "the grid stays the third value";
}

TEST(LimitsGrid, PlotGroupCellHoldsOneCharacter) {
  CurveRow row;
  EXPECT_TRUE(SetCurveCell(row, kCellPlotGroup, " 9 "));
  EXPECT_EQ(row.plotGroup, '9');
  // The text goes through the menu as a user's choice would, so this also checks that ChoiceText
  // and SetCurveCell agree on what None means.
  EXPECT_TRUE(SetCurveCell(row, kCellPlotGroup, ChoiceText(ChoiceMenuItems(AnalysisState(), 0, kCellPlotGroup), 0)));
  EXPECT_EQ(row.plotGroup, 0) << "None empties the cell";
  const auto items = ChoiceMenuItems(AnalysisState(), 0, kCellPlotGroup);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(ChoiceText(items, 9), "9");
}

TEST(LimitsGrid, ChoiceMenusListDistinctColumnTexts) {
  AnalysisState state;
  state.kinds[0].curveRows.resize(3);
  state.kinds[0].curveRows[0].xRange = "tmax,tmin";
  state.kinds[0].curveRows[1].xRange = "5u";
  state.kinds[0].curveRows[2].xRange = "5U";
  // Duplicates are found without regard to case, and the first spelling wins: tmax,tmin falls
  // together with the TMAX,TMIN entry, and 5U with the 5u of the row before.
  EXPECT_EQ(ChoiceMenuItems(state, 0, kCellXRange), (std::vector<std::string>{"Auto", "TMAX,TMIN", "5u"}));
  state.kinds[2].curveRows.resize(1);
  state.kinds[2].curveRows[0].xExpression = "v(2)";
  EXPECT_EQ(ChoiceMenuItems(state, 2, kCellX), (std::vector<std::string>{"DCINPUT1", "v(2)"}));
  // A text of 60 characters is cut to the limit.
  EXPECT_EQ(ChoiceText({"a", std::string(60, 'x')}, 1).size(), kChoiceTextLimit);
}

TEST(LimitsGrid, AddedRowCopiesThePreviousWithItsOwnStyle) {
  AnalysisState state;
  InitNewDocumentCurveRows(state);
  // This refers to the vector, not to a row, so it stays valid when AddCurveRow inserts an element
  // and the storage moves.
  auto& rows = state.kinds[0].curveRows;
  rows[0].yExpression = "v(1)";
  rows[0].aliasId = 1;
  // The 0x400 bit is set to show that the new row does not take over the whole options word:
  // OUTPUT and the linear bits are copied, this one is not.
  rows[0].options |= kRowOutput | 0x400;
  rows[1].aliasId = 2;
  const int index = AddCurveRow(state, 0, 0);
  ASSERT_EQ(index, 1);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].yExpression, "v(1)");
  EXPECT_EQ(rows[1].options, kRowOutput | kRowLinearX | kRowLinearY);
  EXPECT_EQ(rows[1].lineColour, 9) << "the style of its own index";
  // Aliases 1 and 2 are taken by the rows around it, so the copy gets 3 instead of the 1 of its
  // source; two rows with one alias could not be told apart.
  EXPECT_EQ(rows[1].aliasId, 3);
  EXPECT_EQ(rows[1].xRange, "Auto");
  EXPECT_EQ(rows[2].aliasId, 2) << "later rows move down";
  AnalysisState empty;
  // With no rows yet, -1 stands for "after nothing", and the new row lands at index 0.
  EXPECT_EQ(AddCurveRow(empty, 1, -1), 0);
  EXPECT_EQ(empty.kinds[1].curveRows[0].aliasId, 1);
  // A first row copies none: its axes are linear (AC: a logarithmic
  // frequency axis), as a new document's rows are.
  EXPECT_EQ(empty.kinds[1].curveRows[0].options, kRowLinearY);
  EXPECT_EQ(AddCurveRow(empty, 0, -1), 0);
  EXPECT_EQ(empty.kinds[0].curveRows[0].options, kRowLinearX | kRowLinearY);
}

TEST(LimitsGrid, DeletingFixesThePlotGroups) {
  AnalysisState state;
  state.kinds[0].curveRows.resize(4);
  std::vector<PlotGroup> groups(3);
  groups[0].curveRow = 0;
  groups[1].curveRow = 2;
  groups[2].curveRow = 3;
  // Row 2 of 0 to 3 goes. The group of row 0 keeps its index, the group of the deleted row gets
  // -1, and the group of row 3 follows its row down to 2.
  EXPECT_TRUE(DeleteCurveRow(state, 0, 2, groups));
  EXPECT_EQ(state.kinds[0].curveRows.size(), 3u);
  EXPECT_EQ(groups[0].curveRow, 0);
  EXPECT_EQ(groups[1].curveRow, -1);
  EXPECT_EQ(groups[2].curveRow, 2);
  state.kinds[1].curveRows.resize(1);
  EXPECT_FALSE(DeleteCurveRow(state, 1, 0, groups)) << "the only row stays";
  // Three rows are left, so index 5 is out of range and is refused without a change.
  EXPECT_FALSE(DeleteCurveRow(state, 0, 5, groups));
}

TEST(LimitsGrid, OptionBoxes) {
  AnalysisState state;
  auto& rows = state.kinds[1].curveRows;
  rows.resize(3);
  rows[0].plotGroup = rows[2].plotGroup = '1';
  rows[1].plotGroup = '2';
  // Rows 0 and 2 share plot group 1, so toggling the axis bit in row 0 must change row 2 as well
  // and leave row 1 of group 2 alone.
  ToggleCurveRowOption(state, 1, 0, kRowLinearY);
  EXPECT_EQ(rows[0].options, kRowLinearY);
  EXPECT_EQ(rows[1].options, 0);
  EXPECT_EQ(rows[2].options, kRowLinearY) << "the whole plot group";
  ToggleCurveRowOption(state, 1, 2, kRowOutput);
  EXPECT_EQ(rows[2].options, kRowLinearY | kRowOutput);
  EXPECT_EQ(rows[0].options, kRowLinearY) << "OUTPUT for the row alone";
  CycleChartType(state, 1, 0);
  EXPECT_EQ(rows[2].chartType, 1);
  EXPECT_EQ(rows[1].chartType, 0);
  // The chart type runs 0, 1, 2 and back to 0, so the third call in total closes the circle.
  CycleChartType(state, 1, 0);
  CycleChartType(state, 1, 0);
  EXPECT_EQ(rows[0].chartType, 0) << "Smith goes back to rectangular";
}

TEST(LimitsGrid, EnableRules) {
  AnalysisKindState ac;
  ac.curveRows.resize(1);
  // The result can be empty besides true and false. Comparing with false makes an empty result
  // fail, which EXPECT_FALSE on the result itself would let pass.
  EXPECT_EQ(PointCountEnabled(ac, kAcAnalysis, false), false);
  ac.limits.options = 0x2000;  // Log step
  EXPECT_EQ(PointCountEnabled(ac, kAcAnalysis, false), true);
  ac.limits.options = 0x3000;
  EXPECT_EQ(PointCountEnabled(ac, kAcAnalysis, true), false) << "List in probe mode";
  EXPECT_FALSE(MaxChangeEnabled(ac, kAcAnalysis));
  EXPECT_TRUE(AcOperatingPointForced(ac));
  ac.limits.options |= 0x400;
  EXPECT_FALSE(AcOperatingPointForced(ac));

  AnalysisKindState tran;
  tran.curveRows.resize(2);
  EXPECT_EQ(PointCountEnabled(tran, kTransientAnalysis, false), false);
  // One row with OUTPUT is enough, and it need not be the first one.
  tran.curveRows[1].options = kRowOutput;
  EXPECT_EQ(PointCountEnabled(tran, kTransientAnalysis, false), true);
  // In probe mode the transient analysis gives no answer at all, which differs from "disabled".
  EXPECT_FALSE(PointCountEnabled(tran, kTransientAnalysis, true).has_value());

  AnalysisKindState dc;
  // Text 1 is the name of variable 2 and text 3 the name of variable 1. A swept TEMP disables the
  // temperature field, but only when the variable holding it is switched on.
  dc.limits.texts = {"", "temp", "10,0,1", "V1", "51", "27", "5"};
  EXPECT_TRUE(DcTemperatureEnabled(dc)) << "variable 2 is off";
  dc.limits.sweep2Type = 0x1000;
  EXPECT_TRUE(DcVariable2Enabled(dc));
  EXPECT_FALSE(DcTemperatureEnabled(dc));
  dc.limits.texts[1] = "V2";
  // The name is matched without regard to case and surrounding blanks.
  dc.limits.texts[3] = " Temp ";
  EXPECT_FALSE(DcTemperatureEnabled(dc));
  EXPECT_TRUE(MaxChangeEnabled(dc, kDcAnalysis));
  dc.limits.sweep1Type = 0x1000;
  EXPECT_FALSE(MaxChangeEnabled(dc, kDcAnalysis));
}

TEST(LimitsGrid, ScrollingAndWrapping) {
  EXPECT_EQ(LimitsScrollRange(50, 10), 40);
  EXPECT_EQ(LimitsScrollRange(3, 10), 0);
  EXPECT_EQ(kLimitsPageRows, 9);
  EXPECT_EQ(NextLimitsRow(49, 50, true), 0) << "Down in the last row goes to the first";
  EXPECT_EQ(NextLimitsRow(0, 50, false), 49);
  EXPECT_EQ(NextLimitsRow(4, 50, true), 5);
}

// The option boxes of a row: four, and in AC a fifth for the chart type.
TEST(LimitsGrid, OptionBoxesUnderTheMouse) {
  struct Case {
    int kind, x, box;
  } cases[] = {
      {kTransientAnalysis, 0, kBoxLinearX}, {kTransientAnalysis, 17, kBoxLinearY}, {kTransientAnalysis, 40, kBoxColour},
      {kTransientAnalysis, 63, kBoxOutput}, {kTransientAnalysis, 64, -1},         {kAcAnalysis, 70, kBoxChartType},
      {kAcAnalysis, 80, -1},                {kDcAnalysis, -1, -1},
  };
  // With boxes 16 wide, x = 63 is in box 3 and x = 64 begins a fifth box that exists in AC alone.
  // x = -1 needs a test of its own, because -1 / 16 is 0 in C++ and would hit the first box.
  for (const Case& c : cases) EXPECT_EQ(LimitsOptionHitTest(c.kind, c.x, 16), c.box) << c.kind << " x " << c.x;
  CurveRow polar;
  polar.chartType = 1;
  EXPECT_TRUE(CurveCellEnabled(polar, kCellY));
  EXPECT_FALSE(CurveCellEnabled(polar, kCellX));
  EXPECT_FALSE(CurveCellEnabled(polar, kCellYRange));
  EXPECT_TRUE(CurveCellEnabled(CurveRow{}, kCellXRange));
  // Each line break character turns into one blank, so \r\n leaves two and \n leaves one.
  EXPECT_EQ(ExpandedCellText("V(A)+\r\nV(B)\n"), "V(A)+  V(B) ") << "the expand dialog's line breaks";
}

}  // namespace
