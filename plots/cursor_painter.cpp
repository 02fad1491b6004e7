/*
 * Draws both cursors over one plot area. On a colour screen the drawing is exclusive-or, so
 * erasing means calling DrawCursor again with the same groups, layout and options before the
 * cursor values change; elsewhere slot 0 is drawn plainly and a second call takes nothing away.
 * CursorScreenPoint turns the stored values into a device point, DrawVertical and DrawHorizontal
 * choose the shape by chart type, and the Smith shapes come from the grid's geometry functions.
 */
#include "plots/cursor_painter.h"

#include <algorithm>
#include <cmath>

#include "expr/complex_math.h"
#include "plots/axis_mapping.h"
#include "plots/chart_grids.h"
#include "plots/plot_hit_test.h"

namespace {

// The colour table's last slot: exclusive-or with it turns white black.
constexpr int kCursorSlot = 15;

bool Exclusive(const DrawContext& dc) { return dc.GetDeviceKind() == kDrawScreen && !dc.IsMonochrome(); }

int CursorSlot(const DrawContext& dc) { return Exclusive(dc) ? kCursorSlot : 0; }

void DrawVertical(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, DrawPoint pt, int cursor) {
  if (pt.x < g.plot.left || pt.x > g.plot.right) return;
  if (group.ChartType == 0) {
    dc.DrawClippedLine(pt.x, g.plot.top, pt.x, g.plot.bottom);
    return;
  }
  if (group.ChartType == 1) {
    const int r = static_cast<int>(std::hypot(pt.x - g.chartCentre.x, pt.y - g.chartCentre.y));
    if (r <= g.chartRadius) dc.Ellipse({g.chartCentre.x - r, g.chartCentre.y - r, g.chartCentre.x + r, g.chartCentre.y + r});
    return;
  }
  const auto c = static_cast<std::size_t>(cursor);
  ComplexValue impedance;
  ComplexReflection(impedance, {group.CursorX[c], group.CursorY[c]});
  const Rect circle = SmithResistanceCircle(g, impedance.re);
  const int width = circle.right - circle.left;
  // Skips circles of no width and those larger than the chart, as a negative resistance can give:
  // -0.5 would have twice the chart's radius.
  if (width > 0 && width / 2 <= g.chartRadius) dc.Ellipse(circle);
}

// Polar: the radius from the centre through the point to the chart's edge.
void DrawPolarRadius(DrawContext& dc, const GroupLayout& g, DrawPoint pt) {
  const DrawPoint c = g.chartCentre;
  const double R = g.chartRadius;
  if (pt.x == c.x) {
    dc.DrawClippedLine(c.x, c.y, c.x, c.y - g.chartRadius);
    return;
  }
  const double m = static_cast<double>(c.y - pt.y) / (c.x - pt.x);
  // h is the horizontal part of a line of length R along slope m, signed to the point's side. For
  // R = 100 and a point 30 right of and 40 above the centre, m is -4/3 and h is 60, so the line
  // ends 60 right and 80 above.
  const double h = (pt.x <= c.x ? -1.0 : 1.0) * R / std::sqrt(m * m + 1);
  dc.DrawClippedLine(c.x, c.y, static_cast<int>(c.x + h), static_cast<int>(c.y + h * m));
}

// Smith: the arc of constant reactance through the cursor's impedance,
// clipped to the chart; on the real axis the axis itself.
void DrawReactanceArc(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, DrawPoint pt, int cursor) {
  const DrawPoint c = g.chartCentre;
  // On the axis the reactance is 0, by which SmithReactanceArc would divide.
  if (pt.y == c.y) {
    dc.DrawClippedLine(c.x - g.chartRadius, pt.y, c.x + g.chartRadius, pt.y);
    return;
  }
  const auto k = static_cast<std::size_t>(cursor);
  ComplexValue impedance;
  ComplexReflection(impedance, {group.CursorX[k], group.CursorY[k]});
  // An arc wider than a device coordinate reaches is drawn as the chord
  // between its ends, which lie on the real axis at that size.
  constexpr double kWidestArc = 32767;
  if (!std::isfinite(impedance.im) || g.chartRadius / std::fabs(impedance.im) > kWidestArc) {
    dc.DrawClippedLine(c.x - g.chartRadius, c.y, c.x + g.chartRadius, c.y);
    return;
  }
  const SmithArc arc = SmithReactanceArc(g, impedance.im);
  dc.ClipToEllipse(g.clip);
  dc.Arc(arc.ellipse, arc.start, arc.end);
  // The Save in DrawCursor spans both cursors, so the ellipse clip has to come off here before the
  // box and the next cursor are drawn.
  dc.ResetClip();
}

void DrawHorizontal(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, DrawPoint pt, int cursor) {
  if (pt.y < g.plot.top || pt.y > g.plot.bottom) return;
  if (group.ChartType == 0) return dc.DrawClippedLine(g.plot.left, pt.y, g.plot.right, pt.y);
  if (group.ChartType == 1) return DrawPolarRadius(dc, g, pt);
  DrawReactanceArc(dc, group, g, pt, cursor);
}

}  // namespace

