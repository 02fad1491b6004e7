#pragma once
// Parts of a drawn circuit made from bare device kinds (no component
// library): each part gets a component entry of its kind, its nodes, its
// name and optionally its value.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/part_attributes.h"

class DrawnKindParts {
 public:
  CircuitObject& Add(CircuitDocument& document, int kind, const std::string& name, std::vector<std::int32_t> nodes,
                     const std::string& value = {}) {
    auto& entry = components_.emplace_back();
    entry.kind = kind;
    CircuitObject* part = document.objects.AddNew<CircuitObject>(document.objects.Count() + 1);
    part->component = &entry;
    part->nodes = std::move(nodes);
    SetPartAttribute(&document, *part, kAttrPart, name);
    if (!value.empty()) SetPartAttribute(&document, *part, kAttrValue, value);
    return *part;
  }

 private:
  std::deque<ComponentEntry> components_;
};
