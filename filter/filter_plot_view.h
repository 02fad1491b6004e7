#pragma once
// The data side of the filter designer's response plot: a 2D plot view of
// window type 10 and the AC kind, holding one run of the design's ideal
// gain, phase and group delay (stored by column: 0 frequency, 1 gain,
// 2 phase, 3 delay) and, for a design by band edges with its gain plotted,
// the requirement's mask. Each preparation starts from nothing: groups,
// points and graphic objects are made again, so the mask is never doubled.

#include <string>

#include "analysis/analysis_view.h"
#include "circuit/analysis_state.h"
#include "filter/filter_design.h"
#include "plots/plot_objects.h"

namespace filter {

struct ResponseSweep;

// The analysis document the view needs but never reads; a base of the view
// so that it exists before the view is made.
struct FilterPlotDocument {
  AnalysisState analysis;
};

// The title's first line: the type's and the response's captions and the
// circuit's name (the stages' topology, "Mixed", or the ladder's form).
std::string ResponsePlotTitle(const FilterDesign& design);

class FilterPlotView : private FilterPlotDocument, public AnalysisView {
 public:
  FilterPlotView();

  // The design plotted (the designer's); none: an empty plot.
  void SetDesign(FilterDesign* design) { design_ = design; }
  FilterDesign* Design() const { return design_; }

  // The curves of the design as it is now: an empty plot when no quantity is
  // on, the design has no response text, it does not compile or memory runs
  // out.
  void PrepareData();

  // The graphic objects drawn on the plot (the mask).
  PlotObjects objects;
  // The display options of the plot: X and Y grids and the minor log grid.
  static constexpr int kOptionWord = 0x38;

 protected:
  void FillRunInfo(RunInfo& /*info*/) const override {}

 private:
  void ClearPlot();
  bool StoreSweep(const ResponseSweep& sweep);

  FilterDesign* design_ = nullptr;
};

}  // namespace filter
