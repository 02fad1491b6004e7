#pragma once
// Data-point thinning: the stored run data compacted to every N-th point,
// keeping the first and last point of every run. All groups that share an X
// column keep one and the same set of points, so their X and Y values stay
// in step; a group with an X column of its own is thinned on its own.

class AnalysisView;

inline constexpr int kTooManyDataPoints = 1000000;

// Compacts the analog plot groups (and the shared time column) to every
// N-th point; N of 1 or less changes nothing.
void ThinPlotData(AnalysisView& view, int n);

// At the end of a run: when an analog group holds more than a million
// points, asks for an interval (preset to the largest count / 1,000,000)
// and thins with it. True when the data was thinned.
bool CheckTooManyDataPoints(AnalysisView& view);

// The settings of the data-points dialog: every save-th point goes to the
// save file, every plot-th point into the plot; `now` thins the data on
// screen at once.
struct DataPointIntervals {
  int save = 1;
  int plot = 1;
  bool now = false;
};
// The kind's intervals, Now chosen when the view has data to thin.
DataPointIntervals DataPointIntervalsOf(const AnalysisView& view);
bool CanThinNow(const AnalysisView& view);
// A DSP curve needs every point: the plot interval stays as it is.
bool PlotIntervalFixed(const AnalysisView& view);
// OK of the dialog. Now: the data on screen is thinned with the chosen plot
// interval and the kind keeps its old one for the next run. Later: both are
// stored. True when the data was thinned.
bool ApplyDataPointIntervals(AnalysisView& view, const DataPointIntervals& chosen);
