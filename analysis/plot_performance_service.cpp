/*
 * Lets performance functions measure curves that a plot view has already drawn. The curve argument
 * is matched to a plot group by its compiled tokens, and the group's index becomes the reference
 * that Evaluate later receives and checks against the present groups. An adapter then reads that
 * group's points of one run straight from the view's data store. While measuring, it can be asked
 * for a companion curve, which is found by the same match and held in a list that Evaluate empties
 * at its end.
 */
#include "analysis/plot_performance_service.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "analysis/curve_condition.h"
#include "analysis/plot_view.h"
#include "core/status_codes.h"
#include "engine/run_helpers.h"
#include "expr/compile_request.h"
#include "expr/compiled_expression.h"
#include "expr/expression_bits.h"
#include "expr/performance_functions.h"

namespace {

constexpr uint32_t kAnalogCompile = 0x800;

// "DB(...)" or "PH(...)" as the outermost function of a curve text: the
// function and the index of its opening parenthesis.
PhaseCurveForm OuterPhaseFunction(std::string_view text, std::size_t& open) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Four characters is the shortest form, a two-letter name and its parentheses; the size test
  // comes first so that text[2] exists.
  if (text.size() < 4 || text[2] != '(' || text.back() != ')') return PhaseCurveForm::kNeither;
  int depth = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    // The first parenthesis must close at the very end. In DB(V(1))-DB(V(2)) the depth is back at
    // 0 at index 7, before the end, so the text is a difference and not one DB call.
    if (text[i] == ')' && --depth == 0 && i + 1 != text.size()) return PhaseCurveForm::kNeither;
  }
  const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
  // Counts from the trimmed text, so a caller that cuts its own text at this index must trim it
  // first.
  open = 2;
  if (a == 'D' && b == 'B') return PhaseCurveForm::kDecibel;
  if (a == 'P' && b == 'H') return PhaseCurveForm::kPhase;
  return PhaseCurveForm::kNeither;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// One plotted group's points as the performance functions read them; a
// branch is a run of the view.
class PlotGroupCurve : public PerformanceCurve {
 public:
  PlotGroupCurve(PlotView& view, const PlotPerformanceService& service, int groupIndex)
      : view_(view), service_(service), groupIndex_(groupIndex) {}

  // A branch outside the stored runs gives first 0 and last -1, which is an empty range.
  int FirstIndex(int branch) const override { return RunPoint(Group().RunFirstPoint, branch, 0); }
  int LastIndex(int branch) const override { return RunPoint(Group().RunLastPoint, branch, -1); }
  double ColumnValue(int column, int index) const override {
    return view_.GetDataValue(Group().Column[static_cast<std::size_t>(column)], index);
  }
  int FindRunIndexOfPoint(int index) const override { return view_.FindRunIndexOfPoint(index, Group()); }
  bool LinearX() const override { return Group().LinearAxis[0] != 0; }
  bool LinearY() const override { return Group().LinearAxis[1] != 0; }
  bool IsDigital() const override { return Group().Digital != 0; }
  char StateChar(int index) const override { return DigitalStateChar(static_cast<int>(ColumnValue(1, index))); }
  PhaseCurveForm PhaseForm() const override {
    std::size_t open = 0;
    return OuterPhaseFunction(Group().yText, open);
  }
  std::string_view PhaseArgumentText() const override {
    std::size_t open = 0;
    const std::string_view text = Trimmed(Group().yText);
    if (OuterPhaseFunction(text, open) == PhaseCurveForm::kNeither) return {};
    // The parentheses stay, so DB(V(1)) gives (V(1)). The view points into the group's yText and
    // holds only while that text is unchanged.
    return text.substr(open);
  }
  const PerformanceCurve* FindPhaseCompanion(std::string_view text) const override {
    // The request reads the text through the compile, so the text it is
    // given must outlive it.
    const std::string companionText(text);
    CompiledExpression compiled;
    CompileRequest request;
    CompileRequest::Init(request, companionText, &compiled, (1u << view_.analysisKind) | analysis_bits::kPlotted,
                         kAnalogCompile);
    // A text that does not compile counts as having no companion, like one that compiles but is
    // not plotted.
    if (CompileExpression(request) != 0) return nullptr;
    const int index = service_.FindPlottedCurve(compiled);
    return index < 0 ? nullptr : &service_.CurveOf(index);
  }

