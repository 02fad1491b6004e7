/*
 * Drags a rubber-band outline for a box, wire, graphic or AutoMacro part, from mouse down to the
 * finished thing. TrackRubberBand takes a request word, picks the operation from its bits and
 * hands the variant argument to the matching helper. State lives in the tracker: a fixed anchor
 * corner, a moving current corner and a pointer to the caller's rectangle, which Apply refreshes
 * from the two corners. A start must come first, since it clears the sub-kind, part and pin
 * settings; moves and the end follow. Drawing, scrolling and adding objects are left to the owner.
 */
#include "schematic/rubber_band_tracker.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_object.h"
#include "circuit/grid_points.h"
#include "circuit/loaded_points.h"
#include "circuit/orientation.h"
#include "schematic/auto_macro_box.h"
#include "shell/resize_handles.h"

namespace {

// Sub-kinds whose outline may be a line or a point.
constexpr std::array<int, 5> kDegenerateKinds{kObjectLine, kObjectMeasureV, kObjectTag, kObjectMeasureH,
                                              kObjectPoly};

// Bounds and attribute offsets count eighths of a grid step, while the box, the pins and the
// part's origin count whole steps; RebaseAutoMacroPart converts between them.
constexpr int kGridUnit = 8;
constexpr int kShapeMask = 0x0F;
constexpr int kEdgeMask = 0x1F00;
constexpr int kScrollFilterBox = 19;
constexpr int kScrollFilterOther = 2;

bool IsWireShape(int shape) { return shape == kTrackOrthogonalWire || shape == kTrackStraightWire; }
bool IsSinglePoint(const Rect& rect) { return rect.left == rect.right && rect.top == rect.bottom; }
int Sign(int value) { return value < 0 ? -1 : 1; }
int Kind(const RubberBandTracker& tracker) { return tracker.subKind & kObjectKindMask; }

// Codes 1 and 3 undo each other; every other code is its own inverse.
int InverseOrientation(int orientation) {
  // Only the low three bits count: 9 is handled as 1 and gives 3.
  const int code = orientation & 7;
  if (code == 1) return 3;
  if (code == 3) return 1;
  return code;
}

template <class T>
T Get(const TrackerArgument& argument, T fallback) {
  // An argument holding another type than the one asked for yields the fallback instead of
  // throwing, so a mismatched request acts on null, 0 or an empty value.
  const T* value = std::get_if<T>(&argument);
  return value != nullptr ? *value : fallback;
}

bool OwnerHasWindow(const RubberBandTracker& tracker) { return tracker.owner && tracker.owner->HasWindow(); }
bool InCircuitWindow(const RubberBandTracker& tracker) {
  return tracker.owner && tracker.owner->IsCircuitWindow();
}

// Resets the per-drag state and takes the corners from the target. Owner, pane, value, font and
// group value stay from before. The target is kept by pointer, so it must outlive the drag.
void Start(RubberBandTracker& tracker, Rect* target, int request) {
  tracker.flags = request;
  tracker.shape = request & kShapeMask;
  tracker.edges = request & kEdgeMask;
  tracker.target = target;
  tracker.visible = false;
  tracker.outlineOnScreen = false;
  tracker.extendPoly = false;
  tracker.subKind = 0;
  tracker.part = nullptr;
  tracker.pinMode = false;
  // -1 means no corner is chosen yet; the first move away from the anchor decides it.
  tracker.cornerOrder = -1;
  // A wire may be flat; without this flag Move would refuse points in the anchor's row or column.
  if (IsWireShape(tracker.shape)) tracker.flags |= kTrackDegenerate;
  if (tracker.edges == kTrackSingleValue || target == nullptr) return;
  const bool leftMoves = (tracker.edges & kEdgeLeft) != 0;
  const bool topMoves = (tracker.edges & kEdgeTop) != 0;
  // The anchor is the corner opposite the dragged one. Dragging left and top of {10, 20, 50, 60}
  // puts the anchor at (50, 60) and the current corner at (10, 20).
  tracker.anchorX = leftMoves ? target->right : target->left;
  tracker.currentX = leftMoves ? target->left : target->right;
  tracker.anchorY = topMoves ? target->bottom : target->top;
  tracker.currentY = topMoves ? target->top : target->bottom;
}

// Must follow Start, which zeroes the sub-kind and overwrites the flags.
void SetSubKind(RubberBandTracker& tracker, int styleWord) {
  tracker.subKind = styleWord;
  if (tracker.shape != kTrackGraphic) return;
  if (std::find(kDegenerateKinds.begin(), kDegenerateKinds.end(), Kind(tracker)) != kDegenerateKinds.end()) {
    tracker.flags |= kTrackDegenerate;
  }
}

void SetValue(RubberBandTracker& tracker, int value) {
  tracker.value = value;
  if (tracker.edges != kTrackSingleValue) return;
  // The sub-kind picks the axis, so it has to be set before the value.
  if (Kind(tracker) == kObjectMeasureV) {
    tracker.anchorX = tracker.currentX = value;
  } else {
    tracker.anchorY = tracker.currentY = value;
  }
}

// The mouse capture and hover timer begun here are undone by End; an owner without a window gets
// neither.
void SetOwner(RubberBandTracker& tracker, TrackerOwner* owner) {
  tracker.owner = owner;
  if (owner == nullptr || !owner->HasWindow()) return;
  if (owner->IsCircuitWindow()) {
    owner->FinishInPlaceEdit();
    owner->StartHoverTimer();
  }
  owner->CaptureMouse();
}

void SetPart(RubberBandTracker& tracker, CircuitObject* part) {
  tracker.part = part;
  // In pin mode the target is already the pin's single point, and restarting on the whole box
  // would lose it. The pin therefore has to be set before the part.
  if (part == nullptr || tracker.pinMode || !part->autoMacroPins) return;
  tracker.partBox = GetAutoMacroBox(*part, BoxUnits::kGrid);
  tracker.target = &tracker.partBox;
  // The old flags serve as the request, so shape and edges survive the restart while the corners
  // now come from the part's box.
  Start(tracker, &tracker.partBox, tracker.flags);
  // Start has just cleared the part.
  tracker.part = part;
}

// Writes the corners back into the part's own frame: a pin's stored position,
// or the box.
void ApplyToPart(RubberBandTracker& tracker) {
  CircuitObject& part = *tracker.part;
  if (!part.autoMacroPins) return;
  // The tracker works in page grid coordinates, but the record holds unrotated positions relative
  // to the part's origin: subtract the origin first, then turn back.
  const int inverse = InverseOrientation(part.orientation);
  AutoMacroPins& record = *part.autoMacroPins;
  if (tracker.pinMode) {
    if (tracker.pinIndex < 0 || tracker.pinIndex >= static_cast<int>(record.pins.size())) return;
    const ShapePoint at = RotatePoint(inverse, tracker.currentX - part.x1, tracker.currentY - part.y1);
    auto& pin = record.pins[static_cast<std::size_t>(tracker.pinIndex)];
    pin[0] = at.x;
    pin[1] = at.y;
    return;
  }
  const Rect& box = tracker.partBox;
  const ShapePoint a = RotatePoint(inverse, box.left - part.x1, box.top - part.y1);
  const ShapePoint b = RotatePoint(inverse, box.right - part.x1, box.bottom - part.y1);
  // Turning can swap left with right or top with bottom, so the corners are put in order again.
  record.box = NormalizeRect({a.x, a.y, b.x, b.y});
}

void Apply(RubberBandTracker& tracker) {
  if (tracker.target == nullptr) return;
  Rect& target = *tracker.target;
  // An edit in place keeps each edge in its own field, so anchor (50, 60) and current (10, 20)
  // with left and top moving give {10, 20, 50, 60}.
  if ((tracker.flags & kTrackEditInPlace) != 0) {
    const bool leftMoves = (tracker.edges & kEdgeLeft) != 0;
    const bool topMoves = (tracker.edges & kEdgeTop) != 0;
    target.left = leftMoves ? tracker.currentX : tracker.anchorX;
    target.right = leftMoves ? tracker.anchorX : tracker.currentX;
    target.top = topMoves ? tracker.currentY : tracker.anchorY;
    target.bottom = topMoves ? tracker.anchorY : tracker.currentY;
  } else {
    // A new thing keeps the direction it was drawn in: the same corners give {50, 60, 10, 20}
    // until End normalizes them on request.
    target = {tracker.anchorX, tracker.anchorY, tracker.currentX, tracker.currentY};
  }
  if (tracker.shape == kTrackAutoMacro && tracker.part != nullptr) ApplyToPart(tracker);
}

// Draws the outline in XOR, or takes the one on the screen away: a new
// outline takes the present corner order, the erasing the one it was drawn in.
void Draw(RubberBandTracker& tracker) {
  // Nothing is drawn before the first accepted move sets `visible`. As a second XOR draw erases
  // the first, a change of corners needs one Draw before it and one after.
  if (!tracker.visible || tracker.owner == nullptr) return;
  Apply(tracker);
  if (!tracker.outlineOnScreen) tracker.drawnCornerOrder = tracker.cornerOrder;
  tracker.owner->DrawTrackerOutline(tracker);
  tracker.outlineOnScreen = !tracker.outlineOnScreen;
}

void Constrain(const RubberBandTracker& tracker, int& x, int& y) {
  const int dx = x - tracker.anchorX;
  const int dy = y - tracker.anchorY;
  if (IsWireShape(tracker.shape)) {
    // A wire keeps its longer direction: from (0, 0), the point (7, 3) becomes (7, 0). On a tie it
    // runs vertically.
    if (std::abs(dx) > std::abs(dy)) {
      y = tracker.anchorY;
    } else {
      x = tracker.anchorX;
    }
    return;
  }
  if (tracker.shape != kTrackGraphic || !tracker.XMoves() || !tracker.YMoves()) return;
  // The shorter side sets the square: with the anchor at (10, 10), the point (18, 5) has distance
  // 5 and becomes (15, 5).
  const int distance = std::min(std::abs(dx), std::abs(dy));
  x = tracker.anchorX + Sign(dx) * distance;
  y = tracker.anchorY + Sign(dy) * distance;
}

bool AnyStubIsPoint(const AutoMacroPins& record) {
  for (int pin = 0; pin < static_cast<int>(record.pins.size()); ++pin) {
    const PinLine line = GetAutoMacroPinLine(record, pin);
    if (line.pin == line.boxEnd) return true;
  }
  return false;
}

// An AutoMacro drag may not shrink a pin's stub to nothing.
void KeepAutoMacroStubs(RubberBandTracker& tracker, Point previous) {
  if (tracker.part == nullptr || !tracker.part->autoMacroPins) return;
  // The stubs are measured on the part's record, so the new corner is written there first and
  // taken back below if a stub has vanished.
  Apply(tracker);
  AutoMacroPins& record = *tracker.part->autoMacroPins;
  NormalizeAutoMacroBox(record);
  if (!AnyStubIsPoint(record)) return;
  tracker.currentX = previous.x;
  tracker.currentY = previous.y;
  Apply(tracker);
  NormalizeAutoMacroBox(record);
}

// Takes the outline to a new point. The result is 1 even when the point is refused and the outline
// stays put.
int Move(RubberBandTracker& tracker, Point point) {
  int x = point.x;
  int y = point.y;
  if (OwnerHasWindow(tracker)) {
    // Grid points of a circuit window stay at the least coordinate a
    // circuit file holds; client pixels and plot points at 0.
    const bool gridPoint = InCircuitWindow(tracker) && (tracker.flags & kTrackClientPixels) == 0;
    const int least = gridPoint ? kLeastFileCoordinate : 0;
    x = std::max(x, least);
    y = std::max(y, least);
  }
  // Unless flat outlines are allowed, a point that would give no width or height is ignored. The
  // test comes before the constraint, on the clamped point.
  if ((tracker.flags & kTrackDegenerate) == 0) {
    if (tracker.XMoves() && x == tracker.anchorX) return 1;
    if (tracker.YMoves() && y == tracker.anchorY) return 1;
  }
  if ((tracker.flags & kTrackConstrained) != 0) Constrain(tracker, x, y);
  const int d = tracker.XMoves() ? std::abs(tracker.anchorX - x) : 0;
  const int e = tracker.YMoves() ? std::abs(tracker.anchorY - y) : 0;
  // The first direction decides the bend and then holds: from (0, 0) to (5, 2) gives 1, the
  // horizontal leg first. A tie gives 0, and only a corner switch or a new start changes it.
  if (tracker.cornerOrder == -1 && d + e > 0) tracker.cornerOrder = d > e ? 1 : 0;
  // Takes the old outline away while the current corner still holds the position it was drawn at.
  Draw(tracker);
  tracker.visible = true;
  const Point previous{tracker.currentX, tracker.currentY};
  if (tracker.edges == kTrackSingleValue) {
    tracker.value = Kind(tracker) == kObjectMeasureV ? x : y;
  } else {
    if (tracker.XMoves()) tracker.currentX = x;
    if (tracker.YMoves()) tracker.currentY = y;
  }
  if (tracker.shape == kTrackAutoMacro) KeepAutoMacroStubs(tracker, previous);
  // Scrolling falls between erasing and redrawing, because an XOR outline can be removed only at
  // the pixels where it was drawn.
  if (InCircuitWindow(tracker) && OwnerHasWindow(tracker) && (tracker.flags & kTrackClientPixels) == 0) {
    tracker.owner->AutoScrollToGridPoint({x, y}, tracker.pane,
                                         tracker.shape == kTrackBox ? kScrollFilterBox : kScrollFilterOther);
  }
  Draw(tracker);
  return 1;
}

// The part's origin follows the top-left of its new bounds; the drawing stays
// where it was.
void RebaseAutoMacroPart(CircuitObject& part) {
  AutoMacroPins& record = *part.autoMacroPins;
  ComputeAutoMacroBounds(record);
  // The division truncates toward zero: a left bound of 20 moves the origin by 2 steps, and one of
  // -5 not at all.
  const int dx = record.bounds.left / kGridUnit;
  const int dy = record.bounds.top / kGridUnit;
  if (dx == 0 && dy == 0) return;
  // Box and pins shift in the part's own frame, the origin on the page, so the origin's shift has
  // to be turned by the orientation.
  const ShapePoint shift = RotatePoint(part.orientation, dx, dy);
  part.x1 += shift.x;
  part.y1 += shift.y;
  record.box = {record.box.left - dx, record.box.top - dy, record.box.right - dx, record.box.bottom - dy};
  for (auto& pin : record.pins) {
    pin[0] -= dx;
    pin[1] -= dy;
  }
  ComputeAutoMacroBounds(record);
  for (Attribute& attribute : part.attributes) {
    // Attribute texts hang on the origin, so they move back by what it gained: a shift of 2 steps
    // takes 16 from the offset.
    attribute.offsetX -= kGridUnit * shift.x;
    attribute.offsetY -= kGridUnit * shift.y;
  }
  part.textLayoutPending = 1;
  part.boundsPending = 1;
}

// End calls this only with an owner and a target present; both are used here without a test.
int MakeNewThing(RubberBandTracker& tracker) {
  TrackerOwner& owner = *tracker.owner;
  if (tracker.shape == kTrackGraphic) {
    const int result = owner.AddGraphicObject(kGraphicObject, tracker.subKind, *tracker.target, tracker.groupValue);
    if (InCircuitWindow(tracker)) owner.UpdatePageExtent(tracker.pane);
    return result;
  }
  if (IsWireShape(tracker.shape) && InCircuitWindow(tracker)) owner.AddTrackedWires(tracker);
  return 1;
}

int End(RubberBandTracker& tracker, Rect* result) {
  if (tracker.owner != nullptr && tracker.owner->HasWindow()) {
    if (tracker.owner->IsCircuitWindow()) tracker.owner->StopHoverTimer();
    tracker.owner->ReleaseMouse();
  }
  // Erases the outline, except for a polygon segment, which stays on screen.
  if (Kind(tracker) != kObjectPoly || tracker.shape != kTrackGraphic) Draw(tracker);
  tracker.visible = false;
  // Draw may have returned early without writing the corners, so they are applied once more.
  Apply(tracker);
  if (tracker.target == nullptr) return 0;
  if ((tracker.flags & kTrackNormalize) != 0) *tracker.target = NormalizeRect(*tracker.target);
  if (result != nullptr) *result = *tracker.target;
  const bool pinDrag = tracker.shape == kTrackAutoMacro && tracker.pinMode;
  // A click without a drag makes nothing and returns 0. Flat-capable outlines, wires and pin drags
  // pass, since a single point is valid for them here.
  if ((tracker.flags & kTrackDegenerate) == 0 && !IsWireShape(tracker.shape) && !pinDrag &&
      IsSinglePoint(*tracker.target)) {
    return 0;
  }
  int made = 1;
  if ((tracker.flags & kTrackEditInPlace) == 0 && tracker.owner != nullptr) made = MakeNewThing(tracker);
  const bool circuit = InCircuitWindow(tracker);
  // A new graphic has already had its page extent updated in MakeNewThing.
  if (circuit && tracker.shape >= kTrackOrthogonalWire && tracker.shape != kTrackGraphic) {
    tracker.owner->UpdatePageExtent(tracker.pane);
  }
  if (tracker.shape == kTrackAutoMacro && tracker.part != nullptr && tracker.part->autoMacroPins) {
    RebaseAutoMacroPart(*tracker.part);
  }
  return tracker.shape == kTrackGraphic ? made : 1;
}

int PolygonDone(RubberBandTracker& tracker) {
  if (Kind(tracker) != kObjectPoly) return 0;
  Apply(tracker);
  // A segment that ends where it began closes the polygon, for example with both corners at (12,
  // 8).
  return tracker.target != nullptr && IsSinglePoint(*tracker.target) ? 1 : 0;
}

int ContinuePolygon(RubberBandTracker& tracker, Point* anchor) {
  // The next segment starts where the last one ended; the caller gets that point back if it passed
  // a place for it.
  tracker.anchorX = tracker.currentX;
  tracker.anchorY = tracker.currentY;
  tracker.extendPoly = true;
  if (anchor != nullptr) *anchor = {tracker.anchorX, tracker.anchorY};
  return 1;
}

void SetGroup(RubberBandTracker& tracker, int parameter) {
  if (tracker.owner == nullptr) return;
  // Without a value from the owner the earlier group value stays.
  if (const auto value = tracker.owner->GroupValue(parameter)) tracker.groupValue = *value;
}

}  // namespace

