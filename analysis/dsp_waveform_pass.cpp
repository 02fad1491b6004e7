/*
 * Evaluates a compiled expression in which some functions need whole arrays instead of single
 * points. Recorded operands are resampled and bound to their tokens, then the leftmost waveform
 * function is folded, together with everything before it, into tokens that stand for finished
 * arrays. This repeats until the remaining tokens can run point by point. Array tokens point to
 * cells that are reloaded for each sample index, which lets the ordinary evaluator work on arrays.
 */
#include "analysis/dsp_waveform_pass.h"

#include <cmath>
#include <deque>

#include "analysis/dsp_resampling.h"
#include "expr/expression_evaluator.h"
#include "expr/opcodes.h"

namespace {

// A stack that does not hold the operands a waveform function takes.
constexpr int kMalformedProgram = 1;

class WaveformPass {
 public:
  // The tokens are copied because binding and folding rewrite them.
  WaveformPass(const CompiledExpression& expression, const DspSampling& sampling)
      : program_(expression.tokens), nested_(expression.nested), sampling_(sampling) {}

  // The token at `index` reads the array from now on.
  void Bind(int index, DspArray array) { program_[static_cast<std::size_t>(index)] = ArrayToken(std::move(array)); }

  int Run(DspArray& result) {
    for (int w = FirstWaveformFunction(); w >= 0; w = FirstWaveformFunction())
      if (const int st = ApplyWaveformFunction(w)) return st;
    // The program is moved out here, so a pass can be run only once.
    std::vector<ExpressionToken> rest = std::move(program_);
    std::vector<DspArray> stack;
    if (const int st = EvaluatePointwise(rest, stack)) return st;
    if (stack.size() != 1) return kMalformedProgram;
    result = std::move(stack.front());
    return 0;
  }

 private:
  // The token keeps a pointer to its cell. Appending to a deque leaves existing elements in place,
  // so earlier tokens stay valid. Arrays and cells must grow together, as LoadSample pairs them by
  // index.
  ExpressionToken ArrayToken(DspArray array) {
    arrays_.push_back(std::move(array));
    cells_.emplace_back();
    ExpressionToken token;
    token.opcode = opcode::kComplexValue;
    token.push = 1;
    token.operand.complex = &cells_.back();
    return token;
  }

  int FirstWaveformFunction() const {
    for (std::size_t i = 0; i < program_.size(); ++i)
      if (opcode::IsWaveformFunction(program_[i].opcode)) return static_cast<int>(i);
    return -1;
  }

  void LoadSample(int k) {
    const auto at = static_cast<std::size_t>(k);
    for (std::size_t i = 0; i < arrays_.size(); ++i) cells_[i] = {arrays_[i].re[at], arrays_[i].im[at]};
  }

  // The tokens run at every point; the operands they leave become arrays,
  // the bottom one first.
  int EvaluatePointwise(std::vector<ExpressionToken> tokens, std::vector<DspArray>& stack) {
    CompiledExpression part;
    part.tokens = std::move(tokens);
    part.nested = nested_;
    std::vector<ComplexValue> slots;
    for (int k = 0; k < sampling_.n; ++k) {
      // The cells must hold sample k before the tokens that point to them are evaluated.
      LoadSample(k);
      if (const int st = EvaluateExpressionStack(part, slots)) return st;
      // The first point fixes how many operands the tokens leave; a later point with another depth
      // is rejected.
      if (k == 0) stack.assign(slots.size(), DspArray(sampling_.n));
      if (slots.size() != stack.size()) return kMalformedProgram;
      for (std::size_t s = 0; s < slots.size(); ++s) {
        stack[s].re[static_cast<std::size_t>(k)] = slots[s].re;
        stack[s].im[static_cast<std::size_t>(k)] = slots[s].im;
      }
    }
    return 0;
  }

  // For the tokens a b c F, with F taking two operands, the stack holds three arrays and base is
  // 1. F works on b and c, and the new program is a, the result, then the tokens after F.
  int ApplyWaveformFunction(int w) {
    const auto at = static_cast<std::size_t>(w);
    const int code = program_[at].opcode;
    const auto taken = static_cast<std::size_t>(opcode::WaveformOperandCount(code));
    std::vector<DspArray> stack;
    if (const int st = EvaluatePointwise({program_.begin(), program_.begin() + w}, stack)) return st;
    if (stack.size() < taken) return kMalformedProgram;
    const std::size_t base = stack.size() - taken;
    // Takes the place of the second operand for a function with one.
    const DspArray none;
    if (const int st = ApplyDspOperation(sampling_, code, stack[base], taken > 1 ? stack[base + 1] : none)) return st;
    std::vector<ExpressionToken> program;
    // Operands below the function's own are kept for later tokens; the result is read from
    // stack[base].
    for (std::size_t s = 0; s <= base; ++s) program.push_back(ArrayToken(std::move(stack[s])));
    program.insert(program.end(), program_.begin() + w + 1, program_.end());
    program_ = std::move(program);
    return 0;
  }

  std::vector<ExpressionToken> program_;
  std::vector<CompiledExpression> nested_;
  DspSampling sampling_;
  std::deque<DspArray> arrays_;     // the arrays the tokens read
  std::deque<ComplexValue> cells_;  // cell i holds array i at the present point
};

}  // namespace

int EvaluateWaveformPass(const CompiledExpression& expression, const DspOperands& operands,
                         const std::vector<double>& positions, const DspSampling& sampling, DspArray& result) {
  WaveformPass pass(expression, sampling);
  for (const DspOperand& operand : operands.Operands()) {
    // The resampling handles real curves, so the two parts go through it separately.
    std::vector<double> re, im;
    for (const ComplexValue& v : operand.samples) {
      re.push_back(v.re);
      im.push_back(v.im);
    }
    DspArray array;
    array.re = ResampleAlong(operands.X(), re, positions);
    array.im = ResampleAlong(operands.X(), im, positions);
    // operand.token indexes the original program, so every bind must come before Run shifts the
    // tokens.
    pass.Bind(operand.token, std::move(array));
  }
  return pass.Run(result);
}

double DspSampleValue(const DspArray& array, int k) {
  const auto at = static_cast<std::size_t>(k);
  // A real sample keeps its sign: (-3, 0) shows -3, while (-3, 4) shows 5.
  return array.im[at] != 0 ? std::hypot(array.re[at], array.im[at]) : array.re[at];
}
