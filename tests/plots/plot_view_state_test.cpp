// The plot view's own state: the saved plot of a kind it takes and gives
// back, the line patterns of its grid, and the group selection that wraps.

#include <gtest/gtest.h>

#include <array>

#include "analysis/curve_rows.h"
#include "circuit/analysis_state.h"
#include "plots/plot_view_state.h"
#include "shell/preference_values.h"

namespace {

TEST(PlotViewStateTest, TheSavedPlotGoesToTheViewAndBackUnchanged) {
  const PlotSettings saved{"V(OUT) at $Temperature", 0, 3, 4};
  PlotViewState state;
  TakeSavedPlot(saved, state);
  EXPECT_EQ(state.title, "V(OUT) at $Temperature");
  EXPECT_EQ(state.autoTitle, 0);
  EXPECT_EQ(state.gridWidth, 3);
  EXPECT_EQ(state.gridPattern, 4);
  state.title = "Edited";
  state.autoTitle = 1;
  PlotSettings back;
  StoreSavedPlot(state, back);
  EXPECT_EQ(back.title, "Edited");
  EXPECT_EQ(back.autoTitle, 1);
  EXPECT_EQ(back.gridWeight, 3);
  EXPECT_EQ(back.gridPattern, 4);
}

// A new circuit's first run plots: three curve rows per kind (the run fills
// their expressions with the circuit's nodes), on linear axes but AC's
// frequency axis, with the program's grid style and Same Y Scales.
TEST(PlotViewStateTest, FreshDocumentsTakeTheProgramsPlotStyleAndTheDefaultRows) {
  const PlotFormats before = Prefs().g2d;
  Prefs().g2d.gridWeight = 2;
  Prefs().g2d.gridPattern = 1;
  Prefs().g2d.sameYScales = 1;
  AnalysisState fresh;
  TakeNewDocumentDefaults(fresh);
  Prefs().g2d = before;
  for (const PlotSettings& plot : fresh.plots) {
    EXPECT_EQ(plot.gridWeight, 2);
    EXPECT_EQ(plot.gridPattern, 1);
  }
  EXPECT_EQ(fresh.window.sameYScales, 1);
  constexpr int kLinearXY = kRowLinearX | kRowLinearY;
  const std::array<std::array<char, 3>, 3> groups = {{{'1', '1', 0}, {'1', '2', 0}, {'1', 0, 0}}};
  const std::array<int, 3> options = {kLinearXY, kRowLinearY, kLinearXY};
  for (std::size_t kind = 0; kind < 3; ++kind) {
    const std::vector<CurveRow>& rows = fresh.kinds[kind].curveRows;
    ASSERT_EQ(rows.size(), 3u) << kind;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].plotGroup, groups[kind][i]) << kind << "," << i;
      EXPECT_EQ(rows[i].options & kLinearXY, options[kind]) << kind << "," << i;
    }
  }
}

TEST(PlotViewStateTest, PatternsMapToPenStyles) {
  const struct {
    int pattern;
    PenStyle style;
  } cases[] = {{0, PenStyle::kSolid},   {1, PenStyle::kDash},       {2, PenStyle::kDot}, {3, PenStyle::kDashDot},
               {4, PenStyle::kDashDotDot}, {5, PenStyle::kSolid}, {-1, PenStyle::kSolid}};
  for (const auto& c : cases) EXPECT_EQ(PenStyleOfPattern(c.pattern), c.style) << c.pattern;
}

TEST(PlotViewStateTest, TheSelectionWrapsAtBothEnds) {
  const struct {
    int selected;
    int index;
    int count;
    bool changed;
    int after;
  } cases[] = {
      {2, 3, 3, true, 0},   // next after the last
      {0, -1, 3, true, 2},  // previous before the first
      {1, 1, 3, false, 1},  // already selected
      {0, 1, 0, false, 0},  // no groups
  };
  for (const auto& c : cases) {
    PlotViewState state;
    state.selectedGroup = c.selected;
    EXPECT_EQ(SelectPlotGroup(state, c.index, c.count), c.changed) << c.index;
    EXPECT_EQ(state.selectedGroup, c.after) << c.index;
  }
}

TEST(PlotViewStateTest, ARunStartsJumpingFromTheNextDataPoint) {
  PlotViewState state;
  state.jumpMode = 18674;
  state.lastCursorKey = 760;
  state.lastMovedCursor = 1;
  ResetCursorJump(state);
  EXPECT_EQ(state.jumpMode, 18670);
  EXPECT_EQ(state.lastCursorKey, 761);
  EXPECT_EQ(state.lastMovedCursor, 0);
}

}  // namespace