// A new thing (edges 0) moves both coordinates.
bool RubberBandTracker::XMoves() const { return edges == 0 || (edges & (kEdgeLeft | kEdgeRight)) != 0; }
bool RubberBandTracker::YMoves() const { return edges == 0 || (edges & (kEdgeTop | kEdgeBottom)) != 0; }

// Most operations simply return 1; the value query, End and the polygon test return a result that
// callers can use.
int TrackRubberBand(RubberBandTracker& tracker, const TrackerArgument& argument, int request) {
  switch (request & kTrackOperationMask) {
    case kTrackStart:
      Start(tracker, Get<Rect*>(argument, nullptr), request & ~kTrackOperationMask);
      return 1;
    case kTrackMove:
      // The constraint is read anew with every move, so it can be switched on and off in mid-drag.
      if ((request & kTrackConstrained) != 0) tracker.flags |= kTrackConstrained;
      else tracker.flags &= ~kTrackConstrained;
      return Move(tracker, Get<Point>(argument, {}));
    case kTrackEnd:
      return End(tracker, Get<Rect*>(argument, nullptr));
    case kTrackSwitchCorner:
      if (tracker.cornerOrder == -1) return 1;
      // Erases along the old bend before the order flips; the second Draw then records the new
      // one.
      Draw(tracker);
      tracker.cornerOrder = 1 - tracker.cornerOrder;
      Draw(tracker);
      return 1;
    case kTrackDraw:
      Draw(tracker);
      return 1;
    case kTrackApply:
      Apply(tracker);
      return 1;
    case kTrackSetPane:
      tracker.pane = Get<int>(argument, 0);
      return 1;
    case kTrackSetSubKind:
      SetSubKind(tracker, Get<int>(argument, 0));
      return 1;
    case kTrackSetValue:
      SetValue(tracker, Get<int>(argument, 0));
      return 1;
    case kTrackGetValue:
      return tracker.value;
    case kTrackSetOwner:
      SetOwner(tracker, Get<TrackerOwner*>(argument, nullptr));
      return 1;
    case kTrackSetFont:
      tracker.font = Get<FontSpec>(argument, {});
      return 1;
    case kTrackSetPicture:
      tracker.pictureFile = Get<std::string>(argument, {});
      return 1;
    case kTrackContinuePolygon:
      return ContinuePolygon(tracker, Get<Point*>(argument, nullptr));
    case kTrackSetPart:
      SetPart(tracker, Get<CircuitObject*>(argument, nullptr));
      return 1;
    case kTrackSetPin:
      tracker.pinIndex = Get<int>(argument, 0);
      tracker.pinMode = true;
      // A pin slides along the box edge: a move on the anchor's row counts.
      tracker.flags |= kTrackDegenerate;
      return 1;
    case kTrackPolygonDone:
      return PolygonDone(tracker);
    case kTrackSetGroup:
      SetGroup(tracker, Get<int>(argument, 0));
      return 1;
    default:
      return 1;
  }
}

