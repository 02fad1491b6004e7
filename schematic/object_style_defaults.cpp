/*
 * Keeps one program-wide table of sixteen style entries and reads it through the kind bits of a
 * style word. Changes made through the returned references therefore reach every later lookup,
 * whichever window asks.
 */
#include "schematic/object_style_defaults.h"

#include "circuit/object_kinds.h"
#include "schematic/cir_draw.h"

std::array<ObjectStyleDefault, 16>& ObjectStyleDefaults() {
  static std::array<ObjectStyleDefault, 16> defaults;
  return defaults;
}

ObjectStyleDefault& ObjectStyleDefaultOf(std::uint16_t styleWord) {
  // The mask leaves bits 8-11, so the index stays within 0 to 15: 0x0312 gives entry 3.
  return ObjectStyleDefaults()[static_cast<std::size_t>((styleWord & kObjectKindMask) >> 8)];
}

void InitObjectStyleDefaults() { ObjectStyleDefaults().fill({}); }

std::uint16_t ObjectKindFlags(std::uint16_t styleWord) {
  const std::uint16_t flags = ObjectStyleDefaultOf(styleWord).flags;
  if (flags == 0) return styleWord;
  // With style word 0x0312 and default flags 0x0040 the result is 0x0340.
  return static_cast<std::uint16_t>((styleWord & kObjectKindMask) | (flags & ~kObjectKindMask));
}

void ApplyDefaultObjectStyle(CCirDraw& view, CircuitObject& object) {
  const ObjectStyleDefault& entry = ObjectStyleDefaultOf(object.styleWord);
  // A negative colour is resolved before the cast, which would otherwise turn -1 into 255.
  object.style.colour = static_cast<std::uint8_t>(entry.colour < 0 ? view.Circuit().DefaultObjectColour() : entry.colour);
  object.style.fillColour = static_cast<std::uint8_t>(entry.fill);
  object.style.weight = static_cast<std::uint8_t>(entry.width < 0 ? 1 : entry.width);
  object.style.linePattern = kLineSolid;
}
