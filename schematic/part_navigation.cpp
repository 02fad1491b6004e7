/*
 * Picks the part an arrow of the attribute dialog leads to and works out the scroll origin that
 * shows it beside the dialog. Sideways arrows walk the parts of one device kind in list order, the
 * vertical ones step through the kind numbers, and both searches wrap around. The target is a
 * reference into the circuit's own object list.
 */
#include "schematic/part_navigation.h"

#include <algorithm>

#include "circuit/device_kind.h"

namespace {

constexpr int kHighestKind = kDeviceKindCount - 1;

// Shorts, grounds, jumpers and ties carry no attributes worth walking to.
bool IsSkippedKind(int kind) {
  // A kind number without a table row is passed over as well.
  const DeviceKind* row = FindDeviceKind(kind);
  return !row || row->pinNameId == kPinNamesLettered;
}

CircuitObject* FirstPartOfKind(CircuitDocument& circuit, int kind) {
  for (CircuitObject& object : circuit.objects)
    if (object.IsPart() && object.DeviceKindNumber() == kind) return &object;
  return nullptr;
}

// One pass gathers the neighbours and both ends of the list, so wrapping needs no second search.
// With parts A, B, C of one kind and C current, forward finds nothing after C and gives A. Null
// when current is the only one of its kind.
CircuitObject* SameKindNeighbour(CircuitDocument& circuit, CircuitObject& current, bool forward) {
  const int kind = current.DeviceKindNumber();
  CircuitObject* first = nullptr;
  CircuitObject* last = nullptr;
  CircuitObject* before = nullptr;
  CircuitObject* after = nullptr;
  bool passed = false;
  for (CircuitObject& object : circuit.objects) {
    if (&object == &current) {
      passed = true;
      continue;
    }
    if (!object.IsPart() || object.DeviceKindNumber() != kind) continue;
    if (!first) first = &object;
    last = &object;
    if (!passed) before = &object;
    if (passed && !after) after = &object;
  }
  if (forward) return after ? after : first;
  return before ? before : last;
}

CircuitObject* OtherKindPart(CircuitDocument& circuit, CircuitObject& current, int step) {
  int kind = current.DeviceKindNumber();
  // The count ends the loop when no kind holds a part. The last tries can come back to the
  // starting kind, whose first part is then the result.
  for (int tries = 0; tries <= kHighestKind; ++tries) {
    kind += step;
    if (kind > kHighestKind) kind = 1;
    if (kind < 0) kind = kHighestKind;
    if (IsSkippedKind(kind)) continue;
    if (CircuitObject* part = FirstPartOfKind(circuit, kind)) return part;
  }
  return nullptr;
}

}  // namespace

CircuitObject& FindTargetPart(CircuitDocument& circuit, CircuitObject& current, PartArrow arrow) {
  CircuitObject* target = nullptr;
  switch (arrow) {
    case PartArrow::kNext: target = SameKindNeighbour(circuit, current, true); break;
    case PartArrow::kPrior: target = SameKindNeighbour(circuit, current, false); break;
    case PartArrow::kDown: target = OtherKindPart(circuit, current, 1); break;
    case PartArrow::kUp: target = OtherKindPart(circuit, current, -1); break;
  }
  return target ? *target : current;
}

ScrollOrigin PartScrollOrigin(const Rect& pane, double zoom, const Rect& dialog, int partX, int partY) {
  const int spaceRight = pane.right - dialog.right;
  const int spaceLeft = dialog.left - pane.left;
  int freeWidth = 0;
  int shift = 0;
  // Equal space on both sides counts as right.
  if (spaceRight < spaceLeft) {
    freeWidth = dialog.left - pane.left;
  } else {
    freeWidth = pane.right - dialog.right;
    // The free area starts at the dialog's right edge, so the origin moves back by the width up to
    // there.
    shift = static_cast<int>(zoom * (dialog.right - pane.left));
  }
  const int height = pane.bottom - pane.top;
  ScrollOrigin origin;
  // A grid step is 8 units and zoom turns screen pixels into units. With zoom 1, a pane from 0 to
  // 1000 and a dialog from 100 to 300, part x 100 gives 800 - 350 - 300 = 150, so the part appears
  // at 650, midway between 300 and 1000. The limit of 0 leaves parts near the sheet's origin off
  // centre.
  origin.x = std::max(0, 8 * partX - static_cast<int>(zoom * 0.5 * freeWidth) - shift);
  origin.y = std::max(0, 8 * partY - static_cast<int>(zoom * 0.5 * height));
  return origin;
}
