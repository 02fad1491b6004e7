/*
 * Cuts a straight wire at the border of a box. SplitWireAtBox puts the ends in a fixed order,
 * meets the segment with the line through each edge, keeps the points that lie on both wire and
 * box, and chains them into pieces. Points are rounded to whole grid units before they are
 * compared.
 */
#include "schematic/wire_box_split.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "circuit/circuit_object.h"

namespace {

bool InBox(const Rect& box, Point p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

bool Same(Point a, Point b) { return a.x == b.x && a.y == b.y; }

struct Segment {
  Point start;
  Point end;
};

// The rounded value of a + (b - a) * t / n.
int Interpolate(int a, int b, std::int64_t t, std::int64_t n) {
  // The product is formed in double, out of reach of int overflow, and halves round away from
  // zero: from 0 to 5 at 1 of 2, 2.5 becomes 3.
  const double value = a + static_cast<double>(b - a) * static_cast<double>(t) / static_cast<double>(n);
  return static_cast<int>(std::lround(value));
}

// The crossing with the vertical line x = at, or false when parallel.
bool CrossVertical(const Segment& wire, int at, Point& point) {
  if (wire.start.x == wire.end.x) return false;
  point = {at, Interpolate(wire.start.y, wire.end.y, at - wire.start.x, wire.end.x - wire.start.x)};
  return true;
}

bool CrossHorizontal(const Segment& wire, int at, Point& point) {
  if (wire.start.y == wire.end.y) return false;
  point = {Interpolate(wire.start.x, wire.end.x, at - wire.start.y, wire.end.y - wire.start.y), at};
  return true;
}

bool Within(const Segment& wire, const Rect& box, Point p) {
  const bool onEdge = InBox(box, p);
  const bool onWire = p.x >= std::min(wire.start.x, wire.end.x) && p.x <= std::max(wire.start.x, wire.end.x) &&
                      p.y >= std::min(wire.start.y, wire.end.y) && p.y <= std::max(wire.start.y, wire.end.y);
  // A crossing at an end of the wire is dropped, as it would cut off a piece of no length.
  return onEdge && onWire && !Same(p, wire.start) && !Same(p, wire.end);
}

std::int64_t DistanceFromStart(const Segment& wire, Point p) {
  const std::int64_t dx = p.x - wire.start.x;
  const std::int64_t dy = p.y - wire.start.y;
  // The square is enough to order two points, and 64 bits hold the products.
  return dx * dx + dy * dy;
}

struct Edge {
  bool vertical;
  int Rect::*line;
};
constexpr Edge kEdges[] = {
    {true, &Rect::left},
    {true, &Rect::right},
    {false, &Rect::top},
    {false, &Rect::bottom},
};

}  // namespace

int SplitWireAtBox(const CircuitObject& wire, const Rect& box, WirePieces& starts, WirePieces& ends) {
  Segment segment{{wire.x1, wire.y1}, {wire.x2, wire.y2}};
  if (InBox(box, segment.start) && InBox(box, segment.end)) return 0;
  // Orders the ends left to right, or by rising y on a vertical wire, so the pieces do not depend
  // on the direction the wire was drawn in.
  const bool swap = segment.end.x < segment.start.x ||
                    (segment.end.x == segment.start.x && segment.end.y < segment.start.y);
  if (swap) std::swap(segment.start, segment.end);
  std::array<Point, 2> crossings;
  int count = 0;
  for (const Edge& edge : kEdges) {
    Point point;
    const int at = box.*edge.line;
    const bool crosses = edge.vertical ? CrossVertical(segment, at, point) : CrossHorizontal(segment, at, point);
    if (!crosses || !Within(segment, box, point)) continue;
    // A wire through a corner meets two edges at one point, which counts once.
    if (count == 1 && Same(point, crossings[0])) continue;
    crossings[static_cast<std::size_t>(count++)] = point;
    if (count == 2) break;
  }
  // Also reached by a wire that leaves the box from its edge: with x from 0 to 10, a wire from
  // (10,5) to (20,5) meets the edge at its own start.
  if (count == 0) return -1;
  // Crossings were found in edge order, not along the wire.
  if (count == 2 && DistanceFromStart(segment, crossings[1]) < DistanceFromStart(segment, crossings[0])) {
    std::swap(crossings[0], crossings[1]);
  }
  starts[0] = segment.start;
  ends[0] = crossings[0];
  if (count == 2) {
    starts[1] = crossings[0];
    ends[1] = crossings[1];
  }
  starts[static_cast<std::size_t>(count)] = crossings[static_cast<std::size_t>(count - 1)];
  ends[static_cast<std::size_t>(count)] = segment.end;
  // With the start in the box, piece 0 would be the inner one. Exchanging the outer ends fixes the
  // order: (5,5)-(10,5) and (10,5)-(20,5) become (20,5)-(10,5) and (10,5)-(5,5).
  if (count == 1 && InBox(box, segment.start)) std::swap(starts[0], ends[1]);
  return count;
}
