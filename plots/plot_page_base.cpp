/*
 * Fills the run choice lists of the Plot pages from the analysis's run records and reads the
 * selections back into a PlotRowState. FillAxisLists and FillRunVariableLists turn run positions
 * into entries; ReadAxisChoice and ReadVariableChoices take the item data of the selected ones.
 * Filling has to come first, since a list without a selection reads as 0. Under Monte Carlo the
 * first stepped-parameter list holds the cases, so filling, enabling and reading each test for
 * that.
 */
#include "plots/plot_page_base.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/run_layout.h"
#include "analysis/run_state.h"
#include "analysis/step_slot_name.h"
#include "core/format_text.h"

namespace {

constexpr int kMaxTitleLength = 99;

bool IsStepCode(int code) { return code >= kRunVariableStepSlot; }

}  // namespace

void ChoiceList::Clear() {
  texts.clear();
  data.clear();
  selected = -1;
}

void ChoiceList::Add(std::string text, int value) {
  texts.push_back(std::move(text));
  data.push_back(value);
}

int ChoiceList::SelectedData(int fallback) const {
  return selected >= 0 && selected < Count() ? data[static_cast<std::size_t>(selected)] : fallback;
}

// Takes the first match when values repeat. Without a match the old selection stays, so a caller
// that wants a fallback has to set it.
bool ChoiceList::SelectData(int value) {
  const auto it = std::find(data.begin(), data.end(), value);
  if (it == data.end()) return false;
  selected = static_cast<int>(it - data.begin());
  return true;
}

std::string GetRunVariableName(const AnalysisView& analysis, int code) {
  if (code == kRunVariableTemperature) return "Temperature";
  if (code == kRunVariableCase) return "Case";
  if (code >= kRunVariableStepSlot && code < kRunVariableStepSlot + kStepSlotCount)
    return FormatStepName(analysis.Slot(code - kRunVariableStepSlot), false);
  return {};
}

bool NeedsTwentyStepLists(const AnalysisView& analysis) {
  if (analysis.Simultaneous()) return false;
  for (int s = 10; s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) return true;
  return false;
}

// The clamp keeps the loops over stepListCount_ inside the steps and stepLabels arrays. The
// analysis is held by reference and has to outlive the page.
PlotPageBase::PlotPageBase(const AnalysisView& analysis, int windowType, int stepListCount)
    : analysis_(analysis), windowType_(windowType), stepListCount_(std::clamp(stepListCount, 0, kStepSlotCount)) {}

void PlotPageBase::FillAxisLists(int xCode, int secondCode, bool withSecond) {
  // Read before Clear, which resets both to -1.
  const int xAt = xAxis.selected, secondAt = secondAxis.selected;
  xAxis.Clear();
  if (withSecond) secondAxis.Clear();
  auto add = [&](const std::string& name, int code) {
    xAxis.Add(name, code);
    if (withSecond) secondAxis.Add(name, code);
  };
  if (AnalysisRun.TemperatureChanges) add("Temperature", kRunVariableTemperature);
  if (AnalysisRun.MonteCarloActive) add("Case", kRunVariableCase);
  for (int s = 0; s < stepListCount_; ++s)
    if (analysis_.SlotEnabled(s)) add(FormatStepName(analysis_.Slot(s), true), kRunVariableStepSlot + s);
  // The wanted code wins, then the old position, then the first entry. The second axis ends at its
  // last entry instead, so with two or more variables the two defaults differ.
  if (!xAxis.SelectData(xCode)) xAxis.selected = xAt >= 0 && xAt < xAxis.Count() ? xAt : (xAxis.Count() ? 0 : -1);
  if (withSecond && !secondAxis.SelectData(secondCode))
    secondAxis.selected = secondAt >= 0 && secondAt < secondAxis.Count() ? secondAt : secondAxis.Count() - 1;
}

bool PlotPageBase::TemperatureListUsed() const {
  return AnalysisRun.TemperatureChanges &&
         (AnalysisRun.SteppingActive || AnalysisRun.MonteCarloActive || forceTemperature);
}

// With "All" at the front, value index 2 sits at entry 3. An index out of range falls to the first
// value, not to "All".
void PlotPageBase::SelectIndex(ChoiceList& list, int index) const {
  const int offset = HasAll() ? 1 : 0;
  if (index == kAllValues) list.selected = list.Count() ? 0 : -1;
  else if (index >= 0 && index + offset < list.Count()) list.selected = index + offset;
  else list.selected = list.Count() > offset ? offset : -1;
}

void PlotPageBase::FillTemperatureList(int index) {
  if (!TemperatureListUsed()) return;
  temperature.Clear();
  if (HasAll()) temperature.Add("All", kAllValues);
  // Each temperature covers a block of consecutive runs: 12 runs at 4 per temperature take records
  // 0, 4 and 8. The minimum of 1 keeps the loop from running forever on a zero count.
  const int perTemperature = std::max(GetRunsPerTemperature(analysis_), 1);
  for (int t = 0; t * perTemperature < analysis_.RunCount(); ++t)
    temperature.Add(FormatText("%g", analysis_.runInfo[static_cast<std::size_t>(t * perTemperature)].Temperature), t);
  SelectIndex(temperature, index);
}

