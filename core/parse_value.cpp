#include "core/parse_value.h"

#include <cstdint>

#include "core/expression_evaluator_hook.h"
#include "core/parse_number.h"

namespace {

// The number, or the expression evaluated with the analysis mask; 0 or the
// message code.
int EvaluateValue(std::string_view text, std::uint32_t analysisMask, double& value, std::uint32_t& exprFlags) {
  exprFlags = 0;
  value = ParseNumber(text);
  if (!NumberParseError) return 0;
  int error = GetExpressionEvaluatorHook().EvaluateConstant(text, analysisMask, kOptionWordAnalog, value, exprFlags);
  if (error != 0) value = 0;
  return error;
}

}  // namespace

double ParseValueOrExpression(std::string_view text, int& error) {
  if (text.data() == nullptr) return 0;
  double value = 0;
  std::uint32_t exprFlags = 0;
  error = EvaluateValue(text, kAnalysisMaskOutsideRun, value, exprFlags);
  return value;
}

double ParseValue(std::string_view text) {
  int error = 0;
  return ParseValueOrExpression(text, error);
}

int ParseValueOrExpressionFlags(std::string_view text, double& value, int& flag) {
  value = 0;
  flag = 0;
  if (text.data() == nullptr) return 0;
  std::uint32_t exprFlags = 0;
  int error = EvaluateValue(text, kAnalysisMaskModelParameter, value, exprFlags);
  if (error == 0 && (exprFlags & kExprFlagTempTrueFalse)) flag = 1;
  return error;
}
