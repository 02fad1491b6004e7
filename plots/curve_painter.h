#pragma once
// Redrawing the stored runs of an analog curve on a rectangular chart: one
// pen per run, and runs of screen points on one straight line (or on one
// pixel) merged into a single segment, unless the curve turns back on itself.

#include <functional>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "shell/draw_context.h"

// Reads a stored value: (column, point) -> value.
using PointReader = std::function<double(int, int)>;

// The colour slot of a run: the curve's line colour; with the rainbow flag,
// run r > 0 takes slot r mod 64.
int RunColor(const PlotGroup& group, int run);

// Draws runs first ... last (inclusive) of the group, clipped to its plot.
// Returns false when stop asked to end the drawing.
bool DrawCurveRuns(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, const PointReader& read,
                   int firstRun, int lastRun, const std::function<bool()>& stop);
