#pragma once
// The run choices that the Plot pages of the analysis plot sheets share
// (the 2D Save Waveform page, the performance, 3D and Monte Carlo pages):
// the X axis (and second axis) run variable, the temperature list, the
// stepped-parameter lists with their labels, which also serve as the Monte
// Carlo case list, and the plot title with its Auto flag. The lists are
// filled from the analysis's run records and read back into a PlotRowState;
// the pages bind them to their combo boxes.

#include <array>
#include <string>
#include <vector>

#include "analysis/plot_row_state.h"

class AnalysisView;

// A combo box's entries: texts, item data and the selection (-1 none).
struct ChoiceList {
  std::vector<std::string> texts;
  std::vector<int> data;
  int selected = -1;

  void Clear();
  void Add(std::string text, int value);
  int Count() const { return static_cast<int>(texts.size()); }
  // The data of the selection; fallback without one.
  int SelectedData(int fallback = 0) const;
  // Selects the entry whose data is value; false when there is none.
  bool SelectData(int value);
};

// Whether a list and its label show and take input.
struct ControlState {
  bool shown = false;
  bool enabled = false;
};

// 1 "Temperature", 3 "Case", 1000 + s the step slot's display name, else empty.
std::string GetRunVariableName(const AnalysisView& analysis, int code);
// The large page with 20 stepped-parameter lists is needed: not under
// simultaneous stepping, and one of the slots 10 to 19 enabled.
bool NeedsTwentyStepLists(const AnalysisView& analysis);

class PlotPageBase {
 public:
  // windowType: the plot the page belongs to (19, the performance plot,
  // offers "All" entries); stepListCount: 10 or 20.
  PlotPageBase(const AnalysisView& analysis, int windowType, int stepListCount);

  ChoiceList xAxis, secondAxis, temperature;
  std::array<ChoiceList, kStepSlotCount> steps;
  std::array<std::string, kStepSlotCount> stepLabels;
  int forceTemperature = 0;  // the temperature list even without stepping or Monte Carlo

  int StepListCount() const { return stepListCount_; }
  void FillAxisLists(int xCode, int secondCode, bool withSecond);
  void FillTemperatureList(int index);
  void FillRunVariableLists(const PlotRowState& row);
  ControlState StepControl(int list, bool hideAll, int xCode, int secondCode) const;
  ControlState TemperatureControl(bool hideAll, int xCode, int secondCode) const;

  int ReadTemperatureChoice() const;
  // True when an index changed.
  bool ReadVariableChoices(PlotRowState& row) const;
  // 1 changed, 0 unchanged, -1 when X and the second axis are the same
  // variable (nothing stored).
  int ReadAxisChoice(PlotRowState& row, bool withSecond) const;
  // Under simultaneous stepping every enabled list follows the one changed.
  void OnStepChoiceChanged(int list);

 private:
  bool TemperatureListUsed() const;
  bool HasAll() const { return windowType_ == 19; }
  void SelectIndex(ChoiceList& list, int index) const;

  const AnalysisView& analysis_;
  int windowType_;
  int stepListCount_;
};

// The title half of the pages: the working title and Auto flag, and the
// view's at opening, which Cancel gives back.
class PlotTitleEdits {
 public:
  PlotTitleEdits(std::string& title, int& autoTitle)
      : title_(title), auto_(autoTitle), saved_(title), savedAuto_(autoTitle) {}
  // OK: the page's title (at most 99 characters) and flag.
  void Apply(std::string_view text, int autoTitle);
  void Restore();

 private:
  std::string& title_;
  int& auto_;
  std::string saved_;
  int savedAuto_;
};
