/*
 * Resets and frees compiled expressions, and tells which opcodes push an operand, a test the
 * postfix conversion uses to set the push flag of its tokens.
 */
#include "expr/compiled_expression.h"

#include "expr/opcodes.h"

void InitCompiledExpression(CompiledExpression& expression) { expression = CompiledExpression{}; }

void FreeCompiledExpression(CompiledExpression& expression) {
  for (CompiledExpression& nested : expression.nested) FreeCompiledExpression(nested);
  expression = CompiledExpression{};
}

// An opcode not listed here counts as non-pushing, so a new operand opcode must be added or its
// tokens get push 0.
bool IsPushingOpcode(int code) {
  switch (code) {
    case opcode::kDigitalLiteral:
    case opcode::kDigitalState:
    case opcode::kRealValue:
    case opcode::kComplexValue:
    case opcode::kConstant:
    case opcode::kDeviceRecord:
    case opcode::kHistoryCell:
    case opcode::kComplexFrequency:
    case opcode::kInputNoise:
    case opcode::kOutputNoise:
    case opcode::kRnd:
    case opcode::kAcNodeValue:
    case opcode::kImaginaryUnit:
    case opcode::kCurveValue:
    case opcode::kCurveReference:
    case opcode::kNestedExpression:
    case opcode::kSeriesIndex:
      return true;
    default:
      return false;
  }
}
