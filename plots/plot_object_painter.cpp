#include "plots/plot_object_painter.h"

#include <algorithm>

#include "core/format_number.h"
#include "shell/graphic_shape_painter.h"

namespace {

constexpr int kContrastFlip = 15;  // a colour slot XOR 15 stands out from the slot

std::string FormattedValue(double value, const NumberFormat& format) {
  std::string text;
  FormatNumber(text, value, format.digits, format.style, 0);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A colour that would vanish on its background is drawn in the contrast
// slot for this paint; the object keeps its own colour.
int VisibleSlot(const DrawContext& dc, int slot, int background) {
  if (slot == kNoColour || dc.GetColor(slot) != dc.GetColor(background)) return slot;
  return slot ^ kContrastFlip;
}

struct ObjectColours {
  int line;
  int fill;
  int text;
};

ObjectColours ColoursOf(const DrawContext& dc, const PlotObject& object, const PlotObjectPaint& paint, int background) {
  if (object.Selected()) {
    const int fill = object.style.fillColour == kNoColour ? kNoColour : paint.selectionColour;
    return {paint.selectionColour, fill, paint.selectionColour};
  }
  return {VisibleSlot(dc, object.style.colour, background), object.style.fillColour,
          VisibleSlot(dc, object.font.colour, background)};
}

void DrawTag(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& tag, const ObjectColours& colours,
             const PlotObjectPaint& paint) {
  const DrawPoint point = DataToDevice(frame, tag.curve1, tag.X1, tag.Y1);
  const DrawPoint anchor = DataToDevice(frame, tag.curve1, tag.X2, tag.Y2);
  const std::string text = TagText(tag, paint.tagFormat);
  const int width = dc.TextWidth(text);
  const int height = dc.GetMetrics().height;
  // The text stands on the side of the anchor away from the point; the
  // leader starts at the text's near end, on its bottom or top.
  const bool pointLeft = point.x < anchor.x;
  const int left = pointLeft ? anchor.x : anchor.x - width;
  const bool anchorAbove = anchor.y < point.y;
  const Rect box{left, anchorAbove ? anchor.y : anchor.y - height, left + width, anchorAbove ? anchor.y + height : anchor.y};
  const DrawPoint leader{pointLeft ? box.left : box.right, anchorAbove ? box.bottom : box.top};
  const int line = colours.line == kNoColour ? colours.text : colours.line;
  dc.SelectPen(SlotPen(line, tag.style.weight));
  dc.DrawClippedLine(leader.x, leader.y, point.x, point.y);
  dc.DrawClippedLine(box.left, box.bottom, box.right, box.bottom);
  dc.SetTextColor(line);
  dc.TextOut(box.left, box.top, text);
}

void DrawText(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object, const ObjectColours& colours) {
  const DrawPoint at = DataToDevice(frame, object.curve1, object.X1, object.Y1);
  const int height = dc.GetMetrics().height;
  const Rect box{at.x, at.y - height, at.x + dc.TextWidth(object.text), at.y};
  if (colours.fill != kNoColour) dc.FillRect(box, SlotBrush(colours.fill));
  if (colours.line != kNoColour) dc.FrameRect(box, SlotBrush(colours.line));
  dc.SetTextColor(colours.text);
  dc.TextOut(box.left, box.top, object.text);
}

void DrawPolygon(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& poly, const ObjectColours& colours) {
  if (poly.vertices.empty()) return;
  std::vector<DrawPoint> points;
  for (int i = 0; i < static_cast<int>(poly.vertices.size()); ++i) points.push_back(PolyVertexToDevice(frame, poly, i));
  dc.SelectPen(colours.line == kNoColour ? NullPen() : SlotPen(colours.line, poly.style.weight));
  if (colours.fill == kNoColour) {
    dc.Polyline(points);
    return;
  }
  points.push_back(points.front());
  dc.SelectBrush(colours.fill);
  dc.Polygon(points);
}

// Lines, ellipses, rectangles, diamonds, arcs and pies between their two
// points on curve 1.
void DrawShape(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object, const ObjectColours& colours,
               const PlotObjectPaint& paint, int background) {
  const DrawPoint first = DataToDevice(frame, object.curve1, object.X1, object.Y1);
  const DrawPoint second = DataToDevice(frame, object.curve1, object.X2, object.Y2);
  ObjectStyle style = object.style;
  style.colour = static_cast<std::uint8_t>(colours.line);
  GraphicPaint shape;
  shape.selected = object.Selected();
  shape.selectionSlot = paint.selectionColour;
  shape.backgroundSlot = background;
  DrawGraphicShape(dc, object.kindWord, style, {first.x, first.y, second.x, second.y}, shape);
}

bool IsDrawn(const PlotObjectFrame& frame, const PlotObject& object, const PlotObjectPaint& paint) {
  if (object.curve1 >= frame.CurveCount()) return false;
  return object.First == paint.pass && !object.Orphaned() && object.analysis == paint.analysisKind + 1;
}

}  // namespace

std::string TagText(const PlotObject& tag, const NumberFormat& format) {
  return FormattedValue(tag.X1, format) + ',' + FormattedValue(tag.Y1, format);
}

void DrawPlotObjects(DrawContext& dc, const PlotObjectFrame& frame, const std::vector<PlotObject>& objects,
                     const PlotObjectPaint& paint) {
  for (const PlotObject& object : objects) {
    if (!IsDrawn(frame, object, paint)) continue;
    const bool attached = frame.IsDrawnCurve(object.curve1);
    dc.Save();
    dc.SelectFont(object.font);
    dc.SetTransparentText(true);
    if (attached) {
      const Rect plot = frame.layouts[static_cast<std::size_t>(object.curve1)].plot;
      dc.ClipToRect({plot.left + 1, plot.top + 1, plot.right - 1, plot.bottom - 1});
    }
    const int background = attached ? paint.plotBackground : paint.windowBackground;
    const ObjectColours colours = ColoursOf(dc, object, paint, background);
    switch (object.Kind()) {
      case kObjectTag:
        DrawTag(dc, frame, object, colours, paint);
        break;
      case kObjectText:
        DrawText(dc, frame, object, colours);
        break;
      case kObjectPoly:
        DrawPolygon(dc, frame, object, colours);
        break;
      default:
        DrawShape(dc, frame, object, colours, paint, background);
        break;
    }
    if (attached) dc.ResetClip();
    dc.Restore();
  }
}
