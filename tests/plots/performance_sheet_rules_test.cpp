// The performance sheet's rules over its working plots: ids are never
// reused while the sheet is open, Add copies the selected plot's choices,
// one run variable at most takes all its values, a graph area shares its
// auto-scaling and its X variable, and the last plot stays.

#include <gtest/gtest.h>

#include "plots/performance_sheet_rules.h"

namespace {

// Only the row's text is filled in; the record's own expression is left as constructed, which the
// Add test relies on.
PerformancePlot Plot(int id, int plotNumber, int xVariable = kRunVariableStepSlot) {
  PerformancePlot plot;
  plot.record.aliasId = id;
  plot.record.plotNumber = plotNumber;
  plot.row.text = "Peak_Y(V(2),1,1)";
  plot.row.xVariable = xVariable;
  return plot;
}

TEST(PerformanceSheetRulesTest, ANewPlotTakesAnIdNeitherListHas) {
  const std::vector<PerformancePlot> saved = {Plot(1, 1), Plot(2, 1), Plot(3, 1)};
  std::vector<PerformancePlot> working = saved;
  // The index counts from 0, so this removes id 2 and leaves 1 and 3. The saved list still has 2,
  // so the new plot gets 4, one past the highest id, and not the freed number.
  ASSERT_TRUE(DeletePerformancePlot(working, 1));
  AddPerformancePlotCopy(working, saved, 0);
  EXPECT_EQ(working.back().Id(), 4);
  std::vector<PerformancePlot> one = {Plot(1, 1)};
  EXPECT_FALSE(DeletePerformancePlot(one, 0)) << "the last plot stays";
  EXPECT_EQ(one.size(), 1u);
}

TEST(PerformanceSheetRulesTest, AddCopiesTheChoicesButNotTheLimitsOrStyle) {
  // The source's choices, limits and colour are given values that stand out, so a field that is
  // copied can be told from one that is left at its default.
  PerformancePlot source = Plot(1, 3, kRunVariableCase);
  source.row.stepIndex[2] = kAllValues;
  source.record.autoScale = {0, 1};
  source.record.enable = 0;
  source.record.linear = {1, 0};
  source.record.rangeMax = {5, 6};
  source.record.lineColour = 12;
  std::vector<PerformancePlot> working = {source};
  // With an empty saved list only the working ids count, so the copy of plot 1 becomes 2.
  AddPerformancePlotCopy(working, {}, 0);
  const PerformancePlot& added = working.back();
  EXPECT_EQ(added.row.text, source.row.text);
  EXPECT_EQ(added.row.xVariable, kRunVariableCase);
  EXPECT_EQ(added.row.stepIndex[2], kAllValues);
  // The copy's record takes its expression from the row's text, since the source's record was
  // never given one.
  EXPECT_EQ(added.record.expression.text, source.row.text);
  EXPECT_EQ(added.record.autoScale, source.record.autoScale);
  EXPECT_EQ(added.record.plotNumber, 3);
  EXPECT_EQ(added.record.enable, 0);
  EXPECT_EQ(added.record.linear, source.record.linear);
  EXPECT_EQ(added.record.rangeMax, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(added.record.lineColour, 0);
  EXPECT_EQ(added.Id(), 2);
}

TEST(PerformanceSheetRulesTest, AllForTheTemperatureSetsTheSteppedAllToItsFirstValue) {
  std::vector<PerformancePlot> working = {Plot(1, 1, kRunVariableCase), Plot(2, 1, kRunVariableCase)};
  // Both plots start with all values on step slot 0, but only the first is then set to all
  // temperatures. KeepOneAll has to carry that choice to the second plot as well, and set the slot
  // back to index 0 in both.
  for (PerformancePlot& plot : working) plot.row.stepIndex[0] = kAllValues;
  working[0].row.temperatureIndex = kAllValues;
  KeepOneAll(working, 0, kRunVariableTemperature);
  for (const PerformancePlot& plot : working) {
    EXPECT_EQ(plot.row.stepIndex[0], 0);
    EXPECT_EQ(plot.row.temperatureIndex, kAllValues);
  }
}

TEST(PerformanceSheetRulesTest, AGraphAreaSharesItsAutoScalingAndItsXVariable) {
  struct Case {
    bool sameYScales;
    // Entry 0 is the X flag and entry 1 the Y flag. Plot 1 shares the area of plot 0, so it takes
    // the X flag in both cases, but the Y flag only when the Y scales are the same.
    std::array<int, 2> sharedByPlot1;
  };
  for (const Case c : {Case{false, {0, 1}}, Case{true, {0, 0}}}) {
    std::vector<PerformancePlot> working = {Plot(1, 1), Plot(2, 1), Plot(3, 2)};
    working[0].record.autoScale = {0, 0};
    ShareAutoScaleFlags(working, 0, c.sameYScales);
    EXPECT_EQ(working[1].record.autoScale, c.sharedByPlot1) << c.sameYScales;
    EXPECT_EQ(working[2].record.autoScale, (std::array<int, 2>{1, 1})) << "another area keeps its own";
  }
  // Plots 0 and 1 share area 1, so the temperature set on plot 0 spreads to plot 1, while plot 2
  // in area 2 keeps its own variable.
  std::vector<PerformancePlot> working = {Plot(1, 1), Plot(2, 1), Plot(3, 2, kRunVariableCase)};
  working[0].row.xVariable = kRunVariableTemperature;
  ShareXVariable(working, 0);
  EXPECT_EQ(working[1].row.xVariable, kRunVariableTemperature);
  EXPECT_EQ(working[2].row.xVariable, kRunVariableCase);
  // Into an area of another X variable the plot keeps its number.
  EXPECT_FALSE(MovePerformancePlot(working, 0, 2, false));
  EXPECT_EQ(working[0].record.plotNumber, 1);
  // No plot is in area 4, so there is no X variable to clash with and the move goes through.
  EXPECT_TRUE(MovePerformancePlot(working, 0, 4, false));
  EXPECT_EQ(working[0].record.plotNumber, 4);
}

}  // namespace
