#pragma once
// In probe mode the plot records are made from the probe curves at every
// probe run: what a plot's properties sheet wrote into the records goes back
// into their curves (matched by the record's alias id) before the probe runs
// again: graph, style, formats, ranges, grids, log axes and auto scale, and
// the expression texts the sheet changed (against the records at opening).

#include <vector>

class AnalysisView;
struct PlotGroup;

void GiveRecordsToProbeCurves(AnalysisView& view, const std::vector<PlotGroup>& opening);
