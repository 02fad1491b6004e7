/*
 * Hands out the installed expression evaluator, or a built-in one that refuses every text, so
 * callers can use the reference without a null test.
 */
#include "core/expression_evaluator_hook.h"

namespace {

class NoExpressionEvaluator final : public ExpressionEvaluatorHook {
 public:
  int EvaluateConstant(std::string_view, std::uint32_t, std::uint32_t, double& value,
                       std::uint32_t& exprFlags) override {
    // Both outputs are set even on refusal, so a caller never reads an uninitialised value.
    value = 0;
    exprFlags = 0;
    return kIllegalConstant;
  }
};

NoExpressionEvaluator headlessEvaluator;
ExpressionEvaluatorHook* installedEvaluator = nullptr;

}  // namespace

void SetExpressionEvaluatorHook(ExpressionEvaluatorHook* hook) { installedEvaluator = hook; }

ExpressionEvaluatorHook& GetExpressionEvaluatorHook() {
  return installedEvaluator ? *installedEvaluator : headlessEvaluator;
}
