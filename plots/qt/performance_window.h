#pragma once
// The performance window: a document window titled "Performance:" and its
// plot title, whose 2D plot shows the curves its performance view measures
// on the runs of the analysis window's view. It has the cursors, scales and
// mouse of the analysis plot, drawn with the window's own look; F5 writes
// and shows its numeric output, F10 and a double click open its property
// sheet; Print puts the plot alone on a sheet.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "plots/performance_plot_view.h"
#include "plots/plot_tools.h"
#include "shell/qt/framed_view.h"

class CursorSurface;
class PlotCursors;
class PlotDisplay;
class PlotMouse;
class PlotScaleTools;
class PlotToolSet;
class PlotWidget;

class PerformanceWindow : public FramedView {
 public:
  PerformanceWindow(AnalysisView& analysis, const PerformancePlotWindow& record);
  ~PerformanceWindow() override;

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  std::string Title() const override { return view_->FrameTitle(); }

  PerformancePlotView& View() { return *view_; }
  PlotWidget* Plot() const { return plot_; }
  PlotDisplay& Display() { return *display_; }
  void Repaint();
  PlotCursors& Cursors() { return *cursors_; }
  // The curves measured again and drawn; the cursors on their ends.
  void Prepare();
  // F5: the numeric output written and shown.
  void ShowNumericOutput();
  // The plot printed alone on a sheet.
  void Print();
  // The property sheet (mode 1 edit, 2 after a new plot); true after OK.
  bool ShowProperties(int mode);
  void StoreTo(PerformancePlotWindow& record) const { view_->Store(record); }

  // The window's settings changed (its record is to be written again).
  std::function<void()> changed;
  // The window is going.
  std::function<void()> closing;

 private:
  bool DataReady() const;
  void ModeChanged() override;

  std::unique_ptr<PerformancePlotView> view_;
  PlotWidget* plot_ = nullptr;
  std::unique_ptr<PlotDisplay> display_;
  std::unique_ptr<PlotMouse> mouse_;
  std::unique_ptr<PlotScaleTools> scale_;
  std::unique_ptr<PlotCursors> cursors_;
  std::unique_ptr<CursorSurface> cursorSurface_;
  // The performance view keeps no graphic objects: their tools do nothing.
  PlotTools noObjects_;
  std::unique_ptr<PlotToolSet> tools_;
  bool cursorsShown_ = false;
};
