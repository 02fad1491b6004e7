// The shape editor's mouse gestures on the canvas: creating objects by
// dragging their rectangle, selecting, moving and resizing, rubber bands,
// polygons point by point, texts and included shapes, and panning.

#include <algorithm>
#include <cstdlib>

#include "circuit/shape_kind_data.h"
#include "circuit/shape_scale.h"
#include "core/message_reporter.h"
#include "core/option_bits.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_editor.h"
#include "libedit/shape_editor_window.h"
#include "libedit/shape_text_record.h"

namespace {

using namespace shape_cmd;

// A polygon in progress is kept in a zero-filled buffer with room for 200 points of 8 bytes each,
// two 32-bit coordinates; it grows by 50 points at a time when full.
constexpr std::size_t kPolygonStartPoints = 200;
constexpr std::size_t kPolygonGrowPoints = 50;
constexpr std::size_t kPolygonPointSize = 8;
constexpr int32_t kBlockSpan = 16;
constexpr int32_t kBlockHalfSpan = 8;
constexpr int kBlockPinStep = 16;
constexpr uint16_t kPlacedByMouse = 0x0002;
// The preference "Reverts to Select mode after any other action".
constexpr int kRevertsToSelectMode = 0x80;

// For these kinds it matters which end the drag began at, so TrackModeForKind asks the tracker to
// keep the direction; the other kinds get the normalising mode.
bool KeepsDirection(int16_t kind) {
  return kind == kShapeLine || kind == kShapeArc || kind == kShapeSwitch || kind == kShapeCurrent;
}

bool IsPolygon(int16_t kind) { return kind == kShapePolyClosed || kind == kShapePolyOpen; }

int TrackModeForKind(int16_t kind, int base) { return base | (KeepsDirection(kind) ? kTrackKeepsDirection : kTrackNormalises); }

std::vector<uint8_t> RectRecord(const ShapeRect& r) {
  std::vector<uint8_t> record(16, 0);
  PutRect(record, 0, r);
  return record;
}

// The smaller distance from the anchor grows to the larger, keeping its sign.
ShapePoint Squared(ShapePoint point, ShapePoint anchor) {
  // With the anchor at (10, 10) and the point at (14, -20) the distances are 4 and -30, so the
  // result is (40, -20). A distance of 0 counts as positive.
  const int32_t dx = point.x - anchor.x, dy = point.y - anchor.y;
  const int32_t side = std::max(std::abs(dx), std::abs(dy));
  return {anchor.x + (dx < 0 ? -side : side), anchor.y + (dy < 0 ? -side : side)};
}

}  // namespace

ShapePoint ShapeEditor::ToLogical(ShapePoint clientPoint) const { return view_.ClientToLogical(clientPoint); }

