/*
 * Builds the legend of the run variables that lie on no axis of a plot, and writes the chosen
 * temperature, case and step values into the plotting view's current run record. The row state
 * holds a fixed index or kAllValues for a variable: GetCurveVariable finds one still open,
 * SetCurveVariableValue fixes it for one curve, and ResetCurveVariable opens it again.
 * Temperatures and step values are copied from a stored run of the analysis found through the run
 * layout, so an index beyond the stored runs leaves the record as it was.
 */
#include "analysis/run_selection.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/current_performance_call.h"
#include "analysis/run_layout.h"
#include "analysis/run_state.h"
#include "analysis/step_slot_name.h"
#include "core/format_text.h"

namespace {

bool IsStepSlotVariable(int variable, int s) { return variable == kRunVariableStepSlot + s; }

struct AxisVariables {
  int x, second;
  bool Holds(int variable) const { return x == variable || second == variable; }
};

// The second variable counts in a 3D plot window alone; elsewhere 0 takes its place, whatever the
// row state holds there.
AxisVariables AxesOf(const PlotView& view, const PlotRowState& row) {
  return {row.xVariable, view.WindowType() == k3dPlotWindow ? row.secondVariable : 0};
}

// The analysis's record of a run; null for a run it has not stored.
const RunInfo* StoredRun(const AnalysisView& analysis, int run) {
  if (run < 0 || run >= analysis.RunCount()) return nullptr;
  return &analysis.runInfo[static_cast<std::size_t>(run)];
}

// The first record replaces both zeros, so values 5, 3, 8 give 3..8 and not 0..8.
template <class Value>
void RangeOver(const PlotView& view, double& low, double& high, Value value) {
  low = high = 0;
  for (int r = 0; r < view.RunCount(); ++r) {
    const double v = value(view.runInfo[static_cast<std::size_t>(r)]);
    if (r == 0 || v < low) low = v;
    if (r == 0 || v > high) high = v;
  }
}

// Reads the first run of the temperature's block: with 6 runs per temperature, index 2 reads run
// 12.
void SetTemperatureFrom(const AnalysisView& analysis, RunInfo& info, int index) {
  if (const RunInfo* source = StoredRun(analysis, GetRunsPerTemperature(analysis) * index))
    info.Temperature = source->Temperature;
}

// Reads the run where the other slots and the temperature stand at index 0. With nested slots of 3
// and 4 values, slot 0 has stride 4, so its index 2 reads run 8; under simultaneous stepping the
// stride is 1 and index 2 reads run 2.
void SetStepFrom(const AnalysisView& analysis, RunInfo& info, int s, int index) {
  if (const RunInfo* source = StoredRun(analysis, GetStepStride(analysis, s) * index)) {
    info.StepValue[static_cast<std::size_t>(s)] = source->StepValue[static_cast<std::size_t>(s)];
    info.StepListIndex[static_cast<std::size_t>(s)] = source->StepListIndex[static_cast<std::size_t>(s)];
  }
}

}  // namespace

std::string FormatRunLegend(const AnalysisView& analysis, const PlotView& view, const PlotRowState& row, bool ranges) {
  const AxisVariables axes = AxesOf(view, row);
  // While the run goes on, values come from AnalysisRun and the analysis's slots; when it is
  // paused or over they come from the view's current record, or from the live state again if there
  // is no record.
  const bool live = AnalysisRun.Live();
  const RunInfo* current = view.CurrentRunInfo();
  std::string legend;
  if (AnalysisRun.TemperatureChanges && !axes.Holds(kRunVariableTemperature)) {
    if (ranges && row.temperatureIndex == kAllValues) {
      double low = 0, high = 0;
      GetTemperatureRange(view, low, high);
      legend = FormatText(" Temperature = %g..%g", low, high);
    } else {
      legend = FormatText(" Temperature = %g", live || !current ? AnalysisRun.Temperature : current->Temperature);
    }
  }
  if (AnalysisRun.SteppingActive) {
    for (int s = 0; s < kStepSlotCount; ++s) {
      if (!analysis.SlotEnabled(s) || axes.Holds(kRunVariableStepSlot + s)) continue;
      legend += " " + FormatStepName(analysis.Slot(s), false);
      if (ranges && row.stepIndex[static_cast<std::size_t>(s)] == kAllValues) {
        double low = 0, high = 0;
        GetStepValueRange(view, s, low, high);
        legend += FormatText(" = %g..%g", low, high);
      } else {
        const double value =
            live || !current ? analysis.SlotValues(s).value : current->StepValue[static_cast<std::size_t>(s)];
        legend += FormatText(" = %g", value);
      }
    }
  } else if (AnalysisRun.MonteCarloActive && !axes.Holds(kRunVariableCase)) {
    // Reached only without active stepping; the case shows as one number even when ranges are
    // asked for.
    legend += FormatText(" Case= %d", live || !current ? AnalysisRun.CaseNumber : current->CaseNumber);
  }
  return legend;
}

