/*
 * Searches for parameter values that best meet the optimizer's criteria, using Powell's method on
 * full runs of the analysis. Run checks and compiles the settings, then starts one search from the
 * middle of the ranges or one from each point of a grid. For a trial, the objective writes the
 * values into the step slots as text, runs the analysis and adds up the costs of the criteria. The
 * slots are borrowed from the document, so a scope object puts them back, while the best values
 * stay in the parameters and criteria.
 */
#include "analysis/optimizer_search.h"

#include <cmath>
#include <optional>

#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/optimizer_parameter_text.h"
#include "analysis/powell_minimizer.h"
#include "analysis/quiet_analysis.h"
#include "analysis/step_targets.h"
#include "analysis/view_expression_run.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/ac_analysis.h"
#include "engine/run_errors.h"
#include "engine/run_keys.h"
#include "expr/compile_request.h"
#include "expr/define_names.h"
#include "expr/expression_evaluator.h"
#include "netlist/run_expression_circuit.h"

namespace {

constexpr char kDefaultLow[] = "1e-12";
constexpr char kDefaultHigh[] = "1e12";
// Stepping Powell's grid step when none is given: a fifth of the range.
constexpr double kDefaultGridFraction = 0.2;

AnalysisKindState& KindOf(AnalysisView& view) {
  return view.Document().kinds[static_cast<std::size_t>(view.analysisKind)];
}

// What a search changes in the analysis of the view, put back however the
// search ends: the step slots, simultaneous stepping, the stepping and
// Monte Carlo words and the save mode.
class SearchScope {
 public:
  // The slots and the simultaneous flag are copied by the initialisers, before the body changes
  // anything; what the destructor puts back depends on that order.
  explicit SearchScope(AnalysisView& view)
      : view_(view), slots_(KindOf(view).stepSlots), simultaneous_(KindOf(view).simultaneous),
        suspension_(view, view.analysisKind) {
    view.optimizerRunning = 1;
    view.optimizerTotalError = 0;
    suspension_.SuspendStepping();
    KindOf(view).simultaneous = 0;
    for (SteppedSlot& slot : view.stepping.slots) slot.active = 0;
    view.stepping.steppingActive = 0;
  }
  // Runs on every return from OptimizerSearch::Run, including the early one for faulty settings.
  // The frequency range is restored only if NarrowFrequencies replaced it.
  ~SearchScope() {
    KindOf(view_).stepSlots = slots_;
    KindOf(view_).simultaneous = simultaneous_;
    suspension_.RestoreStepping();
    if (frequencies_) {
      AnalysisLimits& limits = KindOf(view_).limits;
      limits.texts[kAcRange] = frequencies_->list;
      limits.sweep1Type = frequencies_->sweepType;
    }
    view_.optimizerRunning = 0;
  }
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

  // An AC analysis computes only the frequencies of `list` during the
  // search: the range text becomes the list and the sweep method List.
  void NarrowFrequencies(std::string list) {
    AnalysisLimits& limits = KindOf(view_).limits;
    // An empty list means that some criterion needs more than fixed frequencies, so the full range
    // stays. The size test guards the access to the range text.
    if (view_.analysisKind != kAcAnalysis || list.empty() || limits.texts.size() <= kAcRange) return;
    // The old range and sweep method must be kept before they are overwritten, since the
    // destructor takes them from here.
    frequencies_ = KeptFrequencies{limits.texts[kAcRange], limits.sweep1Type};
    limits.texts[kAcRange] = std::move(list);
    limits.sweep1Type = kSweepList;
  }

