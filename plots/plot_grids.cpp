/*
 * Paints plot areas in two passes over the groups, because a filled frame covers whatever lies
 * beneath it. The first pass draws the rectangular frames and the complete charts, then the
 * underlay runs, and the second pass adds axis grids and zero lines to the rectangular areas. Line
 * positions come from the axis mappings stored in the layout, so the layout must have been made
 * from the same groups in the same order. The device state is saved at the start and restored at
 * the end.
 */
#include "plots/plot_grids.h"

#include <algorithm>

#include "plots/chart_grids.h"
#include "plots/tick_sequence.h"

namespace {

constexpr int kBoldExtraWidth = 2;
constexpr int kTickDivisor = 20;

bool InPlot(const PlotGroup& group, int plotNumber) { return plotNumber < 0 || group.PlotNumber == plotNumber; }

// The slot the grid is drawn in: flipped for this paint when it equals the
// background, so the grid stays visible; the stored slot never changes.
int VisibleGridSlot(const PlotStyle& style) {
  // The exclusive-or with 15 picks the opposite slot of sixteen: grid slot 7 on background 7 is
  // drawn in slot 8.
  return style.gridSlot == style.backgroundSlot ? style.gridSlot ^ 15 : style.gridSlot;
}

void DrawFrame(DrawContext& dc, const GroupLayout& g, const PlotStyle& style) {
  // The rectangle moves inwards by half the pen so that a wide frame stays on the plot's edge:
  // width 3 and a plot from 100 to 300 give 101 to 300.
  const int half = style.frameWidth / 2;
  if (g.ellipticClip) {
    dc.Ellipse(g.clip);
    return;
  }
  dc.Rectangle({g.plot.left + half, g.plot.top + half, g.plot.right + 1 - half, g.plot.bottom + 1 - half});
}

struct GridPens {
  DrawPen normal;
  DrawPen bold;
};

// One grid line across the plot, or its two end pieces when tick marks are on.
void DrawGridLine(DrawContext& dc, const Rect& r, int axis, int pixel, bool ticksOnly) {
  // Tick marks on both axes share one length, a twentieth of the shorter side: a 400 by 200 plot
  // gets 10 pixels.
  const int m = std::min((r.right - r.left) / kTickDivisor, (r.bottom - r.top) / kTickDivisor);
  if (axis == kAxisY) {
    // A line on the plot's edge is left out, so the grid never paints over the frame.
    if (pixel <= r.top || pixel >= r.bottom) return;
    if (!ticksOnly) return dc.DrawClippedLine(r.left + 1, pixel, r.right, pixel);
    dc.DrawClippedLine(r.left + 1, pixel, r.left + m, pixel);
    dc.DrawClippedLine(r.right - m, pixel, r.right, pixel);
    return;
  }
  if (pixel <= r.left || pixel >= r.right) return;
  if (!ticksOnly) return dc.DrawClippedLine(pixel, r.top + 1, pixel, r.bottom);
  dc.DrawClippedLine(pixel, r.top + 1, pixel, r.top + m);
  dc.DrawClippedLine(pixel, r.bottom - m, pixel, r.bottom);
}

std::vector<AxisTick> GridTicks(const PlotGroup& group, const GroupLayout& g, int axis, const PlotStyle& style,
                                int lineHeight) {
  const double minimum = group.AxisMin[axis], maximum = group.AxisMax[axis];
  // A logarithmic axis takes its lines from its limits alone; the grid steps and the grid count
  // matter only on a linear one.
  if (!group.LinearAxis[axis]) return LogGridTicks(minimum, maximum, style.options & kOptionMinorLogGrid);
  return LinearGridTicks(minimum, maximum, group.GridStep[axis],
                         AxisDivisions(group, g, axis, lineHeight, style.gridCount), group.BoldGridStep[axis],
                         g.axisLength[axis]);
}

void DrawAxisGrid(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, int axis, const PlotStyle& style,
                  const GridPens& pens, int lineHeight) {
  const bool ticksOnly = style.options & kOptionTickMarks;
  for (const AxisTick& tick : GridTicks(group, g, axis, style, lineHeight)) {
    // The bold mark counts on linear axes only; a logarithmic grid is drawn in the normal pen
    // throughout.
    dc.SelectPen(tick.bold && group.LinearAxis[axis] ? pens.bold : pens.normal);
    DrawGridLine(dc, g.plot, axis, MapAxisValueClamped(g.mapping[axis], tick.value), ticksOnly);
  }
}

// A chart's grid in the grid pen, its labels in the curve's text colour;
// the background brush stays selected for the chart's disc.
void DrawChartGrid(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const DrawPen& pen,
                   int lineHeight) {
  // Without this save and restore the next rectangular frame would be drawn in the grid pen, as
  // the frame pen is selected just once, before the loop.
  dc.Save();
  dc.SelectPen(pen);
  dc.SetTextColor(dc.IsMonochrome() ? 0 : group.style.textColor);
  dc.SetTransparentText(true);
  if (group.ChartType == 1) DrawPolarGrid(dc, group, g, lineHeight);
  else DrawSmithGrid(dc, g, lineHeight);
  dc.Restore();
}

void DrawZeroLine(DrawContext& dc, const PlotGroup& group, const GroupLayout& g) {
  // A logarithmic axis has no zero, and charts, areas of kind 1 and groups without a Y scale get
  // no zero line either.
  if (group.ChartType != 0 || group.AreaKind == 1 || !group.ShowYScale || !group.LinearAxis[kAxisY]) return;
  const int y = MapAxisValueClamped(g.mapping[kAxisY], 0);
  if (y > g.plot.top && y < g.plot.bottom) dc.DrawClippedLine(g.plot.left + 1, y, g.plot.right, y);
}

}  // namespace

