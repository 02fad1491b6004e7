/*
 * Numbers the points of consecutive runs and decides which store column holds each plotted value.
 * AllocateRunData lays out columns and per-run arrays from plotGroups, analysisKind and the axis
 * settings, so these must be set first. RecordRunStart then opens a run as an empty range just
 * past the previous one, and NextPointIndex stretches that range point by point. The lookups read
 * those ranges to turn a point number back into its run.
 */
#include "analysis/plot_view.h"

#include <algorithm>
#include <climits>

int PlotGroup::FirstPointOfRun(int run) const {
  if (run < 0 || run >= static_cast<int>(RunFirstPoint.size())) return -1;
  return RunFirstPoint[static_cast<std::size_t>(run)];
}

int PlotGroup::LastPointOfRun(int run) const {
  if (run < 0 || run >= static_cast<int>(RunLastPoint.size())) return -1;
  return RunLastPoint[static_cast<std::size_t>(run)];
}

PlotView::PlotView(int windowType, std::string storeFileName)
    : store(std::move(storeFileName)), windowType_(windowType) {}

bool PlotView::SharesTimeColumn(const PlotGroup& group, int slot) const {
  return slot < 2 && windowType_ == kAnalysisPlotWindow && group.AxisVariable[static_cast<std::size_t>(slot)] == 'T' &&
         !group.Digital && analysisKind == kTransientAnalysis && group.LinearAxis[static_cast<std::size_t>(slot)];
}

// Column 0 is the time column that every transient group plotting plain T
// on a linear axis shares; every other value slot gets a column of its own.
void PlotView::AssignColumns() {
  // Outside the AC case only slots 0 and 1 get a column.
  const int lastSlot = analysisKind == kAcAnalysis && windowType_ != kPerformancePlotWindow ? kValueSlotCount - 1 : 1;
  // Counting starts at 1 because column 0 stays reserved even when no group shares it. Two
  // transient groups with linear T in slot 0 and other variables in slot 1 get columns 0, 1 and 0,
  // 2, so three are allocated.
  int columns = 1;
  for (PlotGroup& group : plotGroups) {
    for (int slot = 0; slot <= lastSlot; ++slot)
      group.Column[static_cast<std::size_t>(slot)] = SharesTimeColumn(group, slot) ? 0 : columns++;
    group.LastPoint = -1;
  }
  store.Allocate(columns);
}

void PlotView::AllocateRunData() {
  runCount_ = 0;
  const int capacity = windowType_ == kAnalysisPlotWindow || windowType_ == kModelPlotWindow
                           ? std::max(PlannedRunCount(), 1)
                           : 1;
  AssignColumns();
  for (PlotGroup& group : plotGroups) {
    // First 0 with last -1 is an empty range, so a run not yet started matches no point.
    group.RunFirstPoint.assign(static_cast<std::size_t>(capacity), 0);
    group.RunLastPoint.assign(static_cast<std::size_t>(capacity), -1);
  }
  runInfo.assign(static_cast<std::size_t>(capacity), RunInfo());
}

void PlotView::ResetRunDataStore() { store.Reset(); }

// A sequence may hold more runs than planned (a stepping count that changed
// under the run): the arrays grow rather than being written past their end.
void PlotView::EnsureRunRoom(int run) {
  const auto need = static_cast<std::size_t>(run) + 1;
  // Growing may move the records, which invalidates pointers obtained from CurrentRunInfo.
  if (runInfo.size() < need) runInfo.resize(need);
  for (PlotGroup& group : plotGroups) {
    if (group.RunFirstPoint.size() < need) group.RunFirstPoint.resize(need, 0);
    if (group.RunLastPoint.size() < need) group.RunLastPoint.resize(need, -1);
  }
}

void PlotView::RecordRunStart() {
  const int r = runCount_;
  EnsureRunRoom(r);
  const auto index = static_cast<std::size_t>(r);
  for (PlotGroup& group : plotGroups) {
    // If the previous run ended at point 4, this one gets first 5 and last 4, which is empty until
    // NextPointIndex moves the last point to 5.
    group.RunFirstPoint[index] = r == 0 ? 0 : group.RunLastPoint[index - 1] + 1;
    group.RunLastPoint[index] = group.LastPoint;
    group.NewRun = 1;
  }
  runInfo[index] = RunInfo();
  // The count goes up only afterwards, so during this call RunCount() is still the index of the
  // run being opened.
  FillRunInfo(runInfo[index]);
  ++runCount_;
}

bool PlotView::NextPointIndex(PlotGroup& group) {
  if (!store.IsUsable()) return false;
  bool reserved = true;
  // Incrementing past INT_MAX would overflow, so the point number stays where it is.
  if (group.LastPoint == INT_MAX) {
    store.DropCurrentBlock();
    reserved = false;
  } else {
    ++group.LastPoint;
  }
  const int run = runCount_ - 1;
  if (run >= 0 && run < static_cast<int>(group.RunLastPoint.size()))
    group.RunLastPoint[static_cast<std::size_t>(run)] = group.LastPoint;
  return reserved;
}

int PlotView::PointsInCurrentRun(const PlotGroup& group) const {
  const int first = group.FirstPointOfRun(runCount_ - 1);
  // With first point 5, a LastPoint of 4 gives -1 and 7 gives 2: one less than the number of
  // points.
  return group.LastPoint - std::max(first, 0);
}

double PlotView::GetRunPointValue(int column, const PlotGroup& group, int offset, int run) {
  if (run < 0 || run >= runCount_) return 0.0;
  return GetDataValue(column, group.FirstPointOfRun(run) + offset);
}

int PlotView::FindRunIndexOfPoint(int point, const PlotGroup& group) const {
  for (int r = 0; r < runCount_; ++r)
    if (group.FirstPointOfRun(r) <= point && point <= group.LastPointOfRun(r)) return r;
  return -1;
}

int PlotView::FindRunOfPoint(int point, int groupIndex) const {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(plotGroups.size())) return -1;
  return FindRunIndexOfPoint(point, plotGroups[static_cast<std::size_t>(groupIndex)]);
}

int PlotView::RunStartOfPoint(int groupIndex, int point) const {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(plotGroups.size())) return 0;
  const PlotGroup& group = plotGroups[static_cast<std::size_t>(groupIndex)];
  int run = FindRunIndexOfPoint(point, group);
  if (run < 0) run = std::max(runCount_ - 1, 0);
  return std::max(group.FirstPointOfRun(run), 0);
}

void PlotView::FreeRunData() {
  // Assigning a new vector releases the memory, which clear() need not do.
  runInfo = std::vector<RunInfo>();
  runCount_ = 0;
  store.Free();
}

RunInfo* PlotView::CurrentRunInfo() {
  return runCount_ > 0 ? &runInfo[static_cast<std::size_t>(runCount_ - 1)] : nullptr;
}

const RunInfo* PlotView::CurrentRunInfo() const {
  return runCount_ > 0 ? &runInfo[static_cast<std::size_t>(runCount_ - 1)] : nullptr;
}
