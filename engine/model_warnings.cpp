/*
 * Keeps one function-local static list, built on first use, that AddModelWarning appends to.
 */
#include "engine/model_warnings.h"

ModelWarningList& ModelWarnings() {
  static ModelWarningList warnings;
  return warnings;
}

int AddModelWarning(int statement, std::string_view name, int kind) {
  ModelWarnings().push_back({std::string(name), statement, kind, 0.0, 0});
  return 0;
}
