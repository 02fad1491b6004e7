/*
 * Turns the tokens of a compiled expression into digital program steps, one for one and in the
 * same order. StepOf chooses the field a token fills and leaves the others at 0.
 */
#include "expr/digital_program.h"

#include "core/status_codes.h"
#include "expr/digital_ticks.h"
#include "expr/opcodes.h"

namespace {

DigitalProgramStep StepOf(const ExpressionToken& token, int context) {
  DigitalProgramStep step;
  step.opcode = token.opcode;
  switch (token.opcode) {
    case opcode::kDigitalLiteral:
    case opcode::kLocalSymbol:
    case opcode::kTwoStateLocalSymbol:
      step.operand = token.operand.index;
      break;
    case opcode::kConstant:
      step.opcode = kDigitalNumberStep;
      // Pin-delay numbers are times and stay in seconds until ConvertDelayTable sets their ticks;
      // in other contexts the number becomes an integer operand right away.
      if (context == digital_context::kPinDelay) {
        step.value = token.operand.constant;
      } else {
        step.operand = TruncateToInt32(token.operand.constant);
      }
      break;
    case opcode::kDelayConstant:
      step.value = token.operand.constant;
      break;
    default:
      break;
  }
  return step;
}

}  // namespace

void CopyDelayTicks(DelayTicks& to, const DelayTicks& from) { to = from; }

int BuildDigitalProgram(DigitalProgram& program, const CompiledExpression& expression, int context) {
  program.steps.clear();
  program.steps.reserve(expression.tokens.size());
  for (const ExpressionToken& token : expression.tokens) program.steps.push_back(StepOf(token, context));
  return status::kOk;
}
