#pragma once
// Arcs given by three points, as the old library format stores them: the
// circle through the points and the arc of it from the first point to the
// third by way of the second.

#include <optional>

#include "circuit/shape_geometry.h"

struct ArcCircle {
  double x = 0;
  double y = 0;
  double radius = 0;
};

struct ArcPlacement {
  ShapeRect ellipse;  // the circle's bounding square
  ShapePoint start;   // the arc runs counter-clockwise on the screen from start to end
  ShapePoint end;
};

// The circle whose centre is the meeting point of the chords' perpendicular
// bisectors; none when the points lie on one line.
std::optional<ArcCircle> CircleThroughThreePoints(ShapePoint a, ShapePoint b, ShapePoint c);
// The angle of the point seen from the centre, 0 to 360 degrees, growing
// counter-clockwise on the screen (y grows downwards).
double VectorAngleDegrees(double centreX, double centreY, ShapePoint point);
// The arc through the three points; start and end are the first and the third
// point, exchanged when the second does not lie on the counter-clockwise way
// from the first to the third. None for points on one line.
std::optional<ArcPlacement> ArcFromThreePoints(ShapePoint a, ShapePoint b, ShapePoint c);
