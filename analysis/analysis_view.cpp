/*
 * Connects a plot view to the analysis settings of its document and answers questions about the
 * current kind: its step slots, how many runs to expect and the values that belong to a run. The
 * settings stay in the document, which the view only points to, so the document must outlive it.
 * The step values in use are held by the view, under the same kind index as the settings.
 */
#include "analysis/analysis_view.h"

#include <algorithm>
#include <cmath>

#include "analysis/run_state.h"

namespace {

constexpr int kMaxPlannedRuns = 100000;

}  // namespace

AnalysisView::AnalysisView(AnalysisState& document)
    : PlotView(kAnalysisPlotWindow, "graph7.tmp"), document_(&document),
      previousPerformance_(CurrentPerformanceService()) {
  // The initializer list has saved the service current until now; registering first would save
  // this view's own. The other constructor leaves the current service in place.
  SetPerformanceService(&performance);
}

AnalysisView::AnalysisView(AnalysisState& document, int windowType, std::string storeFileName)
    : PlotView(windowType, std::move(storeFileName)), document_(&document),
      previousPerformance_(CurrentPerformanceService()) {}

// A kind out of range reads the settings of kind 0, so this can be called while no analysis is
// chosen.
const AnalysisKindState& AnalysisView::KindState() const {
  return document_->kinds[static_cast<std::size_t>(IsAnalysisKind(analysisKind) ? analysisKind : 0)];
}

const StepSlot& AnalysisView::Slot(int s) const { return KindState().stepSlots[static_cast<std::size_t>(s)]; }

const StepSlotValues& AnalysisView::SlotValues(int s) const {
  return stepValues[static_cast<std::size_t>(IsAnalysisKind(analysisKind) ? analysisKind : 0)]
                   [static_cast<std::size_t>(s)];
}

StepSlotValues& AnalysisView::SlotValues(int s) {
  return stepValues[static_cast<std::size_t>(IsAnalysisKind(analysisKind) ? analysisKind : 0)]
                   [static_cast<std::size_t>(s)];
}

// Checks the range before Slot, which indexes without a check of its own.
bool AnalysisView::SlotEnabled(int s) const {
  return s >= 0 && s < kStepSlotCount && (Slot(s).flags & kStepEnabled);
}

bool AnalysisView::SlotStepsTexts(int s) const {
  constexpr int kTextList = kStepSymbolic | kStepList;
  return (Slot(s).flags & kTextList) == kTextList;
}

bool AnalysisView::Simultaneous() const { return KindState().simultaneous != 0; }

int AnalysisView::PlannedRunCount() const {
  int runs = AnalysisRun.SteppingActive ? AnalysisRun.StepCaseCount : AnalysisRun.MonteCarloActive ? AnalysisRun.MonteCarloRuns : 1;
  runs = std::max(runs, 1);
  if (!DcSweepsTemperature()) {
    if (KindState().limits.temperatureList) {
      runs *= std::max(static_cast<int>(temperatureList.size()), 1);
    } else if (AnalysisRun.TemperatureStep != 0) {
      const double span = std::fabs(AnalysisRun.TemperatureHigh - AnalysisRun.TemperatureLow);
      // From 0 to 100 in steps of 30 the quotient 3.33 rounds up to 4, plus 1 for the start makes
      // 5 runs. The cap comes before the cast because a double too large for an int has no defined
      // conversion.
      runs *= static_cast<int>(std::min(std::ceil(span / std::fabs(AnalysisRun.TemperatureStep)), 1e5)) + 1;
    }
  }
  if (analysisKind == kDcAnalysis) runs *= std::max(dc.secondValueCount, 1);
  // The arrays grow when a sequence runs longer, so a plan beyond any real
  // sequence (a tiny temperature step) is only a starting size.
  return std::min(runs, kMaxPlannedRuns);
}

void AnalysisView::FillRunInfo(RunInfo& info) const {
  info.CaseNumber = AnalysisRun.CaseNumber;
  info.Temperature = AnalysisRun.Temperature;
  info.DCSource2Value = dc.source2Value;
  // Slots that are not enabled are copied as well.
  for (int s = 0; s < kStepSlotCount; ++s) {
    info.StepValue[static_cast<std::size_t>(s)] = SlotValues(s).value;
    info.StepListIndex[static_cast<std::size_t>(s)] = SlotValues(s).listIndex;
  }
}

const RunInfo* AnalysisView::DisplayedRunInfo() const {
  if (displayedRun >= 0 && displayedRun < RunCount()) return &runInfo[static_cast<std::size_t>(displayedRun)];
  return CurrentRunInfo();
}
