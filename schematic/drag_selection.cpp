/*
 * Drags the selection in three phases: the start saves undo, copies on Ctrl and collects the wires
 * that must stretch; a step moves the selection by the pointer's change; the end applies a last
 * step, releases the wires and lifts what was left outside the drawing. The phases share one
 * SelectionDrag, whose page, start point and bounds come from the start phase, so that phase must
 * run first. Wires attached to the selection are held as records of their moving ends and are
 * moved by FollowRecords rather than with the rest. ShiftPartsIntoView also works without a drag.
 */
#include "schematic/drag_selection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "circuit/circuit_document.h"
#include "circuit/grid_points.h"
#include "circuit/loaded_points.h"
#include "circuit/pin_geometry.h"
#include "circuit/selection.h"
#include "circuit/wire_normalise.h"
#include "schematic/cir_draw.h"

namespace {

constexpr int kUnsetAnchor = -10000;
constexpr int kScrollFilterUnselected = 2;
constexpr int kGridUnit = 8;

int& EndX(CircuitObject& wire, int end) { return end == 1 ? wire.x1 : wire.x2; }
int& EndY(CircuitObject& wire, int end) { return end == 1 ? wire.y1 : wire.y2; }

// Rounds down for a positive divisor where plain division rounds toward zero: -3 / 8 gives -1
// instead of 0, and -9 / 8 gives -2.
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// A null wire asks CollectDragWires to make one. At the end of a selected wire the joint may slide
// across that wire but not along it: a vertical wire fixes y, so a drag by (3, 2) moves the joint
// by 3 in x only.
void AddDragWireRecord(SelectionDrag& drag, int x, int y, int page, CircuitObject* wire, CircuitObject* selectedWire,
                       int movingEnd) {
  DragWireRecord record;
  record.x = x;
  record.y = y;
  record.page = page;
  record.wire = wire;
  record.makeNewWire = wire == nullptr;
  record.movingEnd = movingEnd;
  if (selectedWire != nullptr) {
    record.selectedWire = selectedWire;
    const bool vertical = selectedWire->x1 == selectedWire->x2;
    record.yFixed = vertical;
    record.xFixed = !vertical;
  }
  if (selectedWire != nullptr && wire == selectedWire) {
    // The selected wire gets a record of its own: the attached end keeps to one axis while the
    // free end follows the drag fully, so the wire stretches. 3 - movingEnd turns 1 into 2 and 2
    // into 1.
    record.movingEnd = selectedWire->x1 == x && selectedWire->y1 == y ? 1 : 2;
    record.otherEnd = 3 - record.movingEnd;
    // A second record for the same wire means both ends are attached; otherEnd becomes 0 in both
    // so that no end is moved twice.
    for (DragWireRecord& earlier : drag.wires) {
      if (earlier.wire != selectedWire) continue;
      earlier.otherEnd = 0;
      record.otherEnd = 0;
    }
  }
  drag.wires.push_back(record);
}

bool RecordAt(const SelectionDrag& drag, int x, int y, int page) {
  for (const DragWireRecord& record : drag.wires) {
    if (record.x == x && record.y == y && record.page == page) return true;
  }
  return false;
}

bool HasPinAt(const CircuitObject& part, int x, int y) {
  const int count = PartPinCount(part);
  for (int pin = 0; pin < count; ++pin) {
    if (GetPinPosition(&part, pin) == ShapePoint{x, y}) return true;
  }
  return false;
}

void AddDragAttachment(SelectionDrag& drag, CircuitDocument& circuit, int x, int y, int page,
                       CircuitObject* selectedWire) {
  if (RecordAt(drag, x, y, page)) return;
  int attachments = 0;
  CircuitObject* wire = nullptr;
  int wireEnd = 0;
  for (CircuitObject& object : circuit.objects) {
    if (object.page != page || object.Selected()) continue;
    if (object.IsPart() && HasPinAt(object, x, y)) {
      if (selectedWire == nullptr) {
        AddDragWireRecord(drag, x, y, page, nullptr, nullptr, 2);
        return;
      }
      ++attachments;
    } else if (object.IsWire() && ((object.x1 == x && object.y1 == y) || (object.x2 == x && object.y2 == y))) {
      ++attachments;
      wire = &object;
      wireEnd = object.x1 == x && object.y1 == y ? 1 : 2;
    }
  }
  if (attachments == 0) return;
  // A lone wire is stretched itself. With several attachments, or a pin, a new wire leads from the
  // point to the moved selection, and the old joint stays put.
  const bool oneWire = attachments == 1 && wire != nullptr;
  AddDragWireRecord(drag, x, y, page, oneWire ? wire : nullptr, selectedWire, oneWire ? wireEnd : 2);
  if (selectedWire != nullptr) AddDragWireRecord(drag, x, y, page, selectedWire, selectedWire, 0);
}

void SetRecordWiresSelected(SelectionDrag& drag, bool selected) {
  for (DragWireRecord& record : drag.wires) {
    if (record.wire == nullptr) continue;
    if (selected) {
      record.wire->style.state |= kStateSelected;
    } else {
      record.wire->style.state &= static_cast<std::uint8_t>(~kStateSelected);
    }
  }
}

void FollowRecords(SelectionDrag& drag, int dx, int dy) {
  for (DragWireRecord& record : drag.wires) {
    if (record.wire == nullptr) continue;
    CircuitObject& wire = *record.wire;
    if (!record.xFixed) EndX(wire, record.movingEnd) += dx;
    if (!record.yFixed) EndY(wire, record.movingEnd) += dy;
    if (record.otherEnd != 0) {
      EndX(wire, record.otherEnd) += dx;
      EndY(wire, record.otherEnd) += dy;
    }
    wire.boundsPending = 1;
  }
}

// Wires made for the drag that kept no length, removed; the others get their
// flags back and are redrawn on their own when they are not selected.
void ReleaseRecords(SelectionDrag& drag, DragView& view, CircuitDocument& circuit) {
  for (DragWireRecord& record : drag.wires) {
    if (record.wire == nullptr) continue;
    CircuitObject& wire = *record.wire;
    wire.style.state = record.savedFlags;
    wire.boundsPending = 1;
    if (record.newWire && wire.x1 == wire.x2 && wire.y1 == wire.y2) {
      circuit.objects.Remove(&wire);
      continue;
    }
    if (!wire.Selected()) view.RedrawWire(wire);
  }
  drag.wires.clear();
}

void Start(SelectionDrag& drag, DragView& view, Point client, int keys, int options) {
  drag.shift = false;
  drag.view = &view;
  drag.rubberBanding = (view.OperationalOptions() & kOptionRubberbanding) != 0;
  drag.attributeOnly = (options & kDragAttributeOnly) != 0;
  drag.wires.clear();
  drag.moved = false;
  // Undo is saved before the copies and the drag's new wires are added, so they come after the
  // saved state.
  if ((options & kDragSaveUndo) != 0) {
    view.SaveUndo("Move");
  } else {
    drag.rubberBanding = false;
  }
  if ((keys & kMouseControl) != 0) {
    view.DuplicateSelection();
    drag.rubberBanding = false;
  }
  view.StartHoverTimer();
  const int redrawOptions = view.NodeValuesShown() ? options | kDragSaveUndo : options;
  drag.pane = view.PaneAt(client);
  drag.page = view.PageOfPane(drag.pane);
  if (drag.rubberBanding) CollectDragWires(drag, view.Circuit());
  drag.start = view.DragPoint(client, drag.attributeOnly);
  if (drag.attributeOnly) {
    if (const Attribute* attribute = view.SelectedAttribute()) {
      drag.attributeStartX = attribute->offsetX;
      drag.attributeStartY = attribute->offsetY;
    }
  }
  view.ResetPaintLists();
  view.SetWaitCursor(true);
  if ((redrawOptions & kDragSaveUndo) != 0) view.RedrawTwoPass();
  view.DrawDragGhost();
  view.SetWaitCursor(false);
  drag.boundsValid = view.SelectionBounds(drag.bounds);
  if (!drag.boundsValid && view.RegionBox() != nullptr) {
    drag.bounds = *view.RegionBox();
    drag.boundsValid = true;
  }
  drag.axisAnchor = {kUnsetAnchor, kUnsetAnchor};
}

// Limits right and bottom only; left and top are dealt with at the end by ShiftPartsIntoView. With
// a limit of 100, bounds.right 90, a start x of 10 and a pointer x of 30, the point becomes 10 -
// 90 + 100 = 20, a move of 10.
Point LimitedPoint(const SelectionDrag& drag, Point point) {
  if (drag.attributeOnly || !drag.boundsValid) return point;
  if (drag.bounds.right + (point.x - drag.start.x) > kMaxGridCoordinate) {
    point.x = drag.start.x - drag.bounds.right + kMaxGridCoordinate;
  }
  if (drag.bounds.bottom + (point.y - drag.start.y) > kMaxGridCoordinate) {
    point.y = drag.start.y - drag.bounds.bottom + kMaxGridCoordinate;
  }
  return point;
}

// The anchor is the first point that gets here, whether or not Shift is held then. With anchor
// (10, 10), the point (15, 12) becomes (15, 10); equal distances keep the anchor's x. Measuring
// from the anchor lets the axis change during a drag.
Point LockedPoint(SelectionDrag& drag, Point point) {
  if (drag.axisAnchor.x == kUnsetAnchor) drag.axisAnchor = point;
  if (!drag.shift) return point;
  const Point anchor = drag.axisAnchor;
  if (std::abs(point.x - anchor.x) > std::abs(point.y - anchor.y)) {
    point.y = anchor.y;
  } else {
    point.x = anchor.x;
  }
  return point;
}

void MoveAttribute(SelectionDrag& drag, DragView& view, Point point) {
  Attribute* attribute = view.SelectedAttribute();
  if (attribute == nullptr) return;
  attribute->offsetX = drag.attributeStartX + (point.x - drag.start.x);
  attribute->offsetY = drag.attributeStartY + (point.y - drag.start.y);
  for (CircuitObject& object : view.Circuit().objects) {
    for (const Attribute& own : object.attributes) {
      if (&own == attribute) object.textLayoutPending = 1;
    }
  }
}

int Step(SelectionDrag& drag, DragView& view, Point client, int keys) {
  drag.shift = (keys & kMouseShift) != 0;
  drag.lastDx = 0;
  drag.lastDy = 0;
  const bool rotate = (keys & kMouseLeft) == 0 && (keys & kMouseRight) != 0;
  if ((keys & kMouseLeft) == 0 && !rotate) return 0;
  Point point = drag.start;
  int dx = 0;
  int dy = 0;
  if (!rotate) {
    point = LockedPoint(drag, LimitedPoint(drag, view.DragPoint(client, drag.attributeOnly)));
    dx = point.x - drag.start.x;
    dy = point.y - drag.start.y;
    if (dx == 0 && dy == 0) return 0;
  }
  view.DrawDragGhost();
  if (drag.attributeOnly) {
    view.MarkChanged();
    MoveAttribute(drag, view, point);
  } else {
    view.MarkModified();
    // Record wires are deselected around MoveObjects so that FollowRecords alone moves their ends;
    // left selected they would move with the rest and then again.
    SetRecordWiresSelected(drag, false);
    view.MoveObjects(dx, dy, rotate ? 1 : 0, false);
    SetRecordWiresSelected(drag, true);
    FollowRecords(drag, dx, dy);
  }
  drag.lastDx = dx;
  drag.lastDy = dy;
  drag.moved = true;
  if (Rect* box = view.RegionBox()) *box = {box->left + dx, box->top + dy, box->right + dx, box->bottom + dy};
  if (rotate) {
    drag.boundsValid = view.SelectionBounds(drag.bounds);
  } else {
    drag.bounds = {drag.bounds.left + dx, drag.bounds.top + dy, drag.bounds.right + dx, drag.bounds.bottom + dy};
  }
  view.AutoScrollPane(client, drag.pane, kScrollFilterUnselected);
  view.DrawDragGhost();
  if (rotate) {
    // A rotation leaves the point at drag.start, so a second pass as a left-button move brings the
    // turned selection to the pointer. Passing kMouseLeft makes rotate false there, so the
    // recursion goes one deep.
    Step(drag, view, client, kMouseLeft | (drag.shift ? kMouseShift : 0));
    return 1;
  }
  // The next step measures from here. After a limit or axis lock this is the corrected point, not
  // the pointer's.
  drag.start = point;
  return 1;
}

// End calls this before ReleaseRecords, while the stretched wires still carry the selected flag,
// so a part dragging wires counts as more than one object and is not snapped.
void SnapSingleObject(DragView& view) {
  CircuitDocument& circuit = view.Circuit();
  const int objects = CountSelected(circuit, kSelectObjects);
  const int texts = CountSelected(circuit, kSelectGridTexts);
  if (objects + texts != 1) return;
  for (CircuitObject& object : circuit.objects) {
    if (object.Selected()) SnapObjectToNeighbours(circuit, object);
  }
  for (GridText& text : circuit.gridTexts) {
    if (text.Selected()) SnapGridTextToObjectPoint(circuit, text);
  }
}

int End(SelectionDrag& drag, DragView& view, Point client) {
  // Passing kMouseLeft makes Step accept the final pointer position whatever buttons are down by
  // now, with Shift as the last step saw it.
  Step(drag, view, client, kMouseLeft | (drag.shift ? kMouseShift : 0));
  view.DrawDragGhost();
  if ((view.OperationalOptions() & kOptionNodeSnap) != 0 && !drag.attributeOnly) SnapSingleObject(view);
  view.StopHoverTimer();
  view.ResumeAllCrossHair();
  ReleaseRecords(drag, view, view.Circuit());
  // Runs after ReleaseRecords, so that empty new wires are gone and the restored flags decide what
  // LeastSelectedPoint counts.
  const int shifted = ShiftPartsIntoView(view, drag.page, true);
  view.UpdatePageExtent();
  view.UpdateFormulaTexts();
  drag.view = nullptr;
  return shifted != 0 || view.ValuesWantRefresh() ? 1 : 0;
}

}  // namespace