 private:
  struct KeptFrequencies {
    std::string list;
    int sweepType = kSweepAuto;
  };
  AnalysisView& view_;
  std::array<StepSlot, kStepSlotCount> slots_;
  int simultaneous_;
  ViewSteppingSuspension suspension_;
  std::optional<KeptFrequencies> frequencies_;
};

// The X level of a criterion that is one call of Y_LEVEL whose last
// argument is a number; none for any other text.
std::optional<double> YLevelFrequency(std::string text) {
  constexpr std::string_view kCall = "Y_LEVEL(";
  TrimWhiteSpace(text);
  if (text.size() <= kCall.size() || !EqualsNoCase(std::string_view(text).substr(0, kCall.size()), kCall))
    return std::nullopt;
  std::vector<std::string> arguments;
  if (SplitArgumentList(arguments, std::string_view(text).substr(kCall.size())) < 1) return std::nullopt;
  const double level = ParseNumber(arguments.back());
  // NumberParseError is set by the ParseNumber call just above, so it has to be read before
  // another number is parsed.
  if (NumberParseError) return std::nullopt;
  return level;
}

// When every criterion in use reads its curve at one fixed frequency with
// Y_LEVEL, those frequencies as a list ("%.16g", comma-separated); empty
// otherwise.
std::string CriterionFrequencyList(const OptimizerSettings& settings) {
  // Criteria at 1000 and 20000 give "1000,20000". One criterion in use that has another form
  // empties the whole list, because its curve needs the other frequencies too.
  std::string list;
  for (const OptimizerCriterion& c : settings.criteria) {
    if (c.kind == kCriterionNone) continue;
    const std::optional<double> frequency = YLevelFrequency(c.functionText);
    if (!frequency) return {};
    if (!list.empty()) list += ',';
    list += FormatText("%.16g", *frequency);
  }
  return list;
}

// With one criterion to equate, every criterion is equated.
void MakeEquatesCommon(OptimizerSettings& settings) {
  bool equates = false;
  for (const OptimizerCriterion& c : settings.criteria) equates = equates || c.kind == kCriterionEquates;
  if (!equates) return;
  for (OptimizerCriterion& c : settings.criteria)
    if (c.kind != kCriterionNone) c.kind = kCriterionEquates;
}

// A value error of a row: the evaluator's message with the field's words
// and its text as a detail row.
void ReportValueError(int error, std::string_view words, const std::string& text) {
  // An error of 0 occurs for an empty target text, which parses without an error but is still
  // reported, as an illegal number.
  ReportMessage("EM", error ? error : kIllegalNumber, words, text, text);
}

bool ParseLimit(const std::string& text, std::string_view words, double& value) {
  int error = 0;
  value = ParseValueOrExpression(text, error);
  if (error == 0) return true;
  ReportValueError(error, words, text);
  return false;
}

int CompileCriterionText(CompiledExpression& target, const std::string& text, const AnalysisView& view) {
  // Folding changes the text in place, so it works on a copy and the settings keep what was typed.
  std::string folded = text;
  FoldExpressionSigns(folded);
  return CompileDefinedExpression(target, folded, &view);
}

// The part of an equated criterion's error that the objective adds: its
// square, except where squaring would lose it or overflow.
double EquatesCost(double value, double target) {
  const double d = std::fabs(value - target);
  // A value of 5 for a target of 3 costs 4. A difference of 1e-200 would square to 0 and look like
  // a perfect match, and 1e200 would square to infinity, so both are added unsquared.
  return d > 1e-100 && d < 1e100 ? d * d : d;
}

}  // namespace

// Registers the search with the view, through which RecompileOptimizerExpressions finds it. Mode,
// view and circuit are held as plain pointers and must outlive this object.
OptimizerSearch::OptimizerSearch(CircuitAnalysis& mode, AnalysisView& view, SpiceCircuit& circuit)
    : mode_(&mode), view_(&view), circuit_(&circuit) {
  view.optimizer = this;
}

OptimizerSearch::~OptimizerSearch() {
  // The view may have been given a newer search in the meantime, whose registration must stay.
  if (view_->optimizer == this) view_->optimizer = nullptr;
}

// The settings are looked up by the view's current analysis kind at each call, so that kind must
// not change while a search runs.
OptimizerSettings& OptimizerSearch::Settings() {
  return view_->Document().optimizer[static_cast<std::size_t>(view_->analysisKind)];
}

const OptimizerSettings& OptimizerSearch::Settings() const {
  return view_->Document().optimizer[static_cast<std::size_t>(view_->analysisKind)];
}