// Decides from button, keys and tool which gesture a press begins. Nothing that depends on
// dragging happens here: a press on an object only selects it, and CanvasMouseMove turns the held
// press into a move, a resize or a rubber band.
void ShapeEditor::CanvasButtonDown(int keys, ShapePoint point, int button) {
  pasteRepeat_ = 0;
  downPoint_ = lastPoint_ = point;
  if (ShapeEditState.shape == nullptr) return;
  // A press outside the canvas ends a polygon in progress; StoreEditedShape returns at once for
  // other gestures.
  if (!view_.ClientInsideCanvas(point)) return StoreEditedShape();
  // The outline is drawn before and after the swap: the first call takes the old outline off, the
  // second shows the new one.
  if (button == kRightButton && (gesture_ & (kGestureCreate | kGestureResize))) {
    DrawTrackerOutline();
    tracker_.SwapArcPoints();
    return DrawTrackerOutline();
  }
  // The right button ends a polygon at the pointer. CanvasButtonUp adds that point and may already
  // close the polygon, in which case the second call finds no polygon gesture and does nothing.
  // With the gesture back at 0, the same press goes on to start a pan, which CanvasRightButtonUp
  // ends.
  if (button == kRightButton && (gesture_ & kGesturePolygon)) {
    CanvasButtonUp(point);
    StoreEditedShape();
  }
  // Further left presses during a polygon stop here; their points are added when the button is
  // released.
  if (gesture_ != 0) return;
  // Stays set until a gesture has really begun: CanvasMouseMove starts dragging only while it is
  // set, and MoveSelection uses it to recognise its first step.
  pendingMove_ = true;
  shiftAtDown_ = (keys & kMouseShift) != 0;
  if (button == kRightButton) {
    gesture_ = kGesturePan;
    return;
  }
  // Ctrl gives kind 0 whatever the tool, so a Ctrl press selects and never creates.
  const int16_t kind = (keys & kMouseControl) ? 0 : CurrentTool().kind;
  ShapePoint p = ToLogical(point);
  if (kind == ::kShapeText) {
    pendingMove_ = false;
    return PlaceText(p);
  }
  if (kind == 0) {
    const int command = (keys & (kMouseShift | kMouseControl)) ? kSelectMode : CurrentTool().command;
    if (command == kSelectMode) return SelectAt(keys, p, false);
    if (command == kPan) {
      gesture_ = kGesturePan;
      return;
    }
    // A tool of kind 0 that neither selects nor pans places an included shape.
    pendingMove_ = false;
    return PlaceIncludedShape(p);
  }
  // Blocks are snapped even when snapping is off, and pass true to SnapCanvasPoint, as later moves
  // do.
  if (view_.Snapping() || kind == kShapeBlock)
    p = view_.CanvasToLogical(view_.SnapCanvasPoint(view_.ClientToCanvasPoint(point), kind == kShapeBlock));
  if (IsPolygon(kind)) return StartPolygon(p);
  gesture_ = kGestureCreate;
  createKind_ = kind;
  anchor_ = p;
  // The tracker sees a block as a plain rectangle; kGestureBlock is what keeps the block's own
  // sizing in CanvasMouseMove.
  int16_t trackKind = kind;
  if (kind == kShapeBlock) {
    gesture_ |= kGestureBlock;
    trackKind = kShapeRectangle;
  }
  // Shift counts as it was at the press. The bit stays in gesture_, so letting go of Shift during
  // the drag changes nothing.
  if (kind == kShapeEllipse && shiftAtDown_) gesture_ |= kGestureSquare;
  tracker_.Start({p.x, p.y, p.x, p.y}, TrackModeForKind(kind, kTrackCreate), trackKind, 0, nullptr);
  DrawTrackerOutline();
}

// Carries the gesture in progress on to the new point, or, when a press is still pending, decides
// which gesture it becomes.
void ShapeEditor::CanvasMouseMove(int keys, ShapePoint point) {
  if (ShapeEditState.shape == nullptr) return;
  if (gesture_ != 0 && !view_.ClientInsideCanvas(point)) {
    AutoScroll(point);
    lastPoint_ = point;
  }
  // The previous position gives BlockSizingPoint the pointer's direction. A pan leaves lastPoint_
  // alone here because it advances it below by what was really scrolled.
  const ShapePoint before = lastPoint_;
  if (!(gesture_ & kGesturePan)) lastPoint_ = point;
  if (gesture_ & kGestureSquare) point = Squared(point, downPoint_);
  ShapePoint c = view_.ClientToCanvasPoint(point);
  const bool snapping = view_.Snapping() && (gesture_ & (kGestureCreate | kGestureResize | kGesturePolygon | kGestureMove));
  if (snapping || (gesture_ & kGestureBlock)) c = view_.SnapCanvasPoint(c, (gesture_ & kGestureBlock) != 0);
  const ShapePoint p = (gesture_ & kGestureBlock) ? BlockSizingPoint(c, {point.x - before.x, point.y - before.y})
                                                  : view_.CanvasToLogical(c);
  if (gesture_ & (kGestureCreate | kGestureResize | kGestureRubberBand)) {
    DrawTrackerOutline();
    tracker_.Track(p);
    return DrawTrackerOutline();
  }
  if (gesture_ & kGestureMove) {
    MoveSelection(c);
    return;
  }
  if (gesture_ & kGesturePan) {
    // If the pointer went 10 pixels left but the view could scroll only from 50 to 54, lastPoint_
    // moves by -4, and the remaining 6 pixels are still counted at the next move.
    const ShapePoint old = view_.scroll;
    if (view_.ScrollBy(lastPoint_.x - point.x, lastPoint_.y - point.y)) {
      lastPoint_.x += old.x - view_.scroll.x;
      lastPoint_.y += old.y - view_.scroll.y;
      Paint(FullRepaintFlags());
      if (window_ != nullptr) window_->ControlsChanged();
    }
    return;
  }
  if (gesture_ & kGesturePolygon) return DrawRubberLine(p);
  if (!pendingMove_ || gesture_ != 0 || !view_.ClientInsideCanvas(point)) return;
  // The hit test uses the place of the press, since the pointer may already have left the object.
  // When SelectAt starts no move or resize, gesture_ is still 0 and a rubber band begins at that
  // place.
  const ShapePoint down = ToLogical(downPoint_);
  if (tool_ == 0) SelectAt(keys, down, true);
  if (gesture_ == 0) {
    ClearSelection();
    gesture_ = kGestureRubberBand;
    tracker_.Start({down.x, down.y, down.x, down.y}, kTrackRubberBand, 0, 0, nullptr);
    DrawTrackerOutline();
    pendingMove_ = false;
  }
}

