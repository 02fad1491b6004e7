/*
 * Paints a 2D plot view and keeps it current while an analysis runs. A full paint measures the
 * plot into layout_ and sets laidOut_; cursors, the header and live drawing depend on that layout.
 * StartRunDisplay opens a run, PlotNewDataPoints scales and repaints when data is first ready and
 * from then on adds line segments, and FinishRunDisplay ends the running state and repaints. live_
 * remembers how far each curve has been drawn, and pending_ holds segments not yet drawn. Repaint
 * renews both, since a full paint covers what they stood for.
 */
#include "plots/plot_display.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <span>
#include <tuple>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/status_codes.h"
#include "engine/ac_analysis.h"
#include "engine/transient_run.h"
#include "plots/axis_captions.h"
#include "plots/branch_labels.h"
#include "plots/cursor_painter.h"
#include "plots/curve_painter.h"
#include "plots/plot_header.h"
#include "plots/plot_object_curves.h"
#include "plots/plot_paint.h"
#include "plots/prepare_plot_groups.h"
#include "plots/print_all_sheet.h"
#include "shell/preference_values.h"

// The span points into the view's own vector, so it must be fetched again after groups are added
// or removed.
std::span<PlotGroup> PlottedGroups(AnalysisView& view) {
  const auto count = static_cast<std::size_t>(std::clamp<int>(view.plottedCount, 0, static_cast<int>(view.plotGroups.size())));
  return {view.plotGroups.data(), count};
}

