#include "circuit/pin_geometry.h"

#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/orientation.h"
#include "circuit/part_component.h"
#include "circuit/part_kinds.h"
#include "circuit/shape.h"
#include "core/char_classes.h"

ShapePoint PartPinOffset(const CircuitObject& part, int pin) {
  const bool autoMacro = part.component->GetShape() == AutoMacroShape && part.autoMacroPins;
  if (autoMacro && pin >= 0 && static_cast<std::size_t>(pin) < part.autoMacroPins->pins.size()) {
    const auto& entry = part.autoMacroPins->pins[static_cast<std::size_t>(pin)];
    return {entry[0], entry[1]};
  }
  return part.component->PinOffset(pin);
}

ShapePoint GetPinPosition(const CircuitObject* part, int pin) {
  if (!part || !part->component) return {};
  const ShapePoint offset = PartPinOffset(*part, pin);
  return TransformPoint(part->orientation, offset.x, offset.y, part->x1, part->y1);
}

int PartPinCount(const CircuitObject& part) {
  if (!part.component) return 0;
  const DeviceKind* kind = FindDeviceKind(part.component->Kind());
  if (!kind || part.component->Kind() == kKindNull || part.component->Kind() == kKindBlank) return 0;
  if (kind->pinNameId == kPinNamesLettered) return 0;
  return part.component->PinCount();
}

void AllocPartNodeArray(CircuitObject& part, int count) {
  if (count <= 0) {
    part.nodes.clear();
    part.pinCount = 0;
    return;
  }
  if (part.nodes.size() < static_cast<std::size_t>(count)) part.nodes.resize(static_cast<std::size_t>(count), -1);
  part.pinCount = count;
}

void InitPartNodeArray(CircuitObject& part) {
  AllocPartNodeArray(part, PartPinCount(part));
  for (std::int32_t& node : part.nodes) node = -1;
}

bool IsMacroOrSubckt(const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  return kind == kKindMacro || kind == kKindSubckt;
}

bool IsDigitalPin(const CircuitObject& part, int pin) {
  if (!part.component) return false;
  const int kindNumber = part.component->Kind();
  const DeviceKind* kind = FindDeviceKind(kindNumber);
  if (!kind) return false;
  if (kind->pinDomain != kPinsByPinData) return kind->pinDomain == kPinsDigital;
  switch (kindNumber) {
    case kKindMacro:
    case kKindSubckt: {
      const std::string_view text = part.component->PinText(pin);
      return !text.empty() && (text[0] == 'd' || text[0] == 'D');
    }
    case kKindN: return pin == 3;
    case kKindO: return pin == 2;
    case kKindAdc:
    case kKindDac: return pin > 2;
    default: return false;
  }
}

bool IsHiddenPin(const CircuitObject& part, int pin) {
  if (!part.component || !IsMacroOrSubckt(part)) return false;
  const std::string_view text = part.component->PinText(pin);
  return !text.empty() && HasCharClass(text[0], CC_UPPER);
}
