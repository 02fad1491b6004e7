// The pages a plot's properties sheet offers: a plot without records builds
// them from its curve rows for the sheet alone, offers the Scales page only
// when that works, and drops them at close.

#include <gtest/gtest.h>

#include "../analysis/deck_view_fixture.h"
#include "plots/plot_page_rules.h"

#include <vector>

namespace {

class PlotSheetPlanTest : public DeckViewFixture {};

TEST_F(PlotSheetPlanTest, RecordsBuiltForTheSheetAloneGoAtClose) {
  struct Case {
    char plotNumber;  // not a digit: the row is not plotted
    bool scales;
  };
  for (const Case& c : {Case{'1', true}, Case{' ', false}}) {
    ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
    analysis().kinds[0].curveRows[0].plotGroup = c.plotNumber;
    view.plotGroups.clear();
    view.plottedCount = 0;
    const PlotSheetPlan plan = PlanPlotSheet(view, false);
    EXPECT_EQ(plan.scales, c.scales) << c.plotNumber;
    EXPECT_FALSE(plan.saveWaveform) << "no records before";
    EXPECT_TRUE(plan.header);
    DropSheetOnlyRecords(view, plan);
    EXPECT_TRUE(view.plotGroups.empty()) << c.plotNumber;
  }
  EXPECT_FALSE(PlanPlotSheet(view, true).header) << "probe mode";
}

TEST_F(PlotSheetPlanTest, ARunPlotKeepsItsRecordsAndOffersEveryPage) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::size_t count = view.plotGroups.size();
  const PlotSheetPlan plan = PlanPlotSheet(view, false);
  EXPECT_TRUE(plan.scales && plan.header && plan.saveWaveform);
  DropSheetOnlyRecords(view, plan);
  EXPECT_EQ(view.plotGroups.size(), count);
}

TEST_F(PlotSheetPlanTest, ProbeExpressionsAreTakenOnlyWhenTheyCompile) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  std::vector<PlotGroup> records = {view.plotGroups.at(0), view.plotGroups.at(0)};
  struct Case {
    int axis;
    const char* text;
    bool taken, changed;
  };
  const Case cases[] = {{1, "v(2)", true, false}, {1, "V(1)", true, true},   {1, "V(2", false, false},
                        {0, "T*2", true, true},    {1, "++V(1)", true, true}};
  for (const Case& c : cases) {
    bool changed = true;
    EXPECT_EQ(TakeProbeExpression(view, records, 0, c.axis, c.text, changed), c.taken) << c.text;
    EXPECT_EQ(changed, c.changed) << c.text;
  }
  EXPECT_EQ(records[1].xText, "T*2") << "the graph shares its X";
  EXPECT_EQ(records[0].yText, "++V(1)");
}

}  // namespace