namespace {

PointReader ReaderOf(AnalysisView& view) {
  // Holds the view by reference; the reader must not outlive it.
  return [&view](int column, int point) { return view.GetDataValue(column, point); };
}

DrawPoint PixelOf(AnalysisView& view, const PlotGroup& group, const GroupLayout& g, int point) {
  return {MapAxisValue(g.mapping[kAxisX], view.GetDataValue(group.Column[0], point)),
          MapAxisValue(g.mapping[kAxisY], view.GetDataValue(group.Column[1], point))};
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Charts, hidden curves and empty ones get no live segments; a chart shows its new points at the
// next full paint.
bool DrawnLive(const PlotGroup& group) { return !group.Hidden && group.ChartType == 0 && group.LastPoint >= 0; }

}  // namespace

AnalysisAxisRanges AnalysisRangesOf(const AnalysisView& view) {
  AnalysisAxisRanges ranges;
  ranges.kind = view.analysisKind;
  ranges.timeMin = TransientRun.Tmin;
  ranges.timeMax = TransientRun.Tmax;
  ranges.frequencyMin = AcRun.Fmin;
  ranges.frequencyMax = AcRun.Fmax;
  // The sweep fields are filled for a DC analysis alone, while the time and frequency limits are
  // copied whatever the kind.
  if (view.analysisKind == kDcAnalysis) {
    ranges.sweepVariable = view.dc.firstSweepName;
    std::tie(ranges.sweepMin, ranges.sweepMax) = DcFirstSweepRange(view.dcRun.Record());
  }
  return ranges;
}

std::string PlotTitle(const AnalysisView& view, const PlotViewState& state, int range) {
  if (!state.autoTitle) return view.ExpandVariables(state.title, range);
  return view.circuitName + " " + view.BuildRunLegendText(range, false);
}

PlotObjectFrame PlotDisplay::ObjectFrame(AnalysisView& view) const {
  return {objectArea_, PlottedGroups(view), layout_.groups};
}

PointReader PlotDisplay::Reader(AnalysisView& view) { return ReaderOf(view); }

PlotScene PlotDisplay::Scene(AnalysisView& view) const {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  // Hands out the layout only if it matches the current groups in number; otherwise the caller
  // gets null and has no positions to work with. The pointer refers to layout_, which the next
  // paint changes.
  return {groups, laidOut_ && layout_.groups.size() == groups.size() ? &layout_ : nullptr};
}

bool PlotDisplay::Interactive(const AnalysisView& view) const {
  return view.optimizerRunning == 0 && view.WindowType() != kModelPlotWindow && view.probeState != kProbeAnalysis &&
         AnalysisRun.DynamicDcMode == 0;
}

int PlotDisplay::Paint(AnalysisView& view, DrawContext& dc) {
  const int status = PaintArea(view, dc, surface_.Area(), labelFont);
  if (painted) painted();
  return status;
}

int PlotDisplay::PaintInRect(AnalysisView& view, DrawContext& dc, const Rect& area, double fontScale) {
  const int status = PaintArea(view, dc, area, ScaledPrintFont(labelFont, fontScale));
  // layout_ now describes the given rectangle instead of the surface. Clearing the flag keeps
  // cursors and live segments from using those positions until the surface is painted again.
  laidOut_ = false;
  return status;
}

int PlotDisplay::PaintArea(AnalysisView& view, DrawContext& dc, const Rect& area, const FontSpec& font) {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  PlotPaintRequest request;
  request.area = area;
  request.labelFont = font;
  // The range passed on for the title is 0 during a run and 1 otherwise.
  request.options.title = PlotTitle(view, state, running_ ? 0 : 1);
  request.options.gridCount = style.gridCount;
  request.options.probing = view.probeState != kProbeNone;
  request.style = CurrentStyle();
  request.commonYScale = commonYScale;
  request.runCount = view.RunCount();
  request.running = running_;
  // Cursors are held back during a run; FinishRunDisplay clears running_ before its repaint, so
  // they return with it.
  const bool cursors = cursorMode() && !running_;
  request.options.cursorMode = cursors;
  request.captions = {running_, request.options.probing, commonYScale, state.selectedGroup, -1, cursors};
  objectArea_ = area;
  objectPaint.analysisKind = view.analysisKind;
  if (objects != nullptr) {
    // Must precede the painting, as both object passes draw from this list against the current
    // groups.
    ReattachPlotObjects(objects->list, groups, view.analysisKind);
    // Called from within the painting, so it takes the layout handed to it rather than a finished
    // layout_. The captured locals live until PaintPlotView returns.
    request.underlay = [&](DrawContext& context, const PlotLayout& laidOut) {
      PlotObjectPaint under = objectPaint;
      under.pass = 1;
      DrawPlotObjects(context, {area, groups, laidOut.groups}, objects->list, under);
    };
  }
  const int status = PaintPlotView(dc, groups, request, ReaderOf(view), stopDrawing, layout_);
  // A failed or interrupted paint, or one without data, leaves no usable layout, and the cursor
  // and live drawing stay off.
  laidOut_ = status == 0 && IsPlotDataReady(groups);
  // The objects above the curves wait until the run has ended or paused.
  if (laidOut_ && objects != nullptr && !running_) DrawPlotObjects(dc, ObjectFrame(view), objects->list, objectPaint);
  // The read-outs are not redrawn here (show is false), since the caption request above already
  // asked for them.
  if (laidOut_ && cursors) DrawCursorsOn(view, dc, false, -1);
  return status;
}

PlotStyle PlotDisplay::CurrentStyle() const {
  PlotStyle current = style;
  // A stored width of 0 or less would give no proper pen width, so 1 is the least.
  current.gridWidth = std::max(1, state.gridWidth);
  current.gridStyle = PenStyleOfPattern(state.gridPattern);
  return current;
}

AutoScaleSettings PlotDisplay::ScaleSettings(const AnalysisView& view, bool runGoing) const {
  AutoScaleSettings settings;
  settings.gridCount = style.gridCount;
  settings.runGoing = runGoing;
  settings.commonYScale = commonYScale;
  settings.analysis = AnalysisRangesOf(view);
  return settings;
}

// Returns whether a range changed, which AutoScaleDuringRun uses to save a repaint.
bool PlotDisplay::AutoScaleNow(AnalysisView& view, bool runGoing) {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  // The first scaling of a run takes every axis from its first point but
  // leaves the axes auto for the scalings that follow.
  const bool firstOfRun = running_ && !laidOut_;
  std::vector<std::array<int, 2>> modes;
  for (const PlotGroup& group : groups) modes.push_back(group.RangeMode);
  const AutoScaleSettings settings = ScaleSettings(view, runGoing && !firstOfRun);
  PrepareAutoRanges(groups, settings);
  MergePlotAreaRanges(groups, commonYScale);
  const bool changed = AutoScaleRanges(groups, settings, true);
  // Scaling with runGoing false may settle the range modes, so the saved ones go back by index;
  // otherwise later scalings of this run could find the axes no longer auto.
  if (firstOfRun)
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i].RangeMode = modes[i];
  return changed;
}

// Call after a full paint: each live curve then continues from the last point that paint drew.
// Without a layout the entries stay at their defaults, one for each group so that the indices
// agree.
void PlotDisplay::RestartLiveCurves(AnalysisView& view) {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  live_.assign(groups.size(), LiveCurve{});
  if (!laidOut_) return;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (DrawnLive(groups[i]))
      live_[i] = {groups[i].LastPoint, PixelOf(view, groups[i], layout_.groups[i], groups[i].LastPoint)};
}

