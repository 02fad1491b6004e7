/*
 * Stateless arithmetic on coordinates for zooming and grid snapping, in which points and
 * rectangles go through the same truncating scale step as single values.
 */
#include "circuit/shape_scale.h"

#include <algorithm>

int32_t ScaleCoordinate(int32_t value, double from, double to) {
  return static_cast<int32_t>(static_cast<double>(value) * to / from);
}

void ScalePoint(ShapePoint& point, double from, double to) {
  if (from == to) return;
  point.x = ScaleCoordinate(point.x, from, to);
  point.y = ScaleCoordinate(point.y, from, to);
}

void ScaleRectPoints(ShapeRect& rect, double from, double to) {
  ShapePoint first{rect.left, rect.top}, second{rect.right, rect.bottom};
  ScalePoint(first, from, to);
  ScalePoint(second, from, to);
  rect = {first.x, first.y, second.x, second.y};
}

// With step 10 and origin 0, 14 gives 19 / 10 = 1 and so 10, while 15 gives 20.
int32_t RoundToGridStep(int32_t value, int32_t step, int32_t origin) {
  int32_t grid = static_cast<int16_t>(step);
  // Tested after the 16-bit cast, so a step of 65536 also counts as 0 and cannot reach the
  // division.
  if (grid == 0) return value;
  return origin + grid * ((grid / 2 + value - origin) / grid);
}

void IncludeRectEnd(ShapeRect& rect) {
  if (rect.right > rect.left) ++rect.right;
  else ++rect.left;
  if (rect.bottom > rect.top) ++rect.bottom;
  else ++rect.top;
}

ShapeRect MakeRectFromPoints(ShapePoint a, ShapePoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
