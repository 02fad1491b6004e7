#pragma once
// The Monte Carlo failure report: after each run of a series the report
// expression of the analysis is evaluated, and when it holds (a value other
// than 0) the varied models of that run go into the numeric output file, so
// that the circuits of failed runs can be made again from it.

#include <string_view>

class AnalysisView;
class SpiceCircuit;
class TextStream;

// Writes the failure block when the view's compiled report expression gives a
// value other than 0 for the run that just ended; nothing without one.
void CheckMonteCarloFailure(AnalysisView& view);

// "<report> occurred for the following parameters:" and, for every model
// with tolerances whose values moved off nominal, "model for:" with the
// names of the parts that use it and its .MODEL statement with the present
// values.
void WriteMonteCarloFailureModels(TextStream& out, SpiceCircuit& circuit, std::string_view reportText);
