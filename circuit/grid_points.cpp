/*
 * Lists the grid points of wires and parts and uses them to pull a point, object or text onto a
 * neighbour at most one unit away on each axis. The snapping functions scan the current page
 * through ForEachNeighbourPoint and keep the candidate with the smallest NearDistance. On a tie
 * the first one found stays.
 */
#include "circuit/grid_points.h"

#include <cstdlib>

#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/pin_geometry.h"

namespace {

int Sign(std::int32_t value) { return (value > 0) - (value < 0); }

// Distance of a near pair, or -1 when the points are more than one unit apart
// on an axis.
int NearDistance(const ShapePoint& a, const ShapePoint& b) {
  // The result is 0, 1 or 2, so a diagonal neighbour loses to one straight beside the point.
  const int dx = std::abs(a.x - b.x);
  const int dy = std::abs(a.y - b.y);
  return dx <= 1 && dy <= 1 ? dx + dy : -1;
}

template <class Each>
void ForEachNeighbourPoint(const CircuitDocument& circuit, const CircuitObject* skipped, Each each) {
  for (const CircuitObject& object : circuit.objects) {
    // The skipped object is known by its address, so a caller must pass the element of
    // circuit.objects itself; a copy would meet its own points at distance 0.
    if (&object == skipped || object.page != circuit.CurrentPage()) continue;
    if (!object.IsPart() && !object.IsWire()) continue;
    for (const ShapePoint& point : GetObjectGridPoints(object)) each(point);
  }
}

}  // namespace

std::vector<ShapePoint> GetObjectGridPoints(const CircuitObject& object) {
  std::vector<ShapePoint> points;
  if (object.IsWire()) {
    const bool straight = object.x1 == object.x2 || object.y1 == object.y2;
    // The walk below reaches the second end for certain only when one axis stands still.
    if (!straight) return {{object.x1, object.y1}, {object.x2, object.y2}};
    const int sx = Sign(object.x2 - object.x1);
    const int sy = Sign(object.y2 - object.y1);
    ShapePoint point{object.x1, object.y1};
    points.push_back(point);
    // From (2,5) to (5,5) the step is (1,0) and four points result; a wire of zero length gives
    // one.
    while (point.x != object.x2 || point.y != object.y2) {
      point.x += sx;
      point.y += sy;
      points.push_back(point);
    }
    return points;
  }
  if (object.IsPart() && object.component) {
    for (int pin = 0; pin < PinCount(*object.component); ++pin) points.push_back(GetPinPosition(&object, pin));
  }
  return points;
}

std::int32_t SnapToObjectPoint(const CircuitDocument& circuit, ShapePoint& point) {
  int best = -1;
  ShapePoint winner;
  ForEachNeighbourPoint(circuit, nullptr, [&](const ShapePoint& candidate) {
    const int distance = NearDistance(point, candidate);
    if (distance >= 0 && (best < 0 || distance < best)) {
      best = distance;
      winner = candidate;
    }
  });
  if (best < 0) return kNoGridPoint;
  point = winner;
  return best;
}

void SnapObjectToNeighbours(const CircuitDocument& circuit, CircuitObject& object) {
  const std::vector<ShapePoint> own = GetObjectGridPoints(object);
  int best = -1;
  ShapePoint from;
  ShapePoint to;
  for (const ShapePoint& mine : own) {
    ForEachNeighbourPoint(circuit, &object, [&](const ShapePoint& candidate) {
      const int distance = NearDistance(mine, candidate);
      if (distance >= 0 && (best < 0 || distance < best)) {
        best = distance;
        from = mine;
        to = candidate;
      }
    });
  }
  if (best < 0) return;
  // Matching (10,4) to (11,3) shifts the object by (1,-1).
  object.x1 += to.x - from.x;
  object.y1 += to.y - from.y;
  // The second end takes the same shift, which keeps the wire's length and direction.
  if (object.IsWire()) {
    object.x2 += to.x - from.x;
    object.y2 += to.y - from.y;
  }
}

void SnapGridTextToObjectPoint(const CircuitDocument& circuit, GridText& text) {
  ShapePoint point{text.x, text.y};
  if (SnapToObjectPoint(circuit, point) == kNoGridPoint) return;
  text.x = point.x;
  text.y = point.y;
}