SelectionDrag& ProgramDrag() {
  static SelectionDrag drag;
  return drag;
}

int DragSelection(SelectionDrag& drag, DragView& view, Point client, int keys, int options, int phase) {
  switch (phase) {
    case kDragStart:
      Start(drag, view, client, keys, options);
      return 1;
    case kDragStep:
      return Step(drag, view, client, keys);
    case kDragEnd:
      return End(drag, view, client);
    default:
      return 0;
  }
}

void CollectDragWires(SelectionDrag& drag, CircuitDocument& circuit) {
  // Records are gathered first and wires made afterwards: a wire added or flagged during the first
  // pass would itself count as an attachment or as selected and change what later pins find.
  drag.wires.clear();
  for (CircuitObject& object : circuit.objects) {
    if (!object.Selected() || object.page != drag.page) continue;
    if (object.IsPart()) {
      const int count = PartPinCount(object);
      for (int pin = 0; pin < count; ++pin) {
        const ShapePoint at = GetPinPosition(&object, pin);
        AddDragAttachment(drag, circuit, at.x, at.y, object.page, nullptr);
      }
    } else if (object.IsWire()) {
      AddDragAttachment(drag, circuit, object.x1, object.y1, object.page, &object);
      AddDragAttachment(drag, circuit, object.x2, object.y2, object.page, &object);
    }
  }
  for (DragWireRecord& record : drag.wires) {
    if (record.makeNewWire) {
      // The new wire starts with both ends on the point: end 1 stays there and end 2 follows the
      // drag. ReleaseRecords removes it if it has no length at the end.
      record.wire = NewWire(circuit, record.x, record.y, record.x, record.y);
      record.wire->page = static_cast<std::int16_t>(record.page);
      record.newWire = true;
      record.movingEnd = 2;
    }
    record.savedFlags = record.wire->style.state;
    record.wire->style.state |= kStateSelected;
  }
}

