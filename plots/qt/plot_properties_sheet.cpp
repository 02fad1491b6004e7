/*
 * Assembles the properties sheet from pages that share one PlotSheetContext and carries their
 * outcome to the plot. In each of the OK, Apply and Cancel handlers the base class goes first and
 * the plot is redrawn afterwards. OK then passes the records on to the curve rows, while Apply
 * renews the working copy and the pages' displays, because the sheet stays open.
 */
#include "plots/qt/plot_properties_sheet.h"

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "platform/status_bar.h"
#include "plots/plot_areas.h"
#include "plots/plot_display.h"
#include "plots/probe_sheet_rules.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/numeric_output_pages.h"
#include "plots/qt/plot_color_page.h"
#include "plots/qt/plot_page.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/scale_format_page.h"
#include "shell/qt/tool_bar_page.h"

namespace {

// The position and the page live in function statics, so one sheet leaves them to the next,
// whichever plot window opens it.
RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

int& RememberedPage() {
  static int page = 0;
  return page;
}

}  // namespace

CG2DPropSheet::CG2DPropSheet(AnalysisPlotView& window, int startFlag)
    : CPropertySheet2(tr("Properties"), &Position(), window.Plot(), &RememberedPage()),
      window_(window),
      context_{window.View(), window.Display().state, {}, window.View().probeState != kProbeNone, false, false} {
  AnalysisView& view = window.View();
  if (startFlag == 2) RememberedPage() = 0;
  // The context is completed before the first page is made, since the pages keep a reference to it
  // and the Plot page already reads it in its constructor.
  context_.chartTypes = ChartTypesAvailable(view, context_.probe);
  plan_ = PlanPlotSheet(view, context_.probe);
  TakePlotSheetCopies(view, context_.records);
  plot_ = std::make_unique<CG2DPlotPage>(context_);
  AddPage(*plot_);
  // The pages made under a condition stay null otherwise, so format_ is tested before each later
  // use; plot_ and color_ are made every time.
  if (plan_.scales) {
    format_ = std::make_unique<CG2DFormatPage>(context_);
    AddPage(*format_);
  }
  color_ = std::make_unique<CG2DColorPage>(&context_, view.WindowType());
  AddPage(*color_);
  if (plan_.header) {
    header_ = std::make_unique<CG2DNumOutPage>(context_);
    AddPage(*header_);
  }
  if (plan_.saveWaveform) {
    waveform_ = std::make_unique<CG2DWaveformPage>(context_, view.circuitName);
    AddPage(*waveform_);
  }
  if (CMDIFrame* frame = window.Frame()) {
    toolBar_ = std::make_unique<CToolBarPage>(*frame);
    AddPage(*toolBar_);
  }
}

CG2DPropSheet::~CG2DPropSheet() { DropSheetOnlyRecords(context_.view, plan_); }

void CG2DPropSheet::OnInitDialog() {
  CPropertySheet2::OnInitDialog();
  if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) CreatePromptBar();
}

// The plot drawn again with its graphs renumbered; in probe mode the probe
// runs again with what the sheet changed.
void CG2DPropSheet::RedrawPlot() {
  // The graphs are renumbered before anything is drawn. In probe mode the rerun state is set
  // before the callback is called, and it stays set when no callback is installed.
  AnalysisView& view = context_.view;
  RenumberPlotAreas(PlottedGroups(view));
  if (context_.probe) {
    GiveRecordsToProbeCurves(view, context_.records.opening);
    view.probeState = kProbeRerunRequested;
    if (view.probeRerun) view.probeRerun();
  }
  window_.Display().Redraw(view);
  if (window_.Plot()) window_.Plot()->update();
}

void CG2DPropSheet::ApplyToPlot() {
  if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->Refresh();
  RedrawPlot();
  if (context_.view.markModified) context_.view.markModified();
}

void CG2DPropSheet::GiveRowsTheirRecords() {
  AnalysisView& view = context_.view;
  // The curve rows take nothing back in probe mode, from another kind of window, or when the
  // records were built for the sheet.
  if (context_.probe || view.WindowType() != kAnalysisPlotWindow || plan_.builtForSheet) return;
  GivePlotNumbersToCurveRows(view, context_.chartTypes);
  // Scales and styles are handed over only if their page was created; a page that never was has no
  // edits to give. The Retain setting is kept separately for each analysis kind.
  if (format_ && format_->created) {
    const int retain = context_.state.retainRangeEdits[static_cast<std::size_t>(view.analysisKind)];
    WriteScalesToCurveRows(view, retain != 0);
  }
  if (color_->created) GiveCurveStylesToRows(view);
}

void CG2DPropSheet::OnOK() {
  CPropertySheet2::OnOK();
  // The base class can return without ending the sheet in OK, and then neither the plot nor the
  // curve rows may be touched.
  if (result() != kIdOk) return;
  context_.endedOk = true;
  ApplyToPlot();
  GiveRowsTheirRecords();
}

void CG2DPropSheet::OnApply() {
  CPropertySheet2::OnApply();
  ApplyToPlot();
  // The copy is renewed after ApplyToPlot, which renumbers the graphs in the view. The pages show
  // the working copy, so they must come last.
  RefreshWorkingCopy(context_.view, context_.records);
  plot_->ShowAppliedState();
  if (format_ && format_->created) format_->ShowAppliedState();
  color_->ShowAppliedState();
}

void CG2DPropSheet::OnCancel() {
  CPropertySheet2::OnCancel();
  RedrawPlot();
}

void RunPlotPropertiesSheet(AnalysisPlotView& window) {
  if (AnalysisRun.Running || AnalysisRun.Paused) return;
  CG2DPropSheet sheet(window, 1);
  sheet.DoModal();
  // The focus goes back to the plot so that its keys work again. The sheet is destroyed on leaving
  // this function, and only then are the records dropped that existed for it alone.
  if (window.Plot()) window.Plot()->setFocus();
}
