/*
 * Draws a plot's graphic objects, measures the rectangles they cover and finds the one under a
 * point. DrawPlotObjects filters the list, sets up font and clip for one object, settles its
 * colours and hands it to the routine for its kind; PlotObjectBounds makes the same choice by kind
 * for hit tests. Tags and texts share their geometry helpers between both paths, while measures
 * work out theirs in each. Text sizes come from the font selected in the draw context, so it has
 * to be selected before a text is measured.
 */
#include "plots/plot_object_painter.h"

#include <algorithm>
#include <cmath>

#include "core/format_number.h"
#include "shell/graphic_shape_painter.h"
#include "shell/paint_primitives.h"

namespace {

constexpr int kContrastFlip = 15;  // a colour slot XOR 15 stands out from the slot
constexpr int kArrowSize = 4;
constexpr Rect kNoBounds{-1, -1, -1, -1};

std::string FormattedValue(double value, const NumberFormat& format) {
  std::string text;
  FormatNumber(text, value, format.digits, format.style, 0);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A colour that would vanish on its background is drawn in the contrast
// slot for this paint; the object keeps its own colour.
int VisibleSlot(const DrawContext& dc, int slot, int background) {
  // The colours behind the slots are compared, not the slot numbers, since two slots can hold the
  // same colour. Slot 15 on background slot 15 becomes 15 ^ 15 = 0; kNoColour passes through
  // unchanged, so a missing line does not turn into a visible one.
  if (slot == kNoColour || dc.GetColor(slot) != dc.GetColor(background)) return slot;
  return slot ^ kContrastFlip;
}

// The slots settled for one paint of one object. A line or fill of kNoColour means no outline or
// no fill, except that tags and measures then draw their lines in the text colour.
struct ObjectColours {
  int line;
  int fill;
  int text;
};

ObjectColours ColoursOf(const DrawContext& dc, const PlotObject& object, const PlotObjectPaint& paint, int background) {
  if (object.Selected()) {
    // An object without a fill stays unfilled while selected, so that the selection does not hide
    // what lies behind it.
    const int fill = object.style.fillColour == kNoColour ? kNoColour : paint.selectionColour;
    return {paint.selectionColour, fill, paint.selectionColour};
  }
  // A fill in the background's colour is kept, since it can serve to cover what lies behind the
  // object.
  return {VisibleSlot(dc, object.style.colour, background), object.style.fillColour,
          VisibleSlot(dc, object.font.colour, background)};
}

struct TagGeometry {
  DrawPoint point;   // the data point
  DrawPoint leader;  // where the leader leaves the text
  Rect box;          // the text's
  std::string text;
};

// The text starts at the anchor and runs away from the point; it stands
// below an anchor above the point, else above it; the leader leaves the
// text's end nearer the point, at its bottom or top.
TagGeometry TagShape(const TextMeasurer& dc, const PlotObjectFrame& frame, const PlotObject& tag, const NumberFormat& format) {
  TagGeometry g;
  g.point = DataToDevice(frame, tag.curve1, tag.X1, tag.Y1);
  const DrawPoint anchor = DataToDevice(frame, tag.curve1, tag.X2, tag.Y2);
  g.text = TagText(tag, format);
  const int width = dc.TextWidth(g.text);
  const int height = dc.GetMetrics().height;
  // With the point at (100, 200), the anchor at (150, 120) and a text 40 by 16, the box is 150 to
  // 190 across and 120 to 136 down, and the leader runs from (150, 136) to the point.
  const bool pointLeft = g.point.x < anchor.x;
  const int left = pointLeft ? anchor.x : anchor.x - width;
  const bool anchorAbove = anchor.y < g.point.y;
  g.box = {left, anchorAbove ? anchor.y : anchor.y - height, left + width, anchorAbove ? anchor.y + height : anchor.y};
  g.leader = {pointLeft ? g.box.left : g.box.right, anchorAbove ? g.box.bottom : g.box.top};
  return g;
}

void DrawTag(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& tag, const ObjectColours& colours,
             const PlotObjectPaint& paint) {
  const TagGeometry g = TagShape(dc, frame, tag, paint.tagFormat);
  // A tag without a line colour takes the text's, so its leader still shows; otherwise the text is
  // written in the line colour too.
  const int line = colours.line == kNoColour ? colours.text : colours.line;
  dc.SelectPen(SlotPen(line, tag.style.weight));
  dc.SelectBrush(line);
  dc.DrawClippedLine(g.leader.x, g.leader.y, g.point.x, g.point.y);
  dc.DrawClippedLine(g.box.left, g.box.bottom, g.box.right, g.box.bottom);
  if ((tag.kindWord & (kStyleArrowF | kStyleArrow)) != 0)
    DrawArrowHead(dc, g.leader, g.point, (tag.kindWord & kStyleArrowF) != 0, kArrowSize);
  dc.SetTextColor(line);
  dc.TextOut(g.box.left, g.box.top, g.text);
}

// A text stands with its bottom on its point.
Rect TextBox(const TextMeasurer& dc, const PlotObjectFrame& frame, const PlotObject& object) {
  const DrawPoint at = DataToDevice(frame, object.curve1, object.X1, object.Y1);
  return {at.x, at.y - dc.GetMetrics().height, at.x + dc.TextWidth(object.text), at.y};
}

void DrawText(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object, const ObjectColours& colours) {
  const Rect box = TextBox(dc, frame, object);
  // The fill goes first, as it would cover the frame and the text.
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
  // Without a fill the vertices form an open line, the last not joined to the first. The first
  // vertex is repeated only for the filled shape.
  if (colours.fill == kNoColour) {
    dc.Polyline(points);
    return;
  }
  points.push_back(points.front());
  dc.SelectBrush(colours.fill);
  dc.Polygon(points);
}

// A measure's dimension line between its two points with the distance
// written on it: a vertical one (MeasureV) measures Y, at the X of its
// position; a horizontal one X, at the Y of its position. Dotted extension
// lines join the points to it.
void DrawMeasure(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& measure, const ObjectColours& colours,
                 const PlotObjectPaint& paint) {
  const bool vertical = measure.Kind() == kObjectMeasureV;
  const DrawPoint p1 = DataToDevice(frame, measure.curve1, measure.X1, measure.Y1);
  const DrawPoint p2 = DataToDevice(frame, measure.curve2, measure.X2, measure.Y2);
  // Posm is mapped on both axes, but only the X result is used for a vertical measure and only the
  // Y for a horizontal one. The position is read on curve 1's axes even when the second point lies
  // on another curve.
  const DrawPoint dimension = DataToDevice(frame, measure.curve1, measure.Posm, measure.Posm);
  const std::string text = FormattedValue(vertical ? std::abs(measure.Y2 - measure.Y1) : std::abs(measure.X2 - measure.X1),
                                          paint.tagFormat);
  const TextMetrics metrics = dc.GetMetrics();
  const int half = (metrics.height + metrics.externalLeading) / 2;
  const bool arrows = (measure.kindWord & (kStyleArrowF | kStyleArrow)) != 0;
  const bool filled = (measure.kindWord & kStyleArrowF) != 0;
  const int line = colours.line == kNoColour ? colours.text : colours.line;
  // Along the measured axis: a the low end's point, b the high end's.
  const DrawPoint a = vertical ? (p1.y <= p2.y ? p1 : p2) : (p1.x <= p2.x ? p1 : p2);
  const DrawPoint b = vertical ? (p1.y <= p2.y ? p2 : p1) : (p1.x <= p2.x ? p2 : p1);
  const int low = vertical ? a.y : a.x, high = vertical ? b.y : b.x;
  const int room = vertical ? high - low - half : high - low - dc.TextWidth(text);
  // t is the length of each of the two line pieces, with the text between them. For a horizontal
  // measure from 100 to 200 with a text 40 wide, room is 60 and t is 28, so the pieces run 100 to
  // 128 and 172 to 200, leaving 2 pixels on each side of the text. With too little room t is 0,
  // never negative.
  const int t = room / 2 < 2 ? 0 : room / 2 - 2;
  const int at = vertical ? dimension.x : dimension.y;
  // Swaps the coordinates for a vertical measure, so the code below serves both directions: along
  // runs on the measured axis, at is fixed.
  const auto point = [vertical, at](int along) { return vertical ? DrawPoint{at, along} : DrawPoint{along, at}; };
  dc.SelectPen(SlotPen(line, 1, PenStyle::kDot));
  dc.DrawClippedLine(a.x, a.y, point(low).x, point(low).y);
  dc.DrawClippedLine(point(high).x, point(high).y, b.x, b.y);
  dc.SelectPen(SlotPen(line, measure.style.weight));
  dc.SelectBrush(line);
  // Each piece is drawn from its outer end inwards, but the arrow head gets the inner point first,
  // as DrawTag passes the leader before the data point.
  for (const auto& [end, inner] : {std::pair{low, low + t}, std::pair{high, high - t}}) {
    dc.DrawClippedLine(point(end).x, point(end).y, point(inner).x, point(inner).y);
    if (arrows) DrawArrowHead(dc, point(inner), point(end), filled, kArrowSize);
  }
  const Rect box = vertical ? Rect{at - dc.TextWidth(text) / 2, low + t, at + dc.TextWidth(text) / 2 + 1, low + t + 2 * half}
                            : Rect{low + t, at - half, high - t, at + half};
  dc.SetTextColor(colours.text);
  dc.DrawText(text, box, kTextCentre);
}

// Lines, ellipses, rectangles, diamonds, arcs and pies between their two
// points on curve 1.
void DrawShape(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object, const ObjectColours& colours,
               const PlotObjectPaint& paint, int background) {
  const DrawPoint first = DataToDevice(frame, object.curve1, object.X1, object.Y1);
  const DrawPoint second = DataToDevice(frame, object.curve1, object.X2, object.Y2);
  // A copy, so that a contrast or selection colour never reaches the object. Only the line colour
  // is replaced here; the fill stays the object's own and the selection goes along in
  // GraphicPaint.
  ObjectStyle style = object.style;
  style.colour = static_cast<std::uint8_t>(colours.line);
  GraphicPaint shape;
  shape.selected = object.Selected();
  shape.selectionSlot = paint.selectionColour;
  shape.backgroundSlot = background;
  DrawGraphicShape(dc, object.kindWord, style, {first.x, first.y, second.x, second.y}, shape);
}

bool IsDrawn(const PlotObjectFrame& frame, const PlotObject& object, const PlotObjectPaint& paint) {
  // An index past the drawn curves hides the object, while -1 passes and is drawn as an absolute
  // one.
  if (object.curve1 >= frame.CurveCount()) return false;
  return object.First == paint.pass && !object.Orphaned() && object.analysis == paint.analysisKind + 1;
}

// Needs at least one point: the first one seeds the rectangle, as starting from zeros would pull
// in the device origin.
Rect Around(std::initializer_list<DrawPoint> points) {
  Rect r{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
  for (const DrawPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect PolygonBounds(const PlotObjectFrame& frame, const PlotObject& poly) {
  if (poly.vertices.empty()) return kNoBounds;
  const DrawPoint first = PolyVertexToDevice(frame, poly, 0);
  Rect r = Around({first});
  for (int i = 1; i < static_cast<int>(poly.vertices.size()); ++i) r = Union(r, Around({PolyVertexToDevice(frame, poly, i)}));
  return r;
}

// Besides the two points this takes in the ends of the dimension line, which can lie far from
// both. The written distance is not counted.
Rect MeasureBounds(const PlotObjectFrame& frame, const PlotObject& measure) {
  const DrawPoint p1 = DataToDevice(frame, measure.curve1, measure.X1, measure.Y1);
  const DrawPoint p2 = DataToDevice(frame, measure.curve2, measure.X2, measure.Y2);
  const DrawPoint at = DataToDevice(frame, measure.curve1, measure.Posm, measure.Posm);
  if (measure.Kind() == kObjectMeasureV) return Around({p1, p2, {at.x, p1.y}, {at.x, p2.y}});
  return Around({p1, p2, {p1.x, at.y}, {p2.x, at.y}});
}

}  // namespace

// The font is selected between Save and Restore because tag and text boxes depend on its
// measurements, and the caller gets its draw context back as it was. Absolute objects, with curve
// -1, have bounds too.
Rect PlotObjectBounds(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object,
                      const PlotObjectPaint& paint) {
  if (object.Kind() == 0 || object.curve1 >= frame.CurveCount()) return kNoBounds;
  dc.Save();
  dc.SelectFont(object.font);
  Rect bounds;
  switch (object.Kind()) {
    case kObjectTag: {
      const TagGeometry g = TagShape(dc, frame, object, paint.tagFormat);
      bounds = Union(g.box, Around({g.point, g.leader}));
      break;
    }
    case kObjectText:
      bounds = TextBox(dc, frame, object);
      break;
    case kObjectMeasureH:
    case kObjectMeasureV:
      bounds = MeasureBounds(frame, object);
      break;
    case kObjectPoly:
      bounds = PolygonBounds(frame, object);
      break;
    default:
      bounds = Around({DataToDevice(frame, object.curve1, object.X1, object.Y1),
                       DataToDevice(frame, object.curve1, object.X2, object.Y2)});
  }
  dc.Restore();
  return bounds;
}

bool HitTestPlotObject(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object,
                       const PlotObjectPaint& paint, DrawPoint point) {
  Rect r = PlotObjectBounds(dc, frame, object, paint);
  if (r.right < r.left) return false;
  // A horizontal line has no height and could hardly be hit without a margin: one from (10, 50) to
  // (90, 50) is hit from y 46 to 54. The thin case is tested first, so a selected thin object gets
  // 4 and not 2.
  const int grow = (r.right - r.left < 4 || r.bottom - r.top < 4) ? 4 : object.Selected() ? 2 : 0;
  r = {r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
  return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

int PlotObjectAt(DrawContext& dc, const PlotObjectFrame& frame, const std::vector<PlotObject>& objects,
                 const PlotObjectPaint& paint, DrawPoint point) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    const PlotObject& object = objects[static_cast<std::size_t>(i)];
    if (object.analysis != paint.analysisKind + 1 || object.Orphaned()) continue;
    // The search goes on after a hit, because later objects are drawn over earlier ones of the
    // same pass.
    if (HitTestPlotObject(dc, frame, object, paint, point)) found = i;
  }
  return found;
}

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
      // The clip lies one pixel inside the plot on each side, which keeps objects off its edge. It
      // is reset after each attached object, so an absolute one that follows can draw outside the
      // plot.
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
      case kObjectMeasureH:
      case kObjectMeasureV:
        DrawMeasure(dc, frame, object, colours, paint);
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
