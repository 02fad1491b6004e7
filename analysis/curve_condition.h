#pragma once
// The Boolean condition of a performance function as the cursors' Go To
// reads it: compiled for the view's analysis, every part of it that is a
// plotted curve (its X or Y expression) reads that curve's stored value, so
// that it is evaluated at each point of a run after the run has ended.

#include <string>

#include "analysis/view_expression_run.h"
#include "expr/compiled_expression.h"
#include "expr/performance_functions.h"

class PlotView;

// In place: each token sequence of the expression that is the whole program
// of a plotted curve's X or Y expression becomes one token that reads the
// curve's stored column at the expression's point (later plotted curves
// first, Y before X).
void MapPlottedCurves(const PlotView& view, CompiledExpression& expression);

class CurveCondition : public PerformanceCondition {
 public:
  explicit CurveCondition(PlotView& view);
  ~CurveCondition() override;
  CurveCondition(const CurveCondition&) = delete;
  CurveCondition& operator=(const CurveCondition&) = delete;

  // Compiles the (already normalized) text and maps the plotted curves into
  // it. A text that does not compile, or that still reads a simulation
  // value no plotted curve gives ("V(IN)" when V(IN) is not plotted), leaves
  // its message pending and returns 15060.
  int Compile(const std::string& text);
  // A condition compiled already (a performance call's Boolean), with the
  // plotted curves mapped into a copy.
  void Adopt(const CompiledExpression& condition);
  int Evaluate(int index, bool& holds) override;

 private:
  PlotView& view_;
  CompiledExpression compiled_;
};
