#include "plots/tick_label_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plots/tick_labels.h"
#include "plots/tick_sequence.h"

namespace {

constexpr int kColumnGap = 2;

struct Label {
  std::string text;
  int pixel = 0;
};

std::vector<Label> AxisLabels(const PlotGroup& group, const GroupLayout& g, int axis, const PlotStyle& style,
                              int lineHeight) {
  const NumberFormat& format = group.formats[2 + axis];
  const AxisMapping& mapping = g.mapping[axis];
  std::vector<Label> labels;
  const double minimum = group.AxisMin[axis], maximum = group.AxisMax[axis];
  if (!group.LinearAxis[axis]) {
    for (const AxisTick& tick : LogLabelTicks(minimum, maximum))
      labels.push_back({LogTickLabelText(format, tick.value), MapAxisValueClamped(mapping, tick.value)});
    return labels;
  }
  const int divisions = AxisDivisions(group, g, axis, lineHeight, style.gridCount);
  for (double value : LinearLabelValues(minimum, maximum, group.GridStep[axis], divisions, g.axisLength[axis], false))
    labels.push_back({TickLabelText(format, value), MapAxisValueClamped(mapping, value)});
  return labels;
}

// Centred under their pixel, within the plot's left edge and the area's
// right edge, one pixel below the plot; a label that would start more than
// half a character left of the plot or overlap the one before is left out.
// The label of the axis' left end always stays, at the plot's edge: with a
// printer's metrics half of "0m" is wider than half a character.
void DrawXLabels(DrawContext& dc, const std::vector<Label>& labels, const GroupLayout& g, const Rect& area,
                 int charWidth) {
  int previousEnd = g.plot.left - charWidth;
  for (const Label& label : labels) {
    const int width = dc.TextWidth(label.text);
    int x = label.pixel - width / 2;
    if (x < g.plot.left - charWidth / 2 && label.pixel > g.plot.left) continue;
    x = std::min(std::max(x, g.plot.left), area.right - width);
    if (x < previousEnd) continue;
    dc.TextOut(x, g.plot.bottom + 1, label.text);
    previousEnd = x + width;
  }
}

// Right-aligned in the group's column, centred on the pixel's line; a label
// within a line of the one before is left out.
void DrawYLabels(DrawContext& dc, const std::vector<Label>& labels, int columnRight, int lineHeight) {
  bool first = true;
  int previous = 0;
  for (const Label& label : labels) {
    const int y = label.pixel - lineHeight / 2;
    if (!first && std::abs(y - previous) < lineHeight) continue;
    dc.TextOut(columnRight - dc.TextWidth(label.text), y, label.text);
    previous = y;
    first = false;
  }
}

// How many groups before this one in its area show their own Y scale.
int YColumnIndex(std::span<const PlotGroup> groups, std::size_t index) {
  int k = 0;
  for (std::size_t i = 0; i < index; ++i)
    k += groups[i].PlotNumber == groups[index].PlotNumber && groups[i].ShowYScale && groups[i].AreaKind != 1;
  return k;
}

}  // namespace

void DrawAxesAndTickLabels(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                           const Rect& area, const PlotStyle& style, bool commonYScale, int plotNumber) {
  if (layout.groups.size() != groups.size()) return;
  dc.Save();
  dc.SelectFont(layout.labelFont);
  dc.SelectBrush(NullBrush());
  dc.SetTransparentText(true);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const PlotGroup& group = groups[i];
    const GroupLayout& g = layout.groups[i];
    if ((plotNumber >= 0 && group.PlotNumber != plotNumber) || group.ChartType != 0) continue;
    if (group.AreaIndex == 0) {
      dc.SetTextColor(style.textSlot);
      DrawXLabels(dc, AxisLabels(group, g, kAxisX, style, layout.lineHeight), g, area, layout.charWidth);
    }
    if (!group.ShowYScale || group.AreaKind == 1) continue;
    dc.SetTextColor(commonYScale ? style.textSlot : group.style.textColor);
    const int columnRight = g.plot.left - YColumnIndex(groups, i) * g.yColumnWidth - kColumnGap;
    DrawYLabels(dc, AxisLabels(group, g, kAxisY, style, layout.lineHeight), columnRight, layout.lineHeight);
  }
  dc.Restore();
}
