/*
 * Tidies the wires of a circuit so that they are cut where something connects and joined where
 * nothing does. A run orders the wire ends, indexes straight wires by column and row, splits them
 * at pins, wire ends and node labels, and then merges collinear neighbours. Wires to be dropped
 * are only marked along the way and leave the object list at the end. Adding a segment merely sets
 * the pending mark; NormaliseWires does the work when called.
 */
#include "circuit/wire_normalise.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/pin_geometry.h"
#include "core/status_sink.h"

namespace {

// A wire whose ends coincide is both vertical and horizontal, so BuildWireIndexes tests for that
// case first.
bool IsVertical(const CircuitObject& wire) { return wire.x1 == wire.x2; }
bool IsHorizontal(const CircuitObject& wire) { return wire.y1 == wire.y2; }

struct JointEntry {
  std::int32_t x;
  std::int32_t page;
};

// Serves a single Run: the indexes hold raw pointers into the circuit's objects and are not
// refreshed for later edits.
class WireNormaliser {
 public:
  WireNormaliser(CircuitDocument& circuit, bool oldCircuit) : circuit_(circuit), oldCircuit_(oldCircuit) {}

  // A part as object only cuts wires at its pins. A wire, or null for the whole circuit, also
  // brings in the cuts from the other objects and labels, and then the merging.
  void Run(CircuitObject* object) {
    OrderEnds();
    BuildWireIndexes();
    if (object) SplitWiresAtObject(*object);
    if (!object || object->IsWire()) {
      for (CircuitObject& other : circuit_.objects) {
        if (&other != object && !deleted_.contains(&other)) SplitWiresAtObject(other);
      }
      for (const GridText& text : circuit_.gridTexts) {
        if (text.IsNodeLabel()) SplitWiresAt(text.x, text.y, text.page, nullptr);
      }
      // The second pass uses fresh joint counts. Two equal wires 0..4 and a third 4..10 put three
      // ends at 4, so the first pass only folds the equal pair; the second finds two ends there
      // and joins the rest.
      if (MergeCollinearWires(object)) MergeCollinearWires(object);
    }
    RemoveDeleted();
    if (changed_) circuit_.MarkModified();
  }

 private:
  // Splitting and merging both rely on start <= end for straight wires. Diagonal wires keep their
  // ends as they are.
  void OrderEnds() {
    for (CircuitObject& wire : circuit_.objects) {
      if (!wire.IsWire()) continue;
      if (IsVertical(wire) && wire.y2 < wire.y1) std::swap(wire.y1, wire.y2);
      if (IsHorizontal(wire) && wire.x2 < wire.x1) std::swap(wire.x1, wire.x2);
    }
  }

  // Diagonal wires enter neither index, so they are never cut or merged, though their ends still
  // cut others.
  void BuildWireIndexes() {
    for (CircuitObject& wire : circuit_.objects) {
      if (!wire.IsWire()) continue;
      if (wire.x1 == wire.x2 && wire.y1 == wire.y2) {
        Delete(wire);
      } else if (IsVertical(wire)) {
        columns_[wire.x1].push_back(&wire);
      } else if (IsHorizontal(wire)) {
        rows_[wire.y1].push_back(&wire);
      }
    }
  }

  void Delete(CircuitObject& wire) { deleted_.insert(&wire); }

  void RemoveDeleted() {
    for (CircuitObject* object = circuit_.objects.Head(); object;) {
      object = deleted_.contains(object) ? circuit_.objects.Remove(object) : object->next;
    }
  }

  // NewWire clears the state, so it is copied from the cut wire here, and both halves keep the
  // same state, weight and page.
  CircuitObject* NewPiece(const CircuitObject& cut, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                          std::int32_t y2) {
    CircuitObject* piece = NewWire(circuit_, x1, y1, x2, y2);
    piece->page = cut.page;
    piece->style.weight = cut.style.weight;
    piece->style.state = cut.style.state;
    return piece;
  }

