/*
 * Turns the stored runs into choice lists and the chosen entries back into a run number.
 * GoToRunChoices builds the lists and selects the values of one run; SelectedGoToRun then looks
 * for the first run that matches every list. For a performance window, FollowPlotRowState adjusts
 * the same lists to the plot's selection and SelectedPerformanceRun reads a curve position from
 * one of them. Values are compared as formatted text throughout, so building and matching must
 * share ValueText.
 */
#include "plots/go_to_run.h"

#include <algorithm>

#include "analysis/run_state.h"
#include "analysis/step_slot_name.h"
#include "core/format_text.h"

namespace {

constexpr int kFirstSlotOfTwenty = 5;

// The text is the identity of a value: %g keeps six significant digits, so 1.0000001 and 1 both
// give "1" and share one entry.
std::string ValueText(const RunChoiceList& list, const RunInfo& info) {
  switch (list.of) {
    case RunChoiceList::Of::kTemperature: return FormatText("%g", info.Temperature);
    case RunChoiceList::Of::kStepSlot: return FormatText("%g", info.StepValue[static_cast<std::size_t>(list.slot)]);
    case RunChoiceList::Of::kCase: return FormatText("%d", info.CaseNumber);
  }
  return {};
}

const RunInfo* StoredRun(const AnalysisView& analysis, int run) {
  if (run < 0 || run >= analysis.RunCount() || run >= static_cast<int>(analysis.runInfo.size())) return nullptr;
  return &analysis.runInfo[static_cast<std::size_t>(run)];
}

void Fill(const AnalysisView& analysis, RunChoiceList& list, int run) {
  for (int r = 0; r < analysis.RunCount(); ++r) {
    const std::string text = ValueText(list, *StoredRun(analysis, r));
    if (std::find(list.entries.begin(), list.entries.end(), text) == list.entries.end()) list.entries.push_back(text);
  }
  // The entry of the run, looked up by its exact text; none keeps the first.
  if (const RunInfo* info = StoredRun(analysis, run)) {
    const auto at = std::find(list.entries.begin(), list.entries.end(), ValueText(list, *info));
    if (at != list.entries.end()) list.selected = static_cast<int>(at - list.entries.begin());
  }
}

}  // namespace

int ChooseGoToRunTemplate(const AnalysisView& analysis) {
  // Slots that step together need one list, so the small page serves even when a slot past the
  // fifth is enabled.
  if (analysis.Simultaneous() && AnalysisRun.SteppingActive) return kRunPageFiveSteps;
  for (int s = kFirstSlotOfTwenty; s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) return kRunPageTwentySteps;
  return kRunPageFiveSteps;
}

std::vector<RunChoiceList> GoToRunChoices(const AnalysisView& analysis, int run) {
  std::vector<RunChoiceList> lists;
  lists.push_back({RunChoiceList::Of::kTemperature, 0, "Temperature", {}, 0});
  if (AnalysisRun.SteppingActive) {
    for (int s = 0; s < kStepSlotCount; ++s) {
      if (!analysis.SlotEnabled(s)) continue;
      lists.push_back({RunChoiceList::Of::kStepSlot, s, FormatStepName(analysis.Slot(s), false), {}, 0});
      // The first enabled slot stands for all the others, which change with it.
      if (analysis.Simultaneous()) break;
    }
  }
  if (AnalysisRun.MonteCarloActive) lists.push_back({RunChoiceList::Of::kCase, 0, "Case", {}, 0});
  for (RunChoiceList& list : lists) Fill(analysis, list, run);
  return lists;
}

int SelectedGoToRun(const AnalysisView& analysis, const std::vector<RunChoiceList>& lists) {
  for (int r = 0; r < analysis.RunCount(); ++r) {
    const RunInfo& info = *StoredRun(analysis, r);
    // Each list must agree. With runs (27, case 1), (27, case 2), (50, case 1), (50, case 2),
    // choosing 50 and case 1 gives run 2. An empty list matches no run.
    const bool chosen = std::all_of(lists.begin(), lists.end(), [&](const RunChoiceList& list) {
      const auto k = static_cast<std::size_t>(list.selected);
      return k < list.entries.size() && list.entries[k] == ValueText(list, info);
    });
    if (chosen) return r;
  }
  return 0;
}

namespace {

bool TakesEveryValue(const AnalysisView& analysis, const PlotRowState& row, const RunChoiceList& list) {
  switch (list.of) {
    case RunChoiceList::Of::kTemperature: return row.temperatureIndex == kAllValues;
    case RunChoiceList::Of::kCase: return row.caseIndex == kAllValues;
    case RunChoiceList::Of::kStepSlot:
      return analysis.SlotEnabled(list.slot) && row.stepIndex[static_cast<std::size_t>(list.slot)] == kAllValues;
  }
  return false;
}

// The list of the variable that gives the curves, in the order of choice;
// -1 when none does.
int CurveList(const AnalysisView& analysis, const PlotRowState& row, const std::vector<RunChoiceList>& lists) {
  // The outer loop is over the kinds because the lists themselves hold the case last; looping over
  // the lists first would let a step slot win over the case.
  for (const RunChoiceList::Of of : {RunChoiceList::Of::kTemperature, RunChoiceList::Of::kCase, RunChoiceList::Of::kStepSlot}) {
    for (std::size_t i = 0; i < lists.size(); ++i)
      if (lists[i].of == of && TakesEveryValue(analysis, row, lists[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void FollowPlotRowState(const AnalysisView& analysis, const PlotRowState& row, std::vector<RunChoiceList>& lists,
                        int curve) {
  for (RunChoiceList& list : lists) list.enabled = TakesEveryValue(analysis, row, list);
  const int at = CurveList(analysis, row, lists);
  if (at < 0) return;
  RunChoiceList& curves = lists[static_cast<std::size_t>(at)];
  // A curve outside the entries leaves the selection that GoToRunChoices made.
  if (curve >= 0 && curve < static_cast<int>(curves.entries.size())) curves.selected = curve;
}

int SelectedPerformanceRun(const AnalysisView& analysis, const PlotRowState& row,
                           const std::vector<RunChoiceList>& lists) {
  const int at = CurveList(analysis, row, lists);
  // The position in the list is itself the curve number, unlike SelectedGoToRun, which searches
  // the stored runs.
  return at < 0 ? 0 : lists[static_cast<std::size_t>(at)].selected;
}