// Block sizing: along the axis on which the point lies farther from the
// anchor, a span that is not a multiple of 16 units moves on by 8 the way the
// pointer went.
ShapePoint ShapeEditor::BlockSizingPoint(ShapePoint canvasPixel, ShapePoint pointerMove) const {
  // With the anchor at 32 and the point at 56 the span is 24: a pointer going right or down gives
  // 64 and a span of 32, any other gives 48 and a span of 16. Equal distances on both axes count
  // as vertical.
  ShapePoint p = view_.CanvasToLogical(canvasPixel);
  const bool vertical = std::abs(p.x - anchor_.x) <= std::abs(p.y - anchor_.y);
  int32_t& along = vertical ? p.y : p.x;
  const int32_t from = vertical ? anchor_.y : anchor_.x;
  const int32_t moved = vertical ? pointerMove.y : pointerMove.x;
  if ((along - from) % kBlockSpan != 0) along += moved > 0 ? kBlockHalfSpan : -kBlockHalfSpan;
  return p;
}

void ShapeEditor::CanvasButtonUp(ShapePoint point) {
  if (ShapeEditState.shape == nullptr) return;
  ShapePoint c = view_.ClientToCanvasPoint(point);
  pendingMove_ = false;
  // Only a polygon point is snapped here; the tracked gestures end with what the tracker last took
  // in CanvasMouseMove.
  if ((gesture_ & kGesturePolygon) && view_.Snapping()) c = view_.SnapCanvasPoint(c, false);
  const ShapePoint p = view_.CanvasToLogical(c);
  // This may close and store the polygon, which sets gesture_ to 0 and makes the branches below
  // fall through.
  if (gesture_ & kGesturePolygon) AddPolygonPoint(p);
  if (gesture_ & (kGestureCreate | kGestureResize | kGestureRubberBand)) {
    FinishTrackedGesture();
  } else if (gesture_ & kGestureMove) {
    if (!(moved_ == ShapePoint{0, 0})) {
      // Undo gets the opposite of the whole way moved; a press that moved nothing leaves the undo
      // state as it was.
      undoOffset_ = {-moved_.x, -moved_.y};
      SetUndoState(3);
    }
    // Cleared before painting, because PaintShapeArea treats the selection as moving as long as
    // kGestureMove is set.
    gesture_ = 0;
    Paint(FullRepaintFlags());
  }
  // A polygon outlasts the release of the button, as its points come from separate clicks.
  if (!(gesture_ & kGesturePolygon)) gesture_ = 0;
  if (OptionBits & kRevertsToSelectMode) SetTool(kSelectMode);
}

