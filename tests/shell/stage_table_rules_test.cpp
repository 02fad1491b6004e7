/*
 * Checks the rules behind an editable table of filter stages: which column a click hits, which
 * cells may be edited, how gains are kept in balance and how stages are swapped. The tests build a
 * small StageDesign, call a rule with the column numbers and cell kinds, and read back both the
 * result and the changed stages. Gains are typed in dB but stored as plain factors.
 */
#include "shell/stage_table_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Columns: circuit (click), gain, F0, Q0, FN (text).
constexpr int kKinds[] = {kCellClick, kCellText, kCellText, kCellText, kCellText};
const StageColumns kColumns{0, 1, 2, 3, 4};

// Row i gets F0 = 1000 x (i + 1) and Q0 = 0.5 + i. Odd rows get a notch at 50; the 0 of even rows
// means no notch.
StageDesign Stages(int count) {
  StageDesign design;
  design.mode = 2;
  design.responseType = 0;
  for (int i = 0; i < count; ++i) design.stages.push_back({1000.0 * (i + 1), 0.5 + i, i % 2 ? 50.0 : 0.0, 1, 1});
  return design;
}

}  // namespace

TEST(EditList, AClickOnAColumnBoundaryFindsNoColumn) {
  const int widths[] = {40, 60, 30};
  struct Case {
    int x, column, left;
  };
  // The edges lie at 0, 40, 100 and 130. A click exactly on one gives -1, while 41 is in column 1,
  // whose left edge is 40.
  const Case cases[] = {{1, 0, 0}, {39, 0, 0}, {40, -1, 0}, {41, 1, 40}, {100, -1, 0}, {129, 2, 100}, {130, -1, 0}, {0, -1, 0}};
  for (const Case& c : cases) {
    const ListColumnHit hit = ColumnAtX(widths, c.x);
    EXPECT_EQ(hit.column, c.column) << c.x;
    if (c.column >= 0) EXPECT_EQ(hit.left, c.left) << c.x;
  }
}

TEST(StageTable, ASingleStageTakesTheOverallGain) {
  StageDesign design = Stages(1);
  design.overallGain = 10;
  // The 3 dB typed here are overruled: one stage has to carry the whole gain of 10, which is 20 x
  // log10(10) = 20 dB.
  const std::vector<GainCell> cells = StoreStageValue(design, kColumns, kKinds, kColumns.gain, 0, 3.0);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_DOUBLE_EQ(cells[0].dB, 20.0);
  EXPECT_NEAR(design.stages[0].gain, 10.0, 1e-12);
  EXPECT_TRUE(design.modified);
}

TEST(StageTable, AGainIsBalancedOnTheLastEditableRow) {
  StageDesign design = Stages(3);
  design.overallGain = 100;
  // Row 0 takes 20 dB; the last row balances: 100 / (10 x 1) = 10.
  std::vector<GainCell> cells = StoreStageValue(design, kColumns, kKinds, kColumns.gain, 0, 20.0);
  // Two cells changed, and the second is the balancing row; the ASSERT guards the indexing below.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].row, 2);
  EXPECT_NEAR(design.stages[2].gain, 10.0, 1e-12);
  EXPECT_NEAR(cells[1].dB, 20.0, 1e-12);
  // Editing the balancing row balances row 0 instead: 100 / (1 x 2) = 50.
  cells = StoreStageValue(design, kColumns, kKinds, kColumns.gain, 2, 20 * std::log10(2.0));
  EXPECT_EQ(cells[1].row, 0);
  EXPECT_NEAR(design.stages[0].gain, 50.0, 1e-9);
  // In mode 0 an odd count makes the last gain fixed: the row before balances.
  design.mode = 0;
  EXPECT_FALSE(StageCellEditable(design, kColumns, kKinds, kColumns.gain, 2));
  cells = StoreStageValue(design, kColumns, kKinds, kColumns.gain, 0, 0.0);
  EXPECT_EQ(cells[1].row, 1);
}

TEST(StageTable, TheLastStageOfAnOddOrderHasNoQOrNotch) {
  StageDesign design = Stages(3);
  design.oddOrder = true;
  EXPECT_FALSE(StageCellEditable(design, kColumns, kKinds, kColumns.q0, 2));
  EXPECT_FALSE(StageCellEditable(design, kColumns, kKinds, kColumns.fn, 2));
  EXPECT_FALSE(StageCellEditable(design, kColumns, kKinds, kColumns.fn, 0));  // no notch
  EXPECT_TRUE(StageCellEditable(design, kColumns, kKinds, kColumns.fn, 1));
  // A column of kind kCellFixed cannot be edited, whatever the stage holds.
  const int fixedFirst[] = {kCellFixed, kCellText, kCellText, kCellText, kCellText};
  EXPECT_FALSE(StageCellEditable(design, kColumns, fixedFirst, kColumns.circuit, 0));
  const StageRowTexts last = StageRowCells(design, 2);
  EXPECT_EQ(last.f0, "3000");
  // A value the stage lacks is shown as a dot. Row 2 does hold a Q0 of 2.5, which appears once the
  // design is no longer low or high pass.
  EXPECT_EQ(last.q0, ".");
  EXPECT_EQ(last.fn, ".");
  EXPECT_EQ(StageRowCells(design, 1).fn, "50");
  design.lowOrHighPass = false;  // a band design's single stage has its Q
  EXPECT_EQ(StageRowCells(design, 2).q0, "2.5");
  // Band designs with a kind-0 stage fix every gain.
  design.responseType = 3;
  // The kind is set on row 1 but checked on row 0, because one such stage fixes the gain of the
  // others too.
  design.stages[1].circuitKind = 0;
  EXPECT_FALSE(StageCellEditable(design, kColumns, kKinds, kColumns.gain, 0));
}

TEST(StageTable, TheSwapMenuListsTheOtherEditableRows) {
  StageDesign design = Stages(12);
  const std::vector<int> rows = SwapMenuRows(design, kColumns, kKinds, kColumns.f0, 0);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows.front(), 1);
  EXPECT_EQ(rows.back(), 11);
  EXPECT_TRUE(SwapMenuRows(design, kColumns, kKinds, kColumns.gain, 0).empty());
  // FN offers the rows with a notch only.
  EXPECT_EQ(SwapMenuRows(design, kColumns, kKinds, kColumns.fn, 1).size(), 5u);
  // Swapping in the Q0 column takes F0 along: row 0 receives 4000 and 3.5 from row 3. Swapping in
  // the FN column leaves F0 where it is, so row 1 keeps 2000.
  SwapStages(design, kColumns, kColumns.q0, 0, 3);
  EXPECT_EQ(design.stages[0].f0, 4000);
  EXPECT_EQ(design.stages[0].q0, 3.5);
  EXPECT_EQ(design.stages[3].f0, 1000);
  SwapStages(design, kColumns, kColumns.fn, 1, 3);
  EXPECT_EQ(design.stages[1].fn, 50);
  EXPECT_EQ(design.stages[1].f0, 2000);
}
