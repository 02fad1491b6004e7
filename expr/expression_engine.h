#pragma once
// The expression engine as the rest of the program uses it for plain values:
// one-shot evaluation of a text, and the start-up installation of the hooks
// through which core reaches the engine.

#include <cstdint>
#include <string_view>

// Compiles the text with the message kept pending, evaluates it once and
// frees it. Returns 0 or the status; value is the real part of the result (0
// on error) and exprFlags the compiled expression's flags.
int EvaluateTextOnce(std::string_view text, uint32_t analysisMask, uint32_t optionWord, double& value,
                     uint32_t& exprFlags);

// The same as an analog expression outside a run: `error` becomes 0 or the
// status.
double EvaluateConstantText(std::string_view text, int& error);

// Installs what the rest of the program needs of the expression engine: the
// maths error hook and the value-or-expression evaluator of core. Called once
// at program start.
void InstallExpressionEngine();
