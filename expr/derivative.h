#pragma once
// Symbolic differentiation: a compiled expression becomes a tree, the tree is
// differentiated with the rules of calculus (zero and one factors folded away
// as the result is built), and the result is printed back into expression
// text. A variable is known by the address of the value it reads.

#include <string>
#include <string_view>

#include "expr/compiled_expression.h"

// The message of a function that has no derivative rule:
// "%ECan't find the derivative of %s.".
constexpr int kNoDerivativeMessage = 10439;

// The text of the first token whose function has no derivative rule (SERIES,
// TABLE, the Bessel and performance functions, ATAN2, the running and
// waveform functions, ...); empty when every function has one.
std::string FindUndifferentiable(const CompiledExpression& compiled);

// The number of operand tokens; with exactly one that reads a value, its
// address is written to variable.
int CountVariableTokens(const CompiledExpression& compiled, const double*& variable);

// The derivative of source with respect to the value at variable, printed and
// compiled into destination. A function without a derivative is the error
// "Can't find the derivative of %s." (kept pending with keepMessage, else
// reported). Returns 0 or the status.
int DerivativeOfExpression(const CompiledExpression& source, CompiledExpression& destination,
                           const double* variable, bool keepMessage);

// The derivative as text (the calculator's form). With an empty variable name
// the first variable of the expression is taken and its name written back.
// Returns the compiler's error for the expression, else 0 with the result
// text: the derivative, or the text saying why there is none.
int DerivativeText(std::string_view expression, std::string& variableName, std::string& result);

// The derivative of the compiled expression as text; empty on failure, with
// the undifferentiable function's token text in failedToken.
std::string PrintDerivative(const CompiledExpression& source, const double* variable, std::string& failedToken);