void PlotPageBase::FillRunVariableLists(const PlotRowState& row) {
  FillTemperatureList(row.temperatureIndex);
  for (int s = 0; s < stepListCount_; ++s) {
    if (!analysis_.SlotEnabled(s)) continue;
    const auto k = static_cast<std::size_t>(s);
    stepLabels[k] = FormatStepName(analysis_.Slot(s), true);
    ChoiceList& list = steps[k];
    list.Clear();
    if (HasAll()) list.Add("All", kAllValues);
    // Value j comes from record j * stride, so stride 3 with 4 values reads records 0, 3, 6 and 9.
    // RunCount also bounds the loop, so fewer runs give fewer entries.
    const int stride = std::max(GetStepStride(analysis_, s), 1);
    const int values = analysis_.SlotValues(s).valueCount;
    for (int j = 0; j < values && j * stride < analysis_.RunCount(); ++j)
      list.Add(FormatText("%g", analysis_.runInfo[static_cast<std::size_t>(j * stride)].StepValue[k]), j);
    SelectIndex(list, row.stepIndex[k]);
  }
  // Has to follow the step loop, because the cases replace whatever it put into list 0 and its
  // label. Entries show numbers from 1 but carry indices from 0.
  if (!AnalysisRun.MonteCarloActive || stepListCount_ == 0) return;
  stepLabels[0] = "Case";
  ChoiceList& cases = steps[0];
  cases.Clear();
  if (HasAll()) cases.Add("All", kAllValues);
  for (int c = 0; c < AnalysisRun.MonteCarloRuns; ++c) cases.Add(FormatText("%d", c + 1), c);
  SelectIndex(cases, row.caseIndex);
}

ControlState PlotPageBase::StepControl(int list, bool hideAll, int xCode, int secondCode) const {
  const bool monteCarlo = AnalysisRun.MonteCarloActive != 0;
  ControlState state;
  state.shown = !hideAll && (monteCarlo ? list == 0 : analysis_.SlotEnabled(list));
  if (hideAll) return state;
  const int code = kRunVariableStepSlot + list;
  // Outside Monte Carlo a list is disabled only by its own slot on an axis. The case list is also
  // disabled by any stepped parameter there.
  if (!monteCarlo) state.enabled = xCode != code && secondCode != code;
  else
    state.enabled = list == 0 && xCode != kRunVariableCase && secondCode != kRunVariableCase && !IsStepCode(xCode) &&
                    !IsStepCode(secondCode);
  return state;
}

ControlState PlotPageBase::TemperatureControl(bool hideAll, int xCode, int secondCode) const {
  return {!hideAll, !hideAll && AnalysisRun.TemperatureChanges && xCode != kRunVariableTemperature &&
                        secondCode != kRunVariableTemperature};
}

int PlotPageBase::ReadTemperatureChoice() const { return TemperatureListUsed() ? temperature.SelectedData() : 0; }

// A variable whose list is not in use is stored as 0, which counts as a change if the row held
// something else. Slots from stepListCount_ up keep their index.
bool PlotPageBase::ReadVariableChoices(PlotRowState& row) const {
  const PlotRowState before = row;
  row.temperatureIndex = ReadTemperatureChoice();
  row.caseIndex = AnalysisRun.MonteCarloActive && stepListCount_ > 0 ? steps[0].SelectedData() : 0;
  for (int s = 0; s < stepListCount_; ++s) {
    const auto k = static_cast<std::size_t>(s);
    row.stepIndex[k] = analysis_.SlotEnabled(s) ? steps[k].SelectedData() : 0;
  }
  return row.temperatureIndex != before.temperatureIndex || row.caseIndex != before.caseIndex ||
         row.stepIndex != before.stepIndex;
}

int PlotPageBase::ReadAxisChoice(PlotRowState& row, bool withSecond) const {
  const int x = xAxis.SelectedData();
  const int second = withSecond ? secondAxis.SelectedData() : row.secondVariable;
  if (withSecond && x == second) return -1;
  const PlotRowState before = row;
  row.xVariable = x;
  row.secondVariable = second;
  // The result is dropped because the comparison at the end also covers the axes and the indices
  // zeroed below.
  ReadVariableChoices(row);
  // A variable on an axis needs no chosen value, so its index becomes 0: code 1003 clears
  // stepIndex[3]. This has to follow the reading, which would overwrite it.
  for (int code : {x, withSecond ? second : 0}) {
    if (code == kRunVariableTemperature) row.temperatureIndex = 0;
    if (code == kRunVariableCase) row.caseIndex = 0;
    if (IsStepCode(code) && code < kRunVariableStepSlot + kStepSlotCount)
      row.stepIndex[static_cast<std::size_t>(code - kRunVariableStepSlot)] = 0;
  }
  const bool changed = row.xVariable != before.xVariable || row.secondVariable != before.secondVariable ||
                       row.temperatureIndex != before.temperatureIndex || row.caseIndex != before.caseIndex ||
                       row.stepIndex != before.stepIndex;
  return changed ? 1 : 0;
}

void PlotPageBase::OnStepChoiceChanged(int list) {
  if (!analysis_.Simultaneous()) return;
  const int position = steps[static_cast<std::size_t>(list)].selected;
  for (int s = 0; s < stepListCount_; ++s) {
    ChoiceList& other = steps[static_cast<std::size_t>(s)];
    // A list too short for the position keeps its own selection.
    if (analysis_.SlotEnabled(s) && position < other.Count()) other.selected = position;
  }
}

// Writes straight into the view's title and flag through the references. The saved values are not
// touched, so Restore still gives back the opening state after an Apply.
void PlotTitleEdits::Apply(std::string_view text, int autoTitle) {
  auto_ = autoTitle;
  title_ = std::string(text.substr(0, kMaxTitleLength));
}

void PlotTitleEdits::Restore() {
  auto_ = savedAuto_;
  title_ = saved_;
}
