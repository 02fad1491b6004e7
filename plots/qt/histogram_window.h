#pragma once
// The Monte Carlo histogram window: a document window titled "Monte Carlo:"
// and its expression, whose chart shows the share of runs per interval of
// the displayed range. The values of the runs are listed at the right
// (13902); Low, Mean, High and Sigma (13903-13910), the percentage of runs
// inside the range (13911) and the edits of the interval count and the
// range (13915-13917) lie below, placed as the window's size gives.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "circuit/performance_windows.h"
#include "plots/histogram_view.h"
#include "shell/qt/framed_view.h"

class AnalysisView;
class HistogramPanel;

// The histogram of a new window: the "MC ..." colours and font of the
// preferences and the analysis's current performance call.
MonteCarloWindow NewHistogramRecord(const AnalysisView& analysis);

class HistogramWindow : public FramedView {
 public:
  HistogramWindow(AnalysisView& analysis, const MonteCarloWindow& record);
  ~HistogramWindow() override;

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  std::string Title() const override { return view_.Caption(); }

  HistogramView& View() { return view_; }
  AnalysisView& Analysis() const { return analysis_; }
  HistogramPanel* Panel() const { return panel_; }
  // The values evaluated again, listed and drawn.
  void Prepare();
  // The values, edits and chart shown as the view holds them.
  void Show();
  // The chart and the statics drawn again.
  void Redraw();
  // The property sheet (mode 1 edit, 2 a new window); true after OK.
  bool ShowProperties(int mode);
  // Monte Carlo > Statistics: the report written and shown.
  void ShowStatistics();
  void StoreTo(MonteCarloWindow& record) const;

  // The window's settings changed (its record is to be written again).
  std::function<void()> changed;
  // The window is going.
  std::function<void()> closing;

 private:
  AnalysisView& analysis_;
  HistogramView view_;
  HistogramPanel* panel_ = nullptr;
};
