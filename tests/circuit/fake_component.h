/*
 * Builds small circuits in memory: fake component entries, and functions that append a part, a
 * wire or a text to a document and return a reference, so that a test can go on changing it. Each
 * component function hands out one function-local static, so all resistors share one entry, and a
 * change made to it lasts for the rest of the process. A part stores only the address of its
 * component, which therefore has to outlive the circuit.
 */
#pragma once
// Components for the circuit-record tests, and a builder that places parts,
// wires and texts in a circuit.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"

namespace circuit_test {

struct FakePin {
  // Not explicit, so that a pin list can be written as nested braces: {{2, 0}} is a pin at that
  // offset with the default text.
  FakePin(ShapePoint at, std::string pinText = "a") : offset(at), text(std::move(pinText)) {}
  ShapePoint offset;
  std::string text;  // type letter, name, and for a hidden pin a zero and the node name
};

// A component entry with the builtin shape and the pins given.
class FakeComponent : public ComponentEntry {
 public:
  FakeComponent(std::string_view componentName, int deviceKind, std::vector<FakePin> pinList) {
    SetComponentName(*this, componentName);
    kind = deviceKind;
    shape = &BuiltinShape;
    for (const FakePin& pin : pinList) {
      ComponentPin entry;
      entry.text = pin.text;
      // Pins store 16-bit offsets, so an offset outside that range would not survive the cast.
      entry.x = static_cast<int16_t>(pin.offset.x);
      entry.y = static_cast<int16_t>(pin.offset.y);
      pins.push_back(entry);
    }
  }
};

// Two-pin parts two grid units wide, one-pin grounds and ties.
inline FakeComponent& Resistor() {
  static FakeComponent component("Resistor", 2, {{{0, 0}}, {{2, 0}}});
  return component;
}
inline FakeComponent& Ground() {
  static FakeComponent component("Ground", 18, {{{0, 0}}});
  return component;
}
inline FakeComponent& Tie() {
  static FakeComponent component("Tie", 23, {{{0, 0}}});
  return component;
}
inline FakeComponent& Short() {
  static FakeComponent component("Short", 14, {{{0, 0}}, {{2, 0}}});
  return component;
}
inline FakeComponent& Jumper() {
  static FakeComponent component("Jumper", 20, {{{0, 0}}, {{2, 0}}});
  return component;
}
inline FakeComponent& Capacitor() {
  static FakeComponent component("Capacitor", 4, {{{0, 0}}, {{2, 0}}});
  return component;
}

// Pass a component that lives on, not a temporary, as the part points at it. An empty name sets no
// part attribute at all, rather than an empty one.
inline CircuitObject& AddPart(CircuitDocument& circuit, const ComponentEntry& component, int x, int y,
                              std::string_view name = {}, int page = 0) {
  CircuitObject* part = circuit.NewCircuitObject();
  part->kind = kPart;
  part->component = &component;
  part->x1 = x;
  part->y1 = y;
  part->page = static_cast<int16_t>(page);
  if (!name.empty()) SetPartAttribute(&circuit, *part, kAttrPart, name);
  return *part;
}

// The ends are stored in the order given, without sorting or merging with other wires.
inline CircuitObject& AddWire(CircuitDocument& circuit, int x1, int y1, int x2, int y2, int page = 0) {
  CircuitObject* wire = circuit.NewCircuitObject();
  wire->kind = kWire;
  wire->x1 = x1;
  wire->y1 = y1;
  wire->x2 = x2;
  wire->y2 = y2;
  wire->page = static_cast<int16_t>(page);
  return *wire;
}

inline GridText& AddText(CircuitDocument& circuit, std::string_view text, int x, int y, int page = 0) {
  GridText* grid = circuit.NewTextObject();
  grid->text = text;
  grid->x = x;
  grid->y = y;
  grid->page = static_cast<int16_t>(page);
  // No bit is set at first; a test that needs a flag text sets textFlags on the returned
  // reference.
  grid->textFlags = 0;
  return *grid;
}

}  // namespace circuit_test
