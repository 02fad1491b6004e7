#pragma once
// The text of the tooltip that follows the mouse over a plot: the plot
// coordinates under it, "X,Y" in the axes' read-out formats. A digital
// curve shows the state it holds at that X in its last run; polar and Smith
// charts show the complex value in polar form. Empty outside every plot.

#include <string>

#include "plots/curve_painter.h"
#include "plots/plot_mouse.h"

std::string PlotTooltipText(const PlotScene& scene, int selected, Point point, const PointReader& read);