void ShapeEditor::CanvasRightButtonUp() {
  if (gesture_ & kGesturePan) gesture_ = 0;
}

void ShapeEditor::CanvasDoubleClick() {
  if (ShapeEditState.shape == nullptr) return;
  // Ends a polygon; with another gesture in progress the double click has no effect.
  if (gesture_ != 0) return StoreEditedShape();
  EditObjectAt();
}

void ShapeEditor::FinishTrackedGesture() {
  // The outline must come off before End, since DrawTrackerOutline does nothing once the tracker
  // is inactive.
  DrawTrackerOutline();
  ShapeRect rect;
  const bool moved = tracker_.End(rect);
  const uint16_t gesture = gesture_;
  // Cleared before the branches below add, change or repaint objects, so that they run with no
  // gesture in progress; the copy tells which gesture it was.
  gesture_ = 0;
  // A click without a drag creates and resizes nothing.
  if (!moved) {
    if (gesture & kGestureRubberBand) Paint(FullRepaintFlags());
    return;
  }
  if (gesture & kGestureCreate) return CreateTrackedObject(rect);
  if (gesture & kGestureResize) return EndResize(rect);
  EndRubberBand(rect);
}

void ShapeEditor::CreateTrackedObject(const ShapeRect& rect) {
  std::vector<uint8_t> record;
  if (createKind_ == kShapeArc) {
    record = MakeArcRecord(rect, tracker_.ArcStart(), tracker_.ArcEnd());
  } else if (createKind_ == kShapeBlock) {
    std::optional<std::vector<uint8_t>> block = MakeBlockData(rect, {}, kBlockPinStep, -1);
    // When MakeBlockData yields no block for this rectangle, no object is added and the canvas is
    // just repainted.
    if (!block) return Paint(FullRepaintFlags());
    record = std::move(*block);
  } else {
    record = RectRecord(rect);
  }
  AddObject(std::move(record), createKind_, 0);
}

void ShapeEditor::EndResize(const ShapeRect& rect) {
  ShapeObject* object = resizeObject_;
  if (object == nullptr) return;
  SetShapeObjectRect(rect, *object);
  if (object->kind == kShapeArc && object->data.size() >= kArcDataSize) {
    // Written after SetShapeObjectRect, so the points the tracker ended with are the ones that
    // stay. The size check keeps both writes inside the record.
    PutPoint(object->data, kArcStartOffset, tracker_.ArcStart());
    PutPoint(object->data, kArcEndOffset, tracker_.ArcEnd());
  }
  Paint(FullRepaintFlags());
  SetUndoState(4);
}

void ShapeEditor::EndRubberBand(ShapeRect rect) {
  SelectShapeObjectsInRect(ShapeEditState.objects, rect, shiftAtDown_);
  Paint(FullRepaintFlags());
}

// Serves the press and the first movement after it. With dragging set it leaves the selection
// flags alone and only chooses a resize or a move; returning with gesture_ still 0 tells
// CanvasMouseMove to start a rubber band.
void ShapeEditor::SelectAt(int keys, ShapePoint point, bool dragging) {
  ShapeObjectList& objects = ShapeEditState.objects;
  int handle = 0;
  ShapeObject* object = HitTestShapeObjects(objects, point, handle);
  if (object == nullptr) {
    if (dragging) return;
    return ClearSelection();
  }
  if (dragging) {
    if (handle != 0) return StartResize(*object, handle);
    // Only a selected object can be dragged; starting on an unselected one gives a rubber band.
    if (!(object->flags & kShapeSelected)) return;
    gesture_ = kGestureMove;
    moved_ = {0, 0};
    // Ctrl duplicates the selection in place: the copies move, the originals stay.
    if (keys & kMouseControl) CopyShapeObjects(objects, objects, {0, 0}, 0);
    return;
  }
  // Shift toggles the one object. A plain click on an object already selected keeps the others
  // selected too, so that a group can be dragged.
  if (keys & kMouseShift) {
    object->flags ^= kShapeSelected;
  } else if (!(object->flags & kShapeSelected)) {
    CountSelectedShapeObjects(objects, 0);  // the repaint below shows it
    object->flags |= kShapeSelected;
  }
  if (window_ != nullptr) window_->ControlsChanged();
  Paint(FullRepaintFlags());
}