int PartOffsetIntoView(DragView& view, CircuitObject& object, Point* minimum, bool afterDrag) {
  const Rect bounds = view.ObjectBounds(object);
  const bool negative = bounds.left < 0 || bounds.top < 0;
  // Without a minimum the call just answers whether the object reaches left of or above the
  // drawing. After a drag, an object inside leaves minimum alone; otherwise minimum is lowered to
  // the object's corner in grid units, rounded down so that -3 counts as -1.
  if (minimum == nullptr) return negative ? 1 : 0;
  if (afterDrag && !negative) return 0;
  minimum->x = std::min(minimum->x, FloorDiv(bounds.left, kGridUnit));
  minimum->y = std::min(minimum->y, FloorDiv(bounds.top, kGridUnit));
  return 1;
}

namespace {

// The least grid coordinates of the page's selected records (what a drag or
// a region command moved): the parts' origins, both points of wires and
// graphic objects, the grid texts' positions.
Point LeastSelectedPoint(const CircuitDocument& circuit, int page) {
  Point least{INT_MAX, INT_MAX};
  const auto include = [&least](int x, int y) {
    least.x = std::min(least.x, x);
    least.y = std::min(least.y, y);
  };
  for (const CircuitObject& object : circuit.objects) {
    if (object.page != page || !object.Selected()) continue;
    include(object.x1, object.y1);
    if (object.IsWire() || object.IsGraphic()) include(object.x2, object.y2);
  }
  for (const GridText& text : circuit.gridTexts) {
    if (text.page == page && text.Selected()) include(text.x, text.y);
  }
  return least;
}

}  // namespace