// Gives an empty text until a best value exists, and applying treats an empty text as no change.
// The number passes through the document's optimizer format, so the text can have fewer digits
// than the stored value.
std::string OptimizerSearch::OptimizedText(int row) const {
  const OptimizerParameter& p = parameters[static_cast<std::size_t>(row)];
  std::string text;
  if (p.hasBest) view_->Document().optimizerFormat.FormatValue(text, p.best, false);
  return text;
}

void OptimizerSearch::Stop() {
  stopped = true;
  RunKeys.LastRunKey = kEscapeKey;
}

// ---------------------------------------------------------------- set-up

int OptimizerSearch::CheckParameterRows() {
  OptimizerSettings& settings = Settings();
  const bool grid = settings.method == kSteppingPowell;
  activeRows_.clear();
  for (int row = 0; row < kOptimizerParameterCount; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const std::string& find = settings.findText[r];
    if (find.empty() || find.starts_with('*')) continue;
    faultyRow = row;
    // Defaults are written into the settings as text, so they are parsed like typed ones and
    // remain there after the search.
    if (settings.lowText[r].empty()) settings.lowText[r] = kDefaultLow;
    if (settings.highText[r].empty()) settings.highText[r] = kDefaultHigh;
    OptimizerParameter& p = parameters[r];
    faultyField = OptimizerField::kLow;
    if (!ParseLimit(settings.lowText[r], "Illegal Low", p.low)) return status::kAlreadyReported;
    faultyField = OptimizerField::kHigh;
    if (!ParseLimit(settings.highText[r], "Illegal High", p.high)) return status::kAlreadyReported;
    // Low 1 and High 11 give a step of 2, which makes the six grid points 1, 3, 5, 7, 9 and 11.
    if (grid && settings.stepText[r].empty()) settings.stepText[r] = FormatText("%g", (p.high - p.low) * kDefaultGridFraction);
    faultyField = OptimizerField::kStep;
    if (grid && !ParseLimit(settings.stepText[r], "Illegal Step", p.step)) return status::kAlreadyReported;
    StepSlot& slot = KindOf(*view_).stepSlots[r];
    slot = ParseOptimizerParameter(find);
    slot.from = settings.lowText[r];
    slot.to = settings.highText[r];
    slot.value = settings.stepText[r];
    p.enabled = 1;
    activeRows_.push_back(row);
  }
  faultyRow = -1;
  return 0;
}

// Compiles the criteria and constraints for the view. The flags are cleared first and set one at a
// time, so an unused, empty or failed text is skipped when a trial is evaluated. With `report`
// false, faultyRow keeps its value.
int OptimizerSearch::CompileRows(bool report) {
  const OptimizerSettings& settings = Settings();
  const RunExpressionCircuitScope names(view_->analysisKind);
  const ViewExpressionRunScope run(*view_, view_->analysisKind);
  criterionExpressions_.assign(settings.criteria.size(), CompiledExpression());
  criterionCompiled_.assign(settings.criteria.size(), false);
  for (std::size_t j = 0; j < settings.criteria.size(); ++j) {
    const OptimizerCriterion& c = settings.criteria[j];
    if (c.kind == kCriterionNone || c.functionText.empty()) continue;
    if (CompileCriterionText(criterionExpressions_[j], c.functionText, *view_)) {
      if (report) faultyRow = static_cast<int>(j);
      faultyField = OptimizerField::kFunction;
      return status::kAlreadyReported;
    }
    criterionCompiled_[j] = true;
  }
  for (std::size_t k = 0; k < constraintExpressions_.size(); ++k) {
    constraintCompiled_[k] = false;
    const std::string& text = settings.constraintText[k];
    if (text.empty()) continue;
    if (CompileCriterionText(constraintExpressions_[k], text, *view_)) return status::kAlreadyReported;
    constraintCompiled_[k] = true;
  }
  return 0;
}

void OptimizerSearch::RecompileExpressions() {
  // Without usable expressions no further trial can be measured, so a failure ends the search.
  if (CompileRows(false)) stopped = true;
}

