#pragma once
// The rules of the performance window's property sheet over its working
// plots: a new plot copies the selected one, at most one run variable takes
// all its values, the plots of one graph area share their auto-scaling and
// their X variable, and the last plot stays.

#include <vector>

#include "plots/performance_plot_view.h"

// A copy of the selected plot's call, run choices, auto-scale flags, plot
// number, hidden and linear flags, with zero limits, an empty style and an
// id that neither list uses; appended to the working plots.
void AddPerformancePlotCopy(std::vector<PerformancePlot>& working, const std::vector<PerformancePlot>& saved,
                            int selected);
// False, with nothing changed, for the last plot.
bool DeletePerformancePlot(std::vector<PerformancePlot>& working, int selected);
// The selected plot's variable now takes all its values: every other
// variable of every plot that did takes its first value, and every plot
// takes all values of this one.
void KeepOneAll(std::vector<PerformancePlot>& working, int selected, int variable);
// Every plot of the selected plot's graph area: auto X off when one has it
// off, and auto Y likewise with same Y scales.
void ShareAutoScaleFlags(std::vector<PerformancePlot>& working, int selected, bool sameYScales);
// The selected plot moves into graph area number: refused (false) when a
// plot there measures along another X variable.
bool MovePerformancePlot(std::vector<PerformancePlot>& working, int selected, int number, bool sameYScales);
// The selected plot's X variable spreads over its graph area.
void ShareXVariable(std::vector<PerformancePlot>& working, int selected);
