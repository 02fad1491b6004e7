// The limits window without its window: Up, Down and Enter through the
// fields and the rows, the grid scrolling with them, and what leaving a
// field or a cell stores.

#include "plots/limits_window_controller.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/limits_grid.h"

namespace {

class LimitsWindowControllerTest : public ::testing::Test {
 protected:
  LimitsWindowControllerTest() {
    view.analysisKind = kTransientAnalysis;
    view.markModified = [this] { ++modified; };
    view.changedSinceSave = {0, 0, 0};
  }
  std::vector<CurveRow>& Rows() { return state.kinds[0].curveRows; }

  AnalysisState state;
  AnalysisView view{state};
  int modified = 0;
};

// The four transient fields, and probe mode's form without "Number of
// Points" (field 2): the fields wrap at both ends and the missing one is
// passed over.
TEST_F(LimitsWindowControllerTest, UpAndDownWalkTheFieldsRoundSkippingMissingOnes) {
  const struct {
    std::vector<bool> shown;
    int from;
    bool down;
    int to;
  } cases[] = {
      {{true, true, true, true}, 0, true, 1},   {{true, true, true, true}, 3, true, 0},
      {{true, true, true, true}, 0, false, 3},  {{true, true, false, true}, 1, true, 3},
      {{true, true, false, true}, 3, false, 1}, {{true, false, false, false}, 0, true, 0},
  };
  for (const auto& c : cases) {
    const LimitsWindowController controller(view, c.shown, 0);
    EXPECT_EQ(controller.NextField(c.from, c.down), c.to) << c.from << (c.down ? " down" : " up");
  }
}

// Fifty rows in ten visible ones: the scroll range is 0 .. 40; Down in the
// last row goes to the first and scrolls back to the top; a row out of view
// comes to the top as far as the rows below it allow.
TEST_F(LimitsWindowControllerTest, TheRowsWrapAndTheGridScrollsToTheCurrentOne) {
  Rows().resize(50);
  LimitsWindowController controller(view, {true, true, true, true}, 10);
  EXPECT_EQ(controller.ScrollRange(), 40);
  EXPECT_TRUE(controller.ScrollTo(45));
  EXPECT_EQ(controller.TopRow(), 40);
  EXPECT_FALSE(controller.ScrollTo(40)) << "already there";
  EXPECT_EQ(controller.NextRow(49, true), 0);
  EXPECT_EQ(controller.NextRow(0, false), 49);
  EXPECT_EQ(controller.ShowRow(0), 0);
  EXPECT_EQ(controller.TopRow(), 0) << "back to the top";
  EXPECT_EQ(controller.ShowRow(9), 9) << "in view: no scrolling";
  EXPECT_EQ(controller.TopRow(), 0);
  EXPECT_EQ(controller.ShowRow(20), 0);
  EXPECT_EQ(controller.TopRow(), 20);
  EXPECT_EQ(controller.ShowRow(49), 9);
  EXPECT_EQ(controller.TopRow(), 40);
  EXPECT_EQ(controller.ShowRow(50), -1);
  EXPECT_EQ(controller.RowAt(9), &Rows()[49]);
  EXPECT_EQ(controller.RowAt(10), nullptr);
  // Fewer rows than the grid shows: nothing to scroll.
  Rows().resize(4);
  controller.SetVisibleRows(10);
  EXPECT_EQ(controller.TopRow(), 0);
  EXPECT_EQ(controller.RowAt(4), nullptr);
}

// Leaving a field stores its text trimmed when it differs, which modifies the
// circuit and makes the saved run stale; leaving it unchanged stores nothing.
TEST_F(LimitsWindowControllerTest, LeavingAFieldStoresItsTrimmedText) {
  state.kinds[0].limits.texts = {"1u", "0", "51", "27"};
  LimitsWindowController controller(view, {true, true, true, true}, 0);
  EXPECT_FALSE(controller.StoreField(0, " 1u "));
  EXPECT_FALSE(controller.Changed());
  EXPECT_EQ(modified, 0);
  EXPECT_TRUE(controller.StoreField(0, "  2m  "));
  EXPECT_EQ(state.kinds[0].limits.texts[0], "2m");
  EXPECT_TRUE(controller.Changed());
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(view.changedSinceSave[0], 1) << "the saved run no longer matches";
  EXPECT_EQ(view.changedSinceSave[1], 0);
  EXPECT_TRUE(controller.StoreField(6, "x")) << "a text the record lacked";
  EXPECT_EQ(state.kinds[0].limits.texts.size(), 7u);
}

// Leaving a cell stores it into the row the visible row shows (the grid
// scrolled), and the cell shows the stored form: a range cell splits into
// the range, the grid and the bold grid.
TEST_F(LimitsWindowControllerTest, LeavingACellStoresItIntoTheRowItShows) {
  Rows().resize(12);
  LimitsWindowController controller(view, {true, true, true, true}, 5);
  controller.ScrollTo(7);
  const struct {
    int column;
    const char* typed;
    const char* shown;
  } cases[] = {
      {kCellXRange, "10,0,2,1", "10,0,2,1"},
      {kCellYRange, "5,,0.5", "5,,0.5"},
      {kCellYRange, "8", "8"},
      {kCellY, "V(OUT)", "V(OUT)"},
      {kCellPlotGroup, " 3 ", "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(controller.StoreCell(1, c.column, c.typed).value_or("none"), c.shown) << c.typed;
  }
  const CurveRow& row = Rows()[8];
  EXPECT_EQ(row.xRange, "10,0");
  EXPECT_EQ(row.rangeGridX, "2");
  EXPECT_EQ(row.rangeBoldX, "1");
  EXPECT_EQ(row.yExpression, "V(OUT)");
  EXPECT_EQ(row.plotGroup, '3');
  EXPECT_EQ(modified, static_cast<int>(std::size(cases)));
  EXPECT_EQ(controller.StoreCell(1, kCellY, "V(OUT)").value_or("none"), "V(OUT)");
  EXPECT_EQ(modified, static_cast<int>(std::size(cases))) << "an unchanged cell stores nothing";
  EXPECT_FALSE(controller.StoreCell(5, kCellY, "V(1)")) << "no row in the visible row";
}

}  // namespace