  // Cuts every wire of one column (vertical) or row (horizontal) that passes
  // through the point; the new piece joins the same index line.
  void SplitLine(std::vector<CircuitObject*>& line, std::int32_t x, std::int32_t y, int page,
                 const CircuitObject* excluded, bool horizontal) {
    const std::int32_t at = horizontal ? x : y;
    // Indexed rather than iterated because push_back may move the storage. Pieces added on the way
    // are visited too, but they start at the point and so are not cut again.
    for (std::size_t i = 0; i < line.size(); ++i) {
      CircuitObject* wire = line[i];
      if (!wire || wire == excluded || wire->page != page) continue;
      std::int32_t& end = horizontal ? wire->x2 : wire->y2;
      const std::int32_t start = horizontal ? wire->x1 : wire->y1;
      // Strict on both sides, so a wire that merely ends at the point stays whole and no piece of
      // zero length arises. A wire 0..10 cut at 4 becomes 0..4 and 4..10.
      if (!(start < at && at < end)) continue;
      const std::int32_t oldEnd = std::exchange(end, at);
      wire->boundsPending = 1;
      line.push_back(horizontal ? NewPiece(*wire, x, y, oldEnd, y) : NewPiece(*wire, x, y, x, oldEnd));
      changed_ = true;
    }
  }

  void SplitWiresAt(std::int32_t x, std::int32_t y, int page, const CircuitObject* excluded) {
    if (auto column = columns_.find(x); column != columns_.end()) SplitLine(column->second, x, y, page, excluded, false);
    if (auto row = rows_.find(y); row != rows_.end()) SplitLine(row->second, x, y, page, excluded, true);
  }

  void SplitWiresAtObject(CircuitObject& object) {
    if (object.IsPart() && object.component) {
      for (int pin = 0; pin < PinCount(*object.component); ++pin) {
        const ShapePoint point = GetPinPosition(&object, pin);
        SplitWiresAt(point.x, point.y, object.page, &object);
      }
      return;
    }
    if (!object.IsWire()) return;
    const bool straight = IsVertical(object) || IsHorizontal(object);
    // Normally a wire cuts others only at its two ends, so wires that just cross stay uncut. For
    // an old circuit a straight wire cuts at each coordinate along it, crossings included.
    if (!oldCircuit_ || !straight) {
      SplitWiresAt(object.x1, object.y1, object.page, &object);
      SplitWiresAt(object.x2, object.y2, object.page, &object);
      return;
    }
    // Copies: splitting may grow the index that holds this wire.
    const std::int32_t x1 = object.x1, y1 = object.y1, x2 = object.x2, y2 = object.y2;
    const int page = object.page;
    if (x1 == x2) {
      for (std::int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) SplitWiresAt(x1, y, page, &object);
    } else {
      for (std::int32_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x) SplitWiresAt(x, y1, page, &object);
    }
  }

  // Records one entry per node label, pin and wire end, keyed by y. Marked wires are still in the
  // object list and must be skipped, or their ends would keep joints from being merged.
  void BuildJointIndex() {
    joints_.clear();
    for (const GridText& text : circuit_.gridTexts) {
      if (text.IsNodeLabel()) joints_[text.y].push_back({text.x, text.page});
    }
    for (const CircuitObject& object : circuit_.objects) {
      if (deleted_.contains(&object)) continue;
      if (object.IsPart() && object.component) {
        for (int pin = 0; pin < PinCount(*object.component); ++pin) {
          const ShapePoint point = GetPinPosition(&object, pin);
          joints_[point.y].push_back({point.x, object.page});
        }
      } else if (object.IsWire()) {
        joints_[object.y1].push_back({object.x1, object.page});
        joints_[object.y2].push_back({object.x2, object.page});
      }
    }
  }

  bool IsFreeJoint(std::int32_t x, std::int32_t y, int page) const {
    const auto row = joints_.find(y);
    if (row == joints_.end()) return true;
    const auto count = std::count_if(row->second.begin(), row->second.end(),
                                     [&](const JointEntry& entry) { return entry.x == x && entry.page == page; });
    // Two touching wires account for two entries themselves; a third one means that a pin, label
    // or other wire connects here and the joint must stay.
    return count < 3;
  }

