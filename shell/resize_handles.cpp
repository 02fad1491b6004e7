/*
 * The hit test walks a fixed table in which a row joins an enable bit, a low, middle or high
 * position on either axis, and the edge bits to return. GetHandlePoints supplies the coordinates
 * that those positions select, and PointNear compares them with the mouse point. The two ordering
 * helpers stand apart and keep no state.
 */
#include "shell/resize_handles.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

enum class Axis { kLow, kMiddle, kHigh };

struct HandleRow {
  int enableBit;
  Axis x;
  Axis y;
  int code;
};

// In hit-test order.
constexpr std::array<HandleRow, 8> kHandles{{
    {0x01, Axis::kLow, Axis::kLow, kEdgeLeft | kEdgeTop},
    {0x08, Axis::kMiddle, Axis::kLow, kEdgeTop},
    {0x20, Axis::kHigh, Axis::kLow, kEdgeRight | kEdgeTop},
    {0x40, Axis::kHigh, Axis::kMiddle, kEdgeRight},
    {0x80, Axis::kHigh, Axis::kHigh, kEdgeRight | kEdgeBottom},
    {0x10, Axis::kMiddle, Axis::kHigh, kEdgeBottom},
    {0x04, Axis::kLow, Axis::kHigh, kEdgeLeft | kEdgeBottom},
    {0x02, Axis::kLow, Axis::kMiddle, kEdgeLeft},
}};

int Pick(Axis axis, int low, int middle, int high) {
  if (axis == Axis::kLow) return low;
  return axis == Axis::kMiddle ? middle : high;
}

}  // namespace

HandlePoints GetHandlePoints(const Rect& rect, int inflation) {
  HandlePoints points;
  points.left = rect.left - inflation;
  points.right = rect.right + inflation;
  points.top = rect.top - inflation;
  points.bottom = rect.bottom + inflation;
  // Half the extent is added to the left edge and truncated: edges 10 and 15 give 12.
  points.middleX = points.left + (points.right - points.left) / 2;
  points.middleY = points.top + (points.bottom - points.top) / 2;
  return points;
}

bool PointNear(int x, int y, Point point, int tolerance) {
  if (point.x == x && point.y == y) return true;
  return std::abs(point.x - x) <= tolerance && std::abs(point.y - y) <= tolerance;
}

int HitTestResizeHandle(const Rect& rect, Point point, int tolerance, int mask) {
  // Here 0x100 in the mask means kHandlesOutside, while in a returned code the same bit is
  // kEdgeLeft, so masks and codes must not be mixed. A tolerance of 4 moves the handles out by 3;
  // a tolerance of 0 leaves them on the edges.
  const int inflation = (mask & kHandlesOutside) != 0 && tolerance > 0 ? tolerance / 2 + 1 : 0;
  const HandlePoints p = GetHandlePoints(rect, inflation);
  // On a small rectangle several handles can be within reach; the table order decides, so the
  // top-left corner wins when enabled.
  for (const HandleRow& handle : kHandles) {
    if ((mask & handle.enableBit) == 0) continue;
    const int x = Pick(handle.x, p.left, p.middleX, p.right);
    const int y = Pick(handle.y, p.top, p.middleY, p.bottom);
    if (PointNear(x, y, point, tolerance)) return handle.code;
  }
  return 0;
}

Rect NormalizeRect(const Rect& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

void SortCorners(Point& first, Point& second) {
  // The axes are swapped independently: (5,1) and (2,8) become (2,1) and (5,8), corners that
  // neither point had.
  if (first.x > second.x) std::swap(first.x, second.x);
  if (first.y > second.y) std::swap(first.y, second.y);
}
