#pragma once
// Small services of the run loops: texts of digital values, comparisons of
// compiled expressions, plot option bits and the running-analysis prompt.

#include <string>

struct CompiledExpression;
struct ExpressionToken;

// The state character of a digital state word: "0RF1XZ?" by bits 0-2 while
// any strength bit (3-8) is set, else 'Z'.
char DigitalStateChar(int stateWord);
// Index 0-6 of the upper-cased character in "0RF1XZ?", -1 when absent.
int DigitalStateIndex(char c);

// The text of a digital value: the digits of a bus value when the expression
// carries a radix flag, else the one state character of the value.
std::string FormatDigitalValue(const CompiledExpression& expr, long long value, int bits);
// The digits of a bus value by the radix flags (binary, octal, decimal,
// hexadecimal applied in that order, each over the previous), left-padded
// with '0' to the radix's width.
std::string FormatDigitalRadix(const CompiledExpression& expr, long long value, int bits);

// The same opcode and operand words.
bool SameToken(const ExpressionToken& a, const ExpressionToken& b);
// Both have the same number of tokens and every pair the same opcode and
// operand words.
bool SameTokenProgram(const CompiledExpression& a, const CompiledExpression& b);
// The largest operand, truncated toward zero, among the tokens directly before
// a bus-index token; 0 when none.
int MaxBusIndexArgument(const CompiledExpression& expr);

// 0x10000 for the "Baseline" command (18406), else 1 << (command mod 32).
unsigned PlotOptionBit(int command);

// The prompt "Running Transient Analysis." (13986 + the analysis kind) in the
// status bar.
void ShowRunningPrompt(int analysisKind);
