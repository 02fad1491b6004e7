#pragma once
// The ideal response of a design as a plot's data: its transfer-function
// text compiled once for the AC analysis and evaluated at N frequencies of a
// geometric sweep over the design's sweep range, giving per point the
// frequency (Hz), the gain (dB), the unwrapped phase (degrees) and the group
// delay (seconds); and the plot groups that draw the quantities switched on.
//
// A point whose evaluation fails, or whose gain is zero, is a gap: its
// values are NaN, drawing and scaling skip it, and the phase and delay go on
// from the last good point.

#include <array>
#include <vector>

#include "analysis/plot_group.h"
#include "expr/compiled_expression.h"
#include "filter/filter_design.h"

namespace filter {

inline constexpr int kFrequencyColumn = 0;
inline constexpr int kGainColumn = 1;
inline constexpr int kPhaseColumn = 2;
inline constexpr int kDelayColumn = 3;
inline constexpr int kResponseColumnCount = 4;

struct ResponseSweep {
  // Every column holds N values, or all are empty.
  std::array<std::vector<double>, kResponseColumnCount> columns;
  double high = 0, low = 0;  // the sweep's ends (Hz)
  double ratio = 1;          // from one frequency to the next

  int Points() const { return static_cast<int>(columns[kFrequencyColumn].size()); }
};

// The Y columns of the quantities switched on, in the order gain, phase,
// delay: one plot group each.
std::vector<int> ResponseQuantityColumns(const FilterDesign& design);

// The design's response text (the prototype's for a low-pass design, the
// transformed one otherwise) with its U definition expanded, compiled for the
// AC analysis. 0; 15055 when a text is missing or has no ".DEFINE"; else the
// compiler's status (it reports its own errors).
int CompileFilterTransferFunction(const FilterDesign& design, CompiledExpression& compiled);

// The sweep of the compiled response over the design's Number of Data Points.
// While it runs, the program-wide AC frequency, its two previous values and
// the AC point counter follow the sweep; they are restored afterwards. The
// status bar's progress moves every 30 points. False when the columns could
// not be had (out of memory): the sweep is left empty.
bool SweepFilterResponse(const FilterDesign& design, CompiledExpression& compiled, ResponseSweep& sweep);

// The groups of the quantities switched on, reading the sweep's columns from
// a run data store that holds them by column number (one run of N points):
// ranges over the drawn points (a phase or delay curve leaves out its first
// point), logarithmic X, one plot area each with Separate Plots, else all in
// the first.
std::vector<PlotGroup> ResponsePlotGroups(const FilterDesign& design, const ResponseSweep& sweep);

}  // namespace filter
