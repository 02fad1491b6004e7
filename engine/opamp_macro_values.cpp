/*
 * Holds one replaceable callback in a function-local static; calling OpampMacroValuesAt27 while it
 * is empty throws std::bad_function_call, so HasOpampMacroComputer must be asked first.
 */
#include "engine/opamp_macro_values.h"

#include <utility>

namespace {

OpampMacroComputer& MacroComputer() {
  static OpampMacroComputer computer;
  return computer;
}

}  // namespace

void SetOpampMacroComputer(OpampMacroComputer computer) { MacroComputer() = std::move(computer); }

bool HasOpampMacroComputer() { return static_cast<bool>(MacroComputer()); }

int OpampMacroValuesAt27(const std::vector<double>& modelValues, std::array<double, 25>& out) {
  return MacroComputer()(modelValues, out);
}
