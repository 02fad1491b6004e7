/*
 * Computes the design's response and keeps it as the plot's single run. PrepareData clears the old
 * plot, compiles the transfer function, sweeps it, copies the sweep into the run store and builds
 * the plot groups from it. The mask joins the graphic objects last, and a failure at any of these
 * steps leaves the plot empty.
 */
#include "filter/filter_plot_view.h"

#include "core/analysis_kinds.h"
#include "core/progress_sink.h"
#include "expr/compiled_expression.h"
#include "filter/design_filter.h"
#include "filter/filter_title.h"
#include "filter/requirement_mask.h"
#include "filter/response_plot_data.h"
#include "filter/stage_macro_names.h"

namespace filter {

namespace {

std::string CaptionOr(const std::string& caption, std::string_view name) {
  return caption.empty() ? std::string(name) : caption;
}

}  // namespace

std::string ResponsePlotTitle(const FilterDesign& design) {
  const FilterSettings& s = design.settings;
  return CaptionOr(s.typeCaption, kTypeNames[static_cast<std::size_t>(s.type)]) + " " +
         CaptionOr(s.responseCaption, kResponseNames[static_cast<std::size_t>(s.response)]) + " " +
         TitleCircuitName(design);
}

FilterPlotView::FilterPlotView() : AnalysisView(analysis, kFilterPlotWindow, std::string()) {
  analysisKind = kAcAnalysis;
}

void FilterPlotView::ClearPlot() {
  FreeRunData();
  plotGroups.clear();
  plottedCount = 0;
  objects.list.clear();
}

// Copies column by column. A null slot means that the store has no room for the point; the copy
// stops half filled and the caller frees it.
bool FilterPlotView::StoreSweep(const ResponseSweep& sweep) {
  store.Allocate(kResponseColumnCount);
  store.Reset();
  for (int c = 0; c < kResponseColumnCount; ++c)
    for (int p = 0; p < sweep.Points(); ++p) {
      double* slot = store.GetPointSlot(c, p, RunDataStore::kWrite);
      if (slot == nullptr) return false;
      *slot = sweep.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)];
    }
  return true;
}

void FilterPlotView::PrepareData() {
  ClearPlot();
  if (design_ == nullptr || ResponseQuantityColumns(*design_).empty()) return;
  circuitName = ResponsePlotTitle(*design_);
  SetProgress(design_->dataPoints);
  CompiledExpression compiled;
  ResponseSweep sweep;
  // The order matters: the sweep needs the compiled expression and the store needs the sweep, and
  // the first failure skips the rest.
  if (CompileFilterTransferFunction(*design_, compiled) == 0 && SweepFilterResponse(*design_, compiled, sweep) &&
      StoreSweep(sweep)) {
    plotGroups = ResponsePlotGroups(*design_, sweep);
    plottedCount = static_cast<int>(plotGroups.size());
    RecordRunStart();
    if (design_->settings.mode[static_cast<std::size_t>(design_->settings.type)] == 1 && design_->plotGain)
      objects.list.push_back(SpecMaskObject(*design_));
  } else {
    // StoreSweep may have failed part way, so its points are dropped here.
    FreeRunData();
  }
  // Runs after success and failure alike, as does the end of the progress display.
  FreeCompiledExpression(compiled);
  EndProgress();
}

}  // namespace filter
