/*
 * Finds the two pins a click lies between. FindProbePinPair rejects clicks well outside the pins'
 * box, measures the rest against the line through each pair with DistanceToPinSegment, and returns
 * the closest pair with the pin nearer the click first. Distances stay squared throughout, which
 * is enough for comparing them.
 */
#include "analysis/probe_pin_pair.h"

#include <algorithm>

namespace {

constexpr double kNoDistance = 1e30;
constexpr double kBoxMargin = 4;  // grid units around the pins that still count

bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// One axis is enough because a horizontal or vertical pair has a range of a single value on the
// other, which a computed foot can miss by rounding.
bool WithinEitherRange(ProbePoint p, ProbePoint a, ProbePoint b) {
  return Within(p.x, a.x, b.x) || Within(p.y, a.y, b.y);
}

double SquaredDistance(ProbePoint p, ProbePoint q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); }

// Needs at least one pin. With pins from x 10 to 20, a click at x 6 still counts and one at x 5
// does not.
bool OutsidePinBox(const std::vector<ProbePoint>& pins, ProbePoint point) {
  const auto [minX, maxX] = std::minmax_element(pins.begin(), pins.end(), [](auto a, auto b) { return a.x < b.x; });
  const auto [minY, maxY] = std::minmax_element(pins.begin(), pins.end(), [](auto a, auto b) { return a.y < b.y; });
  return point.x < minX->x - kBoxMargin || point.x > maxX->x + kBoxMargin || point.y < minY->y - kBoxMargin ||
         point.y > maxY->y + kBoxMargin;
}

}  // namespace

double DistanceToPinSegment(ProbePoint point, ProbePoint a, ProbePoint b, bool& nearerFirst) {
  // The line y = a.y + m (x - a.x); a vertical or horizontal pair gets a
  // nearly infinite or nearly zero slope, so one formula serves every pair.
  double dx = b.x - a.x;
  if (dx == 0) dx = 1e-6;
  double m = (b.y - a.y) / dx;
  if (m == 0) m = 1e-10;
  // The foot of the perpendicular from the point. For a (0,0), b (4,4) and point (2,0), m is 1,
  // the foot is (1,1) and the result is 2.
  const double footX = (m * m * a.x + m * (point.y - a.y) + point.x) / (m * m + 1);
  const ProbePoint foot{footX, a.y + m * (footX - a.x)};
  nearerFirst = SquaredDistance(point, a) <= SquaredDistance(point, b);
  if (!WithinEitherRange(foot, a, b) || !WithinEitherRange(point, a, b)) return kNoDistance;
  return SquaredDistance(point, foot);
}

std::optional<std::pair<int, int>> FindProbePinPair(const std::vector<ProbePoint>& pins, ProbePoint point,
                                                    const std::vector<bool>& notFirst) {
  if (pins.size() < 2 || OutsidePinBox(pins, point)) return std::nullopt;
  double best = kNoDistance;
  std::optional<std::pair<int, int>> pair;
  const int n = static_cast<int>(pins.size());
  for (int i = 0; i < n; ++i) {
    // Pins past the end of notFirst count as unflagged, so an empty vector excludes none.
    if (static_cast<std::size_t>(i) < notFirst.size() && notFirst[static_cast<std::size_t>(i)]) continue;
    for (int j = i + 1; j < n; ++j) {
      bool iNearer = true;
      const double d = DistanceToPinSegment(point, pins[static_cast<std::size_t>(i)], pins[static_cast<std::size_t>(j)], iNearer);
      // Ties keep the earlier pair, and a pair rejected with kNoDistance can never be chosen
      // because best starts at that value.
      if (d >= best) continue;
      best = d;
      pair = iNearer ? std::pair{i, j} : std::pair{j, i};
    }
  }
  return pair;
}
