#pragma once
// The run page of the Go To sheets: a list for the temperature, each
// stepped parameter (or the Monte Carlo case), opened on the left cursor's
// run. Until the user has looked at it the cursor's own run is searched. In
// a performance window it lists the runs of the analysis the window
// measures, and only the lists of the variables its plot takes every value
// of are enabled: the chosen value names the curve searched.

#include <vector>

#include <QComboBox>

#include "platform/property_sheet.h"
#include "plots/go_to_run.h"
#include "plots/plot_cursors.h"

class PerformancePlotView;

class CGoToRunPage : public CPropertyPage2 {
 public:
  static constexpr int kTemperatureList = 20501;
  static constexpr int kFirstStepList = 20522;

  CGoToRunPage(const AnalysisView& analysis, const PlotCursors& cursors);
  // The page was shown: its choices name the run.
  bool Opened() const { return opened_; }
  // The run the chosen entries name.
  int SelectedRun();

 protected:
  void OnInitDialog() override;

 private:
  // The selected curve's plot in a performance window; null elsewhere.
  const PlotRowState* PerformanceRow() const;

  const AnalysisView& analysis_;
  const PerformancePlotView* performance_;
  const AnalysisView& runs_;  // the view whose runs the lists hold
  const PlotCursors& cursors_;
  std::vector<RunChoiceList> lists_;
  std::vector<QComboBox*> combos_;
  bool opened_ = false;
};
