#pragma once
// Painting a whole 2D plot view: the background, and once the first group
// holds a point, the layout, frames, grids, tick labels, every stored run of
// every curve, the captions and the header.

#include <span>

#include "analysis/plot_group.h"
#include "plots/axis_captions.h"
#include "plots/curve_painter.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

struct PlotPaintRequest {
  Rect area;
  FontSpec labelFont;
  PlotLayoutOptions options;
  PlotStyle style;
  bool commonYScale = false;
  int runCount = 0;
  bool running = false;  // a run is storing points
  CaptionRequest captions;  // with readouts: the live values of a run
  // The graphic objects that lie under the grids and curves, drawn once the
  // layout is made.
  std::function<void(DrawContext&, const PlotLayout&)> underlay;
};

// True when there are groups and the first holds at least one point.
bool IsPlotDataReady(std::span<const PlotGroup> groups);

// Returns the layout's status; the layout used is left in layout.
int PaintPlotView(DrawContext& dc, std::span<PlotGroup> groups, const PlotPaintRequest& request,
                  const PointReader& read, const std::function<bool()>& stop, PlotLayout& layout);
