/*
 * Converts between an object's stored values and device pixels, one axis at a time. A drawn
 * curve's values go through the axis mapping of its last layout; for other curve indices both
 * directions fall back to the drawing area, and those two formulas have to stay inverse to each
 * other. Polygon vertices take the same route except where a scale word replaces the number.
 */
#include "plots/plot_object_mapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBeyondEdge = 100;  // pixels a MIN or MAX vertex lies outside the area

int AreaLength(const Rect& area, int axis) { return axis == kAxisX ? area.right - area.left : area.bottom - area.top; }
int AreaStart(const Rect& area, int axis) { return axis == kAxisX ? area.left : area.top; }

// With an area from 20 to 820, a value of 2500 lands at 20 + 2500 * 800 / 10000 = 220.
int AbsoluteToDevice(const Rect& area, int axis, double value) {
  return AreaStart(area, axis) + static_cast<int>(std::lround(value * AreaLength(area, axis) / kAbsoluteUnits));
}

int ToDevice(const PlotObjectFrame& frame, int curve, int axis, double value) {
  if (!frame.IsDrawnCurve(curve)) return AbsoluteToDevice(frame.area, axis, value);
  return MapAxisValue(frame.layouts[static_cast<std::size_t>(curve)].mapping[static_cast<std::size_t>(axis)], value);
}

// MIN lies beyond the low end of an ascending axis: the left edge of X, the
// bottom edge of Y (device y grows downwards); a descending axis swaps them.
int BeyondEdge(const PlotObjectFrame& frame, int curve, int axis, int word) {
  bool ascending = true;
  if (frame.IsDrawnCurve(curve)) {
    const PlotGroup& group = frame.curves[static_cast<std::size_t>(curve)];
    const auto a = static_cast<std::size_t>(axis);
    ascending = group.AxisMax[a] - group.AxisMin[a] >= 0;
  }
  // MIN on an ascending axis and MAX on a descending one both give the low side. Equal axis ends
  // count as ascending.
  const bool lowSide = (word == kVertexMin) == ascending;
  if (axis == kAxisX) return lowSide ? -kBeyondEdge : frame.area.right + kBeyondEdge;
  return lowSide ? frame.area.bottom + kBeyondEdge : -kBeyondEdge;
}

}  // namespace

DrawPoint DataToDevice(const PlotObjectFrame& frame, int curve, double x, double y) {
  return {ToDevice(frame, curve, kAxisX, x), ToDevice(frame, curve, kAxisY, y)};
}

double DeviceToData(const PlotObjectFrame& frame, int coordinate, int curve, int axis) {
  if (frame.IsDrawnCurve(curve))
    return PixelToAxisValue(frame.layouts[static_cast<std::size_t>(curve)].mapping[static_cast<std::size_t>(axis)], coordinate);
  const int length = AreaLength(frame.area, axis);
  // An area without extent would divide by zero below.
  if (length == 0) return 0;
  return static_cast<double>(coordinate - AreaStart(frame.area, axis)) * kAbsoluteUnits / length;
}

DrawPoint PolyVertexToDevice(const PlotObjectFrame& frame, const PlotObject& object, int index) {
  const PolyVertex& vertex = object.vertices[static_cast<std::size_t>(index)];
  const int curve = object.curve1;
  // X and Y choose separately, so a vertex can have a number in X and MAX in Y.
  return {vertex.xWord == kVertexNumber ? ToDevice(frame, curve, kAxisX, vertex.x) : BeyondEdge(frame, curve, kAxisX, vertex.xWord),
          vertex.yWord == kVertexNumber ? ToDevice(frame, curve, kAxisY, vertex.y) : BeyondEdge(frame, curve, kAxisY, vertex.yWord)};
}
