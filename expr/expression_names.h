#pragma once
// The name table of the expression language: every variable, constant,
// operator and function with its argument counts, precedence, opcode, the
// analyses and contexts in which it is valid, and the flags it gives to an
// expression. The compiler, the evaluator's messages and the name lookups all
// read this one table.

#include <array>
#include <cstdint>

struct ExpressionName {
  const char* name = nullptr;  // upper case; null in an unfilled spare slot
  int16_t minArgs = 0;
  int16_t maxArgs = 0;         // 0: an operand or an operator
  int16_t precedence = 0;      // 2..13 operators, 14 functions, 15 operands
  int16_t opcode = 0;
  uint32_t analyses = 0;
  uint32_t argFlags = 0;       // a function's argument context, else the kind
  uint32_t domains = 0;
  uint32_t exprFlags = 0;
  uint32_t deviceMask = 0;
  double value = 0;            // a constant's value
  double* variable = nullptr;  // the program variable a variable name reads
};

constexpr int kExpressionNameSlots = 295;
constexpr int kFilledExpressionNames = 285;  // the rows after are the spare slots

constexpr int16_t kFunctionPrecedence = 14;
constexpr int16_t kOperandPrecedence = 15;
constexpr int16_t kUnaryPrecedence = 12;

extern std::array<ExpressionName, kExpressionNameSlots> ExpressionNames;

// Fills the spare slots with the engine's constants J, _AC, _DC, _TRANSIENT,
// _DYNAMICDC, _TF, _SENS, PI, TRUE and FALSE. The table holds them from program
// start, so that the calculator knows PI and J outside a run; the engine may
// call this again at the start of an analysis.
void FillEngineNameRows();

inline bool IsFunctionRow(const ExpressionName& row) { return row.maxArgs != 0; }
