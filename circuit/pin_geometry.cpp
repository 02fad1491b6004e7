/*
 * Finds where a part's pins lie, tells which are digital or hidden, and prepares the part's node
 * array. A position starts as an unturned offset from the AutoMacro list or the component's table,
 * which is then turned and moved to the part's origin. For the nodes, the count of pins that join
 * by position sizes the array, and its entries are then set to -1.
 */
#include "circuit/pin_geometry.h"

#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/orientation.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/part_kinds.h"
#include "circuit/shape.h"
#include "core/char_classes.h"

ShapePoint PartPinOffset(const CircuitObject& part, int pin) {
  // Needs a part with a component; GetPinPosition checks this before it calls.
  const bool autoMacro = part.component->shape == AutoMacroShape && part.autoMacroPins;
  if (autoMacro && pin >= 0 && static_cast<std::size_t>(pin) < part.autoMacroPins->pins.size()) {
    const auto& entry = part.autoMacroPins->pins[static_cast<std::size_t>(pin)];
    return {entry[0], entry[1]};
  }
  // A pin beyond the AutoMacro list also ends up here and is looked up in the component's table.
  // Outside both, the offset is zero.
  if (pin < 0 || pin >= PinCount(*part.component)) return {};
  const ComponentPin& entry = part.component->pins[static_cast<std::size_t>(pin)];
  return {entry.x, entry.y};
}

ShapePoint GetPinPosition(const CircuitObject* part, int pin) {
  if (!part || !part->component) return {};
  const ShapePoint offset = PartPinOffset(*part, pin);
  return TransformPoint(part->orientation, offset.x, offset.y, part->x1, part->y1);
}

int PartPinCount(const CircuitObject& part) {
  if (!part.component) return 0;
  const DeviceKind* kind = FindDeviceKind(part.component->kind);
  if (!kind || part.component->kind == kKindNull || part.component->kind == kKindBlank) return 0;
  if (kind->pinNameId == kPinNamesLettered) return 0;
  return PinCount(*part.component);
}

void AllocPartNodeArray(CircuitObject& part, int count) {
  if (count <= 0) {
    part.nodes.clear();
    part.pinCount = 0;
    return;
  }
  // The array grows but does not shrink: with 6 entries and a count of 4, all 6 stay and pinCount
  // becomes 4. Use pinCount, not the size.
  if (part.nodes.size() < static_cast<std::size_t>(count)) part.nodes.resize(static_cast<std::size_t>(count), -1);
  part.pinCount = count;
}

void InitPartNodeArray(CircuitObject& part) {
  AllocPartNodeArray(part, PartPinCount(part));
  // Growing fills new entries alone, so the old ones are reset here.
  for (std::int32_t& node : part.nodes) node = -1;
}

bool IsMacroOrSubckt(const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  return kind == kKindMacro || kind == kKindSubckt;
}

bool IsDigitalPin(const CircuitObject& part, int pin) {
  if (!part.component) return false;
  const int kindNumber = part.component->kind;
  const DeviceKind* kind = FindDeviceKind(kindNumber);
  if (!kind) return false;
  // A kind with a fixed domain is settled here; the rest depend on the pin.
  if (kind->pinDomain != kPinsByPinData) return kind->pinDomain == kPinsDigital;
  switch (kindNumber) {
    case kKindMacro:
    case kKindSubckt: {
      const char letter = PinTypeLetter(*part.component, pin);
      return letter == 'd' || letter == 'D';
    }
    case kKindN: return pin == 3;
    case kKindO: return pin == 2;
    case kKindAdc:
    // Pin 3 is the first digital one.
    case kKindDac: return pin > 2;
    default: return false;
  }
}

bool IsHiddenPin(const CircuitObject& part, int pin) {
  return part.component && IsNamedPinType(*part.component, pin);
}
