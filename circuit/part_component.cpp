/*
 * Pin names are asked for in ascending order, so the first duplicate wins.
 */
#include "circuit/part_component.h"

#include "core/text_search.h"

int PartComponent::FindPin(std::string_view name) const {
  for (int pin = 0; pin < PinCount(); ++pin) {
    if (EqualsNoCase(PinName(pin), name)) return pin;
  }
  return -1;
}
