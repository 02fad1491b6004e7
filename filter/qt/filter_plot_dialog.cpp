/*
 * Shows the response plot of a design and tracks the open one in openPlot. ShowFilterPlot makes a
 * dialog only while that pointer is null, and the refresh and close functions do nothing then.
 * PrepareData rebuilds the curves, both when the dialog is set up and after each recompute.
 */
#include "filter/qt/filter_plot_dialog.h"

#include "plots/plot_display.h"
#include "plots/plot_style.h"
#include "plots/qt/plot_widget.h"

namespace filter {

namespace {

CFilterPlotDialog* openPlot = nullptr;
// Shared by every opening: where the plot was placed, and its size when it
// last closed (0 before; used only when both are above 0).
RememberedPosition plotPosition;
int savedWidth = 0;
int savedHeight = 0;

}  // namespace

// The members are built in declaration order: plot_ comes before display_, which needs it, and the
// cursors, their drawing surface and the mouse come last because they are given display_ or its
// state.
CFilterPlotDialog::CFilterPlotDialog(FilterDesign& design, QWidget* parent)
    : CPlotHostDialog(&plotPosition, parent), plot_(new PlotWidget(view_)),
      display_(std::make_unique<PlotDisplay>(*plot_)), cursors_(view_, modes_, display_->state),
      cursorDrawing_(*display_, view_), mouse_(modes_, display_->state) {
  setWindowTitle(tr("Graph"));
  view_.SetDesign(&design);
  plot_->SetDisplay(display_.get());
  display_->objects = &view_.objects;
  display_->style.options = FilterPlotView::kOptionWord;
  display_->commonYScale = false;
  modes_.SetType(kFilterPlotView);
  modes_.SetMode(kModeCursor);
  display_->cursorMode = [this] { return modes_.Mode() == kModeCursor; };
  cursors_.SetSurface(&cursorDrawing_);
  cursors_.minorLogGrids = (FilterPlotView::kOptionWord & kOptionMinorLogGrid) != 0;
  mouse_.SetTools(&cursors_);
  plot_->SetMouse(&mouse_, &modes_);
  SetHostedView(plot_);
  SetSavedSize(&savedWidth, &savedHeight);
}

CFilterPlotDialog::~CFilterPlotDialog() {
  if (openPlot == this) openPlot = nullptr;
}

void CFilterPlotDialog::OnInitDialog() {
  CPlotHostDialog::OnInitDialog();
  PrepareData();
}

void CFilterPlotDialog::PrepareData() {
  view_.PrepareData();
  display_->state.selectedGroup = 0;
  // The cursors sit on the ends of the curves, whose points are new.
  cursors_.ResetCursors();
  plot_->Repaint();
}

void CFilterPlotDialog::SaveSizeAndClose() {
  // Cleared before closing, so a new plot can open even if this dialog is deleted later; the
  // destructor's test then leaves the newer pointer alone.
  if (openPlot == this) openPlot = nullptr;
  CPlotHostDialog::SaveSizeAndClose();
}

CFilterPlotDialog* ShowFilterPlot(FilterDesign& design, QWidget* parent) {
  // An open plot keeps the design and parent it was made with; the arguments are ignored.
  if (openPlot != nullptr) return openPlot;
  openPlot = new CFilterPlotDialog(design, parent);
  openPlot->show();
  return openPlot;
}

CFilterPlotDialog* FilterPlotDialog() { return openPlot; }

void RefreshFilterPlot() {
  if (openPlot != nullptr) openPlot->PrepareData();
}

void CloseFilterPlot() {
  if (openPlot != nullptr) openPlot->SaveSizeAndClose();
}

}  // namespace filter
