/*
 * Builds new plot objects, turning device rectangles into data values on the axes of a curve.
 * NewPlotObject is the common path: it maps the corners, snaps measures and tags to curve points,
 * and records the alias ids last. The cursor tag and cursor measure go through it with a rectangle
 * made from the cursors' screen points, then overwrite the snapped result with the cursors' own
 * values. A branch label already has data coordinates, so it skips mapping and snapping.
 */
#include "plots/plot_object_creation.h"

#include "plots/cursor_painter.h"
#include "plots/plot_object_curves.h"

namespace {

constexpr int kTagTextRight = 20;   // the left cursor's tag text, right of its point
constexpr int kTagTextLeft = -60;   // the right cursor's, left of it
constexpr int kTagTextUp = -40;

void SnapPoint(const PlotObjectFrame& frame, const PointReader& read, DrawPoint at, bool onlyCurve, int& curve,
               double& x, double& y) {
  const NearestCurvePoint found = FindNearestCurvePoint(frame, read, at, curve, onlyCurve);
  // With no point found, the curve and the mapped coordinates stay as the caller set them.
  if (found.point < 0) return;
  curve = found.curve;
  x = found.x;
  y = found.y;
}

DrawPoint CursorPoint(const PlotObjectFrame& frame, int selected, int cursor) {
  // The index is used unchecked, so selected must be a valid group with a layout at the same
  // position.
  const PlotGroup& group = frame.curves[static_cast<std::size_t>(selected)];
  const GroupLayout& layout = frame.layouts[static_cast<std::size_t>(selected)];
  return CursorScreenPoint(group, layout, group, layout, cursor);
}

}  // namespace

void MapGraphicObjectToScreen(const PlotObjectFrame& frame, const Rect& rect, PlotObject& object) {
  // Works from device to data, whatever the name suggests. Polygons keep their points in vertices,
  // so the rectangle does not apply to them.
  if (object.Kind() == kObjectPoly) return;
  object.X1 = DeviceToData(frame, rect.left, object.curve1, kAxisX);
  object.Y1 = DeviceToData(frame, rect.top, object.curve1, kAxisY);
  // Text has one anchor, so its second point is left untouched.
  if (object.Kind() == kObjectText) return;
  // A measure's ends may sit on different curves, so its second corner is read on the axes of
  // curve2.
  const int second = object.IsMeasure() ? object.curve2 : object.curve1;
  object.X2 = DeviceToData(frame, rect.right, second, kAxisX);
  object.Y2 = DeviceToData(frame, rect.bottom, second, kAxisY);
}

void SnapPlotObjectToCurves(const PlotObjectFrame& frame, const PointReader& read, PlotObject& object, const Rect& rect,
                            bool onlyCurve1) {
  // Absolute objects have no curve to snap to, and kinds other than measures and tags keep their
  // drawn corners.
  if (object.curve1 < 0 || (!object.IsMeasure() && object.Kind() != kObjectTag)) return;
  SnapPoint(frame, read, {rect.left, rect.top}, onlyCurve1, object.curve1, object.X1, object.Y1);
  if (object.Kind() == kObjectTag) {
    object.curve2 = object.curve1;
    // The snap may have moved the tag to another curve, so its second corner is mapped again on
    // that curve's axes; it is not snapped itself.
    object.X2 = DeviceToData(frame, rect.right, object.curve1, kAxisX);
    object.Y2 = DeviceToData(frame, rect.bottom, object.curve1, kAxisY);
    return;
  }
  // The second search starts from the curve the first end landed on. With onlyCurve1 it is held to
  // that curve, otherwise curve2 may become a different one.
  object.curve2 = object.curve1;
  SnapPoint(frame, read, {rect.right, rect.bottom}, onlyCurve1, object.curve2, object.X2, object.Y2);
}

