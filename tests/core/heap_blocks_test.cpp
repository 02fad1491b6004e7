/*
 * Checks that the array helpers hand out zeroed storage, keep old elements when growing, and place
 * the rows of a 2D array end to end.
 */
#include "core/heap_blocks.h"

#include <gtest/gtest.h>

namespace {

TEST(HeapBlocks, ZeroedArrays) {
  std::vector<double> values{1.0, 2.0};
  AllocZeroedArray(values, 3);
  EXPECT_EQ(values, (std::vector<double>{0.0, 0.0, 0.0}));
  values[1] = 5.0;
  ResizeHeapBlockZeroed(values, 5);
  EXPECT_EQ(values, (std::vector<double>{0.0, 5.0, 0.0, 0.0, 0.0}));
  AllocZeroedArray(values, 0);
  EXPECT_TRUE(values.empty());
}

TEST(HeapBlocks, TwoDimensionalArrayRowsLieInOneBlock) {
  Array2D<int> table;
  EXPECT_TRUE(table.IsNull());
  // Columns come first, then rows.
  Alloc2DArray(table, 3, 2);
  EXPECT_EQ(table.Rows(), 2u);
  EXPECT_EQ(table.Columns(), 3u);
  table[1][2] = 7;
  EXPECT_EQ(table[0][0], 0);
  EXPECT_EQ(table[1][2], 7);
  EXPECT_EQ(table[1].data(), table[0].data() + 3);
  // Allocating again must clear the former contents.
  Alloc2DArray(table, 2, 2);
  EXPECT_EQ(table[1][1], 0);
  Free2DArray(table);
  EXPECT_TRUE(table.IsNull());
  EXPECT_EQ(table.Rows(), 0u);
}

}  // namespace
