/*
 * Joins name and parameter with a dot; an empty parameter adds none, even when forced.
 */
#include "analysis/step_slot_name.h"

#include "core/text_search.h"

std::string FormatStepName(const StepSlot& slot, bool force) {
  if (slot.param.empty() || (!force && EqualsNoCase(slot.param, "Value"))) return slot.name;
  return slot.name + "." + slot.param;
}
