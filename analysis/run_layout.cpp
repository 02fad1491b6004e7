/*
 * Maps the stepping, Monte Carlo and temperature choices of a plot row to indices in the analysis
 * view's flat list of runs. Runs lie in one block per temperature; inside a block the last enabled
 * step slot varies fastest. Strides and block sizes come from the slots' value counts and the
 * shared run state, so a result holds only while those match the recorded runs.
 */
#include "analysis/run_layout.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/plot_row_state.h"
#include "analysis/run_state.h"

namespace {

int ValueCount(const AnalysisView& analysis, int slot) { return std::max(analysis.SlotValues(slot).valueCount, 1); }

// A fixed index; "all values" counts as the first value.
int Fixed(int index) { return index == kAllValues ? 0 : std::max(index, 0); }

// The inner index of the variables the row state holds fixed, leaving out
// the axis variable.
int FixedInnerIndex(const AnalysisView& analysis, const PlotRowState& row, int axisVariable) {
  if (AnalysisRun.SteppingActive) {
    if (analysis.Simultaneous()) {
      const int s = FirstEnabledSlot(analysis);
      if (s < 0 || axisVariable >= kRunVariableStepSlot) return 0;
      // Simultaneous slots advance together, so the first enabled one's index stands for them all.
      return Fixed(row.stepIndex[static_cast<std::size_t>(s)]);
    }
    int inner = 0;
    for (int s = 0; s < kStepSlotCount; ++s)
      if (analysis.SlotEnabled(s) && axisVariable != kRunVariableStepSlot + s)
        inner += Fixed(row.stepIndex[static_cast<std::size_t>(s)]) * GetStepStride(analysis, s);
    return inner;
  }
  if (AnalysisRun.MonteCarloActive && axisVariable != kRunVariableCase) return Fixed(row.caseIndex);
  return 0;
}

}  // namespace

int FirstEnabledSlot(const AnalysisView& analysis) {
  for (int s = 0; s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) return s;
  return -1;
}

// With 2 values in slot 0 and 3 in slot 1, the strides are 3 and 1. Slot -1 takes in every enabled
// slot, giving the block size, here 6.
int GetStepStride(const AnalysisView& analysis, int slot) {
  if (analysis.Simultaneous()) {
    if (slot >= 0) return 1;
    const int first = FirstEnabledSlot(analysis);
    return first < 0 ? 1 : ValueCount(analysis, first);
  }
  int stride = 1;
  for (int s = std::max(slot + 1, 0); s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) stride *= ValueCount(analysis, s);
  return stride;
}

int GetRunsPerTemperature(const AnalysisView& analysis) {
  if (AnalysisRun.SteppingActive) return GetStepStride(analysis, -1);
  if (AnalysisRun.MonteCarloActive) return std::max(AnalysisRun.MonteCarloRuns, 1);
  return 1;
}

// The integer division leaves out a temperature whose runs are not all recorded.
int GetTemperatureCount(const AnalysisView& analysis) {
  return analysis.RunCount() / GetRunsPerTemperature(analysis);
}

// With stride 3 and 4 runs recorded, only 1 value has its full set of runs.
int GetStepValueCount(const AnalysisView& analysis, int slot) {
  return std::min(ValueCount(analysis, slot), analysis.RunCount() / GetStepStride(analysis, slot));
}

void GetRowStateRunRange(const AnalysisView& analysis, const PlotRowState& row, int& first, int& last, int& step,
                         bool axisX) {
  const int variable = axisX ? row.xVariable : row.secondVariable;
  const int perTemperature = GetRunsPerTemperature(analysis);
  const int temperatureBase = perTemperature * Fixed(row.temperatureIndex);
  int count = 1;
  first = temperatureBase + FixedInnerIndex(analysis, row, variable);
  step = 1;
  if (variable == kRunVariableTemperature) {
    // The axis walks the temperatures itself, so the range starts in the first block.
    first -= temperatureBase;
    step = perTemperature;
    count = GetTemperatureCount(analysis);
  } else if (variable == kRunVariableCase) {
    count = std::max(AnalysisRun.MonteCarloRuns, 1);
  } else if (variable >= kRunVariableStepSlot && variable < kRunVariableStepSlot + kStepSlotCount) {
    const int s = variable - kRunVariableStepSlot;
    const int counted = analysis.Simultaneous() ? FirstEnabledSlot(analysis) : s;
    step = GetStepStride(analysis, s);
    count = counted < 0 ? 1 : ValueCount(analysis, counted);
  }
  // Clipping can leave last off the step grid: first 1, step 3, count 2 and 4 runs give 3, not 4.
  // Without runs it is -1, below first.
  last = std::min(first + step * (std::max(count, 1) - 1), analysis.RunCount() - 1);
}
