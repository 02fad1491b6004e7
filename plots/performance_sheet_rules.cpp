/*
 * Edits the working list in place, with the selected plot given as an index into it. A graph area
 * is no object of its own: it is the set of plots with the same record.plotNumber, found through
 * the selected plot. Run choices change in row; only a new copy also writes them to
 * record.expression here.
 */
#include "plots/performance_sheet_rules.h"

#include <array>
#include <cstddef>

#include "plots/performance_row_state.h"

namespace {

// A variable other than temperature or case is taken as a step slot, so it must be
// kRunVariableStepSlot plus 0 to kStepSlotCount - 1. KeepOneAll writes through the returned
// reference.
int& IndexOf(PlotRowState& row, int variable) {
  if (variable == kRunVariableTemperature) return row.temperatureIndex;
  if (variable == kRunVariableCase) return row.caseIndex;
  return row.stepIndex[static_cast<std::size_t>(variable - kRunVariableStepSlot)];
}

std::vector<int> RunVariables() {
  std::vector<int> variables = {kRunVariableTemperature, kRunVariableCase};
  for (int s = 0; s < kStepSlotCount; ++s) variables.push_back(kRunVariableStepSlot + s);
  return variables;
}

template <class Visit>
void ForArea(std::vector<PerformancePlot>& working, int selected, Visit visit) {
  const int number = working[static_cast<std::size_t>(selected)].record.plotNumber;
  for (PerformancePlot& plot : working)
    if (plot.record.plotNumber == number) visit(plot);
}

}  // namespace

void AddPerformancePlotCopy(std::vector<PerformancePlot>& working, const std::vector<PerformancePlot>& saved,
                            int selected) {
  const PerformancePlot& source = working.at(static_cast<std::size_t>(selected));
  PerformancePlot plot;
  plot.row = source.row;
  plot.record.autoScale = source.record.autoScale;
  plot.record.plotNumber = source.record.plotNumber;
  plot.record.enable = source.record.enable;
  plot.record.linear = source.record.linear;
  plot.record.lineWidth = 0;
  // The id is chosen while the copy is still outside the list. After push_back, source may no
  // longer refer to a valid element.
  plot.record.aliasId = NextFreeWaveformId(saved, working);
  StoreRowState(plot.row, plot.record.expression);
  working.push_back(std::move(plot));
}

bool DeletePerformancePlot(std::vector<PerformancePlot>& working, int selected) {
  if (working.size() < 2 || selected < 0 || selected >= static_cast<int>(working.size())) return false;
  working.erase(working.begin() + selected);
  return true;
}

void KeepOneAll(std::vector<PerformancePlot>& working, int selected, int variable) {
  if (IndexOf(working.at(static_cast<std::size_t>(selected)).row, variable) != kAllValues) return;
  for (PerformancePlot& plot : working)
    for (const int other : RunVariables()) {
      int& index = IndexOf(plot.row, other);
      // If temperature was on all values and the case is now set to all, temperature drops to
      // index 0 and the case becomes kAllValues in each plot; an index naming a single value
      // stays.
      if (other != variable && index == kAllValues) index = 0;
      if (other == variable) index = kAllValues;
    }
}

void ShareAutoScaleFlags(std::vector<PerformancePlot>& working, int selected, bool sameYScales) {
  // The flags start at 1 and are ANDed, so 1, 0 and 1 give 0. Writing waits for a second pass
  // because the result is known only after the last plot is read.
  std::array<int, 2> shared{1, 1};
  ForArea(working, selected, [&](PerformancePlot& plot) {
    for (std::size_t a = 0; a < 2; ++a) shared[a] &= plot.record.autoScale[a] != 0 ? 1 : 0;
  });
  ForArea(working, selected, [&](PerformancePlot& plot) {
    plot.record.autoScale[0] = shared[0];
    if (sameYScales) plot.record.autoScale[1] = shared[1];
  });
}

bool MovePerformancePlot(std::vector<PerformancePlot>& working, int selected, int number, bool sameYScales) {
  PerformancePlot& moved = working.at(static_cast<std::size_t>(selected));
  for (const PerformancePlot& plot : working)
    if (&plot != &moved && plot.record.plotNumber == number && plot.row.xVariable != moved.row.xVariable) return false;
  // The number must change before the sharing, which finds the area by the selected plot's number
  // and so covers the target area including the moved plot.
  moved.record.plotNumber = number;
  ShareAutoScaleFlags(working, selected, sameYScales);
  return true;
}

void ShareXVariable(std::vector<PerformancePlot>& working, int selected) {
  const int x = working.at(static_cast<std::size_t>(selected)).row.xVariable;
  ForArea(working, selected, [x](PerformancePlot& plot) { plot.row.xVariable = x; });
}
