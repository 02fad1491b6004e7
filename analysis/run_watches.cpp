#include "analysis/run_watches.h"

#include <cmath>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "core/format_number.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/digital_simulation.h"
#include "expr/digital_ticks.h"
#include "expr/expression_bits.h"
#include "expr/expression_evaluator.h"
#include "netlist/run_expression_circuit.h"
#include "analysis/view_expression_run.h"

namespace {

constexpr std::string_view kErrorValue = "error";

// Watched texts read digital states once the run has digital tables.
uint32_t WatchOptionWord() {
  return CurrentDigitalSimulation().DataExist() ? context_bits::kDigitalCapableText : context_bits::kAnalogText;
}

// Compiles a prepared text for the view's kind; the message of a failure
// stays pending (15060) for the caller to report or drop.
int CompileWatched(AnalysisView& view, std::string_view text, CompiledExpression& target) {
  const RunExpressionCircuitScope names(view.analysisKind);
  CompileRequest request;
  CompileRequest::Init(request, text, &target, 1u << view.analysisKind, WatchOptionWord());
  request.owner = &view;
  request.keepMessage = true;
  return CompileExpression(request);
}

// The text with the circuit's .define macros expanded; false when the
// expansion failed (it reports its own errors).
bool ExpandDefined(const AnalysisView& view, std::string_view text, std::string& out) {
  out.assign(text);
  return view.defines == nullptr || view.defines->Expand(out, 0, text, false) == status::kOk;
}

std::string FormatWatchValue(const AnalysisView& view, const CompiledExpression& compiled, double value) {
  if (compiled.flags & expr_flags::kDigital) {
    const DigitalSimulation& digital = CurrentDigitalSimulation();
    return digital.FormatDigitalValue(compiled, TruncateToInt32(value), digital.MaxBusIndexArgument(compiled));
  }
  const NumberFormat& format = view.Document().watchFormat;
  std::string text;
  FormatNumber(text, value, format.digits, format.style, kFormatSecondSuffixSet);
  // A value without a suffix keeps the blank in its place.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::optional<std::string> WatchValueText(AnalysisView& view, std::string_view expression) {
  std::string expanded;
  if (!ExpandDefined(view, expression, expanded)) return std::nullopt;
  FoldExpressionSigns(expanded);
  CompiledExpression compiled;
  std::string value(kErrorValue);
  if (CompileWatched(view, expanded, compiled) == status::kOk) {
    const ViewExpressionRunScope run(view, view.analysisKind);
    ComplexValue result;
    if (EvaluateExpression(compiled, &result) == status::kOk) value = FormatWatchValue(view, compiled, result.re);
  }
  FreeCompiledExpression(compiled);
  return value;
}

// Breakpoints fold their signs before the macros are expanded.
int AnalysisView::CompileBreakpoints() {
  FreeBreakpoints();
  if (!IsAnalysisKind(analysisKind)) return 0;
  BreakpointList& list = Document().breakpoints[static_cast<std::size_t>(analysisKind)];
  compiledBreakpoints_.resize(list.texts.size());
  for (std::size_t i = 0; i < list.texts.size(); ++i) {
    if (i >= list.checks.size() || list.checks[i] == 0) continue;
    std::string folded = list.texts[i];
    FoldExpressionSigns(folded);
    std::string expanded;
    if (!ExpandDefined(*this, folded, expanded)) return status::kAlreadyReported;
    if (const int st = CompileWatched(*this, expanded, compiledBreakpoints_[i])) {
      list.checks[i] = 0;
      ReportMessage("ME", "Breakpoint", list.texts[i], st);
      return status::kAlreadyReported;
    }
  }
  return 0;
}

void AnalysisView::FreeBreakpoints() {
  for (CompiledExpression& compiled : compiledBreakpoints_) FreeCompiledExpression(compiled);
  compiledBreakpoints_.clear();
}

// A NaN is never true; an evaluation error makes that breakpoint false.
int AnalysisView::CheckBreakpoints() {
  if (!IsAnalysisKind(analysisKind)) return 0;
  const BreakpointList& list = Document().breakpoints[static_cast<std::size_t>(analysisKind)];
  for (std::size_t i = 0; i < compiledBreakpoints_.size() && i < list.checks.size(); ++i) {
    if (list.checks[i] == 0 || compiledBreakpoints_[i].IsEmpty()) continue;
    ComplexValue result;
    if (EvaluateExpression(compiledBreakpoints_[i], &result) == status::kOk && !std::isnan(result.re) &&
        result.re != 0.0)
      return 1;
  }
  return 0;
}
