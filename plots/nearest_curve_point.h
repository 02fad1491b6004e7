#pragma once
// The data point or segment of the curves nearest to a device point, as tags
// and measure objects snap to it: distances are measured in device pixels on
// each curve's own axes, and an exact hit ends the search.

#include "plots/curve_painter.h"
#include "plots/plot_object_mapping.h"

struct SegmentDistance {
  double squared = 0;  // squared distance in pixels
  int footX = 0;       // device x of the nearest point of the segment
};

// The distance from (x, y) to the segment (x0, y0) - (x1, y1): to the foot of
// the perpendicular when it falls inside the segment, else to the nearer end
// (the second on a tie).
SegmentDistance DistanceToSegment(DrawPoint at, DrawPoint start, DrawPoint end);

struct NearestCurvePoint {
  int curve = -1;      // the curve of the point found; the curve asked for when none
  int point = -1;      // the stored point found; -1 none
  double x = 0, y = 0;  // its values (a digital point: the Y of its state's line)
  double xAtFoot = 0;  // the X of the nearest place on the segment
};

// Searches the curve alone (onlyCurve) or every curve of its plot area, in
// index order, over all their runs; of equal distances the first wins.
NearestCurvePoint FindNearestCurvePoint(const PlotObjectFrame& frame, const PointReader& read, DrawPoint at, int curve,
                                        bool onlyCurve);
