#pragma once
// RunDisplay: how a run shows itself while it goes. The analysis view calls
// it at fixed points of the run sequence: once the plot records exist and
// before the first run (lay the plot out), before every run (its legend line),
// after every accepted point (the new curve segments), with the part of the
// run done (re-scaling while the first run goes), at the end of each run (the
// points still pending) and after the last run (the final scaling and full
// redraw). Headless it draws nothing; the plot window puts its own in place.

class AnalysisView;

class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  virtual void StartRunDisplay(AnalysisView& /*view*/) {}
  virtual void DrawPlotHeader(AnalysisView& /*view*/) {}
  virtual void PlotNewDataPoints(AnalysisView& /*view*/) {}
  // fraction: (X - start) / (end - start) of the present transient or DC run.
  virtual void AutoScaleDuringRun(AnalysisView& /*view*/, double /*fraction*/) {}
  virtual void PlotDataPoint(AnalysisView& /*view*/) {}
  // status: the run's status after reporting (0, 15055 or 15056).
  virtual void FinishRunDisplay(AnalysisView& /*view*/, int /*status*/) {}
};

// Waiting at a data point (pause, Ctrl+Space): how the wait lets the windows
// live. Without one (headless) the wait returns at once.
class RunWaitLoop {
 public:
  virtual ~RunWaitLoop() = default;
  // Handles the events that are there, or waits for one; returns false when
  // the program is closing.
  virtual bool PumpOnce() = 0;
  // The next PumpOnce returns after at most this many milliseconds even when
  // nothing happens (a timed wait).
  virtual void WakeAfter(int /*milliseconds*/) {}
};
