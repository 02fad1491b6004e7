#include "analysis/probe_plot_groups.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/probe_curve.h"
#include "analysis/probe_settings.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "engine/run_errors.h"
#include "expr/define_table.h"
#include "netlist/circuit_checks.h"

namespace {

constexpr int kDcFirstSweepName = 3;  // the DC limit text "Variable 1 Name"

// The letters of a curve's axes: the first run plots the first node against
// the analysis's own variable; later runs use the curve's variables.
struct AxisLetters {
  char x;
  char y;
};

AxisLetters LettersOf(const AnalysisView& view, const ProbeCurve& curve) {
  const int kind = view.analysisKind;
  if (view.probeState == kProbeAnalysis) {
    const char x = kind == kDcAnalysis ? ProbeVariableLetter(kind, curve.horizontalVariable)
                   : kind == kAcAnalysis ? 'F'
                                         : 'T';
    return {x, curve.digital == 1 ? 'D' : 'V'};
  }
  const char y = curve.digital == 1 ? 'D' : ProbeVariableLetter(kind, curve.verticalVariable);
  return {ProbeVariableLetter(kind, curve.horizontalVariable), y};
}

int CompileAxis(AnalysisView& view, PlotGroup& group, int axis, const std::string& text) {
  std::string expanded = text;
  if (view.defines && view.defines->Expand(expanded, 0, text, false)) return status::kAlreadyReported;
  return view.SetCurveExpression(std::move(expanded), text, group, axis, 0);
}

// The axis's range from the curve: fixed when set so and not empty.
void SetAxisRange(PlotGroup& group, const ProbeCurve& curve, int axis) {
  const auto a = static_cast<std::size_t>(axis);
  const double low = curve.ranges[axis == 0 ? kLowX : kLowY];
  const double high = curve.ranges[axis == 0 ? kHighX : kHighY];
  const bool fixed = (axis == 0 ? curve.autoX : curve.autoY) == 0 && low != high;
  group.AxisMin[a] = low;
  group.AxisMax[a] = high;
  group.GridStep[a] = curve.ranges[axis == 0 ? kGridX : kGridY];
  group.BoldGridStep[a] = curve.ranges[axis == 0 ? kBoldGridX : kBoldGridY];
  group.AutoScale[a] = fixed ? 0 : 1;
  group.RangeMode[a] = fixed ? kRangeFixed : kRangeAuto;
  group.LinearAxis[a] = axis == 0 ? curve.linearX : curve.linearY;
}

// The X expression of the first curve of the curve's plot group: the
// curves of a group share their X axis. Earlier curves were built already.
std::string GroupXText(const std::vector<ProbeCurve>& curves, const ProbeCurve& curve, const std::string& own) {
  for (const ProbeCurve& c : curves) {
    if (c.plotGroup != curve.plotGroup) continue;
    if (&c == &curve) return own;
    return c.userX.empty() ? c.xExpression : c.userX;
  }
  return own;
}

int AddCurveGroup(AnalysisView& view, ProbeCurve& curve, int plotNumber) {
  const AxisLetters letters = LettersOf(view, curve);
  const bool placeholder = view.probeState == kProbeAnalysis;
  ProbeCurve built = curve;
  if (placeholder) built.node = 1;
  const std::string dcName = view.LimitText(kDcFirstSweepName);
  curve.xExpression = BuildProbeExpression(view.analysisKind, letters.x, built, 0, ProbeNodeName, dcName);
  curve.yExpression = BuildProbeExpression(view.analysisKind, letters.y, built, 1, ProbeNodeName, dcName);
  const std::string& ownX = !placeholder && !curve.userX.empty() ? curve.userX : curve.xExpression;
  const std::string x = placeholder ? ownX : GroupXText(ProbeCurves(), curve, ownX);
  const std::string y = !placeholder && !curve.userY.empty() ? curve.userY : curve.yExpression;
  PlotGroup& group = view.plotGroups.emplace_back();
  group.curveRow = -1;
  group.AliasID = curve.id;
  group.PlotNumber = plotNumber;
  group.useFlags = kUsePlotted;
  group.formats = curve.formats;
  group.style = curve.style;
  for (int axis = 0; axis < 2; ++axis) {
    if (const int st = CompileAxis(view, group, axis, axis == 0 ? x : y)) return st;
    SetAxisRange(group, curve, axis);
  }
  if (placeholder) return 0;
  // From now on the curve plots what it was built as.
  curve.userX = x;
  curve.userY = y;
  return 0;
}

// The plot number of each curve: its own group, or with Separate (when both
// kinds of curve exist) 1 for digital and 2 for analog curves.
std::vector<int> PlotNumbers(const AnalysisView& view, const std::vector<ProbeCurve>& curves) {
  std::vector<int> numbers;
  const bool anyDigital = std::any_of(curves.begin(), curves.end(), [](auto& c) { return c.digital == 1; });
  const bool anyAnalog = std::any_of(curves.begin(), curves.end(), [](auto& c) { return c.digital != 1; });
  const bool separate = ProbeSettingsOf(view.analysisKind).separate && anyDigital && anyAnalog;
  for (const ProbeCurve& c : curves) numbers.push_back(separate ? (c.digital == 1 ? 1 : 2) : c.plotGroup);
  if (view.probeState == kProbeAnalysis) numbers.assign(numbers.size(), 1);
  return numbers;
}

int BuildGroups(AnalysisView& view) {
  view.plotGroups.clear();
  view.plottedCount = 0;
  std::vector<ProbeCurve>& curves = ProbeCurves();
  // The first run saves the circuit once: one placeholder serves, however
  // many curves wait for the re-plot.
  const std::size_t count = view.probeState == kProbeAnalysis ? std::min<std::size_t>(curves.size(), 1) : curves.size();
  const std::vector<int> numbers = PlotNumbers(view, curves);
  for (std::size_t i = 0; i < count; ++i) {
    if (AddCurveGroup(view, curves[i], numbers[i])) {
      view.plotGroups.clear();
      view.RepaintBackground();
      RunErrorShown = 1;
      return status::kAlreadyReported;
    }
  }
  view.plottedCount = static_cast<int>(view.plotGroups.size());
  return 0;
}

// The newest curve repeats an earlier one: the index of that one, else -1.
int RepeatedCurve(const std::vector<ProbeCurve>& curves) {
  if (curves.size() < 2) return -1;
  const ProbeCurve& newest = curves.back();
  for (std::size_t i = 0; i + 1 < curves.size(); ++i)
    if (SameTextNoCase(curves[i].userX, newest.userX) && SameTextNoCase(curves[i].userY, newest.userY))
      return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string ProbeNodeName(int node) {
  const std::string name = NodeNameByNumber(node);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

int BuildProbePlotGroups(AnalysisView& view, bool dropDuplicate) {
  std::vector<ProbeCurve>& curves = ProbeCurves();
  if (curves.empty()) {
    view.plotGroups.clear();
    view.plottedCount = 0;
    return 0;
  }
  if (const int st = BuildGroups(view)) return st;
  // Probing the same thing twice takes its curve away.
  const int repeated = dropDuplicate && view.probeState != kProbeAnalysis ? RepeatedCurve(curves) : -1;
  if (repeated >= 0) {
    curves.pop_back();
    RemoveProbeCurve(repeated);
    if (const int st = BuildGroups(view)) return st;
  }
  if (!curves.empty()) SavedProbeCurveStyle() = curves.front().style;
  return 0;
}
