#pragma once
// The rules of the 3D plot's property sheet: how many stepped quantities
// the analysis offers (a performance function needs two, one for X and one
// for Z), a patch count typed on the Options page, the ten colour items of
// the Color page, and the sheet's last step on OK and Apply.

#include <array>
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

// The colour items of the Color page, in list order: the text colour (the
// plot font's colour byte), the grid, the isolines, the X, Y and Z planes,
// the window background, select and select box, and the colour byte of the
// plot objects' default font. Each names the preference a new window takes.
struct Plot3dColourItem {
  const char* name;
  int prompt;
  const char* preference;
};
inline constexpr std::size_t kPlot3dColourCount = 10;
extern const std::array<Plot3dColourItem, kPlot3dColourCount> kPlot3dColourItems;
using Plot3dColours = std::array<int, kPlot3dColourCount>;

// The items' colour slots of the view, or without one of the defaults of new
// windows; the patch colour scheme likewise.
Plot3dColours ReadPlot3dColours(const Plot3dView* view);
void StorePlot3dColours(Plot3dView* view, const Plot3dColours& colours);
int ReadPlot3dScheme(const Plot3dView* view);
void StorePlot3dScheme(Plot3dView* view, int scheme);
