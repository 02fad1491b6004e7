#pragma once
// PlotView: the data side of a 2D plot view: its plot groups, the run data
// store that holds their points and one RunInfo record per run. A run
// sequence allocates the store (AllocateRunData, ResetRunDataStore), every
// run begins with RecordRunStart and every accepted point reserves its point
// number with NextPointIndex before its values are stored.

#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "analysis/plot_group.h"
#include "analysis/run_data_store.h"
#include "analysis/run_info.h"

// Window types of the plot views.
inline constexpr int kAnalysisPlotWindow = 5;
inline constexpr int kFilterPlotWindow = 10;
inline constexpr int kModelPlotWindow = 11;
inline constexpr int kPerformancePlotWindow = 19;


class PlotView {
 public:
  // storeFileName: "graph7.tmp" for the 2D analysis view, "graph6p.tmp" for
  // the performance view, empty for views that never page.
  PlotView(int windowType, std::string storeFileName);
  virtual ~PlotView() = default;

  int WindowType() const { return windowType_; }

  // Run count 0, the run capacity, the columns and run arrays of every group,
  // the RunInfo array and the store's window buffer.
  void AllocateRunData();
  void ResetRunDataStore();
  // Opens run number RunCount() for every group and fills its RunInfo.
  void RecordRunStart();
  // Reserves the group's next point number; false when the store takes no
  // more points.
  bool NextPointIndex(PlotGroup& group);
  // -1 before the current run's first point, 0 after it.
  int PointsInCurrentRun(const PlotGroup& group) const;

  void SetDataValue(int column, int point, double value) { store.SetDataValue(column, point, value); }
  double GetDataValue(int column, int point) { return store.GetDataValue(column, point); }
  // The offset-th point of a run of the group; 0 for a run outside the store.
  double GetRunPointValue(int column, const PlotGroup& group, int offset, int run);
  // The first run whose points contain the point; -1 when none does.
  int FindRunIndexOfPoint(int point, const PlotGroup& group) const;
  int FindRunOfPoint(int point, int groupIndex) const;
  // The first point of the run that contains the point, else of the last
  // run (0 without runs).
  int RunStartOfPoint(int groupIndex, int point) const;

  void FreeRunData();
  void CloseStoreFile() { store.CloseStoreFile(); }

  int RunCount() const { return runCount_; }
  int RunCapacity() const { return static_cast<int>(runInfo.size()); }
  // The record of the current run (the last recorded); null without runs.
  RunInfo* CurrentRunInfo();
  const RunInfo* CurrentRunInfo() const;

  int analysisKind = kTransientAnalysis;
  std::vector<PlotGroup> plotGroups;  // the plotted ones first
  int plottedCount = 0;
  std::vector<RunInfo> runInfo;  // run capacity records
  RunDataStore store;

 protected:
  // The number of runs the coming sequence holds (1 unless a view knows better).
  virtual int PlannedRunCount() const { return 1; }
  // The analysis values of the run that starts now.
  virtual void FillRunInfo(RunInfo& /*info*/) const {}

 private:
  bool SharesTimeColumn(const PlotGroup& group, int slot) const;
  void AssignColumns();
  void EnsureRunRoom(int run);

  int windowType_;
  int runCount_ = 0;
};
