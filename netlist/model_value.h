#pragma once
// One value slot of a model, read by the parameter's ValueKind.

#include <string>
#include <vector>

struct ModelValue {
  // kValueNumber: the number. kValueState: the state character's code, 0 for
  // none. Derived slots above the type's parameter count are numbers too.
  double number = 0.0;
  std::string text;  // kValueText: the text (a subcircuit name)
};

using ModelValueArray = std::vector<ModelValue>;