void ShapeEditor::StartResize(ShapeObject& object, int handle) {
  // The pointer is used again in EndResize, so the object has to stay in the list until the button
  // is released.
  resizeObject_ = &object;
  savedRect_ = TrackedRectOf(object);
  gesture_ = kGestureResize;
  int16_t trackKind = object.kind;
  if (object.kind == kShapeBlock) {
    gesture_ |= kGestureBlock;
    trackKind = kShapeRectangle;
    // The span is measured from the edge that stays.
    anchor_ = {(handle & kHandleLeft) ? savedRect_.right : savedRect_.left,
               (handle & kHandleTop) ? savedRect_.bottom : savedRect_.top};
  } else if (IsPolygon(object.kind) || object.kind == ::kShapeText) {
    trackKind = kShapeRectangle;
  }
  tracker_.Start(savedRect_, TrackModeForKind(object.kind, handle), trackKind, handle, &object);
  DrawTrackerOutline();
}

// Moves the selection by the way from downPoint_ to the given pixel and then advances downPoint_
// by the part used. Returns false when nothing moved.
bool ShapeEditor::MoveSelection(ShapePoint canvasPixel) {
  const ShapePoint downCanvas = view_.ClientToCanvasPoint(downPoint_);
  int32_t dx = canvasPixel.x - downCanvas.x, dy = canvasPixel.y - downCanvas.y;
  const bool snapSteps = view_.Snapping() && view_.zoom > 0.5 && view_.zoom < 8;
  ShapeRect box = SelectionBox();
  if (pendingMove_ && snapSteps) {
    // The first step brings the selection's top left corner onto the grid, so the later steps,
    // whole multiples of 8 pixels, keep it there.
    const ShapePoint corner = view_.SnapCanvasPoint(
        {ScaleCoordinate(box.left, 1.0, view_.zoom) + dx, ScaleCoordinate(box.top, 1.0, view_.zoom) + dy}, false);
    dx = corner.x - ScaleCoordinate(box.left, 1.0, view_.zoom);
    dy = corner.y - ScaleCoordinate(box.top, 1.0, view_.zoom);
  } else if (snapSteps) {
    // Rounds towards zero: 13 becomes 8 and -13 becomes -8. The 5 pixels left over are not lost,
    // because downPoint_ advances only by the step taken.
    dx -= dx % 8;
    dy -= dy % 8;
  }
  // From here the step is in logical units, the units of the objects and of moved_.
  dx = ScaleCoordinate(dx, view_.zoom, 1.0);
  dy = ScaleCoordinate(dy, view_.zoom, 1.0);
  // A step dropped here leaves downPoint_ in place, so its distance counts again at the next move.
  if ((dx == 0 && dy == 0) || ClampMoveToExtent(box, dx, dy) != 0) return false;
  // The first step repaints with kGestureMove already set, which puts the selection on the canvas
  // by XOR. The first drawSelection below takes that image off, the second draws it at the new
  // place; the offsets must stay between the two.
  if (pendingMove_) Paint(FullRepaintFlags());
  moved_ = {moved_.x + dx, moved_.y + dy};
  downPoint_ = {downPoint_.x + ScaleCoordinate(dx, 1.0, view_.zoom), downPoint_.y + ScaleCoordinate(dy, 1.0, view_.zoom)};
  auto drawSelection = [&] {
    if (window_ != nullptr)
      window_->DrawOnCanvas([&](DrawContext& dc) { DrawSelectionXor(dc, view_, ShapeEditState.objects); });
  };
  drawSelection();
  for (ShapeObject& object : ShapeEditState.objects) {
    if (object.flags & kShapeSelected) OffsetShapeObject(object, dx, dy);
  }
  drawSelection();
  pendingMove_ = false;
  return true;
}

