#pragma once
// Frames and grids of plot areas: the frame of every area's leading group,
// its grid lines (bold on the bold-grid step, end pieces only with tick
// marks) and the zero line.

#include <functional>
#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

// The areas of plotNumber (-1: all); the underlay, when given, is drawn on
// the filled frames before the grids.
void DrawFramesAndGrids(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                        const PlotStyle& style, int plotNumber,
                        const std::function<void()>& underlay = {});
