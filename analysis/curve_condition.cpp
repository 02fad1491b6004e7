/*
 * Compiles a Boolean condition and rewrites its program to run on stored curve data. Compile or
 * Adopt fills compiled_, MapPlottedCurves swaps token runs that equal a plotted curve's program
 * for a token reading that curve's column, and Evaluate sets the point index and runs the result.
 * Evaluate therefore needs one of the two first, and a new mapping once the columns change.
 */
#include "analysis/curve_condition.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "analysis/plot_view.h"
#include "core/message_args.h"
#include "core/status_codes.h"
#include "engine/run_helpers.h"
#include "expr/compile_request.h"
#include "expr/expression_bits.h"
#include "expr/expression_evaluator.h"
#include "expr/opcodes.h"
#include "netlist/run_expression_circuit.h"

namespace {

constexpr int kRunVariableUsed = 13781;  // "Can't use '%s' variable in '%s'."

// A curve's program as it stands inside another: without its end token.
std::span<const ExpressionToken> ProgramBody(const CompiledExpression& curve) {
  // With its end token kept, a curve's program could not match in the middle of a longer
  // condition.
  std::span<const ExpressionToken> tokens(curve.tokens);
  while (!tokens.empty() && tokens.back().opcode == opcode::kEnd) tokens = tokens.first(tokens.size() - 1);
  return tokens;
}

void ReplaceCurve(CompiledExpression& expression, std::span<const ExpressionToken> curve, int column,
                  const std::string& text) {
  // std::search finds an empty sequence wherever it starts, so without this return the loop would
  // insert tokens forever.
  if (curve.empty()) return;
  auto& tokens = expression.tokens;
  for (auto at = tokens.begin();;) {
    at = std::search(at, tokens.end(), curve.begin(), curve.end(), SameToken);
    if (at == tokens.end()) return;
    ExpressionToken value;
    value.opcode = opcode::kCurveValue;
    value.push = 1;
    value.operand.index = column;
    value.text = text;
    at = tokens.erase(at, at + static_cast<std::ptrdiff_t>(curve.size()));
    // erase and insert return valid iterators after the vector has changed. Three tokens matched
    // at 2 become one at 2, and the search resumes at 3.
    at = tokens.insert(at, std::move(value)) + 1;
  }
}

}  // namespace

void MapPlottedCurves(const PlotView& view, CompiledExpression& expression) {
  // Of two curves with the same program the later supplies the column, since nothing is left for
  // the earlier one to match.
  for (int i = std::min(view.plottedCount, static_cast<int>(view.plotGroups.size())) - 1; i >= 0; --i) {
    const PlotGroup& group = view.plotGroups[static_cast<std::size_t>(i)];
    ReplaceCurve(expression, ProgramBody(group.yExpression), group.Column[1], group.yText);
    ReplaceCurve(expression, ProgramBody(group.xExpression), group.Column[0], group.xText);
  }
}

CurveCondition::CurveCondition(PlotView& view) : view_(view) {}

CurveCondition::~CurveCondition() { FreeCompiledExpression(compiled_); }

int CurveCondition::Compile(const std::string& text) {
  FreeCompiledExpression(compiled_);
  {
    const RunExpressionCircuitScope names(view_.analysisKind);
    CompileRequest request;
    CompileRequest::Init(request, text, &compiled_, 1u << view_.analysisKind, context_bits::kAnalogWithLiterals);
    request.keepMessage = true;
    if (const int status = CompileExpression(request); status != 0) return status;
  }
  MapPlottedCurves(view_, compiled_);
  // This has to follow the mapping: before it, the tokens of plotted curves would count as direct
  // reads too.
  const auto direct = std::find_if(compiled_.tokens.begin(), compiled_.tokens.end(),
                                   [](const ExpressionToken& t) { return ReadsSimulationValues(t); });
  if (direct == compiled_.tokens.end()) return status::kOk;
  SetPendingMessage(kRunVariableUsed, direct->text, text);
  return status::kPendingMessage;
}

void CurveCondition::Adopt(const CompiledExpression& condition) {
  FreeCompiledExpression(compiled_);
  compiled_ = condition;
  MapPlottedCurves(view_, compiled_);
}

int CurveCondition::Evaluate(int index, bool& holds) {
  const ViewExpressionRunScope run(view_, view_.analysisKind);
  compiled_.pointIndex = index;
  ComplexValue value;
  const int status = EvaluateExpression(compiled_, &value);
  // A failed evaluation gives false, and the imaginary part does not count: 0 + 2i does not hold.
  holds = status == 0 && value.re != 0;
  return status;
}
