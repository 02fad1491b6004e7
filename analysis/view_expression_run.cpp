/*
 * Answers the expression evaluator's questions about a running analysis from the engine's global
 * state and the view's stored curves. A ViewExpressionRunScope makes such a run the current one
 * for as long as it exists.
 */
#include "analysis/view_expression_run.h"

#include "analysis/plot_view.h"
#include "engine/ac_analysis.h"
#include "engine/engine_state.h"
#include "engine/noise_sources.h"

ComplexValue ViewExpressionRun::AcNodeValue(int row) const {
  const EngineState& e = Engine;
  if (row < 0) return {};
  const auto r = static_cast<std::size_t>(row);
  if (e.OperatingPointPass) return r < e.Solution.size() ? ComplexValue{e.Solution[r], 0} : ComplexValue{};
  // Real and imaginary parts lie side by side, so row 3 uses elements 6 and 7 and needs at least
  // 8.
  if (2 * r + 1 >= e.AcSolution.size()) return {};
  return {e.AcSolution[2 * r], e.AcSolution[2 * r + 1]};
}

int ViewExpressionRun::NoiseSourceCount() const { return Engine.NoiseRequested ? NoiseSources.Count() : 0; }

// The index is not checked; it must be below NoiseSourceCount.
NoiseSourceTerm ViewExpressionRun::NoiseSource(int index) const {
  const auto i = static_cast<std::size_t>(index);
  NoiseSourceTerm term;
  term.density = NoiseSources.densities[i];
  // Ground is an entry that is not connected.
  if (const int n = NoiseSources.node1[i]) term.adjoint1 = AcNodeValue(n);
  if (const int n = NoiseSources.node2[i]) term.adjoint2 = AcNodeValue(n);
  return term;
}

double ViewExpressionRun::NoiseGain() const { return NoiseTransferSum(AcRun.NoiseExcitation); }

double ViewExpressionRun::InputSourceMagnitude() const { return AcRun.InputSourceMagnitude; }

double ViewExpressionRun::CurveValue(int curveReference, int pointIndex) const {
  return view_.GetDataValue(curveReference, pointIndex);
}

ViewExpressionRunScope::ViewExpressionRunScope(PlotView& view, int analysisKind)
    : run_(view, analysisKind), previous_(&CurrentExpressionRun()) {
  SetExpressionRun(&run_);
}

ViewExpressionRunScope::~ViewExpressionRunScope() { SetExpressionRun(previous_); }
