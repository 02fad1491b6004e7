#pragma once
// Polar and Smith charts: their grids with labels and their curves. A chart
// is a disc of radius R around its centre (the layout's); the polar grid has
// ten rings and six diameters labelled every 30 degrees, the Smith grid the
// circles of constant resistance and the arcs of constant reactance.

#include <functional>

#include "analysis/plot_group.h"
#include "plots/curve_painter.h"
#include "plots/plot_layout.h"
#include "shell/draw_context.h"

// The bounding rectangle of the Smith circle of constant resistance r.
Rect SmithResistanceCircle(const GroupLayout& g, double r);

// The circle of constant reactance x and the part of it inside the chart:
// from the crossing with the outer circle to the right end of the real axis
// (x > 0), or back (x < 0).
struct SmithArc {
  Rect ellipse;
  DrawPoint start, end;
  DrawPoint crossing;  // where the arc meets the outer circle
};
SmithArc SmithReactanceArc(const GroupLayout& g, double x);

// The grids, in the selected pen and brush (the brush fills the disc);
// labels in the text colour set, at the layout's label height. maxMagnitude
// is the polar chart's outer radius in data units.
void DrawSmithGrid(DrawContext& dc, const GroupLayout& g, int labelHeight);
void DrawPolarGrid(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, int labelHeight);

// The runs of a polar or Smith group: each point at (real, imaginary) of its
// Y value, joined by lines clipped to the disc. A Smith chart of no
// magnitude draws nothing.
bool DrawChartRuns(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const PointReader& read,
                   int firstRun, int lastRun, const std::function<bool()>& stop);
