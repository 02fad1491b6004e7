#include "analysis/view_expression_run.h"

#include "analysis/plot_view.h"
#include "engine/engine_state.h"

ComplexValue ViewExpressionRun::AcNodeValue(int row) const {
  const EngineState& e = Engine;
  if (row < 0) return {};
  const auto r = static_cast<std::size_t>(row);
  if (e.OperatingPointPass) return r < e.Solution.size() ? ComplexValue{e.Solution[r], 0} : ComplexValue{};
  if (2 * r + 1 >= e.AcSolution.size()) return {};
  return {e.AcSolution[2 * r], e.AcSolution[2 * r + 1]};
}

double ViewExpressionRun::CurveValue(int curveReference, int pointIndex) const {
  return view_.GetDataValue(curveReference, pointIndex);
}

ViewExpressionRunScope::ViewExpressionRunScope(PlotView& view, int analysisKind)
    : run_(view, analysisKind), previous_(&CurrentExpressionRun()) {
  SetExpressionRun(&run_);
}

ViewExpressionRunScope::~ViewExpressionRunScope() { SetExpressionRun(previous_); }
