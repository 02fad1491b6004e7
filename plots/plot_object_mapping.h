#pragma once
// Where a plot object's points lie on the device: an attached point through
// its curve's X and Y axes (log axes included), an absolute one (curve -1, or
// a curve that is not drawn now) as a fraction of the drawing area in
// 1/10000. Polygon vertices with a MIN or MAX word lie 100 pixels beyond the
// drawing area on that side, so a filled polygon reaches past the plot's
// edges at any zoom.

#include <span>

#include "analysis/plot_group.h"
#include "core/rect.h"
#include "plots/axis_mapping.h"
#include "plots/plot_layout.h"
#include "plots/plot_object.h"
#include "shell/draw_context.h"

// The view as the objects see it: the drawing area and the drawn curves with
// the mappings the last layout gave them.
struct PlotObjectFrame {
  Rect area;
  std::span<const PlotGroup> curves;
  std::span<const GroupLayout> layouts;

  int CurveCount() const { return static_cast<int>(std::min(curves.size(), layouts.size())); }
  bool IsDrawnCurve(int curve) const { return curve >= 0 && curve < CurveCount(); }
};

// The device point of (X, Y) on the curve.
DrawPoint DataToDevice(const PlotObjectFrame& frame, int curve, double x, double y);
// The value of a device coordinate on an axis of the curve.
double DeviceToData(const PlotObjectFrame& frame, int coordinate, int curve, int axis);
// Vertex i of a polygon attached to its curve 1.
DrawPoint PolyVertexToDevice(const PlotObjectFrame& frame, const PlotObject& object, int index);
