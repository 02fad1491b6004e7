/*
 * Turns three points into a circle's bounding square and an ordered pair of end points.
 * ArcFromThreePoints finds the circle first, then measures the points as angles from its centre,
 * which serve only to decide which outer point is the start. All values stay in double until the
 * square is rounded.
 */
#include "circuit/arc_geometry.h"

#include <cmath>
#include <numbers>

std::optional<ArcCircle> CircleThroughThreePoints(ShapePoint a, ShapePoint b, ShapePoint c) {
  double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
  // Zero when the points lie on one line or two coincide, and the divisions below need it nonzero.
  // For (0,0), (2,0), (0,2) it is 8, which gives centre (1,1).
  double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (d == 0) return std::nullopt;
  double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  ArcCircle circle;
  circle.x = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  circle.y = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  circle.radius = std::hypot(ax - circle.x, ay - circle.y);
  return circle;
}

double VectorAngleDegrees(double centreX, double centreY, ShapePoint point) {
  double degrees = std::atan2(centreY - point.y, point.x - centreX) * 180 / std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

namespace {

double CounterClockwiseFrom(double from, double to) {
  // From 350 to 10 the difference is -340, so the sweep is 20.
  double sweep = to - from;
  return sweep < 0 ? sweep + 360 : sweep;
}

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

std::optional<ArcPlacement> ArcFromThreePoints(ShapePoint a, ShapePoint b, ShapePoint c) {
  std::optional<ArcCircle> circle = CircleThroughThreePoints(a, b, c);
  if (!circle) return std::nullopt;
  double first = VectorAngleDegrees(circle->x, circle->y, a);
  double middle = VectorAngleDegrees(circle->x, circle->y, b);
  double last = VectorAngleDegrees(circle->x, circle->y, c);
  ArcPlacement arc;
  arc.ellipse = {Round(circle->x - circle->radius), Round(circle->y - circle->radius),
                 Round(circle->x + circle->radius), Round(circle->y + circle->radius)};
  bool middleOnWay = CounterClockwiseFrom(first, middle) <= CounterClockwiseFrom(first, last);
  arc.start = middleOnWay ? a : c;
  arc.end = middleOnWay ? c : a;
  return arc;
}
