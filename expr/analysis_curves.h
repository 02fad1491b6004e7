#pragma once
// The plotted curves of an analysis view as the run loops see them: the
// compiled X and Y expressions of every plot group. The plot windows
// implement this over their plot groups.

#include <span>

#include "expr/compiled_expression.h"

class AnalysisCurves {
 public:
  virtual ~AnalysisCurves() = default;
  virtual int GroupCount() const = 0;
  virtual CompiledExpression& XExpression(int group) = 0;
  virtual CompiledExpression& YExpression(int group) = 0;
};

// Commits the present point into the histories of every curve expression
// that has any (reset: starts them afresh). The run loops call it once at the
// start of a run with reset set, then after every accepted point.
void CommitCurveHistories(AnalysisCurves& view, bool reset);

// Before a transient run: schedules the breakpoints of STP and IMPULSE of
// every curve expression and of the given device expressions (function and
// Laplace sources, resistors, capacitors and inductors). Nothing outside a
// transient analysis; stops at the first failure of the event list.
int ScheduleExpressionBreakpoints(AnalysisCurves& view, std::span<const CompiledExpression* const> devices);
