#pragma once
// The scales a performance plot's record keeps and its graph record shows:
// per axis the limits, grid and bold grid steps, value and scale formats,
// the auto-scale flag and the axis kind. A record's linear flag of -1 (not
// set) leaves the graph record's own kind.

struct PerformanceWaveform;
struct PlotGroup;

void LoadPlotScales(PlotGroup& group, const PerformanceWaveform& record);
void StorePlotScales(const PlotGroup& group, PerformanceWaveform& record);
