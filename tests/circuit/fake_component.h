#pragma once
// A component for the circuit-record tests: its pins, kind and flags are plain
// fields, and a circuit builder places parts, wires and labels of it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/part_attributes.h"
#include "circuit/part_component.h"
#include "circuit/shape.h"

namespace circuit_test {

struct FakePin {
  FakePin(ShapePoint at, std::string pinText = "a", std::string pinName = {}, std::string second = {})
      : offset(at), text(std::move(pinText)), name(std::move(pinName)), secondName(std::move(second)) {}
  ShapePoint offset;
  std::string text;  // type letter first
  std::string name;
  std::string secondName;
};

class FakeComponent : public PartComponent {
 public:
  FakeComponent(std::string name, int kind, std::vector<FakePin> pins)
      : name_(std::move(name)), kind_(kind), pins_(std::move(pins)) {}

  std::string_view Name() const override { return name_; }
  int Kind() const override { return kind_; }
  std::uint16_t Mask() const override { return mask; }
  int PinCount() const override { return static_cast<int>(pins_.size()); }
  ShapePoint PinOffset(int pin) const override { return pins_[static_cast<std::size_t>(pin)].offset; }
  std::string_view PinText(int pin) const override { return pins_[static_cast<std::size_t>(pin)].text; }
  std::string PinName(int pin) const override { return pins_[static_cast<std::size_t>(pin)].name; }
  std::string SecondPinName(int pin) const override { return pins_[static_cast<std::size_t>(pin)].secondName; }
  int InputPinCount() const override { return inputPins; }
  std::array<int32_t, 4> LabelAnchors() const override { return anchors; }
  const Shape* GetShape() const override { return shape; }
  double Cost() const override { return cost; }
  double Power() const override { return power; }

  std::uint16_t mask = 0;
  int inputPins = 0;
  std::array<int32_t, 4> anchors{};
  const Shape* shape = &BuiltinShape;
  double cost = 0;
  double power = 0;

 private:
  std::string name_;
  int kind_;
  std::vector<FakePin> pins_;
};

// Two-pin parts one grid unit apart horizontally, one-pin grounds and ties.
inline FakeComponent& Resistor() {
  static FakeComponent component("Resistor", 2, {{{0, 0}, "a", "Plus"}, {{2, 0}, "a", "Minus"}});
  return component;
}
inline FakeComponent& Battery() {
  static FakeComponent component("Battery", 1, {{{0, 0}, "a", "Plus"}, {{0, 2}, "a", "Minus"}});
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

inline CircuitObject& AddPart(CircuitDocument& circuit, const PartComponent& component, int x, int y,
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
  grid->textFlags = 0;
  return *grid;
}

}  // namespace circuit_test
