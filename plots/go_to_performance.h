#pragma once
// Go To Performance: the selected curve's cursors go to the place a
// performance function finds on one run of a plotted curve (the N-th rise,
// peak, level crossing, ...), and the page that builds the call. The call
// last built is remembered while the program runs, and so are the last
// arguments used with each function.

#include <array>
#include <string>
#include <vector>

#include "analysis/plot_view.h"
#include "expr/performance_call.h"
#include "expr/performance_functions.h"
#include "plots/plot_cursors.h"

inline constexpr int kGoToPerformance = 17190;

// The last three argument values used with each function; filled from the
// function table's defaults the first time a page opens (and at every
// opening while a demo plays back).
using PerformanceArgumentMemory = std::array<std::array<double, 3>, kPerformanceFunctionCount>;
PerformanceArgumentMemory& PerformanceArguments();
void InitPerformanceArgumentMemory(bool demoPlaying);

// The functions the page's list offers: all but Phase_Margin, which only AC
// analysis has.
std::vector<int> OfferedPerformanceFunctions(int analysisKind);
// The function a page opens on: the remembered one, Rise_Time for a
// remembered Phase_Margin.
int OpeningPerformanceFunction(int remembered);

// The sheet's buttons for a function: a function that finds two places
// puts them under both cursors with one "Go To" button (Right disabled);
// one that finds one place goes under the Left or the Right cursor.
struct PerformanceButtons {
  const char* leftText;
  bool rightEnabled;
  bool initialParametersEnabled;  // not for Phase_Margin
};
PerformanceButtons PerformanceButtonsOf(int function);

// An argument as its edit shows it: "%.8g", the exponent shortened.
std::string PerformanceArgumentText(double value);

// The page's editable texts: the Boolean and the three arguments.
struct PerformanceEdits {
  std::string boolean = "1";
  std::array<std::string, 3> arguments;
};

// Initial parameters: N and the Boolean become 1, and the level fields
// follow the curve's data extremes (Rise_Time's levels at 20 % and 80 % of
// its Y span, Width's and X_Level's at half the Y span, ...).
void ApplyInitialParameters(int function, const PlotGroup* curve, PerformanceEdits& edits);

enum class PerformanceOutcome {
  kMoved,         // found: the cursors moved (beeping where one could not)
  kNoValue,       // nothing found: "No Value"
  kIllegalState,  // a digital X_Level whose level is no state character
  kBadCondition,  // the Boolean condition does not compile or reads an unplotted value
};

struct PerformanceStep {
  PerformanceOutcome outcome = PerformanceOutcome::kNoValue;
  std::string valueText = "No Value";  // what the value field shows
  bool beep = false;
  std::string nText;  // the N edit afterwards; empty for a function without N
  int conditionError = 0;  // kBadCondition: 15060, the message is pending
};

// One press of Left (cursor 0, or Go To) or Right (1): the chosen function
// measures its curve (a plot group) in the run; with an N argument a find
// advances N for the next press, and after the last instance the search
// wraps to N = 1. The call's Boolean is normalized as
// the compiler reads it and evaluated at each point; only the points where it
// holds count. It may read the plotted curves (their X and Y expressions)
// and nothing else of the run.
// levelText is the level field's text (a digital X_Level takes one state
// character from it).
PerformanceStep GoToPerformance(PlotCursors& cursors, PlotView& view, PerformanceSpec& spec, int cursor, int run,
                                const std::string& levelText);
