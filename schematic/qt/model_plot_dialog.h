#pragma once
// The model characteristic plot of the attribute dialog (16453): a modeless
// dialog beside the attribute dialog that hosts the 2D plot of a
// ModelPlotView, and the small limits dialog of that plot (3201 AC, 3202 DC,
// 3203 transient), opened by F9 on the plot or command 16070.

#include <QPointer>
#include <functional>
#include <memory>

#include "plots/qt/plot_host_dialog.h"
#include "schematic/model_plot.h"

class PlotDisplay;
class PlotWidget;
class CModelLimitsDialog;

class CModelPlotDialog : public CPlotHostDialog {
 public:
  static constexpr int kTemplate = 16453;
  static constexpr int kLimitsCommand = 16070;

  // subject: the part as the attribute dialog now holds it; graph: the
  // graph chosen in its combo box.
  CModelPlotDialog(std::function<ModelPlotSubject()> subject, std::function<int()> graph, QWidget* parent);
  ~CModelPlotDialog() override;

  ModelPlotView& Plot() { return plot_; }
  PlotWidget& Widget() { return *widget_; }
  // Builds and runs the test circuit again and shows its curves.
  void Replot();
  // The combo box chose another graph: its own limits come back, the plot is
  // built again and an open limits dialog follows the graph's analysis kind.
  void ChooseGraph(int graph);
  // Opens the limits dialog of the analysis kind last run (modal).
  void OpenLimits();
  CModelLimitsDialog* Limits() { return limits_; }
  // While a run goes its stop is asked for and the dialog closes once the
  // build has ended; otherwise an open limits dialog ends and the dialog
  // closes.
  void SaveSizeAndClose() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ModelPlotView plot_;
  std::function<ModelPlotSubject()> subject_;
  std::function<int()> graph_;
  PlotWidget* widget_;
  std::unique_ptr<PlotDisplay> display_;
  QPointer<CModelLimitsDialog> limits_;
  bool closeAfterBuild_ = false;  // closed while its run went on
};

class CModelLimitsDialog : public CDialog2 {
 public:
  static constexpr int kPlotButton = 1071;
  static constexpr int kDefaultButton = 1073;
  static constexpr int kCloseButton = 8;
  static constexpr int kFirstField = 17131;

  CModelLimitsDialog(CModelPlotDialog& owner, int kind, QWidget* parent);
  int Kind() const { return kind_; }
  // The fields show the plot's limit texts again.
  void Fill();
  // While a build runs the Plot button is off.
  void SetPlotEnabled(bool enabled);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;

 private:
  void Apply();

  CModelPlotDialog& owner_;
  int kind_;
};
