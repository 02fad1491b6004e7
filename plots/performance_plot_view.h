#pragma once
// PerformancePlotView: the data side of a performance window. It is a 2D
// plot view of type 19 whose curves come from the runs of the active
// analysis view: each plot measures one performance function of an analysis
// curve on every run along its X run variable, one curve per value of a
// further run variable, and the numeric output writes one table per
// combination of the other run variables.

#include <string>
#include <vector>

#include "analysis/analysis_view.h"
#include "analysis/plot_row_state.h"
#include "circuit/performance_windows.h"

// One plot of the window: its stored record with the run selection made
// from it, and the status of its last preparation.
struct PerformancePlot {
  PerformanceWaveform record;
  PlotRowState row;
  int status = 0;

  int Id() const { return record.aliasId; }
  bool Hidden() const { return record.enable == 0; }
  CurveStyle Style() const;
  void SetStyle(const CurveStyle& style);
};

// The first argument of a performance call "Name(curve,...)"; empty when
// the text is no call.
std::string PerformanceCallCurve(std::string_view call);
// The analysis group whose Y text the call's first argument names (without
// regard to case and blanks); -1 when none does.
int FindPerformanceCurve(const AnalysisView& analysis, std::string_view call);

// Stepping, a temperature list or Monte Carlo gave the analysis several
// runs, and it has curves to measure.
bool HasRunsToCompare(const AnalysisView& analysis);

class PerformancePlotView : public AnalysisView {
 public:
  explicit PerformancePlotView(AnalysisView& analysis);

  AnalysisView& Analysis() const { return *analysis_; }

  // A new plot on the analysis's current performance call, with its id,
  // default style and ranges; returns its position.
  int AddPlot();
  // Every curve again from the analysis's runs; the plots' status tells
  // which failed. The window stays empty without runs to compare.
  void PrepareData();
  // Fills a group from a plot: 0, or 15055 after reporting a call that names
  // no analysis curve.
  int InitPerformancePlotGroup(PlotGroup& group, PerformancePlot& plot);

  // "%s vs %s" of the call and the X variable's name, with " :" and the run
  // legend (with ranges: all values of a variable that takes them).
  std::string AutomaticTitle(const PerformancePlot& plot, bool ranges) const;
  // The plot's title line: the automatic title of the first plot ("Blank"
  // without plots) or the title text with its macros expanded.
  std::string PlotTitleText() const;
  // The window's caption, "Performance:" and the title.
  std::string FrameTitle() const;

  // The numeric output's file: "<circuit> <title>.<letter>NO" in the first
  // data folder, the characters a file name cannot hold written as '_'.
  std::string NumericOutputPath() const;
  // Writes the tables of every shown plot; 0, or the error reported with
  // "EM" and the file name.
  int WriteNumericOutput(const std::string& path);

  // The record the circuit file keeps, and the view made from it.
  void Load(const PerformancePlotWindow& record);
  void Store(PerformancePlotWindow& record) const;

  std::vector<PerformancePlot> plots;
  std::string plotTitle;
  int autoTitle = 1;
  PerformancePlotWindow settings;  // what the record holds besides the plots

 protected:
  void FillRunInfo(RunInfo& /*info*/) const override {}

 private:
  double RunValue(int run, int xVariable) const;
  void PlotRuns(PlotGroup& group, PerformancePlot& plot, CompiledExpression& compiled);
  void AddPlaceholderPoints(PlotGroup& group);
  void StorePoint(PlotGroup& group, double x, double y);
  void CopyAnalysisSettings();

  AnalysisView* analysis_;
};

// The smallest positive id that no plot of either list has.
int NextFreeWaveformId(const std::vector<PerformancePlot>& saved, const std::vector<PerformancePlot>& working);
