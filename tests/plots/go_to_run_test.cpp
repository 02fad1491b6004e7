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

}  // namespace
