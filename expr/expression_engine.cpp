/*
 * Compiles a text, evaluates it once and returns a plain real number, either directly or through a
 * hook object that forwards core's requests to the same function. Installing the hooks connects
 * both the maths error handling and core's evaluator to this engine.
 */
#include "expr/expression_engine.h"

#include "core/expression_evaluator_hook.h"
#include "expr/compile_request.h"
#include "expr/expression_bits.h"
#include "expr/expression_evaluator.h"
#include "expr/math_errors.h"

int EvaluateTextOnce(std::string_view text, uint32_t analysisMask, uint32_t optionWord, double& value,
                     uint32_t& exprFlags) {
  CompiledExpression expression;
  CompileRequest request;
  CompileRequest::Init(request, text, &expression, analysisMask, optionWord);
  request.keepMessage = true;
  int status = CompileExpression(request);
  ComplexValue result;
  if (status == 0) status = EvaluateExpression(expression, &result);
  // EvaluateExpression leaves 1 in the result on an error, so a failure is mapped to 0 here.
  value = status == 0 ? result.re : 0.0;
  // Read before the free below, and also after a failed compilation.
  exprFlags = expression.flags;
  FreeCompiledExpression(expression);
  return status;
}

double EvaluateConstantText(std::string_view text, int& error) {
  double value = 0;
  uint32_t flags = 0;
  error = EvaluateTextOnce(text, analysis_bits::kOutsideRun, context_bits::kAnalogText, value, flags);
  return value;
}

namespace {

class EngineEvaluatorHook : public ExpressionEvaluatorHook {
 public:
  int EvaluateConstant(std::string_view text, std::uint32_t analysisMask, std::uint32_t optionWord, double& value,
                       std::uint32_t& exprFlags) override {
    return EvaluateTextOnce(text, analysisMask, optionWord, value, exprFlags);
  }
};

EngineEvaluatorHook gEngineHook;

}  // namespace

void InstallExpressionEngine() {
  InstallMathErrorHook();
  SetExpressionEvaluatorHook(&gEngineHook);
}
