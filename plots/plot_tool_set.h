#pragma once

#include <functional>

#include "plots/plot_cursors.h"
#include "plots/plot_scale_tools.h"

// The tools a 2D plot view hands its mouse: the cursors take the Cursor-mode
// hooks, the scale tools the zoom and pan ones, the window its properties
// sheet.
class PlotToolSet : public PlotTools {
 public:
  PlotToolSet(PlotCursors& cursors, PlotScaleTools& scale) : cursors_(cursors), scale_(scale) {}

  void CursorClick(int keyFlags, Point point) override { cursors_.CursorClick(keyFlags, point); }
  void CursorKey(int key, int cursor) override { cursors_.CursorKey(key, cursor); }
  void AlignCursorRuns() override { cursors_.AlignCursorRuns(); }
  void ZoomToBox(int startGroup, Point start, Point end) override { scale_.ZoomToBox(startGroup, start, end); }
  void SaveScaleUndo() override { scale_.SaveScaleUndo(); }
  bool PanByDrag(Point previous, Point point) override { return scale_.PanByDrag(previous, point); }
  void ShowProperties() override {
    if (showProperties) showProperties();
  }

  std::function<void()> showProperties;

 private:
  PlotCursors& cursors_;
  PlotScaleTools& scale_;
};