// The one tracker is shared by its callers and keeps its state between drags, so two drags cannot
// overlap on it.
RubberBandTracker& ProgramRubberBand() {
  static RubberBandTracker tracker;
  return tracker;
}

std::vector<Point> TrackerOutlinePath(const RubberBandTracker& tracker) {
  const Point anchor{tracker.anchorX, tracker.anchorY};
  const Point current{tracker.currentX, tracker.currentY};
  const Point horizontalCorner{tracker.currentX, tracker.anchorY};
  const Point verticalCorner{tracker.anchorX, tracker.currentY};
  switch (tracker.shape) {
    case kTrackBox:
      return {anchor, horizontalCorner, current, verticalCorner, anchor};
    case kTrackOrthogonalWire:
      // Uses the order recorded at drawing time, not the present one, so erasing retraces the same
      // path.
      return {anchor, tracker.drawnCornerOrder == 1 ? horizontalCorner : verticalCorner, current};
    case kTrackStraightWire:
      return {anchor, current};
    default:
      return {};
  }
}

std::vector<WireSegment> TrackedWireSegments(const RubberBandTracker& tracker, const CircuitDocument& circuit,
                                             bool snapEnds) {
  Point anchor{tracker.anchorX, tracker.anchorY};
  Point end{tracker.currentX, tracker.currentY};
  if (snapEnds) {
    ShapePoint a{anchor.x, anchor.y};
    ShapePoint b{end.x, end.y};
    SnapToObjectPoint(circuit, a);
    SnapToObjectPoint(circuit, b);
    anchor = {a.x, a.y};
    // If both ends snap to the same point, the end keeps its unsnapped place so that the wire does
    // not collapse.
    if (!(a == b)) end = {b.x, b.y};
  }
  if (tracker.shape == kTrackStraightWire) return {{anchor, end}};
  // A flat wire still yields two segments, one without length: (0, 0) to (5, 0) with order 1 has
  // its corner at (5, 0).
  const Point corner = tracker.cornerOrder == 1 ? Point{end.x, anchor.y} : Point{anchor.x, end.y};
  return {{anchor, corner}, {corner, end}};
}

