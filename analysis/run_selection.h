#pragma once
// Run selection and run legends of the plots that show stepped runs one
// curve at a time (performance, 3D and Monte Carlo plots). The analysis view
// is the active 2D analysis view whose store holds the runs; the plotting
// view is the window that shows them and carries its own run record.

#include <string>

#include "analysis/plot_row_state.h"

class AnalysisView;
class PlotView;

// Window type of the 3D plot, whose second axis variable also leaves the legend.
inline constexpr int k3dPlotWindow = 8;

// The legend of the run variables on no axis of the row state: the
// temperature, the stepped parameters or the Monte Carlo case; empty when
// none applies. With ranges, a variable that takes all its values shows its
// low..high range.
std::string FormatRunLegend(const AnalysisView& analysis, const PlotView& view, const PlotRowState& row, bool ranges);
// Appends " :" and the legend when the legend is not empty.
void AppendLegendSeparator(std::string& text, const std::string& legend);
// The lowest and highest temperature (step value) over the view's run
// records; 0 and 0 without records.
void GetTemperatureRange(const PlotView& view, double& low, double& high);
void GetStepValueRange(const PlotView& view, int slot, double& low, double& high);
// Writes the run values the row state holds fixed into the plotting view's
// current run record.
void ApplyRunSelection(const AnalysisView& analysis, PlotView& view, const PlotRowState& row);
// ApplyRunSelection, then the curve variable fixed at the value index.
void SetCurveVariableValue(const AnalysisView& analysis, PlotView& view, PlotRowState& row, int valueIndex,
                           int variable);
