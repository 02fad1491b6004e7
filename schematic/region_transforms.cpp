// Rotate and Flip of the selection about the region box, and the wire-cutting
// Clear.

#include <functional>

#include "circuit/circuit_document.h"
#include "circuit/part_names.h"
#include "schematic/cir_draw.h"
#include "schematic/copy_objects.h"
#include "schematic/drag_selection.h"
#include "schematic/object_copy.h"
#include "schematic/region_commands.h"
#include "schematic/region_edit.h"
#include "schematic/wire_box_split.h"

namespace {

// One command's change, given as functions on single values, so that the same walk over the
// selection serves Rotate and both flips. map works in grid coordinates; orientation takes and
// returns a code from 0 to 7.
struct SelectionTransform {
  std::function<Point(Point)> map;
  std::function<int(int)> orientation;
  // Mirrors an attribute's label offset; empty for a turn.
  std::function<void(Attribute&)> label;
  bool exchangeGraphicPoints = false;
};

void Transform(CircuitObject& object, const SelectionTransform& transform) {
  if (object.IsPart()) {
    object.orientation = static_cast<std::int16_t>(transform.orientation(object.orientation));
    if (transform.label) {
      for (Attribute& attribute : object.attributes) transform.label(attribute);
    }
  }
  // A part is placed by its first point alone and its orientation does the rest; other objects
  // need both points mapped.
  const Point first = transform.map({object.x1, object.y1});
  object.x1 = first.x;
  object.y1 = first.y;
  if (!object.IsPart()) {
    const Point second = transform.map({object.x2, object.y2});
    object.x2 = second.x;
    object.y2 = second.y;
  }
  // With a mirror sum of 10 in x, a graphic from (2, 1) to (6, 3) maps to (8, 1) and (4, 3) and is
  // stored as (4, 3) to (8, 1).
  if (transform.exchangeGraphicPoints && object.IsGraphic()) ExchangePoints(object);
  MarkStale(object);
}

void TransformSelection(CCirDraw& view, const SelectionTransform& transform) {
  const int page = view.GetPanePage(view.GetActivePane());
  for (CircuitObject& object : view.Circuit().objects) {
    if (object.page == page && object.Selected()) Transform(object, transform);
  }
  for (GridText& text : view.Circuit().gridTexts) {
    if (text.page != page || !text.Selected()) continue;
    const Point at = transform.map({text.x, text.y});
    text.x = at.x;
    text.y = at.y;
  }
}

void FinishTransform(CCirDraw& view) {
  view.Interaction().MarkModified();
  ShiftPartsIntoView(view.Interaction(), view.GetPanePage(view.GetActivePane()), true);
  view.Redraw(kRedrawRegionCommand);
}

// A quarter turn counter-clockwise on the screen: the mirrored group counts
// up (8 wraps to 4), the plain one down (-1 wraps to 3).
int TurnedOrientation(int orientation) {
  if ((orientation & 4) != 0) return orientation == 7 ? 4 : orientation + 1;
  return orientation == 0 ? 3 : orientation - 1;
}

void CutWire(CircuitDocument& circuit, CircuitObject& wire, const Rect& box) {
  WirePieces starts;
  WirePieces ends;
  const int crossings = SplitWireAtBox(wire, box, starts, ends);
  // Without a crossing the wire stays whole and selected, so the removal in ClearCutWires takes
  // it.
  if (crossings <= 0) return;
  const auto keep = [](CircuitObject& piece, Point start, Point end) {
    piece.x1 = start.x;
    piece.y1 = start.y;
    piece.x2 = end.x;
    piece.y2 = end.y;
    // Losing the selection is what spares a piece from that removal.
    piece.style.state = static_cast<std::uint8_t>(piece.style.state & ~kStateSelected);
    MarkStale(piece);
  };
  // Two crossings leave a piece on either side of the box: the wire itself becomes piece 0 and a
  // copy of it becomes piece 2.
  if (crossings == 2) {
    CircuitObject& second = *circuit.NewCircuitObject();
    CopyCircuitObject(second, wire);
    keep(second, starts[2], ends[2]);
  }
  keep(wire, starts[0], ends[0]);
}

}  // namespace

void OnRotate(CCirDraw& view) {
  if (AnalysisActive() || view.region.left == -1) return;
  const Rect box = view.region;
  view.SaveUndo("Rotate");
  const int hw = (box.right - box.left) / 2;
  const int hh = (box.bottom - box.top) / 2;
  SelectionTransform turn;
  // For the box (2, 1, 8, 5), hw is 3 and hh is 2, so a point maps to (y + 2, 8 - x). The corner
  // (2, 1) goes to (3, 6) and (8, 5) to (7, 0), which are corners of the new region (3, 0, 7, 6).
  turn.map = [&box, hw, hh](Point p) {
    return Point{p.y + box.left + hw + hh - box.bottom, box.top + hh - hw + box.right - p.x};
  };
  turn.orientation = TurnedOrientation;
  TransformSelection(view, turn);
  view.region = {box.left + hw - hh, box.top + hh - hw, box.left + hw + hh, box.top + hh + hw};
  FinishTransform(view);
}

void OnFlip(CCirDraw& view, int command) {
  if (AnalysisActive() || view.region.left == -1) return;
  const Rect& box = view.region;
  view.SaveUndo("Flip");
  const bool aboutY = command == kCmdFlipY;
  // Mirroring by the sum of the edges avoids halving: with edges 2 and 7 the sum is 9, and 2 and 7
  // change places exactly. The box maps onto itself, so view.region stays as it is.
  const int sum = aboutY ? box.left + box.right : box.top + box.bottom;
  SelectionTransform flip;
  flip.exchangeGraphicPoints = true;
  if (aboutY) {
    flip.map = [sum](Point p) { return Point{sum - p.x, p.y}; };
    // Together the two flips change the code by 2, which is a half turn: 0 becomes 2, as after two
    // calls of TurnedOrientation.
    flip.orientation = [](int orientation) { return orientation ^ 6; };
    // The offset names the label's left edge, so its width is taken off too: offset 3 and width 20
    // cover 3 to 23 and become -23 to -3.
    flip.label = [](Attribute& a) { a.offsetX = -a.offsetX - (a.textRect.right - a.textRect.left); };
  } else {
    flip.map = [sum](Point p) { return Point{p.x, sum - p.y}; };
    flip.orientation = [](int orientation) { return orientation ^ 4; };
    flip.label = [](Attribute& a) { a.offsetY = -a.offsetY - (a.textRect.bottom - a.textRect.top); };
  }
  TransformSelection(view, flip);
  FinishTransform(view);
}

void ClearCutWires(CCirDraw& view) {
  if (AnalysisActive()) return;
  view.SaveUndo("Clear");
  CircuitDocument& circuit = view.Circuit();
  if (view.region.left != -1) {
    const int page = view.GetPanePage(view.GetActivePane());
    // The walk ends at the old tail, so that second pieces appended by CutWire are not visited
    // themselves.
    CircuitObject* const last = circuit.objects.Tail();
    for (CircuitObject* object = circuit.objects.Head(); object != nullptr;
         object = object == last ? nullptr : object->next) {
      if (object->IsWire() && object->page == page && object->Selected()) CutWire(circuit, *object, view.region);
    }
  }
  // Has to follow the cutting: by now the pieces to keep are deselected, and what is still
  // selected goes.
  view.CopyObjects(0, 0, 0, kFromDrawing | kToDrawing | kTransferRemove, kStateSelected);
  view.Interaction().MarkModified();
  view.Redraw(kRedrawRegionCommand);
  RecountPartNames(circuit);
}
