#pragma once
// The performance functions (RISE_TIME, PEAK, ...) measure plotted curves of
// the active analysis window. The compiler and the evaluator reach them
// through this interface, which the performance and plot code installs; with
// none installed no curve can be found.

#include <span>
#include <string_view>

struct CompiledExpression;

class PerformanceService {
 public:
  virtual ~PerformanceService() = default;
  // Turns the compiled first argument into a curve reference; 0 when it names
  // exactly one plotted curve.
  virtual int ResolveCurve(const CompiledExpression& curve, std::string_view text, int& curveReference) = 0;
  // True when the curve suits PHASE_MARGIN (X is F, Y ends in DB or PH).
  virtual bool CheckPhaseMarginCurve(int curveReference) = 0;
  // The number of operands the function takes from the stack (the curve
  // reference first).
  virtual int OperandCount(int opcode) = 0;
  // Evaluates the function; returns 0 or a message code.
  virtual int Evaluate(int opcode, int curveReference, std::span<const double> arguments,
                       const CompiledExpression& expression, double& value) = 0;
};

PerformanceService* CurrentPerformanceService();
void SetPerformanceService(PerformanceService* service);
