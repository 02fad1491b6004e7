/*
 * Turns mouse presses, drags and edit commands on a plot into changes of the shared object list. A
 * press can start one of three states: drag_ (a new shape or a handle resize), move_ (the
 * selection) or polygonPending_ (a polygon at the list's head); TrackObject updates it, and
 * EndObject or FinishObject ends it. Coordinates are kept as data values and pass through device
 * pixels while something is dragged. An edit such as Cut or Paste saves an undo step before it
 * touches the list and calls Changed after it, while a mere change of selection just repaints.
 */
#include "plots/plot_object_tools.h"

#include "plots/branch_labels.h"

#include <algorithm>

#include "plots/plot_mouse.h"
#include "plots/plot_object_curves.h"
#include "shell/command_ids.h"
#include "shell/graphic_shape_painter.h"
#include "shell/paint_pass.h"
#include "shell/resize_handles.h"

namespace {

// The kind word each drawing mode makes; measures and tags start with an
// arrow head and only over a curve.
struct ModeKind {
  int mode;
  std::uint16_t kindWord;
  bool onCurve;
};
// StartObject handles text and polygon modes before it searches this table; a mode found in
// neither place starts nothing.
constexpr ModeKind kModeKinds[] = {
    {kModeLine, kObjectLine, false},
    {kModeEllipse, kObjectEllipse, false},
    {kModeRectangle, kObjectRectangle, false},
    {kModeDiamond, kObjectDiamond, false},
    {kModeArc, kObjectArc, false},
    {kModePie, kObjectPie, false},
    {17579, kObjectMeasureH | kStyleArrowF, true},
    {17580, kObjectMeasureV | kStyleArrowF, true},
    {17581, kObjectTag | kStyleArrowF, true},
};

constexpr int kOutlineSlot = 15;  // exclusive-or white: drawing twice restores the plot
constexpr int kHandleReach = 3;   // pixels from a handle's centre that still take it

// Edges count as inside, so rectangles that merely touch intersect: one ending at x = 10 meets one
// starting at x = 10.
bool Intersect(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void SetSelected(PlotObject& object, bool selected) {
  if (selected) {
    object.style.state |= kStateSelected;
  } else {
    object.style.state &= static_cast<std::uint8_t>(~kStateSelected);
  }
}

}  // namespace

// The list is built on the first call and shared by all callers, who fill and read it through the
// reference.
std::vector<PlotObject>& PlotObjectClipboard() {
  static std::vector<PlotObject> clipboard;
  return clipboard;
}

// Objects of the painted kind alone take part; analysis is one-based, so kind 0 looks at analysis
// 1. With both flags a touched object is first selected and then turned round, so it ends
// deselected whatever it was. With neither flag a touched object keeps its state and the others
// are deselected.
bool SelectPlotObjectsInRect(DrawContext& dc, const PlotObjectFrame& frame, std::vector<PlotObject>& objects,
                             const PlotObjectPaint& paint, const Rect& box, int flags) {
  const Rect grown{box.left, box.top, box.right + 1, box.bottom + 1};
  bool changed = false;
  for (PlotObject& object : objects) {
    if (object.analysis != paint.analysisKind + 1 || object.Orphaned()) continue;
    Rect r = PlotObjectBounds(dc, frame, object, paint);
    // Inverted bounds mean there is nothing to touch, and the object keeps its selection as it is.
    if (r.right < r.left) continue;
    // A thin or tiny object gets 4 pixels on each side so that a box can catch it: a width from 10
    // to 12 becomes 6 to 16. Both directions grow even if just one is narrow.
    if (r.right - r.left < 4 || r.bottom - r.top < 4) r = {r.left - 4, r.top - 4, r.right + 4, r.bottom + 4};
    const bool was = object.Selected();
    bool now = was;
    if (Intersect(r, grown)) {
      if (flags & kBoxSelect) now = true;
      if (flags & kBoxToggle) now = !now;
    } else if (!(flags & kBoxToggle)) {
      now = false;
    }
    SetSelected(object, now);
    changed = changed || now != was;
  }
  return changed;
}

// Covers the whole list, objects of other analysis kinds included, and leaves the repaint to the
// caller, who learns from the result whether one is needed.
bool PlotObjectTools::Deselect() {
  bool changed = false;
  for (PlotObject& object : objects_.list) {
    changed = changed || object.Selected();
    SetSelected(object, false);
  }
  return changed;
}

int ResizeHandleMoves(std::uint16_t kind, DrawPoint first, DrawPoint second, Point point) {
  if (kind == kObjectLine) {
    // If both ends are within reach, the first one is taken.
    if (PointNear(first.x, first.y, point, kHandleReach)) return kMoveFirstX | kMoveFirstY;
    return PointNear(second.x, second.y, point, kHandleReach) ? kMoveSecondX | kMoveSecondY : 0;
  }
  // The two points may lie in any order, so the handle is sought on the normalized rectangle and
  // its edges are then traced back to the points. With first (100, 50) and second (20, 90) the
  // right edge lies at first.x, so its handle gives kMoveFirstX, and the top right corner adds
  // kMoveFirstY.
  const Rect box = NormalizeRect({first.x, first.y, second.x, second.y});
  const int edges = HitTestResizeHandle(box, point, kHandleReach, kAllHandles);
  // Each edge belongs to the point that lies on it (the first on a tie).
  const bool firstLeft = first.x <= second.x, firstTop = first.y <= second.y;
  int moves = 0;
  if (edges & kEdgeLeft) moves |= firstLeft ? kMoveFirstX : kMoveSecondX;
  if (edges & kEdgeRight) moves |= firstLeft ? kMoveSecondX : kMoveFirstX;
  if (edges & kEdgeTop) moves |= firstTop ? kMoveFirstY : kMoveSecondY;
  if (edges & kEdgeBottom) moves |= firstTop ? kMoveSecondY : kMoveFirstY;
  return moves;
}

// The result is a pair of points held in a Rect and may be inverted. Points (10, 10) and (50, 40)
// with kMoveSecondX and the mouse at (5, 99) give {10, 10, 5, 40}: the second x has crossed the
// first, and the mouse's y is ignored.
Rect ResizedPoints(DrawPoint first, DrawPoint second, int moves, Point point) {
  const auto take = [moves](int bit, int kept, int moved) { return (moves & bit) != 0 ? moved : kept; };
  return {take(kMoveFirstX, first.x, point.x), take(kMoveFirstY, first.y, point.y),
          take(kMoveSecondX, second.x, point.x), take(kMoveSecondY, second.y, point.y)};
}

// Zero moves marks a new shape, because StartResize never stores a drag without a moved
// coordinate.
Rect PlotObjectTools::NewObjectDrag::Corners() const {
  if (moves == 0) return {anchor.x, anchor.y, current.x, current.y};
  return ResizedPoints({anchor.x, anchor.y}, {second.x, second.y}, moves, current);
}

// Searches from the end of the list, so the last matching object wins where handles overlap. The
// kind test relies on the resizable shapes having values from kObjectLine to kObjectPie.
bool PlotObjectTools::StartResize(Point point) {
  const PlotObjectFrame frame = host_.frame();
  for (int i = static_cast<int>(objects_.list.size()) - 1; i >= 0; --i) {
    const PlotObject& object = objects_.list[static_cast<std::size_t>(i)];
    const std::uint16_t kind = object.Kind();
    if (!Ours(object) || !object.Selected() || kind < kObjectLine || kind > kObjectPie) continue;
    const DrawPoint first = DataToDevice(frame, object.curve1, object.X1, object.Y1);
    const DrawPoint second = DataToDevice(frame, object.curve1, object.X2, object.Y2);
    const int moves = ResizeHandleMoves(kind, first, second, point);
    if (moves == 0) continue;
    // The drag remembers the object by its index, so the list must not gain or lose entries before
    // EndObject uses it.
    drag_ = NewObjectDrag{object.kindWord, object.curve1, {first.x, first.y}, point, false, i, {second.x, second.y}, moves};
    return true;
  }
  return false;
}

// Returns true when a resize or a move has begun, and false for a press on empty plot or with
// Shift. Handles are tried before objects, so a selected shape can be resized even where another
// object lies under its handle.
bool PlotObjectTools::SelectObjectsAt(int keyFlags, Point point) {
  if ((keyFlags & kPlotMouseShift) == 0 && StartResize(point)) return true;
  int hit = -1;
  host_.measure([&](DrawContext& dc) {
    hit = PlotObjectAt(dc, host_.frame(), objects_.list, host_.paint(), {point.x, point.y});
  });
  const bool toggle = (keyFlags & kPlotMouseShift) != 0;
  // A press on an object that is already selected keeps the whole selection, so that several
  // objects can be moved together; going on to Deselect would leave just this one.
  if (hit >= 0 && !toggle && objects_.list[static_cast<std::size_t>(hit)].Selected()) {
    move_ = MoveDrag{point, point, -1, false};
    return true;
  }
  bool changed = toggle ? false : Deselect();
  if (hit >= 0) {
    PlotObject& object = objects_.list[static_cast<std::size_t>(hit)];
    SetSelected(object, toggle ? !object.Selected() : true);
    changed = true;
  }
  if (changed) host_.repaint();
  if (hit < 0 || toggle) return false;
  move_ = MoveDrag{point, point, -1, false};
  return true;
}

bool PlotObjectTools::AnySelected() const {
  return std::any_of(objects_.list.begin(), objects_.list.end(),
                     [this](const PlotObject& object) { return Ours(object) && object.Selected(); });
}

void PlotObjectTools::Changed() {
  objects_.Changed();
  host_.repaint();
}

// The clipboard is emptied first, so copying without a selection leaves it empty. Cut avoids this
// by testing AnySelected before it calls Copy.
void PlotObjectTools::Copy() {
  std::vector<PlotObject>& clipboard = PlotObjectClipboard();
  clipboard.clear();
  for (const PlotObject& object : objects_.list)
    if (Ours(object) && object.Selected()) clipboard.push_back(object);
}

void PlotObjectTools::Cut() {
  if (!AnySelected()) return;
  // The undo step copies the list, so it must be saved before the erase, and Copy must run while
  // the objects are still there.
  objects_.SaveUndo(undo_, "Cut");
  Copy();
  std::erase_if(objects_.list, [this](const PlotObject& object) { return Ours(object) && object.Selected(); });
  Changed();
}

void PlotObjectTools::Clear() {
  if (!AnySelected()) return;
  objects_.SaveUndo(undo_, "Clear");
  std::erase_if(objects_.list, [this](const PlotObject& object) { return Ours(object) && object.Selected(); });
  Changed();
}

// The pasted objects keep their data points and become this kind's, each
// selected, at the head of the list.
void PlotObjectTools::Paste() {
  if (!ClipboardHolds()) return;
  // Saved before Deselect, so undoing the paste also brings back the former selection.
  objects_.SaveUndo(undo_, "Paste");
  Deselect();
  // The analysis is changed in a copy, which leaves the clipboard as it was for another paste into
  // any kind.
  std::vector<PlotObject> pasted = PlotObjectClipboard();
  for (PlotObject& object : pasted) {
    object.analysis = Kind() + 1;
    SetSelected(object, true);
  }
  objects_.list.insert(objects_.list.begin(), pasted.begin(), pasted.end());
  Changed();
}

void PlotObjectTools::AddBranchLabels(int group, std::span<const BranchLabel> labels, bool saveUndo) {
  if (labels.empty()) return;
  if (saveUndo) objects_.SaveUndo(undo_, "Label Waveform");
  Deselect();
  const PlotObjectFrame frame = host_.frame();
  const NewObjectSettings settings = host_.settings();
  const int background = host_.paint().plotBackground;
  for (const BranchLabel& label : labels) {
    PlotObject object = NewBranchLabel(frame, settings, label.text, label.x, label.y, group, background);
    SetSelected(object, true);
    // Each label goes in at the head, so labels A, B, C end up in the list as C, B, A.
    objects_.list.insert(objects_.list.begin(), std::move(object));
  }
  Changed();
}

void PlotObjectTools::RemoveAll() {
  // Nothing is stored or marked as modified if the list held no such object.
  if (DeletePlotObjectsOfKind(objects_.list, Kind())) Changed();
}

bool PlotObjectTools::AnyOfKind() const {
  return std::any_of(objects_.list.begin(), objects_.list.end(), [this](const PlotObject& object) { return Ours(object); });
}

// Selecting is no edit of the document, so there is no undo step and no call of Changed.
void PlotObjectTools::SelectAll() {
  for (PlotObject& object : objects_.list)
    if (Ours(object)) SetSelected(object, true);
  host_.repaint();
}

// True tells the caller that a drag is under way. Text mode returns false because its sheet has
// already been run and closed by then.
bool PlotObjectTools::StartObject(int mode, int group, Point point) {
  if (mode == cmd::kTextMode) {
    AddTextAtPoint(group, point);
    return false;
  }
  if (mode == kModePolygon) return AddPolygonVertex(group, point);
  for (const ModeKind& row : kModeKinds) {
    if (row.mode != mode) continue;
    // Tested before Deselect, so a press that misses the curves leaves the selection alone.
    if (row.onCurve && group < 0) return false;
    Deselect();
    drag_ = NewObjectDrag{row.kindWord, group, point, point, false};
    return true;
  }
  return false;
}

// Measures and tags show their outline as a line from point to point.
void PlotObjectTools::DrawOutline() {
  // Reads drag_ without a test, so callers must make sure that a drag exists.
  const NewObjectDrag& drag = *drag_;
  const std::uint16_t kind = drag.kindWord & kObjectKindMask;
  const bool lineLike = kind == kObjectMeasureH || kind == kObjectMeasureV || kind == kObjectTag;
  // The other shapes lose just the arrow flag and keep the remaining bits of their kind word.
  const std::uint16_t outlineKind = lineLike ? static_cast<std::uint16_t>(kObjectLine) : static_cast<std::uint16_t>(drag.kindWord & ~kStyleArrowF);
  host_.measure([&](DrawContext& dc) {
    dc.Save();
    dc.SetRasterOp(RasterOp::kXor);
    dc.SelectPen(SlotPen(kOutlineSlot));
    dc.SelectBrush(NullBrush());
    ObjectStyle style;
    style.colour = kOutlineSlot;
    GraphicPaint paint;
    paint.pass = kPassGhost;
    DrawGraphicShape(dc, outlineKind, style, drag.Corners(), paint);
    dc.Restore();
  });
}

void PlotObjectTools::TrackObject(Point point) {
  if (polygonPending_) return SetLastVertex(point);
  if (move_) {
    if (move_->outlineShown) DrawMoveOutline();
    move_->current = point;
    DrawMoveOutline();
    move_->outlineShown = true;
    return;
  }
  if (!drag_) return;
  // The old outline is drawn again at its old place to remove it. Setting current first would
  // leave it on the plot and put a second one beside it.
  if (drag_->outlineShown) DrawOutline();
  drag_->current = point;
  DrawOutline();
  drag_->outlineShown = true;
}

void PlotObjectTools::EndObject(Point point) {
  if (polygonPending_) return SetLastVertex(point);
  if (move_) {
    move_->current = point;
    FinishMove();
    return;
  }
  if (!drag_) return;
  // The outline must go before drag_ is reset, since DrawOutline takes its corners from there.
  if (drag_->outlineShown) DrawOutline();
  NewObjectDrag drag = *drag_;
  drag_.reset();
  if (drag.resized >= 0) {
    PlotObject& object = objects_.list[static_cast<std::size_t>(drag.resized)];
    drag.current = point;
    const Rect rect = drag.Corners();
    objects_.SaveUndo(undo_, "Resize Object");
    MapGraphicObjectToScreen(host_.frame(), rect, object);
    return Changed();
  }
  // A press and release on the same pixel makes no object and no undo step.
  if (point.x == drag.anchor.x && point.y == drag.anchor.y) return;
  PlotObject object = NewPlotObject(host_.frame(), host_.reader(), host_.settings(), drag.kindWord, drag.curve,
                                    {drag.anchor.x, drag.anchor.y, point.x, point.y});
  objects_.SaveUndo(undo_, "Add " + std::string(ObjectKindName(object.kindWord)));
  objects_.list.insert(objects_.list.begin(), std::move(object));
  Changed();
}

void PlotObjectTools::AddTextAtPoint(int curve, Point point) {
  if (textSheet_ == nullptr) return;
  const PlotObjectFrame frame = host_.frame();
  const NewObjectSettings settings = host_.settings();
  PlotObject text;
  text.kindWord = kObjectText;
  text.font = settings.font;
  text.style.colour = kNoColour;
  text.analysis = settings.analysisKind + 1;
  text.curve1 = text.curve2 = curve;
  text.alias1 = text.alias2 = CurveAliasId(frame.curves, curve);
  // Both points of the text are set to the press, as a rectangle without size.
  MapGraphicObjectToScreen(frame, {point.x, point.y, point.x, point.y}, text);
  // The list, the selection and the undo steps are touched after the sheet has been accepted with
  // some text, so a cancelled sheet leaves no trace.
  if (!textSheet_->Run(text, frame, curve, true) || text.text.empty()) return;
  Deselect();
  objects_.SaveUndo(undo_, "Add Text");
  objects_.list.insert(objects_.list.begin(), std::move(text));
  Changed();
}

bool PlotObjectTools::EditObjectAt(Point point) {
  int hit = -1;
  host_.measure([&](DrawContext& dc) {
    hit = PlotObjectAt(dc, host_.frame(), objects_.list, host_.paint(), {point.x, point.y});
  });
  if (hit < 0) return false;
  PlotObject& object = objects_.list[static_cast<std::size_t>(hit)];
  const bool text = object.Kind() == kObjectText;
  // The editor works on a copy, so cancelling changes nothing and the undo step still gets the old
  // object. The copy is deselected, so an accepted edit also ends the object's selection.
  PlotObject edited = object;
  SetSelected(edited, false);
  // A cancelled or absent editor still returns true, because the result says that an object was
  // hit, not that it changed.
  if (text && (textSheet_ == nullptr || !textSheet_->Run(edited, host_.frame(), object.curve1, false))) return true;
  if (!text && (objectDialog_ == nullptr || !objectDialog_->Run(edited, host_.frame(), host_.groupAt(point)))) return true;
  objects_.SaveUndo(undo_, text ? "Text change" : "Change Object");
  objects_.list[static_cast<std::size_t>(hit)] = std::move(edited);
  Changed();
  return true;
}

// The selected objects' bounds, moved with the mouse.
void PlotObjectTools::DrawMoveOutline() {
  // The objects themselves stay put during the drag, so the offset is taken from the press and not
  // from the last mouse position.
  const int dx = move_->current.x - move_->start.x, dy = move_->current.y - move_->start.y;
  host_.measure([&](DrawContext& dc) {
    const PlotObjectFrame frame = host_.frame();
    dc.Save();
    dc.SetRasterOp(RasterOp::kXor);
    dc.SelectPen(SlotPen(kOutlineSlot));
    dc.SelectBrush(NullBrush());
    for (const PlotObject& object : objects_.list) {
      if (!Ours(object) || !object.Selected()) continue;
      const Rect r = PlotObjectBounds(dc, frame, object, host_.paint());
      dc.Rectangle({r.left + dx, r.top + dy, r.right + dx + 1, r.bottom + dy + 1});
    }
    dc.Restore();
  });
}

void PlotObjectTools::FinishMove() {
  MoveDrag move = *move_;
  // Must come before move_ is reset, because DrawMoveOutline reads the offset from it.
  if (move.outlineShown) DrawMoveOutline();
  move_.reset();
  const int dx = move.current.x - move.start.x, dy = move.current.y - move.start.y;
  // A press without movement was a plain selection and needs no undo step.
  if (dx == 0 && dy == 0) return;
  objects_.SaveUndo(undo_, "Move");
  const PlotObjectFrame frame = host_.frame();
  // The curve is looked up once, at the release point, so the whole selection is offered the same
  // one; -1 leaves each object on its own curve.
  const int group = host_.groupAt ? host_.groupAt(move.current) : -1;
  for (PlotObject& object : objects_.list)
    if (Ours(object) && object.Selected()) MovePlotObject(frame, object, dx, dy, group);
  Changed();
}

namespace {

DrawPoint Moved(DrawPoint point, int dx, int dy) { return {point.x + dx, point.y + dy}; }

void MovePolygon(const PlotObjectFrame& frame, PlotObject& poly, int dx, int dy, int group) {
  std::vector<DrawPoint> device;
  // All vertices are turned into pixels before curve1 changes. Doing both in one loop would read
  // the later vertices on the new curve's scale.
  for (int i = 0; i < static_cast<int>(poly.vertices.size()); ++i) device.push_back(Moved(PolyVertexToDevice(frame, poly, i), dx, dy));
  if (poly.curve1 >= 0 && group >= 0) poly.curve1 = poly.curve2 = group;
  for (std::size_t i = 0; i < poly.vertices.size(); ++i) {
    PolyVertex& vertex = poly.vertices[i];
    // x and y are tested apart, so a vertex with one fixed coordinate still moves in the other
    // direction.
    if (vertex.xWord == kVertexNumber) vertex.x = DeviceToData(frame, device[i].x, poly.curve1, kAxisX);
    if (vertex.yWord == kVertexNumber) vertex.y = DeviceToData(frame, device[i].y, poly.curve1, kAxisY);
  }
}

}  // namespace

void MovePlotObject(const PlotObjectFrame& frame, PlotObject& object, int dx, int dy, int group) {
  switch (object.Kind()) {
    // The first point stays where it is, and so does the curve, which is why this case returns
    // before the aliases are set.
    case kObjectTag: {
      const DrawPoint anchor = Moved(DataToDevice(frame, object.curve1, object.X2, object.Y2), dx, dy);
      object.X2 = DeviceToData(frame, anchor.x, object.curve1, kAxisX);
      object.Y2 = DeviceToData(frame, anchor.y, object.curve1, kAxisY);
      return;
    }
    case kObjectMeasureH:
    case kObjectMeasureV: {
      const bool vertical = object.Kind() == kObjectMeasureV;
      // Posm is a single coordinate, so it is passed for both axes and just the matching result is
      // used. A horizontal measure moved by (30, 5) takes the 5 and ignores the 30.
      const DrawPoint line = Moved(DataToDevice(frame, object.curve1, object.Posm, object.Posm), dx, dy);
      object.Posm = vertical ? DeviceToData(frame, line.x, object.curve1, kAxisX) : DeviceToData(frame, line.y, object.curve1, kAxisY);
      return;
    }
    case kObjectPoly:
      MovePolygon(frame, object, dx, dy, group);
      break;
    default: {
      // Both points are read on the old curve's scale and written back on the new one's, so the
      // shape stays where it was dropped while its data values change.
      const DrawPoint first = Moved(DataToDevice(frame, object.curve1, object.X1, object.Y1), dx, dy);
      const DrawPoint second = Moved(DataToDevice(frame, object.curve1, object.X2, object.Y2), dx, dy);
      if (object.curve1 >= 0 && group >= 0) object.curve1 = object.curve2 = group;
      MapGraphicObjectToScreen(frame, {first.x, first.y, second.x, second.y}, object);
    }
  }
  // Reached by polygons and the default case, whose curve may have changed; the aliases must name
  // the same curve as curve1.
  object.alias1 = object.alias2 = CurveAliasId(frame.curves, object.curve1);
}

// The first press makes the polygon with two vertices at the point, the
// second following the mouse; every later press places one more.
bool PlotObjectTools::AddPolygonVertex(int group, Point point) {
  const PlotObjectFrame frame = host_.frame();
  if (!polygonPending_) {
    const NewObjectSettings settings = host_.settings();
    PlotObject poly;
    poly.kindWord = kObjectPoly;
    poly.font = settings.font;
    poly.style.colour = settings.font.colour;
    poly.analysis = settings.analysisKind + 1;
    poly.curve1 = poly.curve2 = group;
    poly.alias1 = poly.alias2 = CurveAliasId(frame.curves, group);
    Deselect();
    // This one step covers the whole polygon, as later vertices save none, so undoing it takes the
    // polygon away in one go.
    objects_.SaveUndo(undo_, "Add Poly");
    objects_.list.insert(objects_.list.begin(), std::move(poly));
    polygonPending_ = true;
  }
  // While a polygon is pending it must stay first in the list; an insertion at the head would send
  // the next vertices to another object.
  PlotObject& poly = objects_.list.front();
  const PolyVertex vertex{DeviceToData(frame, point.x, poly.curve1, kAxisX), kVertexNumber,
                          DeviceToData(frame, point.y, poly.curve1, kAxisY), kVertexNumber};
  // A vertex still lying on the one before it (a click without a drag)
  // is the one this press places.
  const auto& v = poly.vertices;
  // After a first click at A without a drag the vertices are A, A, so a press at B replaces the
  // last one and gives A, B. After a drag from A to B they already differ, and a press at C gives
  // A, B, C.
  const bool resting = v.size() >= 2 && v.back().x == v[v.size() - 2].x && v.back().y == v[v.size() - 2].y;
  // A new polygon gets the point here and again in the else branch below, which makes its two
  // starting vertices.
  if (poly.vertices.empty()) poly.vertices.push_back(vertex);
  if (resting) {
    poly.vertices.back() = vertex;
  } else {
    poly.vertices.push_back(vertex);
  }
  // The unfinished polygon is just shown; the document receives it when FinishObject calls
  // Changed.
  host_.repaint();
  return true;
}

// Needs a pending polygon with at least one vertex, which AddPolygonVertex provides. The plot is
// repainted, so no outline has to be removed.
void PlotObjectTools::SetLastVertex(Point point) {
  PlotObject& poly = objects_.list.front();
  const PlotObjectFrame frame = host_.frame();
  poly.vertices.back().x = DeviceToData(frame, point.x, poly.curve1, kAxisX);
  poly.vertices.back().y = DeviceToData(frame, point.y, poly.curve1, kAxisY);
  host_.repaint();
}

// The shape is closed by a copy of its first vertex (in place of a last
// vertex resting on the one before it).
bool PlotObjectTools::FinishObject() {
  if (!polygonPending_) return false;
  polygonPending_ = false;
  PlotObject& poly = objects_.list.front();
  const auto& v = poly.vertices;
  // A, B, C, C loses its last vertex and is closed as A, B, C, A. The size test keeps both
  // vertices of a polygon made by a single click.
  if (v.size() > 2 && v.back().x == v[v.size() - 2].x && v.back().y == v[v.size() - 2].y) poly.vertices.pop_back();
  const PolyVertex first = poly.vertices.front();
  poly.vertices.push_back(first);
  Changed();
  return true;
}
