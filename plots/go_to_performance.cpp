/*
 * Runs a performance function on a stored curve and moves the cursors to the places it finds, and
 * also supplies the function's default arguments, button texts and initial levels. GoToPerformance
 * checks the curve, compiles the condition and only then searches. It writes the next instance
 * number back into the caller's spec, so repeated calls with the same spec step through the
 * instances.
 */
#include "plots/go_to_performance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "analysis/curve_condition.h"
#include "analysis/plot_performance_service.h"
#include "core/analysis_kinds.h"
#include "core/number_text_trim.h"
#include "engine/run_helpers.h"
#include "expr/compile_request.h"
#include "plots/go_to_cursor.h"

namespace {

constexpr int kStrengthBit = 0x8;
constexpr int kBooleanLength = 49;

// An N label on the first argument marks a function that can find several instances, the argument
// being the number of the one wanted.
bool HasN(int function) { return PerformanceFunctions[static_cast<std::size_t>(function)].argumentLabels[0] == "N"; }

// The level fields Initial parameters fills: which edits get what share of
// which span.
struct LevelShare {
  int function;
  int axis;  // the span: 0 X, 1 Y
  double second, third;  // of the span; a negative share leaves the edit
  bool fromMinimum;      // the share is added to the axis minimum
};
constexpr LevelShare kLevelShares[] = {
    {kRiseTime, 1, 0.2, 0.8, true}, {kFallTime, 1, 0.2, 0.8, true}, {kXDelta, 1, 0.2, 0.8, true},
    {kXRange, 1, 0.2, 0.8, true},   {kWidth, 1, 0.5, -1, false},    {kXLevel, 1, 0.5, -1, false},
    {kYLevel, 0, 0.5, -1, false},   {kSlope, 0, 0.5, -1, false},
};

// Y_Delta and Y_Range measure between two X values: halfway along each span.
void FillXRangeLevels(const PlotGroup& curve, PerformanceEdits& edits) {
  edits.arguments[1] = PerformanceArgumentText((curve.DataMax[1] - curve.DataMin[1]) * 0.5);
  edits.arguments[2] = PerformanceArgumentText((curve.DataMax[0] - curve.DataMin[0]) * 0.5);
}

// Searches on X from the run's first point, so the cursor's present place has no influence; false
// means that the run does not reach x.
bool PlaceCursor(PlotCursors& cursors, int group, double x, int cursor, int run) {
  return cursors.SetCursorAtValue(group, x, cursor, 0, 0, run);
}

}  // namespace

PerformanceArgumentMemory& PerformanceArguments() {
  static PerformanceArgumentMemory memory{};
  return memory;
}

void InitPerformanceArgumentMemory(bool demoPlaying) {
  static bool filled = false;
  // The defaults go in once, so later calls keep what has been entered since; while a demo plays,
  // each call restores them.
  if (filled && !demoPlaying) return;
  for (int f = 0; f < kPerformanceFunctionCount; ++f) {
    const PerformanceFunctionInfo& info = PerformanceFunctions[static_cast<std::size_t>(f)];
    for (std::size_t i = 0; i < 3; ++i)
      PerformanceArguments()[static_cast<std::size_t>(f)][i] = info.argumentLabels[i].empty() ? 0 : info.defaults[i];
  }
  // Must follow the loop, which would otherwise overwrite it.
  PerformanceArguments()[kPhaseMargin][0] = 1;
  filled = true;
}

std::vector<int> OfferedPerformanceFunctions(int analysisKind) {
  std::vector<int> functions;
  for (int f = 0; f < kPerformanceFunctionCount; ++f)
    if (f != kPhaseMargin || analysisKind == kAcAnalysis) functions.push_back(f);
  return functions;
}

// Phase margin is not reopened, as it is offered for AC analysis only; it and anything out of
// range fall back to rise time.
int OpeningPerformanceFunction(int remembered) {
  return remembered < 0 || remembered >= kPhaseMargin ? kRiseTime : remembered;
}

PerformanceButtons PerformanceButtonsOf(int function) {
  const bool twoPlaces = PerformanceFunctions[static_cast<std::size_t>(function)].cursorCount == 2;
  return {twoPlaces ? "Go To" : "Left", !twoPlaces, function != kPhaseMargin};
}

// Keeps eight significant digits, so a third becomes 0.33333333.
std::string PerformanceArgumentText(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.8g", value);
  std::string shortened = text;
  TrimExponent(shortened);
  return shortened;
}

