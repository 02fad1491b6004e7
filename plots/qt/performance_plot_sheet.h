#pragma once
// The performance window's property sheet ("Properties"): its Plot page
// lists the window's plots (20202) and edits the selected one's call
// (20556, Get 20555), X variable (20543), run choices, Show box (20203) and
// graph area (20204); Add (15715) copies the selected plot, Delete (15716)
// takes it away but never the last one; the Format page (the 2D plot's
// Scales and Formats page with auto-scale boxes) sets each plot's limits,
// grids, formats, axis kinds and auto-scaling; the Tool Bar page sets the
// window's bar. Apply and OK give the view the working plots and measure
// again; Cancel gives back the plots and title the sheet opened with.

#include <memory>
#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "plots/performance_plot_view.h"
#include "plots/qt/plot_sheet_context.h"
#include "plots/qt/plot_property_page.h"
#include "shell/qt/tool_bar_page.h"

class CG2DFormatPage;
class PerformanceWindow;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CPMColorPage;
class CPMPropSheet;

class CPMPlotPage : public CPlotPage {
 public:
  static constexpr int kPlotList = 20202;
  static constexpr int kShow = 20203;
  static constexpr int kPlotNumber = 20204;
  static constexpr int kXAxis = 20543;
  static constexpr int kAdd = 15715;
  static constexpr int kDelete = 15716;
  static constexpr int kGet = 20555;
  static constexpr int kExpression = 20556;

  CPMPlotPage(CPMPropSheet& sheet, PerformancePlotView& view, int selected);
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  PerformancePlot& Selected();
  void ShowSelected();
  // The controls into the selected plot.
  void ReadSelected();
  void FillList();
  void OnAdd();
  void OnDelete();
  void OnXAxis();
  void OnRunChoice(int variable);
  void OnPlotNumber(int position);

  CPMPropSheet& sheet_;
  PerformancePlotView& view_;
  int selected_;
  QListWidget* list_ = nullptr;
  QLineEdit* expression_ = nullptr;
  QComboBox* xAxis_ = nullptr;
  QCheckBox* show_ = nullptr;
  QComboBox* plotNumber_ = nullptr;
};

class CPMPropSheet : public CPropertySheet2 {
 public:
  // mode 1 edits the plots; 2 follows a new window and selects its last plot.
  CPMPropSheet(PerformanceWindow& window, int mode);
  ~CPMPropSheet() override;

  std::vector<PerformancePlot> saved, working;
  std::string savedTitle;
  int savedAutoTitle = 1;

  // The view measures the working plots and is drawn again.
  void ApplyToPlot();
  // The Format page's graph records follow the working plots: a plot added
  // as a copy of plot source, a plot taken away at position, and the graph
  // areas after a move.
  void PlotAdded(int source);
  void PlotDeleted(int position);
  void PlotsMoved();

 protected:
  void OnOK() override;
  void OnApply() override;
  void OnCancel() override;

 private:
  // The plots' records take the scales the Format page left in the view.
  void StoreScales();

  PerformanceWindow& window_;
  int mode_;
  PlotSheetContext context_;
  std::unique_ptr<CPMPlotPage> plot_;
  std::unique_ptr<CG2DFormatPage> format_;
  std::unique_ptr<CToolBarPage> toolBar_;
  std::unique_ptr<CPMColorPage> color_;
};
