#pragma once
// The performance call a new performance plot starts with: the call the
// user built last, on the curve of the active analysis view that it names
// (else the view's first curve).

#include <string>

class PlotView;

// The remembered call's curve text when the view plots a curve of that Y
// text (without regard to case); otherwise the first curve's Y text; "?"
// without a view or without curves.
std::string PerformanceCurveName(const PlotView* view);

// The remembered call on PerformanceCurveName's curve, into text; text is
// left alone when the view has no curves.
void CurrentPerformanceCall(const PlotView* view, std::string& text);
