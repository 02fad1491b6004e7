/*
 * Decides for each object and grid text of one page whether it lies in the box, and rewrites its
 * flag byte to match. Wire ends and pins are compared in grid units, bounds in logical units. An
 * object that CountsAsOutside is given empty bounds, so UpdateBoxFlags handles it like any other
 * miss. The changes together choose a single redraw word.
 */
#include "schematic/box_selection.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "circuit/pin_geometry.h"

namespace {

constexpr int kGridUnit = 8;

// Rectangles with exclusive right and bottom edges share a point.
bool Intersects(const Rect& a, const Rect& b) {
  // Empty bounds meet nothing: with left and right both 0, max(0, left) is never below min(0,
  // right). kOutside depends on this.
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool Contains(const Rect& box, ShapePoint point) {
  return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

// A wire that touches the box only with an end from outside.
bool WireTouchesFromOutside(const CircuitObject& wire, const Rect& box) {
  if (wire.y1 == wire.y2) {
    // With the box's left edge at 10, a wire from 4 to 10 only touches it and stays outside; one
    // from 4 to 11 does not count as touching.
    return std::max(wire.x1, wire.x2) == box.left || std::min(wire.x1, wire.x2) == box.right;
  }
  return std::max(wire.y1, wire.y2) == box.top || std::min(wire.y1, wire.y2) == box.bottom;
}

bool AnyPinInBox(const CircuitObject& part, const Rect& gridBox) {
  const int count = PartPinCount(part);
  for (int pin = 0; pin < count; ++pin) {
    if (Contains(gridBox, GetPinPosition(&part, pin))) return true;
  }
  return false;
}

// Objects the rule takes as outside whatever their bounds.
bool CountsAsOutside(const CircuitObject& object, const Rect& box, const Rect& gridBox) {
  if (object.IsWire()) return WireTouchesFromOutside(object, box);
  // A part with several pins needs a pin in the box; an overlap of its body is not enough. Parts
  // with fewer pins go by their bounds.
  if (object.IsPart() && PartPinCount(object) > 1) return !AnyPinInBox(object, gridBox);
  return false;
}

// Bounds that meet no box.
constexpr Rect kOutside{0, 0, 0, 0};

bool ToggledOff(std::uint8_t before, std::uint8_t after) {
  return (before & kStateSelected) != 0 && (after & kStateSelected) == 0;
}

}  // namespace

bool UpdateBoxFlags(std::uint8_t& flagByte, const Rect& logicalBox, const Rect& bounds, int flags) {
  const std::uint8_t before = flagByte;
  if (Intersects(bounds, logicalBox)) {
    if ((flags & kBoxMark) != 0) flagByte |= kStateMarked;
    if ((flags & kBoxSelect) != 0) flagByte |= kStateSelected;
    // Comes after the select step, so with both flags given the selected bit ends up cleared.
    if ((flags & kBoxToggle) != 0) flagByte ^= kStateSelected;
  } else if ((flags & kBoxToggle) == 0) {
    flagByte = 0;
  }
  return flagByte != before;
}

BoxMarkResult MarkObjectsInBox(CircuitDocument& circuit, int page, const Rect& box, int flags,
                               const ObjectBoundsQuery& objectBounds, const GridTextBoundsQuery& textBounds,
                               bool regionBoxSet) {
  // The added 1 keeps the last grid point inside the exclusive edge: grid 2 to 5 becomes 16 to 41,
  // which still holds 40.
  const Rect logicalBox{kGridUnit * box.left, kGridUnit * box.top, kGridUnit * box.right + 1,
                        kGridUnit * box.bottom + 1};
  const Rect gridBox{box.left, box.top, box.right + 1, box.bottom + 1};
  BoxMarkResult result;
  bool deselectedGraphicOrText = false;
  for (CircuitObject& object : circuit.objects) {
    if (object.page != page) continue;
    const Rect bounds = CountsAsOutside(object, box, gridBox) ? kOutside : objectBounds(object);
    const std::uint8_t before = object.style.state;
    if (!UpdateBoxFlags(object.style.state, logicalBox, bounds, flags)) continue;
    result.changed = true;
    // Needs the byte from before the update. A selection cleared because the object lies outside
    // counts here as well as one toggled off.
    if (object.IsGraphic() && ToggledOff(before, object.style.state)) deselectedGraphicOrText = true;
  }
  for (GridText& text : circuit.gridTexts) {
    if (text.page != page) continue;
    const std::uint8_t before = text.style.state;
    if (!UpdateBoxFlags(text.style.state, logicalBox, textBounds(text), flags)) continue;
    result.changed = true;
    if (ToggledOff(before, text.style.state)) deselectedGraphicOrText = true;
  }
  if ((flags & kBoxRedraw) == 0) return result;
  if (result.changed) {
    result.redrawFlags = deselectedGraphicOrText ? kRedrawBoxDeselected : kRedrawBoxChanged;
  } else if (regionBoxSet) {
    result.redrawFlags = kRedrawBoxOnly;
  }
  return result;
}