int OptimizerSearch::CheckTargets() {
  for (std::size_t j = 0; j < Settings().criteria.size(); ++j) {
    OptimizerCriterion& c = Settings().criteria[j];
    // A criterion counts as enabled by its function text alone. An equated one also needs a
    // target, and an empty target is refused even when the parser reports no error.
    c.enabled = c.functionText.empty() ? 0 : 1;
    c.bestValue = 0;
    if (c.kind != kCriterionEquates || !c.enabled) continue;
    int error = 0;
    c.target = ParseValueOrExpression(c.toText, error);
    if (error == 0 && !c.toText.empty()) continue;
    ReportValueError(error, "Illegal To", c.toText);
    faultyRow = static_cast<int>(j);
    faultyField = OptimizerField::kTo;
    return status::kAlreadyReported;
  }
  return 0;
}

void OptimizerSearch::ReleaseExpressions() {
  criterionExpressions_.clear();
  criterionCompiled_.clear();
  for (CompiledExpression& e : constraintExpressions_) e = CompiledExpression();
  constraintCompiled_.fill(false);
}

int OptimizerSearch::Run() {
  valueError = false;
  faultyRow = -1;
  faultyField = OptimizerField::kNone;
  parameters = {};
  for (OptimizerCriterion& c : Settings().criteria) c.value = c.error = 0;
  // The scope must exist before the first change to the step slots, as it copies their state when
  // it is created.
  SearchScope scope(*view_);
  // All slots are switched off first; CheckParameterRows then rewrites those of the rows in use,
  // so slots left from normal stepping take no part.
  for (StepSlot& slot : KindOf(*view_).stepSlots) slot.flags &= ~kStepEnabled;
  MakeEquatesCommon(Settings());
  int st = CheckParameterRows();
  if (st == 0) {
    stopped = false;
    view_->stepping.prepareError = 0;
    // A run that failed before leaves its mark; the plot groups are built
    // afresh for the search.
    RunErrorShown = 0;
    view_->FreeRunData();
    view_->BuildPlotGroupsForRun(1);
    st = CompileRows(true);
  }
  // This comes after MakeEquatesCommon and the compilation, and before the first trial, so that
  // all trials of an AC search compute the short list.
  if (st == 0) scope.NarrowFrequencies(CriterionFrequencyList(Settings()));
  if (st == 0) st = CheckTargets();
  if (st) {
    // Sets a failure in the settings apart from one during the search, which returns its status
    // without this mark.
    valueError = true;
    ReleaseExpressions();
    return st;
  }
  bestErrorSum = 0;
  // There is no earlier result at the first grid point, so SteppingPowell accepts that one without
  // a vote.
  firstPoint_ = true;
  st = Settings().method == kSteppingPowell ? SteppingPowell() : StandardPowell();
  ReleaseExpressions();
  return st;
}

// ---------------------------------------------------------------- trials

void OptimizerSearch::SetTrialValue(int row, double value) {
  // The analysis receives the trial value as a step list of one entry. Sixteen digits keep
  // neighbouring trial values apart, which the six of a plain "%g" would often merge into one.
  StepSlot& slot = KindOf(*view_).stepSlots[static_cast<std::size_t>(row)];
  slot.from = FormatText("%.16g", value);
  slot.flags = (slot.flags & ~kStepMethodMask) | kStepList;
  parameters[static_cast<std::size_t>(row)].current = value;
}

// A constraint is violated when it evaluates without error to a real part of 0; any other real
// value means that it holds.
bool OptimizerSearch::ConstraintsHold() {
  bool hold = true;
  for (std::size_t k = 0; k < constraintExpressions_.size(); ++k) {
    if (!constraintCompiled_[k]) continue;
    ComplexValue value;
    if (EvaluateExpression(constraintExpressions_[k], &value) == 0 && value.re == 0) hold = false;
  }
  return hold;
}

