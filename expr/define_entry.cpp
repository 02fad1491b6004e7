/*
 * Empties an entry's texts, arguments and tolerance; level, source and flags keep their values.
 */
#include "expr/define_entry.h"

void DefineEntry::Free() {
  name.clear();
  scopedName.clear();
  value.reset();
  declaredValue.clear();
  argNames.clear();
  argCount = 0;
  signature.clear();
  toleranceText.reset();
  tolerance = DefineTolerance();
}