bool BeginResizeObject(RubberBandTracker& tracker, TrackerOwner& owner, Point point, Rect& rect, int pane) {
  const bool circuit = owner.IsCircuitWindow();
  const int handle = HitTestResizeHandle(rect, point, circuit ? 0 : 3, kAllHandles);
  // A miss leaves the tracker and the owner untouched.
  if (handle == 0) return false;
  owner.PrepareResizeObject(rect);
  // The handle code goes into the request unchanged and serves as its edge bits.
  const int request = handle | kTrackStart | kTrackBox | kTrackNormalize | (circuit ? 0 : kTrackClientPixels);
  TrackRubberBand(tracker, &rect, request);
  TrackRubberBand(tracker, &owner, kTrackSetOwner);
  if (circuit) TrackRubberBand(tracker, pane, kTrackSetPane);
  return true;
}

void StartPartTracking(RubberBandTracker& tracker, TrackerOwner& owner, CircuitObject& part, int pane,
                       int handleOrPin) {
  if ((handleOrPin & kTrackPinBit) != 0) {
    const int pin = handleOrPin & 0xFFFF;
    // A pin the part does not have starts from a default offset; ApplyToPart later ignores an
    // index out of range.
    const ShapePoint offset = part.autoMacroPins && pin < static_cast<int>(part.autoMacroPins->pins.size())
                                  ? ShapePoint{part.autoMacroPins->pins[static_cast<std::size_t>(pin)][0],
                                               part.autoMacroPins->pins[static_cast<std::size_t>(pin)][1]}
                                  : ShapePoint{};
    const ShapePoint at = TransformPoint(part.orientation, offset.x, offset.y, part.x1, part.y1);
    tracker.partBox = {at.x, at.y, at.x, at.y};
    TrackRubberBand(tracker, &tracker.partBox, 0xA518);
    TrackRubberBand(tracker, pin, kTrackSetPin);
    TrackRubberBand(tracker, &part, kTrackSetPart);
  } else {
    // The box passed here may be left from an earlier drag; for a part with AutoMacro pins,
    // SetPart fills it and restarts with the same edges.
    TrackRubberBand(tracker, &tracker.partBox, (handleOrPin & kEdgeMask) | 0xA018);
    TrackRubberBand(tracker, &part, kTrackSetPart);
  }
  TrackRubberBand(tracker, &owner, kTrackSetOwner);
  TrackRubberBand(tracker, pane, kTrackSetPane);
}