int ShiftPartsIntoView(DragView& view, int page, bool afterDrag) {
  Point minimum{INT_MAX, INT_MAX};
  CircuitDocument& circuit = view.Circuit();
  for (CircuitObject& object : circuit.objects) {
    if (object.page == page) PartOffsetIntoView(view, object, &minimum, afterDrag);
  }
  for (GridText& text : circuit.gridTexts) {
    if (text.page != page) continue;
    const Rect rect = view.GridTextBounds(text);
    minimum.x = std::min(minimum.x, rect.left / kGridUnit);
    minimum.y = std::min(minimum.y, rect.top / kGridUnit);
  }
  int dx = 0;
  int dy = 0;
  if (afterDrag) {
    // A moved record left at a coordinate below the least a circuit file
    // holds (its bounds may still be inside the drawing) is lifted to it.
    const Point least = LeastSelectedPoint(circuit, page);
    // After a drag only a negative corner asks for a shift: a least x of -1 gives 2 + 1 = 3, which
    // brings it to 2. The larger of this and the lift to the file's least coordinate is taken, so
    // both conditions hold.
    dx = std::max(minimum.x < 0 ? 2 - minimum.x : 0, kLeastFileCoordinate - least.x);
    dy = std::max(minimum.y < 0 ? 2 - minimum.y : 0, kLeastFileCoordinate - least.y);
  } else if (minimum.x != INT_MAX) {
    // Without a drag the contents go to 6 from either side: a least x of 10 gives -4. INT_MAX
    // means the page holds nothing to move.
    dx = 6 - minimum.x;
    dy = 6 - minimum.y;
  }
  if (dx == 0 && dy == 0) return 0;
  view.MoveObjects(dx, dy, 0, true);
  if (Rect* box = view.RegionBox()) *box = {box->left + dx, box->top + dy, box->right + dx, box->bottom + dy};
  return 1;
}