void OptimizerSearch::EvaluateCriteria(double& sum) {
  view_->optimizerTotalError = 0;
  std::vector<OptimizerCriterion>& criteria = Settings().criteria;
  for (std::size_t j = 0; j < criteria.size() && j < criterionCompiled_.size(); ++j) {
    OptimizerCriterion& c = criteria[j];
    if (c.kind == kCriterionNone) continue;
    ComplexValue value;
    if (criterionCompiled_[j] && EvaluateExpression(criterionExpressions_[j], &value) == 0) {
      if (c.kind == kCriterionMinimizes) sum += value.re;
      // The minimiser looks for the smallest sum, so a value to be maximised enters with its sign
      // reversed: minimising 3 and maximising 10 give -7.
      if (c.kind == kCriterionMaximizes) sum -= value.re;
      if (c.kind == kCriterionEquates) sum += EquatesCost(value.re, c.target);
      c.value = value.re;
      c.error = value.re - c.target;
    }
    // The total shown adds signed errors, so +2 and -2 give 0 here, while the objective adds their
    // squares and gets 8.
    view_->optimizerTotalError += c.error;
  }
}

// The function that Powell's method minimises. It returns the cost of one trial, or
// kOptimizerRejected when a value is out of range or a constraint is violated.
double OptimizerSearch::Objective(std::vector<double>& values) {
  for (std::size_t k = 0; k < activeRows_.size() && k < values.size(); ++k) {
    const OptimizerParameter& p = parameters[static_cast<std::size_t>(activeRows_[k])];
    if (values[k] < p.low || values[k] > p.high) {
      // The value is also moved to the limit in the caller's vector: with High 10, a 12 becomes
      // 10. The trial is rejected before the analysis runs, which saves a run.
      values[k] = values[k] < p.low ? p.low : p.high;
      return kOptimizerRejected;
    }
    SetTrialValue(activeRows_[k], values[k]);
  }
  if (!stopped && mode_->Run() != 0) stopped = true;
  double sum = 0;
  // `stopped` is tested again because Stop or a failed recompilation can set it while the analysis
  // runs. The 0 returned is no measurement; the stop request ends the minimisation.
  if (stopped) return sum;
  const ViewExpressionRunScope run(*view_, view_->analysisKind);
  const bool hold = ConstraintsHold();
  // The criteria are evaluated even when a constraint fails, so that the display shows the values
  // of this trial.
  EvaluateCriteria(sum);
  if (showTrial) showTrial();
  return hold ? sum : kOptimizerRejected;
}

// ---------------------------------------------------------------- searches

void OptimizerSearch::StoreBest(const std::vector<double>& values) {
  for (std::size_t k = 0; k < activeRows_.size() && k < values.size(); ++k) {
    OptimizerParameter& p = parameters[static_cast<std::size_t>(activeRows_[k])];
    p.best = values[k];
    p.hasBest = true;
  }
  // Takes the criterion values left by the latest trial, so callers that need them to match
  // `values` must run the objective at that point first.
  for (OptimizerCriterion& c : Settings().criteria) c.bestValue = c.value;
  if (showTrial) showTrial();
}

int OptimizerSearch::SearchFrom(std::vector<double> point) {
  // Each slot steps one value; resolving it first tells of a parameter
  // that the circuit does not have before any trial.
  for (std::size_t k = 0; k < activeRows_.size(); ++k) {
    const int row = activeRows_[k];
    SetTrialValue(row, point[k]);
    const auto r = static_cast<std::size_t>(row);
    if (ResolveStepSlot(KindOf(*view_).stepSlots[r], view_->stepping.slots[r], view_->stepping,
                        NetlistStepFinder(*circuit_), true))
      return status::kAlreadyReported;
  }
  const std::size_t n = point.size();
  std::vector<std::vector<double>> directions(n, std::vector<double>(n, 0.0));
  // The starting directions lie along the axes, one for each parameter, with a length taken from
  // its start value: a start of 4 gives a direction of -2.
  for (std::size_t i = 0; i < n; ++i) directions[i][i] = -0.5 * point[i];
  const bool standard = Settings().method != kSteppingPowell;
  PowellProblem problem;
  problem.function = [this](std::vector<double>& values) { return Objective(values); };
  problem.stopRequested = [this] { return stopped || PollRunKeys(nullptr, 1) == kEscapeKey; };
  // The standard method records improvements as they occur, so a stopped search still has values
  // to offer. Stepping Powell leaves this out, since the result of a grid point must first win the
  // vote against the best so far.
  if (standard) problem.largestDecrease = [this](const std::vector<double>& values) { StoreBest(values); };
  const int st = MinimizePowell(problem, point, std::move(directions));
  if (st) return st;
  // The minimiser's last trial need not be its minimum. One more run at the final point brings the
  // curves, the criterion values and the step slots into line with it.
  Objective(point);
  if (standard) StoreBest(point);
  // Kept for AcceptResult, which runs after this function has returned.
  result_ = point;
  return stopped ? status::kStoppedByUser : 0;
}

