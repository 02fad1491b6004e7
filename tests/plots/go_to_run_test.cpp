// The Go To sheets' run page: its template, the lists the stored runs give,
// the entries of the cursor's run, and the run the chosen entries name.

#include "plots/go_to_run.h"

#include <gtest/gtest.h>

#include "tests/analysis/run_legend_fixture.h"

namespace {

using GoToRunTest = RunLegendFixture;

TEST_F(GoToRunTest, TheTemplateHasTwentyStepListsOnlyWhenALateSlotIsEnabled) {
  EXPECT_EQ(ChooseGoToRunTemplate(view), kRunPageFiveSteps);
  StepSlot(7, "C1", "Value", 2);
  EXPECT_EQ(ChooseGoToRunTemplate(view), kRunPageTwentySteps);
  document.kinds[0].simultaneous = 1;
  EXPECT_EQ(ChooseGoToRunTemplate(view), kRunPageFiveSteps) << "one list serves simultaneous stepping";
}

TEST_F(GoToRunTest, TheListsOpenOnTheCursorsRunAndNameTheChosenRun) {
  TemperaturesAndResistor();
  ASSERT_EQ(view.RunCount(), 6);
  std::vector<RunChoiceList> lists = GoToRunChoices(view, 4);  // 50 degrees, 2k
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].entries, (std::vector<std::string>{"27", "50"}));
  EXPECT_EQ(lists[1].entries, (std::vector<std::string>{"1000", "2000", "3000"}));
  EXPECT_EQ(lists[0].selected, 1);
  EXPECT_EQ(lists[1].selected, 1);
  EXPECT_EQ(SelectedGoToRun(view, lists), 4);
  lists[0].selected = 0;
  lists[1].selected = 2;
  EXPECT_EQ(SelectedGoToRun(view, lists), 2) << "27 degrees, 3k";
  lists[1].selected = 7;
  EXPECT_EQ(SelectedGoToRun(view, lists), 0) << "no such entry: run 0";
}

// In a performance window the lists follow its plot's run selection: only
// the variable the plot takes every value of is offered, and the position
// chosen in its list is the curve searched.
TEST_F(GoToRunTest, APerformancePlotOffersOnlyTheVariableThatGivesItsCurves) {
  TemperaturesAndResistor();
  const struct {
    int temperature, resistor;
    bool temperatureEnabled, resistorEnabled;
    int curve;  // the cursor's curve; the page opens on it in the enabled list
  } cases[] = {
      {kAllValues, 0, true, false, 1},  // one curve per temperature
      {1, kAllValues, false, true, 2},  // one per resistor value at 50 degrees
      {0, 0, false, false, 0},          // a single curve
  };
  for (const auto& c : cases) {
    PlotRowState row;
    row.xVariable = kRunVariableCase;
    row.temperatureIndex = c.temperature;
    row.stepIndex[0] = c.resistor;
    std::vector<RunChoiceList> lists = GoToRunChoices(view, -1);
    FollowPlotRowState(view, row, lists, c.curve);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].enabled, c.temperatureEnabled) << c.curve;
    EXPECT_EQ(lists[1].enabled, c.resistorEnabled) << c.curve;
    EXPECT_EQ(SelectedPerformanceRun(view, row, lists), c.curve);
    lists[c.temperatureEnabled ? 0 : 1].selected = 0;
    EXPECT_EQ(SelectedPerformanceRun(view, row, lists), 0) << "the chosen entry names the curve";
  }
  PlotRowState all;
  all.temperatureIndex = all.stepIndex[0] = kAllValues;
  std::vector<RunChoiceList> lists = GoToRunChoices(view, -1);
  lists[0].selected = 1;
  lists[1].selected = 2;
  EXPECT_EQ(SelectedPerformanceRun(view, all, lists), 1) << "the temperature comes first";
}

}  // namespace
