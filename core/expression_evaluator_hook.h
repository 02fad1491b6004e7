#pragma once
// ParseValueOrExpression falls back to compiling and evaluating a text that is
// not a plain number. The expression engine lives above core, so it installs an
// evaluator here at start-up; until one is installed (and in headless programs
// without the engine) every such text is refused as not a number.

#include <cstdint>
#include <string_view>

#include "core/message_codes.h"

// Analysis masks and the option word of the compile request.
inline constexpr std::uint32_t kAnalysisMaskOutsideRun = 0x8;
inline constexpr std::uint32_t kAnalysisMaskModelParameter = 0x40;
inline constexpr std::uint32_t kOptionWordAnalog = 0x800;
// Bit of a compiled expression's flags: the expression uses TEMP, TRUE or FALSE.
inline constexpr std::uint32_t kExprFlagTempTrueFalse = 0x10000;

class ExpressionEvaluatorHook {
 public:
  virtual ~ExpressionEvaluatorHook() = default;

  // Compiles `text` as an analog expression (analysis mask and option word as
  // given) with its message kept pending rather than shown, evaluates it once
  // outside a run and frees it. On success returns 0 with the real part of the
  // result in `value` and the compiled expression's flags in `exprFlags`;
  // otherwise returns the compile or evaluation message code and leaves `value` 0.
  virtual int EvaluateConstant(std::string_view text, std::uint32_t analysisMask, std::uint32_t optionWord,
                               double& value, std::uint32_t& exprFlags) = 0;
};

// Installs the evaluator (not owned); null puts the headless one back.
void SetExpressionEvaluatorHook(ExpressionEvaluatorHook* hook);

// The installed evaluator, or the headless one that answers kIllegalConstant.
ExpressionEvaluatorHook& GetExpressionEvaluatorHook();
