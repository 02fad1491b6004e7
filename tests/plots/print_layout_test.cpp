// The print-all sheet: the tiling of n windows into columns, and the edges
// and moves the mouse gives a window's place.

#include <gtest/gtest.h>

#include <vector>

#include "plots/print_layout.h"

namespace {

// The number of places in each column, left to right.
std::vector<int> ColumnSizes(const std::vector<LayoutFractions>& places) {
  std::vector<int> sizes;
  double left = -1;
  for (const LayoutFractions& p : places) {
    if (p.left != left) sizes.push_back(0), left = p.left;
    ++sizes.back();
  }
  return sizes;
}

TEST(PrintLayoutTest, TilingFillsColumnsAndGivesTheLastOnesOneMore) {
  const struct {
    int n;
    std::vector<int> columns;
  } cases[] = {{1, {1}}, {3, {3}}, {4, {2, 2}}, {5, {2, 3}}, {7, {3, 4}}, {10, {3, 3, 4}}};
  for (const auto& c : cases) {
    const std::vector<LayoutFractions> places = TileLayout(c.n);
    ASSERT_EQ(static_cast<int>(places.size()), c.n);
    EXPECT_EQ(ColumnSizes(places), c.columns) << c.n;
    // Each column is cut into equal rows from top to bottom.
    for (const LayoutFractions& p : places) {
      EXPECT_GT(p.right, p.left);
      EXPECT_GT(p.bottom, p.top);
    }
    EXPECT_DOUBLE_EQ(places.back().bottom, 1.0) << c.n;
    EXPECT_DOUBLE_EQ(places.back().right, 1.0) << c.n;
  }
  EXPECT_EQ(TileLayout(5)[2], (LayoutFractions{0.5, 0, 1, 1.0 / 3}));
}

TEST(PrintLayoutTest, EdgesStopShortOfEachOtherAndMovesStayOnTheSheet) {
  LayoutFractions place{0.2, 0.2, 0.6, 0.6};
  ResizeLayoutPlace(place, kHandleLeft, 0.59, 0);
  EXPECT_DOUBLE_EQ(place.left, 0.2) << "a left edge stops 0.02 short of the right";
  ResizeLayoutPlace(place, kHandleLeft, 0.57, 0);
  EXPECT_DOUBLE_EQ(place.left, 0.57);
  ResizeLayoutPlace(place, kHandleRight | kHandleBottom, 1.5, 1.5);
  EXPECT_EQ(place, (LayoutFractions{0.57, 0.2, 1.0, 1.0})) << "the mouse is clamped to the sheet";
  MoveLayoutPlace(place, 0.1, -0.1);
  EXPECT_EQ(place, (LayoutFractions{0.57, 0.1, 1.0, 0.9})) << "only the move that stays on the sheet";
  EXPECT_EQ(DefaultFractions({}), (LayoutFractions{0, 0, 1, 1}));
  const Rect r = LayoutRect({100, 200, 1100, 1200}, {0.5, 0, 1, 0.25});
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{600, 200, 1100, 450}));
}

}  // namespace
