#pragma once
// The Monte Carlo histogram: a perspective bar chart of the share of runs in
// each interval of the displayed range, with its percentage axis, the
// interval boundaries and each bar's percentage written at 45 degrees.

#include <string>

#include "analysis/monte_carlo_statistics.h"
#include "core/rect.h"
#include "plots/histogram_counts.h"

class DrawContext;
class HistogramView;

// Where the chart lies in the drawing rectangle (pixels).
struct HistogramGeometry {
  int lineHeight = 0;    // h: text height + external leading of the chart font
  int maxCharWidth = 0;  // W
  int axisX = 0;         // x0, the vertical axis
  int rightEnd = 0;      // the back wall's right end
  int plotTop = 0, plotBottom = 0;
  int division = 0;      // d: one of the five vertical divisions
};

// What a drawing found out, for the statics and edits beside the chart.
struct HistogramDrawing {
  bool chart = false;  // the bars were drawn
  HistogramGeometry geometry;
  HistogramRange range;
  MonteCarloStatistics statistics;
  int axisTop = 0;     // T, tenths of all runs
  int labelStep = 0;   // percent between the axis labels
  double percentDisplayed = 0;
};

// Draws the histogram of the view into the rectangle; picture is set for
// pictures (an outlined chart without the sunken edge). Takes the displayed
// range from the view's edits (HistogramView::TakeDisplayedRange).
HistogramDrawing DrawHistogram(DrawContext& dc, HistogramView& view, Rect rect, bool picture);

// The text of static 13911.
std::string PercentDisplayedText(double percent);