void PlotDisplay::AutoScaleSelectedArea(AnalysisView& view) {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  if (!IsAnalysisKind(view.analysisKind) || groups.empty()) return;
  // The clamp needs at least one group, which the check above ensures.
  const int selected = std::clamp(state.selectedGroup, 0, static_cast<int>(groups.size()) - 1);
  AutoScalePlotArea(groups, groups[static_cast<std::size_t>(selected)].PlotNumber, ScaleSettings(view, false));
  Repaint(view);
}

void PlotDisplay::Repaint(AnalysisView& view) {
  // The full paint draws every point the queued segments lead to.
  pending_.clear();
  surface_.Draw([&](DrawContext& dc) { Paint(view, dc); });
  // Has to follow the paint, because the pixels it stores come from the new layout.
  RestartLiveCurves(view);
}

// Adds at most one segment for each curve, from the last drawn pixel to the newest point. If
// points 101 to 103 arrived since point 100 was drawn, one line runs from 100 to 103. Needs a
// valid layout, which the callers check.
void PlotDisplay::QueueNewSegments(AnalysisView& view, bool flush) {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  const int run = view.RunCount() - 1;
  for (std::size_t i = 0; i < groups.size() && i < live_.size(); ++i) {
    const PlotGroup& group = groups[i];
    if (!DrawnLive(group)) continue;
    const int first = group.FirstPointOfRun(run);
    // The curve has no point in the current run yet.
    if (group.LastPoint < first) continue;
    const GroupLayout& g = layout_.groups[i];
    LiveCurve& curve = live_[i];
    const DrawPoint now = PixelOf(view, group, g, group.LastPoint);
    // The run's first point starts its curve; a point that took the place
    // of the last one waits for the next point or the end of the run.
    if (curve.drawnPoint < first) {
      curve = {group.LastPoint, now};
      continue;
    }
    if (curve.drawnPoint == group.LastPoint && !flush) continue;
    const bool moved = !(now == curve.pixel);
    // A segment that stays on the same pixel is dropped, except at a run's start: with first 100,
    // point 101 on the same pixel is still queued, point 102 is not.
    if (moved || group.LastPoint - first < 2)
      pending_.push_back({g.clip, SlotPen(RunColor(group, run), std::max(1, group.style.lineWidth)), curve.pixel, now});
    curve = {group.LastPoint, now};
  }
}

// In the order the points came; the clip and the pen change only between
// curves of different areas or colours.
void PlotDisplay::DrawPendingSegments(DrawContext& dc) {
  if (pending_.empty()) return;
  dc.Save();
  const PendingSegment* previous = nullptr;
  for (const PendingSegment& segment : pending_) {
    if (previous == nullptr || !SameRect(segment.clip, previous->clip)) dc.ClipToRect(segment.clip);
    if (previous == nullptr || !(segment.pen == previous->pen)) dc.SelectPen(segment.pen);
    dc.DrawClippedLine(segment.from.x, segment.from.y, segment.to.x, segment.to.y);
    previous = &segment;
  }
  dc.Restore();
  // Cleared only after the loop, since previous points into this list.
  pending_.clear();
}

void PlotDisplay::DrawLiveValues(AnalysisView& view, DrawContext& dc) {
  const CaptionRequest request{true, view.probeState != kProbeNone, commonYScale, state.selectedGroup, -1};
  RedrawPlotGroupScales(dc, PlottedGroups(view), layout_, style, request, ReaderOf(view));
}

// Skipped during a run or without a layout, when the paint has put no cursors on the buffer to
// remove.
void PlotDisplay::DrawCursors(AnalysisView& view, bool show, int plotNumber) {
  if (!cursorMode() || running_ || !laidOut_) return;
  surface_.Draw([&](DrawContext& dc) { DrawCursorsOn(view, dc, show, plotNumber); });
}

