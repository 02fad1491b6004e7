/*
 * Gives wires the node of the net they touch, working outward from the part pins. Wire nodes are
 * first cleared, then repeated passes copy a node, with its digital flag, from a pin or a resolved
 * wire that shares an end point. When the passes stall, Ties of equal name carry nodes across gaps
 * once, and the passes go on from there. Part nodes are only read, so they must be numbered before
 * this runs. The row lookup points at the live objects, so a node set on one wire is seen by the
 * next lookup.
 */
#include <map>
#include <utility>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/part_kinds.h"
#include "circuit/pin_geometry.h"
#include "core/text_search.h"

namespace {

struct ResolvedNode {
  std::int32_t node = -1;
  bool digital = false;
};

// For every row of every page, the parts and wires with a point on it, in list
// order.
class RowIndex {
 public:
  explicit RowIndex(CircuitDocument& circuit) {
    for (CircuitObject& object : circuit.objects) {
      if (object.scope != 1 || object.page < 0) continue;
      if (object.IsWire()) {
        rows_[{object.page, object.y1}].push_back(&object);
        // A level wire has both ends in one row and is listed there once.
        if (object.y2 != object.y1) rows_[{object.page, object.y2}].push_back(&object);
      } else if (object.IsPart() && object.component) {
        for (int pin = 0; pin < object.pinCount && pin < PinCount(*object.component); ++pin) {
          std::vector<CircuitObject*>& row = rows_[{object.page, GetPinPosition(&object, pin).y}];
          // An object's pins are added in one run, so looking at the last entry is enough to keep
          // duplicates out.
          if (row.empty() || row.back() != &object) row.push_back(&object);
        }
      }
    }
  }

  ResolvedNode Resolve(int page, std::int32_t x, std::int32_t y, bool withPins) const {
    const auto row = rows_.find({page, y});
    if (row == rows_.end()) return {};
    for (const CircuitObject* object : row->second) {
      if (object->IsWire()) {
        const bool endsHere = (object->x1 == x && object->y1 == y) || (object->x2 == x && object->y2 == y);
        // A wire still without a node is passed over, so that a later object on the same point can
        // supply one.
        if (endsHere && object->wireNode != -1) return {object->wireNode, (object->styleWord & kWireDigital) != 0};
        continue;
      }
      if (!withPins) continue;
      for (int pin = 0; pin < object->pinCount && pin < PinCount(*object->component); ++pin) {
        const ShapePoint point = GetPinPosition(object, pin);
        if (point.x == x && point.y == y) {
          return {object->nodes[static_cast<std::size_t>(pin)], IsDigitalPin(*object, pin)};
        }
      }
    }
    return {};
  }

 private:
  std::map<std::pair<int, std::int32_t>, std::vector<CircuitObject*>> rows_;
};

void TakeNode(CircuitObject& wire, const ResolvedNode& resolved) {
  wire.wireNode = resolved.node;
  if (resolved.digital) {
    wire.styleWord |= kWireDigital;
  } else {
    // The flag is cleared as well, because GroupConnectedWires resets only the node and an earlier
    // result would linger.
    wire.styleWord &= static_cast<std::uint16_t>(~kWireDigital);
  }
}

bool ResolvePass(std::vector<CircuitObject*>& wires, const RowIndex& index, bool withPins) {
  bool changed = false;
  for (CircuitObject* wire : wires) {
    if (wire->wireNode != -1) continue;
    ResolvedNode resolved = index.Resolve(wire->page, wire->x1, wire->y1, withPins);
    if (resolved.node == -1) resolved = index.Resolve(wire->page, wire->x2, wire->y2, withPins);
    if (resolved.node == -1) continue;
    TakeNode(*wire, resolved);
    changed = true;
  }
  return changed;
}

// Unresolved wires ending on pin 0 of a Tie take the first node found at pin 0
// of the Ties with the same name.
bool ResolveThroughTies(std::vector<CircuitObject*>& wires, const std::vector<CircuitObject*>& ties,
                        const RowIndex& index) {
  bool changed = false;
  for (CircuitObject* wire : wires) {
    if (wire->wireNode != -1) continue;
    for (const CircuitObject* tie : ties) {
      const ShapePoint pin = GetPinPosition(tie, 0);
      const bool onTie = tie->page == wire->page && ((wire->x1 == pin.x && wire->y1 == pin.y) ||
                                                     (wire->x2 == pin.x && wire->y2 == pin.y));
      if (!onTie) continue;
      const Attribute* name = FindPartAttribute(tie, kAttrPart);
      for (const CircuitObject* other : ties) {
        const Attribute* otherName = FindPartAttribute(other, kAttrPart);
        // A Tie can match itself, but one without a name matches nothing.
        if (!name || !otherName || !EqualsNoCase(name->value.View(), otherName->value.View())) continue;
        const ShapePoint at = GetPinPosition(other, 0);
        const ResolvedNode resolved = index.Resolve(other->page, at.x, at.y, true);
        if (resolved.node == -1) continue;
        TakeNode(*wire, resolved);
        changed = true;
        break;
      }
      if (wire->wireNode != -1) break;
    }
  }
  return changed;
}

}  // namespace

void GroupConnectedWires(CircuitDocument& circuit) {
  std::vector<CircuitObject*> wires;
  std::vector<CircuitObject*> ties;
  for (CircuitObject& object : circuit.objects) {
    if (object.scope != 1 || object.page < 0) continue;
    if (object.IsWire()) {
      object.wireNode = -1;
      wires.push_back(&object);
    } else if (object.IsPart() && object.DeviceKindNumber() == kKindTie && PinCount(*object.component) > 0) {
      ties.push_back(&object);
    }
  }
  const RowIndex index(circuit);
  bool firstPass = true;
  bool tiesTried = false;
  for (;;) {
    // Pins count only in the first pass, as their nodes do not change here. With wires listed C,
    // B, A, where C touches B, B touches A and only A touches a pin, the passes resolve A, then B,
    // then C, and a fourth finds nothing.
    if (ResolvePass(wires, index, firstPass)) {
      firstPass = false;
      continue;
    }
    firstPass = false;
    if (ties.empty() || tiesTried) break;
    // Ties get one turn and each changing pass resolves at least one wire, so the loop ends.
    tiesTried = true;
    if (!ResolveThroughTies(wires, ties, index)) break;
  }
}
