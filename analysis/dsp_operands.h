#pragma once
// The operands of a DSP curve: the waveform functions of its expression work
// on whole curves, so while the run goes every token of the expression that
// reads a run value (a node voltage, a device quantity, a variable, ...) is
// recorded at each accepted point, with the run's X there. After the run the
// recorded samples are resampled onto the transform's points and the
// expression is evaluated on them (dsp_waveform_pass.h).

#include <vector>

#include "expr/compiled_expression.h"

struct DspOperand {
  int token = 0;                 // its index in the expression
  CompiledExpression probe;      // the token alone, evaluated at each point
  std::vector<ComplexValue> samples;
};

class DspOperands {
 public:
  // The operand tokens of the expression; the recorded points are dropped.
  void Prepare(const CompiledExpression& expression);
  // The values at an accepted point whose run X is x. 0, the evaluation's
  // status or 15002.
  int Record(double x);
  // Drops the recorded points and keeps the operands.
  void Clear();

  int PointCount() const { return static_cast<int>(x_.size()); }
  const std::vector<double>& X() const { return x_; }
  const std::vector<DspOperand>& Operands() const { return operands_; }

 private:
  std::vector<DspOperand> operands_;
  std::vector<double> x_;
};
