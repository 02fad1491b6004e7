#pragma once
// Printing the analysis plot: the print-all sheet with the windows selected
// for it; in a batch run the plot alone in its place (the whole sheet by
// default), drawn for the printer with its label font scaled from the window
// to the sheet, through the program's print job.

#include <string_view>

#include "plots/print_layout.h"

class AnalysisView;
class PlotDisplay;

// windowHeight: the plot window's height on the screen, which the label
// font's scale compares with the sheet's. 1 when the sheet was printed, 0
// when there was no printer (reported), the job failed or was cancelled.
int PrintAnalysisPlot(AnalysisView& view, PlotDisplay& display, std::string_view title, const LayoutFractions& place,
                      int windowHeight);
// The plot alone in its place on one sheet (the whole sheet by default),
// whatever the run mode.
int PrintPlotOnSheet(AnalysisView& view, PlotDisplay& display, std::string_view title, const LayoutFractions& place,
                     int windowHeight);
