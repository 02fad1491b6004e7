/*
 * Draws the caption rows under the plots with the values that follow them. RedrawPlotGroupScales
 * picks the groups and sets colours and background; DrawAxisCaption then places one text and, as
 * the request says, the cursor read-outs or the last point's value. The caption font stays
 * selected until both are drawn, because the value's position comes from the caption's measured
 * width.
 */
#include "plots/axis_captions.h"

#include <algorithm>

#include "plots/cursor_readouts.h"
#include "plots/tick_labels.h"

namespace {

// The value right-aligned in its field, the field cleared first; "#" when
// it does not fit.
void DrawReadout(DrawContext& dc, const std::string& text, const Rect& field, int backgroundSlot) {
  dc.FillRect(field, SlotBrush(backgroundSlot));
  // Cut digits would read as another number, so a text wider than its field is replaced, not
  // clipped.
  const bool fits = dc.TextWidth(text) <= field.right - field.left;
  dc.DrawText(fits ? text : std::string("#"), field, kTextRight);
}

}  // namespace

void DrawAxisCaption(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const PlotLayout& layout,
                     int axis, bool bold, const CaptionRequest& request, const PointReader& read) {
  if (axis == kAxisX && group.ChartType != 0) return;
  const DrawPoint at = axis == kAxisX ? g.xCaption : g.caption;
  const std::string& text = axis == kAxisX ? group.xText : group.yText;
  FontSpec font = layout.labelFont;
  if (bold) font.style |= kFontBold;
  const FontSpec previous = dc.SelectFont(font);
  const int width = dc.TextWidth(text);
  const int limit = request.cursorMode                          ? ReadoutColumn(group, g, 1, at.y, 0).left
                    : axis == kAxisY && group.AreaKind == 1 ? g.plot.left
                                                            : g.plot.right;
  // The inner minimum cuts the text at the limit and the outer maximum keeps the rectangle from
  // inverting: with at.x 50 and width 80, a limit of 100 ends it at 100, a limit of 40 at 50.
  dc.DrawText(text, {at.x, at.y, std::max(at.x, std::min(at.x + width, limit)), at.y + layout.lineHeight}, 0);
  if (request.cursorMode) {
    DrawCursorReadouts(dc, group, g, axis, layout.lineHeight, dc.State().backgroundSlot);
  } else if (request.readouts && group.LastPoint >= 0) {
    const int field = ValueFieldWidth(dc, group, axis, request.probing);
    const double value = read(group.Column[static_cast<std::size_t>(axis)], group.LastPoint);
    DrawReadout(dc, TickLabelText(group.formats[static_cast<std::size_t>(axis)], value),
                {at.x + width, at.y, at.x + width + field, at.y + layout.lineHeight}, dc.State().backgroundSlot);
  }
  dc.SelectFont(previous);
}

void RedrawPlotGroupScales(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                           const PlotStyle& style, const CaptionRequest& request, const PointReader& read) {
  // Layout and groups are matched by index, so nothing is drawn while their sizes differ.
  if (layout.groups.size() != groups.size()) return;
  dc.Save();
  dc.SetTransparentText(false);
  dc.SetBkColor(style.backgroundSlot);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const PlotGroup& group = groups[i];
    if (group.Hidden || (request.plotNumber >= 0 && group.PlotNumber != request.plotNumber)) continue;
    dc.SetTextColor(group.style.textColor);
    const bool selected = static_cast<int>(i) == request.selected;
    DrawAxisCaption(dc, group, layout.groups[i], layout, kAxisY, selected, request, read);
    // Only the group with AreaIndex 0 goes on to the headings and X caption, which keeps curves
    // sharing an area from drawing them again.
    if (group.AreaIndex != 0) continue;
    dc.SetTextColor(style.textSlot);
    if (request.cursorMode) DrawReadoutHeadings(dc, group, layout.groups[i], layout.lineHeight);
    DrawAxisCaption(dc, group, layout.groups[i], layout, kAxisX, false, request, read);
  }
  dc.Restore();
}
