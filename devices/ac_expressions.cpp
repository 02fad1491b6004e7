/*
 * Puts Engine.AcFrequency into the run's frequency variable for one evaluation and restores the
 * old value, also when the evaluation fails.
 */
#include "devices/ac_expressions.h"

#include "engine/engine_state.h"
#include "expr/expression_evaluator.h"
#include "expr/run_variables.h"

int EvaluateAtAcFrequency(CompiledExpression& expression, ComplexValue& result) {
  const double accepted = gRunVariables.frequency;
  gRunVariables.frequency = Engine.AcFrequency;
  const int st = EvaluateExpression(expression, &result);
  gRunVariables.frequency = accepted;
  return st;
}