void ApplyInitialParameters(int function, const PlotGroup* curve, PerformanceEdits& edits) {
  edits.arguments[0] = "1";
  edits.boolean = "1";
  // Without a curve there are no spans to take levels from, so only the instance number and the
  // condition are reset. A function with no entry in the table keeps its levels too.
  if (curve == nullptr || function < 0) return;
  if (function == kYDelta || function == kYRange) return FillXRangeLevels(*curve, edits);
  for (const LevelShare& share : kLevelShares) {
    if (share.function != function) continue;
    const auto axis = static_cast<std::size_t>(share.axis);
    const double low = curve->DataMin[axis], span = curve->DataMax[axis] - low;
    const double base = share.fromMinimum ? low : 0;
    edits.arguments[1] = PerformanceArgumentText(base + share.second * span);
    if (share.third >= 0) edits.arguments[2] = PerformanceArgumentText(base + share.third * span);
  }
}

PerformanceStep GoToPerformance(PlotCursors& cursors, PlotView& view, PerformanceSpec& spec, int cursor, int run,
                                const std::string& levelText) {
  PerformanceStep step;
  const int function = spec.function;
  const int g = spec.curve;
  if (function < 0 || function >= kPerformanceFunctionCount || g < 0 || g >= view.plottedCount ||
      g >= static_cast<int>(view.plotGroups.size()))
    return step;
  // The condition as the compiler reads it: signs folded, trimmed, upper
  // case; it is evaluated at each point on the stored curves.
  std::string& boolean = spec.boolean;
  // This changes the caller's spec: the cut and folded condition, or 1 for an empty one, is what
  // the caller finds there afterwards.
  boolean = boolean.substr(0, kBooleanLength);
  FoldExpressionSigns(boolean);
  if (boolean.empty()) boolean = "1";
  CurveCondition condition(view);
  step.conditionError = condition.Compile(boolean);
  if (step.conditionError != 0) {
    step.outcome = PerformanceOutcome::kBadCondition;
    return step;
  }
  std::array<double, 3> arguments = spec.arguments;
  const PlotGroup& group = view.plotGroups[static_cast<std::size_t>(g)];
  if (function == kXLevel && group.Digital != 0) {
    double state = 0;
    // Only the local copy of the arguments receives the state: '1' comes back as 11 and loses its
    // strength bit to become 3, while the level in the spec stays as it was.
    if (!DigitalGoToValue(levelText, state)) {
      step.outcome = PerformanceOutcome::kIllegalState;
      return step;
    }
    // The function reads the level as the state's index.
    arguments[1] = static_cast<int>(state) & ~kStrengthBit;
  }
  // Comes after the checks, so a bad condition or state character leaves the selection alone; a
  // search that finds nothing has still changed it.
  cursors.SelectCurve(g);
  PlotPerformanceService service(view);
  const bool withN = HasN(function);
  // Each call starts a fresh search and sees the current arguments by reference, which is what
  // lets the retry below run with N set back to 1.
  const auto evaluate = [&] {
    PerformanceCursor search(service.CurveOf(g), run, &condition);
    const int status = EvaluatePerformanceFunction(search, function, arguments);
    return std::pair{status == 0, search.result};
  };
  auto [found, result] = evaluate();
  // With three instances and N at 4 the first search fails, the second finds instance 1, and the
  // spec then holds 2 for the next step.
  if (!found && withN && arguments[0] > 1) {
    // After the last instance the search wraps round to the first.
    arguments[0] = spec.arguments[0] = 1;
    std::tie(found, result) = evaluate();
  }
  if (!found) {
    // Nothing was found even from the first instance, so N goes back to 1 and the cursors stay
    // where they are.
    if (withN) spec.arguments[0] = 1;
    step.nText = withN ? "1" : "";
    step.beep = true;
    return step;
  }
  if (withN) spec.arguments[0] = static_cast<int>(arguments[0]) + 1;
  step.nText = withN ? PerformanceArgumentText(spec.arguments[0]) : "";
  step.outcome = PerformanceOutcome::kMoved;
  // The places' X are values of the curve's X column (a chart's analysis
  // variable).
  step.beep = !PlaceCursor(cursors, g, result.x1, cursor, run);
  // A result with two different points also moves the other cursor. PlaceCursor stands before the
  // || so that it runs even when the first placement has already failed.
  if (result.secondIndex != result.firstIndex) step.beep = !PlaceCursor(cursors, g, result.x2, 1 - cursor, run) || step.beep;
  char text[48];
  std::snprintf(text, sizeof text, "%g", result.value);
  // A digital curve's level comes back as a state index and is shown as its character.
  step.valueText = function == kYLevel && group.Digital != 0
                       ? std::string(1, DigitalStateChar(static_cast<int>(result.value)))
                       : std::string(text);
  return step;
}
