#pragma once
// The performance functions of expressions (RISE_TIME(V(2),1,0.1,0.9) and
// its siblings) measure the curves a plot view has plotted: the compiler
// names a curve by the compiled form of the function's first argument, and
// the evaluation reads that curve's points of one run from the view's run
// data store.

#include <deque>
#include <memory>
#include <span>
#include <string_view>

#include "expr/performance_service.h"

class PerformanceCurve;
class PlotView;
struct PlotGroup;
class PlotGroupCurve;

class PlotPerformanceService : public PerformanceService {
 public:
  explicit PlotPerformanceService(PlotView& view);
  ~PlotPerformanceService() override;

  // The run the functions measure; -1 (the default) the view's last run.
  int branch = -1;

  int ResolveCurve(const CompiledExpression& curve, std::string_view text, int& curveReference) override;
  bool CheckPhaseMarginCurve(int curveReference) override;
  int OperandCount(int opcode) override;
  int Evaluate(int opcode, int curveReference, std::span<const double> arguments,
               const CompiledExpression& expression, double& value) override;

  // The plotted group whose Y expression compiles to the same program, the
  // later plotted groups first; -1 when none is plotted.
  int FindPlottedCurve(const CompiledExpression& curve) const;
  // A curve over one plotted group (kept as long as the service).
  const PerformanceCurve& CurveOf(int groupIndex) const;

 private:
  int Branch() const;

  PlotView& view_;
  mutable std::deque<std::unique_ptr<PlotGroupCurve>> curves_;
};
