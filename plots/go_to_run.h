#pragma once
// The run page of the Go To sheets: which run the search happens in, chosen
// by its temperature, stepped parameter values or Monte Carlo case. Each
// list holds the values the stored runs took, in run order; the page opens
// on the values of the left cursor's run, and the run searched is the first
// whose values are the chosen ones.

#include <string>
#include <vector>

#include "analysis/analysis_view.h"
#include "analysis/plot_row_state.h"

// Five step lists when simultaneous stepping moves every slot together (one
// list serves) or no slot past the fifth is enabled; twenty otherwise.
inline constexpr int kRunPageFiveSteps = 17192;
inline constexpr int kRunPageTwentySteps = 17191;
int ChooseGoToRunTemplate(const AnalysisView& analysis);

// One list of the page: its label and values, the chosen one, and whose
// value it is.
struct RunChoiceList {
  enum class Of { kTemperature, kStepSlot, kCase };
  Of of = Of::kTemperature;
  int slot = 0;  // kStepSlot: the step slot
  std::string label;
  std::vector<std::string> entries;
  int selected = 0;
  bool enabled = true;
};

// The temperature list (always), a list per enabled step slot while
// parameter stepping is on (one under simultaneous stepping), the case list
// under Monte Carlo; each on the value of run.
std::vector<RunChoiceList> GoToRunChoices(const AnalysisView& analysis, int run);

// The first stored run whose values are the lists' chosen ones; 0 when none
// is.
int SelectedGoToRun(const AnalysisView& analysis, const std::vector<RunChoiceList>& lists);

// In a performance window the lists are those of the analysis it measures
// and follow its plot's run selection: a list is enabled only where the plot
// takes every value (kAllValues), the temperature list only for a
// temperature that does. The page opens on the value of the curve (run of
// the window) the cursor is on, in the list of the variable that gives the
// curves.
void FollowPlotRowState(const AnalysisView& analysis, const PlotRowState& row, std::vector<RunChoiceList>& lists,
                        int curve);
// The curve searched: the position chosen in the list of the variable that
// gives the curves (the temperature, else the case, else the first enabled
// step slot taking every value); 0 when no variable does.
int SelectedPerformanceRun(const AnalysisView& analysis, const PlotRowState& row,
                           const std::vector<RunChoiceList>& lists);
