/*
 * Evaluates a logic program in postfix order: operand steps push state indexes onto a byte stack,
 * and operators replace their operands with a truth table entry. The stack's broken flag stays set
 * once raised; it is checked after each step and turns the result into X. An empty program gives
 * 0, the stack's bottom entry.
 */
#include "expr/digital_program.h"
#include "expr/digital_program_stack.h"
#include "expr/digital_state_word.h"
#include "expr/digital_tables.h"
#include "expr/opcodes.h"

namespace {

using LogicStack = DigitalProgramStack<uint8_t>;

uint8_t InputState(std::span<const uint8_t> inputStates, int32_t symbol) {
  // A symbol without an input state reads as X and evaluation goes on; the pin delay evaluator
  // fails instead.
  if (symbol < 0 || static_cast<std::size_t>(symbol) >= inputStates.size()) return digital_state::kUnknown;
  return inputStates[static_cast<std::size_t>(symbol)];
}

// Table entries are indexed by state index; a byte outside 0..7 keeps its low bits.
int16_t Lookup(const DigitalTable& table, uint8_t left, uint8_t right) {
  return table[left & kStateMask][right & kStateMask];
}

void Combine(LogicStack& stack, const DigitalTable& table) {
  // The right operand was pushed last, so it comes off first.
  const uint8_t right = stack.Pop();
  const uint8_t left = stack.Pop();
  stack.Push(static_cast<uint8_t>(Lookup(table, left, right)));
}

void RunStep(LogicStack& stack, const DigitalProgramStep& step, std::span<const uint8_t> inputStates) {
  switch (step.opcode) {
    case opcode::kDigitalLiteral:
    case kDigitalNumberStep:
      stack.Push(static_cast<uint8_t>(step.operand));
      return;
    case opcode::kLocalSymbol:
    case opcode::kTwoStateLocalSymbol:
      stack.Push(InputState(inputStates, step.operand));
      return;
    case opcode::kTilde: {
      // On an empty stack this is the scratch entry; the write misses the real entries and the
      // broken flag ends the run.
      uint8_t& top = stack.Peek();
      top = static_cast<uint8_t>(DigitalNotTable[top & kStateMask]);
      return;
    }
    case opcode::kAmpersand:
      Combine(stack, DigitalAndTable);
      return;
    case opcode::kCaret:
      Combine(stack, DigitalXorTable);
      return;
    case opcode::kBar:
      Combine(stack, DigitalOrTable);
      return;
    default:
      return;
  }
}

}  // namespace

int EvaluateLogicProgram(std::span<const uint8_t> inputStates, const DigitalProgram& program) {
  LogicStack stack;
  for (const DigitalProgramStep& step : program.steps) {
    RunStep(stack, step, inputStates);
    if (stack.Broken()) return digital_state::kUnknown;
  }
  return stack.Top();
}
