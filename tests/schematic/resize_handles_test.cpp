/*
 * Checks the geometry behind resize handles with plain numbers and no window: which handle a point
 * hits, where the handles lie and how corners are put in order.
 */
#include <gtest/gtest.h>

#include "shell/resize_handles.h"

namespace {

TEST(ResizeHandles, TheFirstEnabledHandleNearThePointGivesItsEdges) {
  const Rect rect{10, 10, 30, 20};
  struct Case {
    Point point;
    int tolerance;
    int mask;
    int code;
  };
  // The code joins edge bits: 0x100 left, 0x200 right, 0x400 top and 0x800 bottom, so the right
  // bottom corner gives 0xA00. 0 means that no enabled handle was hit.
  const Case cases[] = {
      {{10, 10}, 0, kAllHandles, 0x500},  // left top
      {{20, 10}, 0, kAllHandles, 0x400},  // middle top
      {{30, 15}, 0, kAllHandles, 0x200},  // right middle
      {{11, 10}, 0, kAllHandles, 0},
      {{30, 20}, 0, kAllHandles, 0xA00},
      {{10, 20}, 0, kAllHandles, 0x900},
      {{20, 20}, 0, kAllHandles, 0x800},
      {{10, 15}, 0, kAllHandles, 0x100},
      {{30, 10}, 0, kAllHandles, 0x600},
      {{12, 12}, 3, kAllHandles, 0x500},
      {{10, 10}, 0, kAllHandles & ~0x01, 0},
      // Handles set outside: inflated by 3 / 2 + 1 = 2.
      {{8, 8}, 3, kAllHandles | kHandlesOutside, 0x500},
      {{8, 8}, 0, kAllHandles | kHandlesOutside, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestResizeHandle(rect, c.point, c.tolerance, c.mask), c.code)
        << c.point.x << "," << c.point.y << " tolerance " << c.tolerance;
  }
}

TEST(ResizeHandles, EdgeMiddlesTruncateTowardZero) {
  // Half the extent is added to the near edge. Halving the sum of the edges would give (-5 + 0) /
  // 2 = -2 instead of -3.
  const HandlePoints points = GetHandlePoints({-5, -5, 0, 2}, 0);
  EXPECT_EQ(points.middleX, -3);  // -5 + 5 / 2
  EXPECT_EQ(points.middleY, -2);  // -5 + 7 / 2
  const HandlePoints outside = GetHandlePoints({0, 0, 10, 10}, 2);
  EXPECT_EQ(outside.left, -2);
  EXPECT_EQ(outside.bottom, 12);
}

TEST(ResizeHandles, CornersAreOrdered) {
  const Rect rect = NormalizeRect({30, 20, 10, 10});
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right, 30);
  EXPECT_EQ(rect.bottom, 20);
  Point a{5, 1};
  Point b{2, 9};
  // Each axis is sorted by itself, so the results may mix coordinates of both points: (5, 1) and
  // (2, 9) become (2, 1) and (5, 9).
  SortCorners(a, b);
  EXPECT_EQ(a.x, 2);
  EXPECT_EQ(a.y, 1);
  EXPECT_EQ(b.x, 5);
  EXPECT_EQ(b.y, 9);
}

}  // namespace
