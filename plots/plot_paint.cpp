/*
 * Paints a plot view from back to front, so each later step draws over the earlier ones. The
 * background is filled even without data; the drawing steps then depend on the layout, and a
 * nonzero layout status ends the painting there.
 */
#include "plots/plot_paint.h"

#include "plots/chart_range.h"
#include "plots/plot_grids.h"
#include "plots/plot_header.h"
#include "plots/point_label_painter.h"
#include "plots/tick_label_painter.h"

// LastPoint is an index, so 0 already means one point. The empty test has to come first because
// front() needs an element.
bool IsPlotDataReady(std::span<const PlotGroup> groups) { return !groups.empty() && groups.front().LastPoint >= 0; }

int PaintPlotView(DrawContext& dc, std::span<PlotGroup> groups, const PlotPaintRequest& request,
                  const PointReader& read, const std::function<bool()>& stop, PlotLayout& layout) {
  dc.FillRect(request.area, SlotBrush(request.style.backgroundSlot));
  if (!IsPlotDataReady(groups)) return 0;
  UpdatePolarMagnitudes(groups, read, request.running);
  const int status = LayoutPlotGroups(dc, request.labelFont, request.area, groups, request.options, layout);
  if (status != 0) return status;
  const auto underlay = [&] {
    if (request.underlay) request.underlay(dc, layout);
  };
  DrawFramesAndGrids(dc, groups, layout, request.style, -1, underlay);
  DrawAxesAndTickLabels(dc, groups, layout, request.area, request.style, request.commonYScale, -1);
  // A false result ends the remaining curves too, but labels, captions and header are still drawn
  // and the status stays 0.
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (!DrawCurveRuns(dc, groups[i], layout.groups[i], read, 0, request.runCount - 1, stop)) break;
  DrawPointLabels(dc, groups, layout, request.style.textSlot);
  RedrawPlotGroupScales(dc, groups, layout, request.style, request.captions, read);
  DrawPlotHeader(dc, groups, layout, request.area, request.style, request.options.title);
  return 0;
}
