#pragma once
// The print-all sheet of the running analysis: the plot drawn into its place
// with its label font scaled from the window to the place, the circuit's
// pages through the circuit window's painter, and the sheet printed from the
// plot window's Print.

#include <string_view>

#include "core/font_record.h"
#include "plots/print_all.h"

class AnalysisView;
class PlotDisplay;

// How much larger the label font prints in the rectangle than in the plot
// window of that height on the screen.
double PrintFontScale(const Rect& rect, int windowHeight);
// A font whose height (the default one for 0) is scaled so, never 0.
FontSpec ScaledPrintFont(const FontSpec& font, double scale);

// Draws an entry: the plot (window height: the plot window's on the screen)
// or a circuit page.
PrintAllPainter AnalysisSheetPainter(AnalysisView& view, PlotDisplay& display, int windowHeight);

// Prints the windows selected last time with the plot, each in its place: 1
// printed, 0 not (no printer, reported; failed; cancelled).
int PrintAnalysisSheet(AnalysisView& view, PlotDisplay& display, std::string_view title, int windowHeight);
