/*
 * Copies limits, grid steps, formats and flags per axis between a plot's stored record and its
 * graph record. Index 0 is X and 1 is Y; formats 0 and 1 are the value formats, 2 and 3 the scale
 * formats.
 */
#include "plots/performance_plot_scales.h"

#include "analysis/plot_group.h"
#include "circuit/performance_windows.h"

void LoadPlotScales(PlotGroup& group, const PerformanceWaveform& r) {
  for (std::size_t a = 0; a < 2; ++a) {
    // The caller sets LinearAxis beforehand, because -1 keeps what is there.
    if (r.linear[a] != -1) group.LinearAxis[a] = r.linear[a];
    group.AutoScale[a] = r.autoScale[a];
    group.RangeMode[a] = r.autoScale[a] ? kRangeAuto : kRangeFixed;
    group.AxisMin[a] = r.rangeMin[a];
    group.AxisMax[a] = r.rangeMax[a];
    group.GridStep[a] = r.rangeGrid[a];
    group.BoldGridStep[a] = r.rangeBold[a];
    group.formats[a].Set(r.valueFormat[a]);
    group.formats[a + 2].Set(r.scaleFormat[a]);
  }
}

void StorePlotScales(const PlotGroup& group, PerformanceWaveform& r) {
  for (std::size_t a = 0; a < 2; ++a) {
    // The group's kind replaces a -1 in the record.
    r.linear[a] = group.LinearAxis[a];
    r.autoScale[a] = group.AutoScale[a];
    r.rangeMin[a] = group.AxisMin[a];
    r.rangeMax[a] = group.AxisMax[a];
    r.rangeGrid[a] = group.GridStep[a];
    r.rangeBold[a] = group.BoldGridStep[a];
    r.valueFormat[a].Set(group.formats[a]);
    r.scaleFormat[a].Set(group.formats[a + 2]);
  }
}
