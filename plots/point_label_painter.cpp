/*
 * Draws the stored label points of the groups whose label count is above zero, each through its
 * own group's axis mappings. DrawPointLabels selects brush, pen and text mode once for all groups
 * and puts them back at the end, while DrawGroupLabels sets the clip for its own plot and drops it
 * again.
 */
#include "plots/point_label_painter.h"

#include "plots/axis_mapping.h"
#include "plots/axis_value_text.h"

namespace {

constexpr int kMarkRadius = 4;  // 9 pixels across with the centre
constexpr int kTextGap = 2;

void DrawGroupLabels(DrawContext& dc, const PlotGroup& group, const GroupLayout& g) {
  dc.ClipToRect(g.clip);
  for (const std::vector<std::array<double, 2>>& run : group.PointLabels)
    for (std::size_t k = 0; k < run.size() && k < static_cast<std::size_t>(group.PointLabelCount); ++k) {
      const int x = MapAxisValue(g.mapping[kAxisX], run[k][0]);
      const int y = MapAxisValue(g.mapping[kAxisY], run[k][1]);
      // The right and bottom edges are exclusive, hence the + 1: at x = 100 the circle covers 96
      // to 104 and the text starts at 106.
      dc.Ellipse({x - kMarkRadius, y - kMarkRadius, x + kMarkRadius + 1, y + kMarkRadius + 1});
      dc.TextOut(x + kMarkRadius + kTextGap, y - kMarkRadius, FormatAxisValue(group, kAxisY, run[k][1]));
    }
  dc.ResetClip();
}

}  // namespace

void DrawPointLabels(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout, int textSlot) {
  const DrawBrush brush = dc.SelectBrush(NullBrush());
  const DrawPen pen = dc.SelectPen(textSlot);
  dc.SetTextColor(textSlot);
  const bool transparent = dc.SetTransparentText(true);
  for (std::size_t i = 0; i < groups.size() && i < layout.groups.size(); ++i)
    if (groups[i].PointLabelCount > 0) DrawGroupLabels(dc, groups[i], layout.groups[i]);
  dc.SetTransparentText(transparent);
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
}
