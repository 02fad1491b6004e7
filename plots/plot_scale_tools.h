#pragma once
// The scale commands of a 2D analysis view: zoom in and out (17504, 17505),
// the pan keys, Restore Limits (17632), the zoom box and the right drag of
// the mouse, and the undo of their "Scale" steps. The zooms, the box and the
// drag first keep the ranges for Undo; each command redraws the view.
// Zooming and panning act on the plot area of the selected curve. Same Y
// Scales decides again which curves draw a Y scale of their own.

#include "plots/plot_display.h"
#include "plots/plot_tools.h"

class AnalysisView;

class PlotScaleTools : public PlotTools {
 public:
  PlotScaleTools(DocumentView& undo, AnalysisView& view, PlotDisplay& display)
      : undo_(undo), view_(view), display_(display) {}

  void ZoomToBox(int startGroup, Point start, Point end) override;
  void SaveScaleUndo() override;
  bool PanByDrag(Point previous, Point point) override;

  void Zoom(bool in);
  void Pan(int command);
  void RestoreLimits();
  // Same Y Scales: the curves of an area share one Y scale or show their own.
  void ToggleCommonYScale();
  // A kind-13 step of the view; false when it held no ranges of this plot.
  bool UndoScale(UndoStep& step);

 private:
  int SelectedPlotNumber();

  DocumentView& undo_;
  AnalysisView& view_;
  PlotDisplay& display_;
};
