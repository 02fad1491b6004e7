#pragma once
// Which plot group lies under a point of the view: digital rows first (a
// point between the rows of an area shared with analog curves belongs to
// its first analog curve), then the plot rectangles and chart circles, the
// selected group winning in its own area.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "shell/document_view.h"

// Polar and Smith groups: in the ellipse of the chart's square grown by the
// margin; others: in the plot rectangle grown by the margin.
bool IsPointInPlot(const PlotGroup& group, const GroupLayout& g, Point point, int margin);

// The index of the group under the point, -1 when none.
int PlotGroupAtPoint(std::span<const PlotGroup> groups, const PlotLayout& layout, Point point, int selected);
