#pragma once
// The grid of a 3D view made from the runs the analysis view recorded: X
// values by Z values with a Y at every node. In waveform mode each Z row is
// the curve of the run whose Z value brackets it, interpolated towards the
// next run of the family; in performance mode each row is a performance
// function measured once per run along the X quantity.

#include <span>
#include <vector>

class AnalysisView;
class Plot3dView;

// The number of groups of runs-per-group runs that hold all runs, rounded up.
int Plot3dGroupCount(const AnalysisView& analysis);

// The runs of the family shown along Z: first, last (at most the last run)
// and the step between them.
struct RunFamily {
  int first = 0;
  int last = 0;
  int step = 1;
};
RunFamily GetRunRange(const Plot3dView& view, const AnalysisView& analysis);

// The run of the family whose bracket (its Z value to the next run's) holds
// z; a z in no bracket gives the family's last run; -1 for an empty family.
int FindRunForZ(const Plot3dView& view, const AnalysisView& analysis, double z, const RunFamily& family);

// The Y at x over the pairs (xs, ys), searching from start; the index of
// the pair found. Needs at least one pair.
int InterpolatePairs(double x, bool digital, std::span<const double> xs, std::span<const double> ys, int start,
                     bool logX, bool logY, double& y);

// Builds the grid, the ranges, the formats, the axis names and the run
// records. 0, or 15055 after a message (memory, a performance text that
// does not compile); a choice whose quantity the analysis did not step
// leaves the view without data and without a message.
int PreparePlot3dData(Plot3dView& view, AnalysisView& analysis);

// The ranges from the source plot group; false when one stays empty.
bool ComputePlot3dRanges(Plot3dView& view, const AnalysisView& analysis);
