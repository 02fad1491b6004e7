#include "circuit/circuit_object.h"

#include <algorithm>

#include "circuit/component_entry.h"
#include "circuit/component_pins.h"

void Attribute::ClampOffset() {
  offsetX = std::clamp(offsetX, -1000, 1000);
  offsetY = std::clamp(offsetY, -1000, 1000);
}

int CircuitObject::DeviceKindNumber() const { return component ? component->kind : -1; }
