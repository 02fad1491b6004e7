#pragma once
// The run as the curve expressions of an analysis view read it while the
// view runs its analysis: the kind, the AC node values (the operating
// point's real values while it is computed, the complex AC solution after),
// the noise sources of a noise run with their adjoint responses, and the
// stored curves of the view.

#include "expr/expression_circuit.h"

class PlotView;

class ViewExpressionRun : public ExpressionRun {
 public:
  ViewExpressionRun(PlotView& view, int analysisKind) : view_(view), kind_(analysisKind) {}
  bool AnalysisActive() const override { return true; }
  bool RunDataExist() const override { return true; }
  int AnalysisKind() const override { return kind_; }
  ComplexValue AcNodeValue(int row) const override;
  int NoiseSourceCount() const override;
  NoiseSourceTerm NoiseSource(int index) const override;
  double NoiseGain() const override;
  double InputSourceMagnitude() const override;
  double CurveValue(int curveReference, int pointIndex) const override;

 private:
  PlotView& view_;
  int kind_;
};

// Installs the run for the evaluator while it lives and puts the previous
// one back after.
class ViewExpressionRunScope {
 public:
  ViewExpressionRunScope(PlotView& view, int analysisKind);
  ~ViewExpressionRunScope();
  ViewExpressionRunScope(const ViewExpressionRunScope&) = delete;
  ViewExpressionRunScope& operator=(const ViewExpressionRunScope&) = delete;

 private:
  ViewExpressionRun run_;
  ExpressionRun* previous_;
};
