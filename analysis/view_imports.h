#pragma once
// Curve expressions that read waveforms from files: IMPORT(file, name) from
// an earlier run's numeric output, CURVEX/CURVEY and WAVEFORMX/WAVEFORMY from
// a user waveform file. When a plot record's expression is compiled, its
// references become import records of the record's axis, the files are
// loaded, and at every point of the run the records are evaluated at the
// run's X before the expressions.

#include <string>
#include <string_view>

class AnalysisView;
struct PlotGroup;

// SetCurveExpression's result for a curve left out of the run: a reference
// without its argument list was reported and the run goes on without it.
inline constexpr int kCurveLeftOut = 1;

// The text names a waveform reference (outside the compilation of one).
bool HasImportReference(std::string_view text);

// Compiles the axis's expression with its references resolved and loads
// their waveforms. 0, kCurveLeftOut, or 15055 after the error was reported.
int CompileImportingCurve(AnalysisView& view, PlotGroup& group, int axis, std::string& compileText,
                          std::string_view text, int mode);

// The group's imported values at the run's X.
void EvaluateCurveImports(AnalysisView& view, PlotGroup& group, double x);