// Each area's cursors, with Align Cursors every area's, and when shown the
// area's read-outs after them.
void PlotDisplay::DrawCursorsOn(AnalysisView& view, DrawContext& dc, bool show, int plotNumber) {
  const std::span<PlotGroup> groups = PlottedGroups(view);
  if (layout_.groups.size() != groups.size()) return;
  // Align Cursors widens the set here just as it does in PlotCursors::SetCursorPoint. Both must
  // agree, or an area whose cursors moved would keep its old lines after the exclusive-or erase.
  const bool everyArea = plotNumber < 0 || Prefs().alignCursors != 0;
  const CursorPaint paint{std::clamp(state.selectedGroup, 0, std::max(static_cast<int>(groups.size()) - 1, 0)),
                          horizontalCursor};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const PlotGroup& group = groups[i];
    // The group with AreaIndex 0 stands for its area. Drawing for the other curves too would
    // cancel the cursors again.
    if (group.AreaIndex != 0 || group.Hidden || (!everyArea && group.PlotNumber != plotNumber)) continue;
    DrawCursor(dc, groups, layout_, static_cast<int>(i), paint);
    if (!show) continue;
    const CaptionRequest request{false, view.probeState != kProbeNone, commonYScale, state.selectedGroup,
                                 group.PlotNumber, true};
    RedrawPlotGroupScales(dc, groups, layout_, style, request, ReaderOf(view));
  }
}

void PlotDisplay::StartRunDisplay(AnalysisView& view) {
  PreparePlotGroups(PlottedGroups(view), commonYScale);
  // Set before the repaint so that it leaves out cursors and the upper objects. The state is reset
  // even for a view that is not interactive.
  running_ = true;
  ResetCursorJump(state);
  laidOut_ = false;
  rescale_.Reset();
  live_.assign(PlottedGroups(view).size(), LiveCurve{});
  // Dated one interval back, so the first update finds the live values due at once.
  liveValuesDrawn_ = clock() - kLiveValueInterval;
  if (Interactive(view)) Repaint(view);
}

void PlotDisplay::DrawPlotHeader(AnalysisView& view) {
  if (!Interactive(view) || !laidOut_) return;
  surface_.Draw([&](DrawContext& dc) {
    ::DrawPlotHeader(dc, PlottedGroups(view), layout_, surface_.Area(), style, PlotTitle(view, state, 0));
  });
}

void PlotDisplay::PlotNewDataPoints(AnalysisView& view) {
  if (!Interactive(view) || !IsPlotDataReady(PlottedGroups(view))) return;
  // First data of the run: the axes are scaled and everything is painted, which also covers the
  // points so far, so no segments are queued.
  if (!laidOut_) {
    AutoScaleNow(view, true);
    Repaint(view);
    return;
  }
  const double now = clock();
  // Segments are added at every call, but the captions and values, which cost more to redraw, wait
  // until the interval has passed.
  const bool liveValuesDue = now - liveValuesDrawn_ >= kLiveValueInterval;
  if (liveValuesDue) liveValuesDrawn_ = now;
  QueueNewSegments(view, false);
  if (liveValuesDue) {
    surface_.Draw([&](DrawContext& dc) {
      DrawPendingSegments(dc);
      DrawLiveValues(view, dc);
    });
  } else {
    surface_.DrawBeforeShown([this](DrawContext& dc) { DrawPendingSegments(dc); });
  }
}

void PlotDisplay::AutoScaleDuringRun(AnalysisView& view, double fraction) {
  if (!Interactive(view) || !laidOut_) return;
  // The cheap test comes first: scaling runs only when due, and the repaint only when a range
  // changed.
  if (rescale_.Due(fraction, view.RunCount(), view.probeState != kProbeNone) && AutoScaleNow(view, true))
    Repaint(view);
}

void PlotDisplay::PlotDataPoint(AnalysisView& view) {
  if (!Interactive(view) || !laidOut_ || view.RunCount() == 0) return;
  // Flushing draws a last point that replaced an earlier one under the same index, which
  // QueueNewSegments otherwise holds back. The values follow without waiting for the interval.
  QueueNewSegments(view, true);
  surface_.Draw([&](DrawContext& dc) {
    DrawPendingSegments(dc);
    DrawLiveValues(view, dc);
  });
}

void PlotDisplay::FinishRunDisplay(AnalysisView& view, int status) {
  // Cleared first, because the scaling and the paint below read it: AutoScaleNow no longer
  // restores the saved modes, and the paint adds cursors and upper objects.
  running_ = false;
  ComputeAllPointLabels(view);
  // The last points came after the last paint: the next one measures again.
  for (PlotGroup& group : PlottedGroups(view)) group.PolarMagnitude = 0;
  if (!Interactive(view)) return;
  // After any other status the axes keep their ranges and the view is just repainted.
  if ((status == 0 || status == status::kStoppedByUser) && IsPlotDataReady(PlottedGroups(view))) AutoScaleNow(view, false);
  Repaint(view);
}
