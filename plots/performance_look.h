#pragma once
// A performance window's look: its fonts, colours and grid lines are its
// own, kept with its record. A new window takes the performance plots'
// defaults of the preferences; the Colors, Fonts and Lines page edits the
// look in the form the analysis window keeps it in, and the window's plot
// draws with it.

#include "circuit/analysis_state.h"
#include "circuit/performance_windows.h"

class PlotDisplay;

// The "PFM …" fonts and colours, grid line and Same Y Scales of the
// preferences into the window's settings.
void LoadPerformanceDefaults(PerformancePlotWindow& window);

// The window's fonts and colours in the analysis window's form, and back.
AnalysisWindowSettings PerformanceLookOf(const PerformancePlotWindow& window);
void StorePerformanceLook(const AnalysisWindowSettings& look, PerformancePlotWindow& window);

// The plot draws its background, grid, texts and grid lines as the window
// keeps them.
void ApplyPerformanceLook(const PerformancePlotWindow& window, PlotDisplay& display);
