#pragma once
// The Monte Carlo options of the analysis kind: the distribution, on or
// off, the number of runs and the report expression, into which Get puts a
// performance-function call at the caret. OK with "On" switches off every
// step slot of the kind (stepping and Monte Carlo exclude each other) and
// marks the circuit modified.

#include "platform/dialog_base.h"
#include "plots/qt/performance_call.h"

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