void ShapeEditor::StartPolygon(ShapePoint point) {
  polygon_.assign(kPolyHeaderSize + kPolygonStartPoints * kPolygonPointSize + kPolySpareBytes, 0);
  hasRubberLine_ = false;
  gesture_ = kGesturePolygon;
  polygonCount_ = 0;
  // The polygon keeps the kind of the tool that started it.
  polygonKind_ = CurrentTool().kind;
  AddPolygonPoint(point);
}

void ShapeEditor::AddPolygonPoint(ShapePoint point) {
  if (polygonCount_ > 1) {
    // From the third point on, a click within 1 unit of the first point on both axes closes the
    // polygon. The closing point itself is not added.
    const ShapePoint first = PolyPoint(polygon_, 0);
    if (std::abs(point.x - first.x) <= 1 && std::abs(point.y - first.y) <= 1) return StoreEditedShape();
  }
  // The press that starts a polygon adds the first point, and its release comes here again with
  // the same point; this drops the duplicate.
  if (polygonCount_ == 1 && PolyPoint(polygon_, 0) == point) return;
  const std::size_t capacity = (polygon_.size() - kPolyHeaderSize - kPolySpareBytes) / kPolygonPointSize;
  if (static_cast<std::size_t>(polygonCount_) >= capacity) {
    // The record holds its count in 16 bits. Growing from 200 by 50, the buffer stops at 32750
    // points, and further points are ignored.
    if (capacity + kPolygonGrowPoints > static_cast<std::size_t>(INT16_MAX)) return;
    polygon_.resize(polygon_.size() + kPolygonGrowPoints * kPolygonPointSize, 0);
  }
  // The count in the header is kept up to date with each point, as PaintShapeArea paints straight
  // from this buffer.
  PutInt16(polygon_, 0, static_cast<int16_t>(polygonCount_ + 1));
  SetPolyPoint(polygon_, polygonCount_, point);
  if (polygonCount_ > 0 && window_ != nullptr) {
    const ShapePoint from = PolyPoint(polygon_, polygonCount_ - 1);
    window_->DrawOnCanvas([&](DrawContext& dc) {
      // The rubber line to the last pointer position is taken off before the fixed side is drawn.
      if (hasRubberLine_) DrawCanvasLine(dc, view_, from, rubberEnd_, true);
      DrawCanvasLine(dc, view_, from, point, false);
    });
  }
  hasRubberLine_ = false;
  ++polygonCount_;
}

void ShapeEditor::DrawRubberLine(ShapePoint to) {
  if (polygonCount_ == 0 || window_ == nullptr) return;
  const ShapePoint from = PolyPoint(polygon_, polygonCount_ - 1);
  window_->DrawOnCanvas([&](DrawContext& dc) {
    // Drawing the old line a second time removes it; both lines start at the last fixed point.
    if (hasRubberLine_) DrawCanvasLine(dc, view_, from, rubberEnd_, true);
    DrawCanvasLine(dc, view_, from, to, true);
  });
  hasRubberLine_ = true;
  rubberEnd_ = to;
}

void ShapeEditor::StoreEditedShape() {
  if (!(gesture_ & kGesturePolygon)) return;
  const int count = polygonCount_;
  std::vector<uint8_t> record;
  if (count > 1) {
    // Cuts the buffer to the points in use: three points leave the header, 24 bytes and the spare
    // bytes.
    record.assign(polygon_.begin(), polygon_.begin() + static_cast<std::ptrdiff_t>(kPolyHeaderSize + kPolygonPointSize * count + kPolySpareBytes));
    PutInt16(record, 0, static_cast<int16_t>(count));
    SetPolyRect(record, PolyBounds(record));
  }
  // The polygon's state is reset before AddObject or Paint, so that the polygon is not painted as
  // still in progress.
  gesture_ = 0;
  polygonCount_ = 0;
  polygon_.clear();
  hasRubberLine_ = false;
  if (count > 1) {
    AddObject(std::move(record), polygonKind_, 0);
  } else {
    Paint(FullRepaintFlags());
  }
}

