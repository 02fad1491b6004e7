#pragma once
// What a 3D view plots from the analysis view: the plot group its Y comes
// from and the names of its three axes.

#include <array>
#include <string>

class AnalysisView;
class Plot3dView;

// Waveform mode: the first plot group named curveName (without regard to
// case). Performance mode: the group named by the first argument of a call
// in the performance text, the calls tried in the order of their opening
// parentheses. -1 when none.
int FindPlot3dGroup(const Plot3dView& view, const AnalysisView& analysis);
// X, Y and Z names: a stepped quantity's name ("Temperature", "Case", the
// step slot's name), the source curve's X name for the analysis's own X; Y is
// the performance text in performance mode, else the curve's name.
std::array<std::string, 3> AxisNamesOf(const Plot3dView& view, const AnalysisView& analysis);
