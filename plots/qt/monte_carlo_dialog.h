#pragma once
// The Monte Carlo options of the analysis kind: the distribution, on or
// off, the number of runs and the report expression, into which Get puts a
// performance-function call at the caret. OK with "On" switches off every
// step slot of the kind (stepping and Monte Carlo exclude each other) and
// marks the circuit modified.

#include <functional>
#include <optional>
#include <string>

#include "platform/dialog_base.h"

class AnalysisView;

// Builds a performance-function call for the view (the performance-function
// sheet); nothing when cancelled. Installed by the window that owns the
// sheet; without one Get does nothing.
inline std::function<std::optional<std::string>(AnalysisView&)> BuildPerformanceCall;

class CMonteCarloDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 17145;
  static constexpr int kRunsId = 17146;
  static constexpr int kGaussianId = 17147;
  static constexpr int kUniformId = 17148;
  static constexpr int kWorstCaseId = 17149;
  static constexpr int kReportId = 17150;
  static constexpr int kGetId = 17152;
  static constexpr int kOnId = 17153;
  static constexpr int kOffId = 17154;
  static constexpr int kRunsLength = 12;

  explicit CMonteCarloDialog(AnalysisView& view, QWidget* parent = nullptr);

 protected:
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  AnalysisView& view_;
};

// Command 17145.
void OpenMonteCarloOptions(AnalysisView& view);
