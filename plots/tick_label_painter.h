#pragma once
// Tick labels of plot axes: X labels under the leading group's plot, Y labels
// right-aligned in the column of every group that shows its own Y scale.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

// The groups of plotNumber (-1: all) in the drawing area; Y labels in the
// curve's text colour unless commonYScale.
void DrawAxesAndTickLabels(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                           const Rect& area, const PlotStyle& style, bool commonYScale, int plotNumber);