DrawPoint CursorScreenPoint(const PlotGroup& group, const GroupLayout& g, const PlotGroup& selected,
                            const GroupLayout& s, int cursor) {
  const auto c = static_cast<std::size_t>(cursor);
  return {MapAxisValue(g.mapping[kAxisX], group.CursorX[c]), MapAxisValue(s.mapping[kAxisY], selected.CursorY[c])};
}

void DrawCursor(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout, int group,
                const CursorPaint& paint) {
  const auto count = static_cast<int>(groups.size());
  if (group < 0 || group >= count || paint.selected < 0 || paint.selected >= count ||
      layout.groups.size() != groups.size())
    return;
  const auto selectedIndex = static_cast<std::size_t>(paint.selected);
  const PlotGroup& selected = groups[selectedIndex];
  const GroupLayout& s = layout.groups[selectedIndex];
  const bool selectedArea = groups[static_cast<std::size_t>(group)].PlotNumber == selected.PlotNumber;
  // In the selected curve's own area the selected group stands in for the one asked for, so that
  // its X scale places the cursor on the curve.
  const auto index = selectedArea ? selectedIndex : static_cast<std::size_t>(group);
  const PlotGroup& drawn = groups[index];
  const GroupLayout& g = layout.groups[index];
  dc.Save();
  if (Exclusive(dc)) dc.SetRasterOp(RasterOp::kXor);
  dc.SelectBrush(NullBrush());
  dc.SetTransparentText(true);
  for (int cursor = 0; cursor < 2; ++cursor) {
    const DrawPoint pt = CursorScreenPoint(drawn, g, selected, s, cursor);
    dc.SelectPen(SlotPen(CursorSlot(dc), 1, cursor == 0 ? PenStyle::kDot : PenStyle::kDash));
    DrawVertical(dc, drawn, g, pt, cursor);
    if (paint.horizontal && selectedArea) DrawHorizontal(dc, drawn, g, pt, cursor);
    if (!selectedArea) continue;
    // The left box is one larger on every side, so that two cursors on the same point do not
    // cancel out under exclusive-or. On the screen a plot of 600 by 360 gives 4 for the left and 3
    // for the right.
    const int half = (dc.GetDeviceKind() == kDrawPrinter
                          ? 3
                          : std::min((g.plot.right - g.plot.left) / 120, (g.plot.bottom - g.plot.top) / 120)) +
                     (cursor == 0 ? 1 : 0);
    if (!IsPointInPlot(drawn, g, {pt.x, pt.y}, -(half - 1))) continue;
    // Back to a solid pen, as the cursor lines left a dotted or dashed one.
    dc.SelectPen(SlotPen(CursorSlot(dc)));
    dc.Rectangle({pt.x - half - 1, pt.y - half - 1, pt.x + half + 2, pt.y + half + 2});
  }
  dc.Restore();
}
