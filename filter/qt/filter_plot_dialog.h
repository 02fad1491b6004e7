#pragma once
// The filter designer's response plot: a modeless dialog beside the designer
// showing the design's ideal gain, phase and group delay against frequency,
// with the requirement's mask under the gain curve of a design by band
// edges. The plot is in Cursor mode: a click puts the cursor of the selected
// curve there and the read-outs show the values. It opens from the
// designer's "Plot", is prepared again whenever the design is recomputed
// while it is open, and closes (keeping its size for the next opening) with
// the designer's OK and Cancel or its own close box.

#include <memory>

#include "filter/filter_plot_view.h"
#include "plots/plot_cursors.h"
#include "plots/plot_mouse.h"
#include "plots/qt/plot_host_dialog.h"
#include "plots/qt/plot_view_commands.h"
#include "shell/document_view.h"

class PlotDisplay;
class PlotWidget;

namespace filter {

class CFilterPlotDialog : public CPlotHostDialog {
 public:
  static constexpr int kTemplateId = 16453;
  CFilterPlotDialog(FilterDesign& design, QWidget* parent);
  ~CFilterPlotDialog() override;

  FilterPlotView& View() { return view_; }
  PlotWidget* Plot() const { return plot_; }
  PlotCursors& Cursors() { return cursors_; }
  // The curves again from the design as it is now.
  void PrepareData();
  // No longer the open plot; keeps its size and closes.
  void SaveSizeAndClose() override;

 protected:
  // Beside the designer, then the curves.
  void OnInitDialog() override;

 private:
  FilterPlotView view_;
  PlotWidget* plot_;
  std::unique_ptr<PlotDisplay> display_;
  DocumentView modes_;  // the plot's mode: Cursor
  PlotCursors cursors_;
  DisplayCursorSurface cursorDrawing_;
  PlotMouse mouse_;
};

// "Plot" of the designer: opens the response plot of the design beside the
// parent (the designer sheet); nothing more while it is open. Returns it.
CFilterPlotDialog* ShowFilterPlot(FilterDesign& design, QWidget* parent);
// The open response plot, or null.
CFilterPlotDialog* FilterPlotDialog();
// After a recompute of the design: the open plot shows it again.
void RefreshFilterPlot();
// The designer's OK and Cancel: the open plot keeps its size and closes.
void CloseFilterPlot();

}  // namespace filter
