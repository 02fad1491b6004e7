#pragma once
// The rules of the 3D plot's property sheet: how many stepped quantities
// the analysis offers (a performance function needs two, one for X and one
// for Z), a patch count typed on the Options page, and the sheet's last step
// on OK and Apply.

#include <string_view>

class AnalysisView;
class Plot3dView;

// 1 for the temperature list, 1 for Monte Carlo, plus the enabled step
// slots (one under simultaneous stepping).
int CountSteppedQuantities(const AnalysisView& analysis);
// The decimal number at the start of the text (0 without one), as a patch
// count: 0 or less becomes 2, more than the most becomes the most.
int ParsePatchText(std::string_view text);
// A surface without colours is drawn by its lines.
void ApplyPlot3dSheet(Plot3dView& view);
