/*
 * Finds the nearest place by walking the runs of the candidate curves and offering each distance
 * to one running best. Analog runs offer distances to the segments between neighbouring points,
 * digital runs distances to points set on their state's line. A false return passes from Offer up
 * through the run and curve searches and ends the whole search. The best distance is shared by all
 * curves and not reset, so a search object serves one query.
 */
#include "plots/nearest_curve_point.h"

#include <algorithm>
#include <cmath>

#include "plots/digital_painter.h"

namespace {

// A squared distance at or above this is never recorded, and the point found then stays -1.
constexpr double kNothingNear = 1e20;

bool Between(double value, double a, double b) { return value >= std::min(a, b) && value <= std::max(a, b); }

double SquaredDistance(DrawPoint a, DrawPoint b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

class NearestSearch {
 public:
  NearestSearch(const PlotObjectFrame& frame, const PointReader& read, DrawPoint at)
      : frame_(frame), read_(read), at_(at) {}

  // False once a point lies exactly under the device point.
  bool SearchCurve(int curve);
  NearestCurvePoint found;

 private:
  bool SearchAnalogRun(int curve, int first, int last);
  bool SearchDigitalRun(int curve, int first, int last);
  bool Offer(double squared, int curve, int point, double x, double y, double xAtFoot);
  DrawPoint Device(const AxisMapping& xMap, const AxisMapping& yMap, const PlotGroup& group, int point) const {
    return {MapAxisValue(xMap, read_(group.Column[0], point)), MapAxisValue(yMap, read_(group.Column[1], point))};
  }

  const PlotObjectFrame& frame_;
  const PointReader& read_;
  DrawPoint at_;
  double best_ = kNothingNear;
};

// The strict comparison keeps the earlier of two equal candidates. The result turns false at a
// best of exactly 0, which no later candidate could beat.
bool NearestSearch::Offer(double squared, int curve, int point, double x, double y, double xAtFoot) {
  if (squared < best_) {
    best_ = squared;
    found = {curve, point, x, y, xAtFoot};
  }
  return best_ != 0;
}

bool NearestSearch::SearchAnalogRun(int curve, int first, int last) {
  const PlotGroup& group = frame_.curves[static_cast<std::size_t>(curve)];
  const GroupLayout& layout = frame_.layouts[static_cast<std::size_t>(curve)];
  const AxisMapping& xMap = layout.mapping[kAxisX];
  const AxisMapping& yMap = layout.mapping[kAxisY];
  // Segment t joins points t and t + 1, so the last point is only ever an end and a run of one
  // point offers nothing.
  for (int t = first; t < last; ++t) {
    const DrawPoint start = Device(xMap, yMap, group, t);
    const DrawPoint end = Device(xMap, yMap, group, t + 1);
    const double x = read_(group.Column[0], t), y = read_(group.Column[1], t);
    // Two points on the same pixel leave no segment to project onto, so the plain point distance
    // is offered.
    if (start == end) {
      if (!Offer(SquaredDistance(at_, start), curve, t, x, y, x)) return false;
      continue;
    }
    const SegmentDistance distance = DistanceToSegment(at_, start, end);
    double foot = PixelToAxisValue(xMap, distance.footX);
    // Going from a pixel back to an axis value is coarse, so at either end the stored X is used
    // instead. The point reported stays t, the segment's start, even when the foot lies at its
    // end.
    if (distance.footX == start.x) foot = x;
    if (distance.footX == end.x) foot = read_(group.Column[0], t + 1);
    if (!Offer(distance.squared, curve, t, x, y, foot)) return false;
  }
  return true;
}

bool NearestSearch::SearchDigitalRun(int curve, int first, int last) {
  const PlotGroup& group = frame_.curves[static_cast<std::size_t>(curve)];
  const GroupLayout& layout = frame_.layouts[static_cast<std::size_t>(curve)];
  // Each state's line is worked out from the one before it, so a run has to be walked from its
  // start. The first point only seeds the line and is not offered itself.
  int lineY = LogicStateLine(layout, static_cast<int>(read_(group.Column[1], first)), layout.digitalRowBottom);
  for (int t = first + 1; t <= last; ++t) {
    lineY = LogicStateLine(layout, static_cast<int>(read_(group.Column[1], t)), lineY);
    const double x = read_(group.Column[0], t);
    const DrawPoint point{MapAxisValue(layout.mapping[kAxisX], x), lineY};
    if (!Offer(SquaredDistance(at_, point), curve, t, x, PixelToAxisValue(layout.mapping[kAxisY], lineY), x)) return false;
  }
  return true;
}

bool NearestSearch::SearchCurve(int curve) {
  const PlotGroup& group = frame_.curves[static_cast<std::size_t>(curve)];
  const std::size_t runs = std::min(group.RunFirstPoint.size(), group.RunLastPoint.size());
  for (std::size_t r = 0; r < runs; ++r) {
    const int first = group.RunFirstPoint[r], last = std::min(group.RunLastPoint[r], group.LastPoint);
    if (first < 0 || last < first) continue;
    const bool more = group.Digital != 0 ? SearchDigitalRun(curve, first, last) : SearchAnalogRun(curve, first, last);
    if (!more) return false;
  }
  return true;
}

}  // namespace

SegmentDistance DistanceToSegment(DrawPoint at, DrawPoint start, DrawPoint end) {
  const double x = at.x, y = at.y, x0 = start.x, y0 = start.y, x1 = end.x, y1 = end.y;
  // A vertical segment gets a run of 1e-6 and a level one a slope of 1e-10, so that neither the
  // slope nor 1 / g divides by zero.
  double g = (y1 - y0) / (x1 == x0 ? 1e-6 : x1 - x0);
  const double h = y0 - g * x0;
  if (g == 0) g = 1e-10;
  // The perpendicular through the point meets the line at (m, o). For (4, 0) against (0, 0) - (10,
  // 10), g is 1 and h is 0, so m = 4 / 2 = 2, o = 2 and the squared distance is 8.
  const double m = (y + x / g - h) / (g + 1 / g);
  const double o = h + g * m;
  // One test is enough, and both are needed: on a vertical segment m misses x0 by a rounding error
  // and only o can tell, on a level one it is the reverse.
  if (Between(m, x0, x1) || Between(o, y0, y1)) return {(y - o) * (y - o) + (x - m) * (x - m), static_cast<int>(m)};
  const double toStart = SquaredDistance(at, start), toEnd = SquaredDistance(at, end);
  if (toEnd <= toStart) return {toEnd, end.x};
  return {toStart, start.x};
}

NearestCurvePoint FindNearestCurvePoint(const PlotObjectFrame& frame, const PointReader& read, DrawPoint at, int curve,
                                        bool onlyCurve) {
  NearestSearch search(frame, read, at);
  search.found.curve = curve;
  if (!frame.IsDrawnCurve(curve)) return search.found;
  if (onlyCurve) {
    // The return value only says whether to go on to another curve; the answer is in found.
    search.SearchCurve(curve);
    return search.found;
  }
  const int area = frame.curves[static_cast<std::size_t>(curve)].PlotNumber;
  for (int c = 0; c < frame.CurveCount(); ++c)
    if (frame.curves[static_cast<std::size_t>(c)].PlotNumber == area && !search.SearchCurve(c)) break;
  return search.found;
}