 private:
  const PlotGroup& Group() const { return view_.plotGroups[static_cast<std::size_t>(groupIndex_)]; }
  static int RunPoint(const std::vector<int>& points, int branch, int none) {
    return branch >= 0 && branch < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(branch)] : none;
  }

  PlotView& view_;
  const PlotPerformanceService& service_;
  int groupIndex_;
};

PlotPerformanceService::PlotPerformanceService(PlotView& view) : view_(view) {}

PlotPerformanceService::~PlotPerformanceService() = default;

int PlotPerformanceService::FindPlottedCurve(const CompiledExpression& curve) const {
  // Records that serve the numeric output alone lie behind the first plottedCount groups and are
  // not searched. Going down from the end, the later of two equal curves wins.
  for (int i = std::min(view_.plottedCount, static_cast<int>(view_.plotGroups.size())) - 1; i >= 0; --i)
    if (SameTokenProgram(view_.plotGroups[static_cast<std::size_t>(i)].yExpression, curve)) return i;
  return -1;
}

const PerformanceCurve& PlotPerformanceService::CurveOf(int groupIndex) const {
  // Each adapter is allocated on its own, so references handed out earlier stay valid as the list
  // grows, until Evaluate clears it.
  curves_.push_back(std::make_unique<PlotGroupCurve>(view_, *this, groupIndex));
  return *curves_.back();
}

int PlotPerformanceService::ResolveCurve(const CompiledExpression& curve, std::string_view, int& curveReference) {
  curveReference = FindPlottedCurve(curve);
  return curveReference < 0 ? status::kAlreadyReported : status::kOk;
}

bool PlotPerformanceService::CheckPhaseMarginCurve(int curveReference) {
  if (curveReference < 0 || curveReference >= static_cast<int>(view_.plotGroups.size())) return false;
  const PlotGroup& group = view_.plotGroups[static_cast<std::size_t>(curveReference)];
  std::size_t open = 0;
  // The X expression must be the frequency variable alone, and DB or PH must enclose the whole Y
  // text.
  return group.AxisVariable[0] == 'F' && OuterPhaseFunction(group.yText, open) != PhaseCurveForm::kNeither;
}

int PlotPerformanceService::OperandCount(int opcode) { return PerformanceFunctionOperandCount(opcode); }

// With no run stored yet, the last run would be -1; the maximum turns that into 0.
int PlotPerformanceService::Branch() const { return branch >= 0 ? branch : std::max(view_.RunCount() - 1, 0); }

int PlotPerformanceService::Evaluate(int opcode, int curveReference, std::span<const double> arguments,
                                     const CompiledExpression& expression, double& value) {
  if (curveReference < 0 || curveReference >= static_cast<int>(view_.plotGroups.size()))
    return status::kAlreadyReported;
  PlotGroupCurve curve(view_, *this, curveReference);
  // The operands after the curve: the Boolean condition (the index of its
  // own compiled form), then the function's own arguments (Phase_Margin has
  // neither).
  CurveCondition condition(view_);
  if (!arguments.empty()) {
    const auto index = static_cast<std::size_t>(arguments[0]);
    if (arguments[0] < 0 || index >= expression.nested.size()) return status::kAlreadyReported;
    condition.Adopt(expression.nested[index]);
  }
  PerformanceCursor cursor(curve, Branch(), arguments.empty() ? nullptr : &condition);
  std::array<double, 3> values{};
  if (!arguments.empty()) arguments = arguments.subspan(1);
  // At most three arguments are passed on and absent ones stay 0. RISE_TIME(V(2),1,0.1,0.9) has
  // 0.1 and 0.9 left after its condition, so values becomes 0.1, 0.9, 0.
  std::copy_n(arguments.begin(), std::min<std::size_t>(arguments.size(), values.size()), values.begin());
  const int status = EvaluatePerformanceFunction(cursor, opcode - kFirstPerformanceFunctionCode, values);
  value = cursor.result.value;
  // Cleared only after the value is taken, since the evaluation may use companion curves held in
  // this list.
  curves_.clear();
  return status;
}
