/*
 * Walks the X and Y expressions of the plot groups, either to commit their histories or to
 * schedule their breakpoints ahead of a run.
 */
#include "expr/analysis_curves.h"

#include "expr/expression_circuit.h"
#include "expr/expression_evaluator.h"

void CommitCurveHistories(AnalysisCurves& view, bool reset) {
  for (int group = 0; group < view.GroupCount(); ++group) {
    CommitHistories(view.XExpression(group), reset);
    CommitHistories(view.YExpression(group), reset);
  }
}

int ScheduleExpressionBreakpoints(AnalysisCurves& view, std::span<const CompiledExpression* const> devices) {
  // Kind 0 is the transient analysis; for another kind there is nothing to schedule, which counts
  // as success.
  if (CurrentExpressionRun().AnalysisKind() != 0) return 0;
  for (int group = 0; group < view.GroupCount(); ++group) {
    for (const CompiledExpression* expression : {&view.XExpression(group), &view.YExpression(group)}) {
      if (int status = ScheduleBreakpointsOf(*expression); status != 0) return status;
    }
  }
  for (const CompiledExpression* expression : devices) {
    if (int status = ScheduleBreakpointsOf(*expression); status != 0) return status;
  }
  return 0;
}
