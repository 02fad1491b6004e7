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
