/*
 * Keeps attribute offsets in range, numbers new records and reads a part's device kind.
 */
#include "circuit/circuit_object.h"

#include <algorithm>
#include <atomic>

#include "circuit/component_entry.h"
#include "circuit/component_pins.h"

void Attribute::ClampOffset() {
  offsetX = std::clamp(offsetX, -1000, 1000);
  offsetY = std::clamp(offsetY, -1000, 1000);
}

std::uint64_t NextObjectIdentity() {
  static std::atomic<std::uint64_t> last{0};
  // Pre-increment makes 1 the first number handed out.
  return ++last;
}

int CircuitObject::DeviceKindNumber() const { return component ? component->kind : -1; }
