#pragma once
// Parts for the attribute dialog tests: a component entry per device kind
// (two pins each unless told otherwise), parts placed on a grid position with
// their attributes.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>

#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/part_attributes.h"

class AttributeParts {
 public:
  // The entry of a device kind, made on first use.
  ComponentEntry& Component(int kind, std::string_view name, int pinCount = 2) {
    for (ComponentEntry& entry : components_)
      if (entry.kind == kind && entry.name.View() == name) return entry;
    ComponentEntry& entry = components_.emplace_back();
    entry.kind = kind;
    SetComponentName(entry, name);
    entry.pins.resize(static_cast<std::size_t>(pinCount));
    return entry;
  }

  // A part of the component at (x, y) with the attributes (name, value) in order.
  CircuitObject& Add(CircuitDocument& circuit, const ComponentEntry& component, int x, int y,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
    CircuitObject* part = circuit.objects.AddNew<CircuitObject>(circuit.objects.Count() + 1);
    part->component = &component;
    part->x1 = x;
    part->y1 = y;
    part->pinCount = static_cast<std::int32_t>(component.pins.size());
    part->nodes.assign(component.pins.size(), 0);
    for (const auto& [name, value] : attributes) SetPartAttribute(&circuit, *part, name, value);
    return *part;
  }

 private:
  std::deque<ComponentEntry> components_;
};