PlotObject NewPlotObject(const PlotObjectFrame& frame, const PointReader& read, const NewObjectSettings& settings,
                         std::uint16_t kindWord, int curve, const Rect& rect) {
  PlotObject object;
  object.font = settings.font;
  object.style.colour = settings.font.colour;
  object.kindWord = kindWord;
  object.analysis = settings.analysisKind + 1;
  // Both curves must be set before the mapping, which reads them to choose the axes.
  object.curve1 = object.curve2 = curve;
  MapGraphicObjectToScreen(frame, rect, object);
  // The dimension line is taken from the drawn corners before snapping: corners at Y 2 and 6 put
  // it at 4, wherever the ends then snap to.
  if (object.Kind() == kObjectMeasureH) object.Posm = (object.Y1 + object.Y2) / 2;
  if (object.Kind() == kObjectMeasureV) object.Posm = (object.X1 + object.X2) / 2;
  if (object.IsMeasure() || object.Kind() == kObjectTag) {
    object.kindWord |= kStyleLocked;
    SnapPlotObjectToCurves(frame, read, object, rect, false);
  }
  // Read after the snap, which can change both curves, so that the ids match the final ones.
  object.alias1 = CurveAliasId(frame.curves, object.curve1);
  object.alias2 = CurveAliasId(frame.curves, object.curve2);
  return object;
}

PlotObject NewCursorTag(const PlotObjectFrame& frame, const PointReader& read, const NewObjectSettings& settings,
                        int selected, int cursor) {
  const DrawPoint point = CursorPoint(frame, selected, cursor);
  // For a cursor at (300, 200), the left one's rectangle ends at (320, 160) and the right one's at
  // (240, 160).
  const int dx = cursor == 0 ? kTagTextRight : kTagTextLeft;
  PlotObject tag = NewPlotObject(frame, read, settings, kObjectTag | kStyleArrowF, selected,
                                 {point.x, point.y, point.x + dx, point.y + kTagTextUp});
  // The tag stands on the cursor's own point, whatever lies nearer on screen.
  const PlotGroup& group = frame.curves[static_cast<std::size_t>(selected)];
  const auto c = static_cast<std::size_t>(cursor);
  tag.curve1 = tag.curve2 = selected;
  tag.alias1 = tag.alias2 = group.AliasID;
  tag.X1 = group.CursorX[c];
  // For a digital group, Y1 keeps the value NewPlotObject gave it instead of the cursor's.
  if (group.Digital == 0) tag.Y1 = group.CursorY[c];
  return tag;
}

PlotObject NewCursorMeasure(const PlotObjectFrame& frame, const PointReader& read, const NewObjectSettings& settings,
                            int selected, std::uint16_t kind) {
  const DrawPoint left = CursorPoint(frame, selected, 0);
  const DrawPoint right = CursorPoint(frame, selected, 1);
  PlotObject measure = NewPlotObject(frame, read, settings, kind | kStyleArrowF, selected, {left.x, left.y, right.x, right.y});
  const PlotGroup& group = frame.curves[static_cast<std::size_t>(selected)];
  // Snapping may have chosen a nearer curve or point, so both ends are put back on the selected
  // group with the exact cursor values.
  measure.curve1 = measure.curve2 = selected;
  measure.alias1 = measure.alias2 = group.AliasID;
  measure.X1 = group.CursorX[0];
  measure.Y1 = group.CursorY[0];
  measure.X2 = group.CursorX[1];
  measure.Y2 = group.CursorY[1];
  // Worked out again because the ends were just replaced: cursor Y values 1 and 5 give 3. The
  // comparison needs kind to be the bare kind code, without style bits.
  measure.Posm = kind == kObjectMeasureH ? (measure.Y1 + measure.Y2) / 2 : (measure.X1 + measure.X2) / 2;
  return measure;
}

PlotObject NewBranchLabel(const PlotObjectFrame& frame, const NewObjectSettings& settings, std::string text, double x,
                          double y, int curve, int backgroundColour) {
  PlotObject label;
  label.kindWord = kObjectText;
  label.text = std::move(text);
  label.font = settings.font;
  label.analysis = settings.analysisKind + 1;
  label.style.colour = kNoColour;
  // Only the low 8 bits of the background colour are kept.
  label.style.fillColour = static_cast<std::uint8_t>(backgroundColour);
  label.curve1 = label.curve2 = curve;
  label.alias1 = label.alias2 = CurveAliasId(frame.curves, curve);
  // Both points coincide, as the label stands at a single data position.
  label.X1 = label.X2 = x;
  label.Y1 = label.Y2 = y;
  return label;
}
