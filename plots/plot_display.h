#pragma once
// PlotDisplay: how the 2D analysis view paints and how its curves grow during
// a run. A full paint lays the plot out and draws the background, frames,
// grids, tick labels, captions, every stored run and the header. During a run
// each accepted point adds the new segment of every curve (none while the
// point stays on its pixel after the run's second point), and the live values
// are refreshed as often as the screen can show them; the first run re-scales
// past a quarter and past half of its way and the sequence once more at its
// end.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis/run_display.h"
#include "core/seconds_now.h"
#include "plots/auto_scale.h"
#include "plots/curve_painter.h"
#include "plots/plot_layout.h"
#include "plots/plot_mouse.h"
#include "plots/plot_object_mapping.h"
#include "plots/plot_object_painter.h"
#include "plots/plot_objects.h"
#include "plots/plot_style.h"
#include "plots/plot_view_state.h"

class AnalysisView;

// Where the display draws outside a paint: the view's back buffer, shown
// again once the drawing is done.
class PlotSurface {
 public:
  virtual ~PlotSurface() = default;
  // The drawing area in the surface's coordinates.
  virtual Rect Area() const = 0;
  // Runs draw on a context of the back buffer, then shows what changed.
  virtual void Draw(const std::function<void(DrawContext&)>& draw) = 0;
  // Drawing that only has to be done before the buffer is next shown (or
  // drawn on): a window gathers a run's segments between screen refreshes
  // into one context. By default it draws at once.
  virtual void DrawBeforeShown(const std::function<void(DrawContext&)>& draw) { Draw(draw); }
};

// The groups of the view that are plotted (they come first).
std::span<PlotGroup> PlottedGroups(AnalysisView& view);

// The analysis axis ranges of the view's kind (time, frequency or the first
// DC sweep variable) for auto-scaling.
AnalysisAxisRanges AnalysisRangesOf(const AnalysisView& view);

// The view's title: its own title text with its macros, or with the
// automatic title the circuit's name and the run legend; range 1 shows the
// legend of all runs.
std::string PlotTitle(const AnalysisView& view, const PlotViewState& state, int range);

class PlotDisplay : public RunDisplay {
 public:
  explicit PlotDisplay(PlotSurface& surface) : surface_(surface) {}

  // The whole view; returns the layout's status (1: the layout failed).
  int Paint(AnalysisView& view, DrawContext& dc);
  // The whole view in a rectangle of another device (a printed sheet), its
  // label font scaled by fontScale. The next screen paint lays it out again.
  int PaintInRect(AnalysisView& view, DrawContext& dc, const Rect& area, double fontScale);
  const PlotLayout& Layout() const { return layout_; }
  // A paint has laid out the present data (the run's points can be drawn).
  bool LaidOut() const { return laidOut_; }
  // The drawn groups where the last paint put them (no layout before one).
  PlotScene Scene(AnalysisView& view) const;

  // The Auto Scale command: the plot area of the selected curve scales once
  // to its data, each axis keeping its direction, and is drawn again.
  void AutoScaleSelectedArea(AnalysisView& view);
  // The whole view drawn again after its ranges changed.
  void Redraw(AnalysisView& view) { Repaint(view); }

  void StartRunDisplay(AnalysisView& view) override;
  void DrawPlotHeader(AnalysisView& view) override;
  void PlotNewDataPoints(AnalysisView& view) override;
  void AutoScaleDuringRun(AnalysisView& view, double fraction) override;
  void PlotDataPoint(AnalysisView& view) override;
  void FinishRunDisplay(AnalysisView& view, int status) override;

  FontSpec labelFont;
  PlotStyle style;
  bool commonYScale = false;
  // The title, grid style, selected group and cursor jump of the view.
  PlotViewState state;
  // Cursor mode: the layout leaves a line for the read-out headings, the
  // captions show the cursors' read-outs and a paint draws the cursors.
  std::function<bool()> cursorMode = [] { return false; };
  // The Horizontal Cursor option of the analysis shown.
  bool horizontalCursor = false;
  // Erases or draws (shown: with their read-outs) the cursors of a plot area
  // (-1: every area) on the surface; only in Cursor mode, after a paint.
  void DrawCursors(AnalysisView& view, bool show, int plotNumber);

  // Told after every paint of the whole view: the thumbnail follows it.
  std::function<void()> painted;

  // The view's graphic objects, drawn above the curves once a run has
  // ended or paused and found on their curves again at every paint; none
  // when null.
  PlotObjects* objects = nullptr;
  PlotObjectPaint objectPaint;
  // Where the last paint put the drawing area and the curves, for objects
  // made from device points.
  PlotObjectFrame ObjectFrame(AnalysisView& view) const;
  // The stored values of the view's runs.
  static PointReader Reader(AnalysisView& view);

  // Ends a long redraw (Esc); never headless.
  std::function<bool()> stopDrawing = [] { return false; };
  // Seconds on a monotonic clock: the live values of a run are drawn again
  // once per screen refresh of the run's event pump, not at every point,
  // whose text drawing would take most of the run's time.
  std::function<double()> clock = SecondsNow;
  static constexpr double kLiveValueInterval = 0.03;

 private:
  // Where a curve's run drawing stands: the last point drawn and its pixel.
  struct LiveCurve {
    int drawnPoint = -1;
    DrawPoint pixel;
  };
  // A run's segment waiting for the surface to draw it.
  struct PendingSegment {
    Rect clip;
    DrawPen pen;
    DrawPoint from;
    DrawPoint to;
  };

  // The style with the view's grid line width and pattern.
  PlotStyle CurrentStyle() const;
  AutoScaleSettings ScaleSettings(const AnalysisView& view, bool runGoing) const;
  int PaintArea(AnalysisView& view, DrawContext& dc, const Rect& area, const FontSpec& font);
  // Scales the auto axes (all of them, keeping their modes, while a run
  // goes); true when a range moved.
  bool AutoScaleNow(AnalysisView& view, bool runGoing);
  void Repaint(AnalysisView& view);
  // Queues the segment of every curve that the last point adds.
  void QueueNewSegments(AnalysisView& view, bool flush);
  void DrawPendingSegments(DrawContext& dc);
  void DrawLiveValues(AnalysisView& view, DrawContext& dc);
  void DrawCursorsOn(AnalysisView& view, DrawContext& dc, bool show, int plotNumber);
  // Every curve's drawing goes on from its last stored point.
  void RestartLiveCurves(AnalysisView& view);
  bool Interactive(const AnalysisView& view) const;

  PlotSurface& surface_;
  PlotLayout layout_;
  std::vector<LiveCurve> live_;
  std::vector<PendingSegment> pending_;
  RunRescaleSchedule rescale_;
  double liveValuesDrawn_ = 0;
  bool laidOut_ = false;
  bool running_ = false;
  Rect objectArea_;
};