void AppendLegendSeparator(std::string& text, const std::string& legend) {
  if (!legend.empty()) text += " :" + legend;
}

void GetTemperatureRange(const PlotView& view, double& low, double& high) {
  RangeOver(view, low, high, [](const RunInfo& info) { return info.Temperature; });
}

void GetStepValueRange(const PlotView& view, int slot, double& low, double& high) {
  // The slot indexes StepValue in each record, so an outside slot gives 0..0 before any record is
  // read.
  if (slot < 0 || slot >= kStepSlotCount) {
    low = high = 0;
    return;
  }
  RangeOver(view, low, high, [slot](const RunInfo& info) { return info.StepValue[static_cast<std::size_t>(slot)]; });
}

// Starts from the defaults, then picks the X variable: the case under Monte Carlo, else the first
// enabled slot, else the temperature, even if just one temperature is run.
void PlotRowState::Init(const AnalysisView& analysis) {
  *this = PlotRowState();
  CurrentPerformanceCall(&analysis, text);
  const int slot = FirstEnabledSlot(analysis);
  if (AnalysisRun.MonteCarloActive) xVariable = kRunVariableCase;
  else if (slot >= 0) xVariable = kRunVariableStepSlot + slot;
  else xVariable = kRunVariableTemperature;
}

// Looks for a variable that changes from run to run, is not on X and is still at kAllValues:
// temperature first, then the case, then the slots in rising order. Returns its number of values,
// which is the number of curves. When none is open it returns 1 and leaves `variable` untouched,
// so the caller must have set it.
int PlotRowState::GetCurveVariable(const AnalysisView& analysis, int& variable) const {
  if (xVariable != kRunVariableTemperature && AnalysisRun.TemperatureChanges && temperatureIndex == kAllValues) {
    variable = kRunVariableTemperature;
    return GetTemperatureCount(analysis);
  }
  if (xVariable != kRunVariableCase && AnalysisRun.MonteCarloActive && caseIndex == kAllValues) {
    variable = kRunVariableCase;
    return std::max(AnalysisRun.MonteCarloRuns, 1);
  }
  if (AnalysisRun.SteppingActive) {
    for (int s = 0; s < kStepSlotCount; ++s) {
      if (IsStepSlotVariable(xVariable, s) || stepIndex[static_cast<std::size_t>(s)] != kAllValues ||
          !analysis.SlotEnabled(s))
        continue;
      variable = kRunVariableStepSlot + s;
      return GetStepValueCount(analysis, s);
    }
  }
  return 1;
}

// Makes the variable open again, so that GetCurveVariable can find it; a number that is no run
// variable changes nothing.
int PlotRowState::ResetCurveVariable(int variable) {
  if (variable == kRunVariableTemperature) temperatureIndex = kAllValues;
  if (variable == kRunVariableCase) caseIndex = kAllValues;
  if (variable >= kRunVariableStepSlot && variable < kRunVariableStepSlot + kStepSlotCount)
    stepIndex[static_cast<std::size_t>(variable - kRunVariableStepSlot)] = kAllValues;
  return variable;
}

void ApplyRunSelection(const AnalysisView& analysis, PlotView& view, const PlotRowState& row) {
  RunInfo* info = view.CurrentRunInfo();
  if (!info) return;
  if (row.temperatureIndex != kAllValues) SetTemperatureFrom(analysis, *info, row.temperatureIndex);
  // Case indices start at 0, case numbers at 1.
  if (row.caseIndex != kAllValues) info->CaseNumber = row.caseIndex + 1;
  for (int s = 0; s < kStepSlotCount; ++s) {
    const int index = row.stepIndex[static_cast<std::size_t>(s)];
    if (analysis.SlotEnabled(s) && index != kAllValues) SetStepFrom(analysis, *info, s, index);
  }
}

void SetCurveVariableValue(const AnalysisView& analysis, PlotView& view, PlotRowState& row, int valueIndex,
                           int variable) {
  // Runs with the row's old index for `variable`; the value it may write for that one is replaced
  // below. The row keeps the new index even if the view has no record.
  ApplyRunSelection(analysis, view, row);
  RunInfo* info = view.CurrentRunInfo();
  if (variable == kRunVariableTemperature) {
    row.temperatureIndex = valueIndex;
    if (info) SetTemperatureFrom(analysis, *info, valueIndex);
  } else if (variable == kRunVariableCase) {
    row.caseIndex = valueIndex;
    if (info) info->CaseNumber = valueIndex + 1;
  } else if (variable >= kRunVariableStepSlot && variable < kRunVariableStepSlot + kStepSlotCount) {
    const int s = variable - kRunVariableStepSlot;
    row.stepIndex[static_cast<std::size_t>(s)] = valueIndex;
    if (info) SetStepFrom(analysis, *info, s, valueIndex);
  }
}