void ShapeEditor::PlaceText(ShapePoint point) {
  std::string text;
  // The dialog works on a copy, so cancelling or leaving the text empty keeps the font for the
  // next text unchanged.
  FontSpec font = textFont;
  if (window_ == nullptr || !window_->EditText(text, font) || text.empty()) return;
  textFont = font;
  AddObject(MakeTextRecord({point.x, point.y, point.x, point.y}, font, text), ::kShapeText, 0);
}

void ShapeEditor::PlaceIncludedShape(ShapePoint point) {
  if (window_ == nullptr) return;
  Shape* chosen = window_->ChooseIncludedShape();
  if (!MayInclude(chosen)) return;
  std::vector<uint8_t> record = NewEmbeddedShapeData(chosen->name.View());
  PutInt32(record, 0, point.x);
  PutInt32(record, 4, point.y);
  PutInt32(record, kEmbeddedHandleOffset, static_cast<int32_t>(chosen->Handle()));
  AddObject(std::move(record), kShapeEmbedded, kPlacedByMouse);
}

void ShapeEditor::AutoScroll(ShapePoint clientPoint) {
  const ShapePoint o = view_.canvasOrigin, s = view_.canvasSize;
  // A step is 8 logical units in pixels, 16 at a zoom of 2. The outermost pixel of the canvas
  // already counts as outside: with origin 10 and size 100, x below 11 scrolls left and x from 109
  // on scrolls right.
  const int32_t line = ScaleCoordinate(8, 1.0, view_.zoom);
  int32_t dx = clientPoint.x < o.x + 1 ? -line : clientPoint.x >= o.x + s.x - 1 ? line : 0;
  int32_t dy = clientPoint.y < o.y + 1 ? -line : clientPoint.y >= o.y + s.y - 1 ? line : 0;
  view_.displayFlags |= kDisplayAutoScroll;
  if (view_.ScrollBy(dx, dy)) {
    Paint(FullRepaintFlags());
    if (window_ != nullptr) window_->ControlsChanged();
  }
  view_.displayFlags &= static_cast<uint16_t>(~kDisplayAutoScroll);
}

void ShapeEditor::AutoScrollTick(ShapePoint clientPoint) {
  // Only the view scrolls here; the tracker and lastPoint_ catch up at the next CanvasMouseMove.
  if (gesture_ != 0 && !view_.ClientInsideCanvas(clientPoint)) AutoScroll(clientPoint);
}

void ShapeEditor::DrawTrackerOutline() {
  if (window_ == nullptr || !tracker_.Active()) return;
  window_->DrawOnCanvas([&](DrawContext& dc) { tracker_.DrawOutline(dc, view_); });
}

void ShapeEditor::PaintShapeArea(DrawContext& dc, int flags) {
  ShapeAreaScene scene;
  scene.objects = &ShapeEditState.objects;
  scene.first = drawFirst_;
  scene.stop = drawStop_;
  scene.movingSelection = (gesture_ & kGestureMove) != 0;
  if (gesture_ & kGesturePolygon) {
    scene.polygon = std::span<const uint8_t>(polygon_);
    scene.polygonKind = polygonKind_;
  }
  ::PaintShapeArea(dc, view_, scene, flags);
  // Clearing took the polygon's rubber line away with the rest.
  if (flags & kPaintClear) hasRubberLine_ = false;
  // The painter gets the draw range in the scene, and what it leaves there is kept for the next
  // paint.
  drawFirst_ = scene.first;
  drawStop_ = scene.stop;
  // The moving selection and the tracker outline go on last, over the painted objects, so that the
  // next step finds an image to take off.
  if (scene.movingSelection) DrawSelectionXor(dc, view_, ShapeEditState.objects);
  if (tracker_.Active()) tracker_.DrawOutline(dc, view_);
}

void ShapeEditor::Paint(int flags) {
  if (window_ == nullptr) return;
  window_->DrawOnCanvas([&](DrawContext& dc) { PaintShapeArea(dc, flags); });
}