int OptimizerSearch::StandardPowell() {
  std::vector<double> start;
  for (const int row : activeRows_) {
    const OptimizerParameter& p = parameters[static_cast<std::size_t>(row)];
    // The start is the arithmetic middle, also for a row with a logarithmic method: limits of 1
    // and 1000 give 500.5.
    start.push_back((p.low + p.high) / 2);
  }
  return SearchFrom(std::move(start));
}

// The grid moves like an odometer, the last row fastest; a row past its
// High goes back to its Low and carries to the row before it.
bool OptimizerSearch::NextGridPoint() {
  if (stopped) return false;
  for (int row = kOptimizerParameterCount - 1; row >= 0; --row) {
    OptimizerParameter& p = parameters[static_cast<std::size_t>(row)];
    if (!p.enabled) continue;
    p.point += p.step;
    // A step of 0 gives one grid point (it would never pass High).
    const bool inside = p.step > 0 ? p.point <= p.high : p.step < 0 && p.point >= p.high;
    if (inside) return true;
    p.point = p.low;
  }
  return false;
}

// The result of the latest search against the best so far: the equated
// criteria vote together by their error sum, every minimised or maximised
// criterion on its own.
bool OptimizerSearch::VoteForNewResult() const {
  int vote = 0;
  double sum = 0;
  bool equates = false;
  for (const OptimizerCriterion& c : Settings().criteria) {
    if (c.kind == kCriterionEquates) {
      equates = true;
      sum += std::fabs(c.target - c.value);
    }
    // A tie counts in favour of the new result for minimised and maximised criteria. The equated
    // ones must have a strictly smaller error sum.
    if (c.kind == kCriterionMinimizes) vote += c.value <= c.bestValue ? 1 : -1;
    if (c.kind == kCriterionMaximizes) vote += c.value >= c.bestValue ? 1 : -1;
  }
  if (equates) vote += sum < bestErrorSum ? 1 : -1;
  // An even vote keeps the old result: one criterion better and one worse add up to 0.
  return vote > 0;
}

void OptimizerSearch::AcceptResult() {
  StoreBest(result_);
  // The sum is formed from absolute errors in the same way as in VoteForNewResult, because the
  // next vote compares the two directly.
  bestErrorSum = 0;
  for (const OptimizerCriterion& c : Settings().criteria)
    if (c.kind == kCriterionEquates) bestErrorSum += std::fabs(c.target - c.value);
}

// Runs a complete search from every grid point and keeps the winner of the votes. A stop or an
// error returns at once, and the best result accepted until then stays in the parameters.
int OptimizerSearch::SteppingPowell() {
  for (OptimizerParameter& p : parameters) p.point = p.low;
  do {
    std::vector<double> start;
    for (const int row : activeRows_) start.push_back(parameters[static_cast<std::size_t>(row)].point);
    if (const int st = SearchFrom(std::move(start))) return st;
    if (firstPoint_ || VoteForNewResult()) AcceptResult();
    firstPoint_ = false;
  } while (NextGridPoint());
  return 0;
}

void RecompileOptimizerExpressions(AnalysisView& view) {
  // Acts only while a search is under way: a registered search that is not running has no compiled
  // expressions to renew, and a stopped one does not need them any more.
  if (view.optimizerRunning && view.optimizer && !view.optimizer->stopped) view.optimizer->RecompileExpressions();
}