  // Merges the wires of one row (horizontal) or column (vertical) with the
  // wire; start and end are the coordinates along the line.
  bool MergeInLine(CircuitObject& wire, std::vector<CircuitObject*>& line, bool horizontal) {
    auto start = [&](const CircuitObject& w) { return horizontal ? w.x1 : w.y1; };
    auto end = [&](const CircuitObject& w) { return horizontal ? w.x2 : w.y2; };
    bool merged = false;
    for (CircuitObject*& other : line) {
      if (!other || other == &wire || deleted_.contains(other) || other->page != wire.page) continue;
      const bool wireFirst = start(wire) <= start(*other);
      const CircuitObject& a = wireFirst ? wire : *other;
      const CircuitObject& b = wireFirst ? *other : wire;
      const bool touching = start(b) == end(a) &&
                            (horizontal ? IsFreeJoint(end(a), wire.y1, wire.page) : IsFreeJoint(wire.x1, end(a), wire.page));
      if (!(start(b) < end(a) || touching)) continue;
      const std::int32_t from = std::min(start(wire), start(*other));
      const std::int32_t to = std::max(end(wire), end(*other));
      (horizontal ? wire.x1 : wire.y1) = from;
      (horizontal ? wire.x2 : wire.y2) = to;
      wire.boundsPending = 1;
      Delete(*other);
      // The reference clears the slot in the index itself, so later wires of the line skip the
      // absorbed one.
      other = nullptr;
      merged = true;
    }
    return merged;
  }

  bool MergeCollinearWires(CircuitObject* only) {
    BuildJointIndex();
    std::vector<CircuitObject*> taken;
    if (only) {
      taken.push_back(only);
    } else {
      for (CircuitObject& object : circuit_.objects) {
        if (object.IsWire()) taken.push_back(&object);
      }
    }
    bool merged = false;
    for (CircuitObject* wire : taken) {
      // A wire collected above may have been absorbed by an earlier one in this same loop.
      if (deleted_.contains(wire)) continue;
      if (IsHorizontal(*wire)) {
        auto row = rows_.find(wire->y1);
        if (row != rows_.end() && row->second.size() > 1) merged |= MergeInLine(*wire, row->second, true);
      } else if (IsVertical(*wire)) {
        auto column = columns_.find(wire->x1);
        if (column != columns_.end() && column->second.size() > 1) merged |= MergeInLine(*wire, column->second, false);
      }
    }
    changed_ |= merged;
    return merged;
  }

  CircuitDocument& circuit_;
  bool oldCircuit_;
  bool changed_ = false;
  std::map<std::int32_t, std::vector<CircuitObject*>> columns_;
  std::map<std::int32_t, std::vector<CircuitObject*>> rows_;
  std::map<std::int32_t, std::vector<JointEntry>> joints_;
  // Marked wires stay in the object list until RemoveDeleted, which keeps the index pointers and
  // the running loops valid.
  std::unordered_set<const CircuitObject*> deleted_;
};

}  // namespace

// Does not mark the circuit as modified; that is left to AddWireSegment and Run.
CircuitObject* NewWire(CircuitDocument& circuit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2) {
  CircuitObject* wire = circuit.NewCircuitObject();
  wire->kind = kWire;
  wire->x1 = x1;
  wire->y1 = y1;
  wire->x2 = x2;
  wire->y2 = y2;
  wire->style.state = 0;
  wire->wireNode = 0;
  return wire;
}

// Returns null for a segment without length, so callers must check. The new wire is selected but
// neither cut nor merged here.
CircuitObject* AddWireSegment(CircuitDocument& circuit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2) {
  if (x1 == x2 && y1 == y2) return nullptr;
  CircuitObject* wire = NewWire(circuit, x1, y1, x2, y2);
  wire->style.state = kStateSelected;
  circuit.MarkModified();
  circuit.wireNormalisePending = kNormalisePending;
  return wire;
}

void MarkWiresDirty(CircuitDocument& circuit) { circuit.wireNormalisePending = kNormalisePending; }

// A wire passed as object outlives merging, since it absorbs the others, but is removed if its
// ends coincide.
void NormaliseWires(CircuitDocument& circuit, CircuitObject* object, bool oldCircuit) {
  if (!circuit.isCircuitWindow) return;
  ShowStatusText("Rewiring.");
  WireNormaliser(circuit, oldCircuit).Run(object);
  ShowStatusText("");
}
