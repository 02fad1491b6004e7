#pragma once
// The marks of a curve's point labels: a circle 9 pixels across round each
// stored point of every run's branch, with the point's Y value beside it,
// clipped to the curve's plot.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"

void DrawPointLabels(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout, int textSlot);
