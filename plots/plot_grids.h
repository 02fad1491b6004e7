#pragma once
// Frames and grids of plot areas: the frame of every area's leading group,
// its grid lines (bold on the bold-grid step, end pieces only with tick
// marks) and the zero line.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

// The areas of plotNumber (-1: all).
void DrawFramesAndGrids(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                        const PlotStyle& style, int plotNumber);