void DrawFramesAndGrids(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                        const PlotStyle& style, int plotNumber, const std::function<void()>& underlay) {
  // Groups and layout entries are read by the same index, so a layout of another size draws
  // nothing.
  if (groups.empty() || layout.groups.size() != groups.size()) return;
  const int gridSlot = VisibleGridSlot(style);
  dc.Save();
  dc.SelectBrush(dc.IsMonochrome() ? NullBrush() : SlotBrush(style.backgroundSlot));
  dc.SelectPen(SlotPen(dc.IsMonochrome() ? 0 : style.frameSlot, style.frameWidth));
  // The grid style goes to the normal pen only; the bold pen is two wider and is made without it.
  const GridPens pens{SlotPen(gridSlot, style.gridWidth, style.gridStyle), SlotPen(gridSlot, style.gridWidth + kBoldExtraWidth)};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Only an area's leading group draws here; a second group would fill the same area again.
    if (!InPlot(groups[i], plotNumber) || groups[i].AreaIndex != 0) continue;
    if (groups[i].ChartType == 0) {
      DrawFrame(dc, layout.groups[i], style);
      continue;
    }
    DrawChartGrid(dc, groups[i], layout.groups[i], pens.normal, layout.lineHeight);
  }
  // The grids and the zero line select their own pens afterwards, so the underlay may leave
  // another pen selected.
  if (underlay) underlay();
  dc.SetTransparentText(true);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const PlotGroup& group = groups[i];
    const GroupLayout& g = layout.groups[i];
    if (!InPlot(group, plotNumber) || group.ChartType != 0) continue;
    if (group.AreaIndex == 0) {
      if (style.options & kOptionXGrid) DrawAxisGrid(dc, group, g, kAxisX, style, pens, layout.lineHeight);
      if ((style.options & kOptionYGrid) && group.AreaKind != 1)
        DrawAxisGrid(dc, group, g, kAxisY, style, pens, layout.lineHeight);
    }
    // This stands outside the test for the leading group because each group has its own Y mapping,
    // and so its zero may lie at another height.
    if (style.options & kOptionZeroLine) {
      dc.SelectPen(pens.normal);
      DrawZeroLine(dc, group, g);
    }
  }
  dc.Restore();
}
