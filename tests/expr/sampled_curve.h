/*
 * Holds all branches end to end in one X and one Y vector, with an inclusive first and last index
 * for each, so a point index counts across the whole curve and not within its branch. Points enter
 * through AddBranch, whichever way the curve is built. The public fields supply the answers about
 * axes and phase, and tests set them after building.
 */
#pragma once
// A plotted curve made of sampled points for the performance-function tests:
// X and Y columns, one branch per run, optional digital states and the phase
// form that Phase_Margin reads.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "expr/performance_functions.h"

class SampledCurve : public PerformanceCurve {
 public:
  SampledCurve() = default;
  SampledCurve(std::vector<double> x, std::vector<double> y) { AddBranch(std::move(x), std::move(y)); }

  // n + 1 points of f at x from x0 to x1.
  static SampledCurve Of(double x0, double x1, int n, const std::function<double(double)>& f) {
    SampledCurve curve;
    curve.AddSamples(x0, x1, n, f);
    return curve;
  }

  void AddSamples(double x0, double x1, int n, const std::function<double(double)>& f) {
    std::vector<double> x, y;
    // Includes both ends, so n must be at least 1. The product with i is a double, so dividing by
    // n loses no fraction.
    for (int i = 0; i <= n; ++i) {
      const double t = x0 + (x1 - x0) * i / n;
      x.push_back(t);
      y.push_back(f(t));
    }
    AddBranch(std::move(x), std::move(y));
  }

  void AddBranch(std::vector<double> x, std::vector<double> y) {
    // Must come before the inserts, while x_.size() is still the index of the new first point. Two
    // runs of 2001 points give {0, 2000} and {2001, 4001}. X and Y need equal lengths.
    branches_.push_back({static_cast<int>(x_.size()), static_cast<int>(x_.size() + x.size()) - 1});
    x_.insert(x_.end(), x.begin(), x.end());
    y_.insert(y_.end(), y.begin(), y.end());
  }

  // A digital curve: one state character per point, the Y column holding the
  // state index.
  static SampledCurve Digital(std::vector<double> x, std::string states) {
    SampledCurve curve;
    std::vector<double> y;
    // The position in this string is the state index, so '1' becomes 3; states may use only these
    // seven characters.
    for (const char c : states) y.push_back(static_cast<double>(std::string("0RF1XZ?").find(c)));
    curve.AddBranch(std::move(x), std::move(y));
    // Moved only now, because the loop above still reads the characters.
    curve.states_ = std::move(states);
    return curve;
  }

  int FirstIndex(int branch) const override { return branches_.at(branch).first; }
  int LastIndex(int branch) const override { return branches_.at(branch).second; }
  double ColumnValue(int column, int index) const override { return (column == 0 ? x_ : y_).at(index); }
  int FindRunIndexOfPoint(int index) const override {
    for (std::size_t b = 0; b < branches_.size(); ++b)
      if (index >= branches_[b].first && index <= branches_[b].second) return static_cast<int>(b);
    return -1;
  }
  bool LinearX() const override { return linearX; }
  bool LinearY() const override { return linearY; }
  // Having states is what makes a curve digital; on any other curve StateChar throws, as at()
  // finds nothing.
  bool IsDigital() const override { return !states_.empty(); }
  char StateChar(int index) const override { return states_.at(index); }
  PhaseCurveForm PhaseForm() const override { return phaseForm; }
  std::string_view PhaseArgumentText() const override { return phaseArgument; }
  const PerformanceCurve* FindPhaseCompanion(std::string_view text) const override {
    lastCompanionText = text;
    // The text must match exactly; a null result also covers a matching text with no companion
    // set.
    return text == companionText ? companion : nullptr;
  }

  bool linearX = true;
  bool linearY = true;
  PhaseCurveForm phaseForm = PhaseCurveForm::kNeither;
  std::string phaseArgument;
  std::string companionText;
  // Not owned: the companion must outlive its use through this curve.
  const PerformanceCurve* companion = nullptr;
  mutable std::string lastCompanionText;

 private:
  std::vector<double> x_, y_;
  std::vector<std::pair<int, int>> branches_;
  std::string states_;
};
