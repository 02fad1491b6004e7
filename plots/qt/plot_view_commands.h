#pragma once
// What the windows that show a 2D plot share: the cursors drawn on the
// window's back buffer through its display, and the commands that act on
// the plot (the modes, the cursor jumps and keys, zoom, pan, Restore
// Limits, Same Y Scales and the previous and next curve).

#include <functional>

#include "plots/plot_cursors.h"

class AnalysisView;
class FramedView;
class PlotDisplay;
class PlotMouse;
class PlotScaleTools;
class PlotWidget;

class DisplayCursorSurface : public CursorSurface {
 public:
  DisplayCursorSurface(PlotDisplay& display, AnalysisView& view) : display_(display), view_(view) {}
  void DrawCursors(bool show, int plotNumber) override;
  const PlotLayout* Layout() const override;

 private:
  PlotDisplay& display_;
  AnalysisView& view_;
};

struct PlotViewCommandParts {
  FramedView& window;
  AnalysisView& view;
  PlotDisplay& display;
  PlotMouse& mouse;
  PlotScaleTools& scale;
  PlotCursors& cursors;
  PlotWidget& plot;
  std::function<bool()> dataReady;
  // The scale commands are refused (a run going).
  std::function<bool()> scaleRefused = [] { return false; };
};

void RegisterPlotViewCommands(const PlotViewCommandParts& parts);
