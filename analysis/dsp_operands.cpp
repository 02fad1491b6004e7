/*
 * Records the run-dependent tokens of a DSP expression point by point. Prepare picks out the
 * tokens and gives each a one-token probe; Record then evaluates the probes and appends their
 * values, followed by the point's X. Clear empties the samples but leaves the probes ready for
 * more points.
 */
#include "analysis/dsp_operands.h"

#include <new>

#include "core/status_codes.h"
#include "expr/expression_evaluator.h"
#include "expr/opcodes.h"

namespace {

// Tokens whose value changes with the run; constants, device records,
// history cells and nested expressions stay in the expression as they are.
bool ReadsRunValue(int code) {
  switch (code) {
    case opcode::kDigitalState:
    case opcode::kRealValue:
    case opcode::kComplexValue:
    case opcode::kComplexFrequency:
    case opcode::kInputNoise:
    case opcode::kOutputNoise:
    case opcode::kRnd:
    case opcode::kAcNodeValue:
      return true;
    default:
      return false;
  }
}

}  // namespace

void DspOperands::Prepare(const CompiledExpression& expression) {
  operands_.clear();
  x_.clear();
  for (std::size_t i = 0; i < expression.tokens.size(); ++i) {
    const ExpressionToken& token = expression.tokens[i];
    if (!token.push || !ReadsRunValue(token.opcode)) continue;
    DspOperand& operand = operands_.emplace_back();
    operand.token = static_cast<int>(i);
    operand.probe.tokens.push_back(token);
  }
}

int DspOperands::Record(double x) {
  try {
    for (DspOperand& operand : operands_) {
      ComplexValue value;
      if (const int st = EvaluateExpression(operand.probe, &value)) return st;
      operand.samples.push_back(value);
    }
    // Added after the operands' samples, so a point counts only once all of them were evaluated.
    x_.push_back(x);
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  return 0;
}

void DspOperands::Clear() {
  // Assigning a new vector gives the memory back, where clear() would keep the capacity.
  x_ = std::vector<double>();
  for (DspOperand& operand : operands_) operand.samples = std::vector<ComplexValue>();
}
