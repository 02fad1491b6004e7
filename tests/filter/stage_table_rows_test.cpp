// The design's stage table under the shell's stage-table rules: the rows it
// shows, the cells it lets the user edit, and edits and swaps that the next
// design follows.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "filter/design_filter.h"
#include "filter/filter_design.h"
#include "filter/stage_table_rows.h"

namespace filter {
namespace {

// The columns of the active Implementation page.
constexpr StageColumns kColumns{.circuit = 1, .gain = 2, .f0 = 3, .q0 = 4, .fn = 5};
// Indexed by column: 0 is fixed, the circuit column answers to a click and 2 to 5 take text. A
// text column is only the first condition; the stage in the row can still make its cell fixed.
constexpr std::array<int, 6> kKinds = {kCellFixed, kCellClick, kCellText, kCellText, kCellText, kCellText};

// Runs a design given by its order (mode 2). Both order settings are filled so that one helper
// serves the low-pass and the band types, and each topology row gets the same circuit.
FilterDesign Designed(int type, int response, int order, int topology) {
  FilterDesign d;
  d.settings.type = type;
  d.settings.response = response;
  d.settings.mode[type] = 2;
  d.settings.lowHighMode2.order = d.settings.bandMode2.order = order;
  for (auto& row : d.settings.topology[type]) row.fill(topology);
  EXPECT_EQ(DesignFilter(d), 0);
  return d;
}

TEST(StageTableRows, RowsAreTheDesignsStages) {
  const FilterDesign d = Designed(kLowPass, kChebyshev, 5, kMfb);
  const StageDesign table = StageTableOf(d);
  // Order 5 splits into two second-order stages and a first-order one, which comes last as row 2.
  ASSERT_EQ(table.stages.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.stages[i].f0, d.f0[i]);
    EXPECT_EQ(table.stages[i].q0, d.q0[i]);
    // Stage gains start at index 1, one ahead of f0 and q0.
    EXPECT_EQ(table.stages[i].gain, d.gain[i + 1]);
    EXPECT_EQ(table.stages[i].circuitKind, kMfb);
  }
  // The first-order stage has no Q0 and no notch; the others' Q0 are edited.
  EXPECT_EQ(StageRowCells(table, 2).q0, ".");
  EXPECT_FALSE(StageCellEditable(table, kColumns, kKinds, kColumns.q0, 2));
  EXPECT_TRUE(StageCellEditable(table, kColumns, kKinds, kColumns.q0, 1));
  EXPECT_FALSE(StageCellEditable(table, kColumns, kKinds, kColumns.fn, 0));
}

TEST(StageTableRows, OddBandDesignsKeepTheQOfTheirSingleStage) {
  const FilterDesign d = Designed(kBandPass, kButterworth, 3, kMfb);
  const StageDesign table = StageTableOf(d);
  // A band-pass of order 3 has three second-order stages, so the unpaired one has a Q as well.
  ASSERT_EQ(table.stages.size(), 3u);
  EXPECT_NE(StageRowCells(table, 2).q0, ".");
  EXPECT_TRUE(StageCellEditable(table, kColumns, kKinds, kColumns.q0, 2));
}

// Where a gain-adjust stage takes up the gain, the stages' gains stay fixed.
TEST(StageTableRows, GainsAreFixedWhereTheGainStageTakesThem) {
  // Neither type nor topology decides alone: kFleischerTow is fixed in the elliptic low-pass but
  // editable in the notch, and kSallenKey is fixed in the elliptic low-pass but editable in the
  // Chebyshev one.
  const struct {
    int type, response, topology;
    bool editable;
  } cases[] = {
      {kLowPass, kElliptic, kSallenKey, false},  {kLowPass, kElliptic, kFleischerTow, false},
      {kLowPass, kChebyshev, kSallenKey, true},  {kBandPass, kButterworth, kDabp, false},
      {kBandPass, kButterworth, kMfb, true},     {kNotch, kButterworth, kSallenKey, false},
      {kNotch, kButterworth, kFleischerTow, true},
  };
  for (const auto& c : cases) {
    const StageDesign table = StageTableOf(Designed(c.type, c.response, 4, c.topology));
    EXPECT_EQ(StageCellEditable(table, kColumns, kKinds, kColumns.gain, 0), c.editable)
        << "type " << c.type << ", response " << c.response << ", topology " << c.topology;
  }
}

TEST(StageTableRows, EditsAndSwapsLeadTheNextDesign) {
  FilterDesign d = Designed(kLowPass, kButterworth, 4, kTowThomas);
  StageDesign table = StageTableOf(d);
  const double f0 = d.f0[0], f1 = d.f0[1], q1 = d.q0[1];
  StoreStageValue(table, kColumns, kKinds, kColumns.f0, 0, 1500);
  // The gain cell is in dB: 6.0 is a factor of 10^(6/20), about 1.995, and the other stage must
  // then supply gainUsed / 1.995.
  const std::vector<GainCell> gains = StoreStageValue(table, kColumns, kKinds, kColumns.gain, 0, 6.0);
  ASSERT_FALSE(gains.empty());
  EXPECT_EQ(gains.back().row, 1) << "the other stage balances the gain";
  StoreStageTable(table, d);
  EXPECT_EQ(d.stageTableReset, 0);
  ASSERT_EQ(DesignFilter(d), 0);
  const double f = d.work.designFrequency;
  EXPECT_DOUBLE_EQ(d.f0[0], 1500);
  // a0 is the square of f0 over the design frequency; 1500 against 1000 would give 2.25.
  EXPECT_NEAR(d.work.a0[1], std::pow(1500 / f, 2), 1e-12);
  EXPECT_NEAR(d.gain[1] * d.gain[2], d.settings.gainUsed, 1e-12);
  EXPECT_NEAR(20 * std::log10(d.gain[1]), 6.0, 1e-12);

  table = StageTableOf(d);
  // The swap is asked for in the Q0 column yet moves f0 too: stage 0 gets the old f1 and q1, and
  // the edited 1500 goes to stage 1.
  SwapStages(table, kColumns, kColumns.q0, 0, 1);
  StoreStageTable(table, d);
  ASSERT_EQ(DesignFilter(d), 0);
  EXPECT_EQ(d.f0[0], f1);
  EXPECT_EQ(d.q0[0], q1);
  EXPECT_EQ(d.f0[1], 1500);
  EXPECT_NE(f0, 1500);
}

}  // namespace
}  // namespace filter
