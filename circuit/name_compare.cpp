/*
 * Compares names byte by byte through UpperCaseMap; the unsigned casts keep bytes above 127 from
 * giving negative indexes.
 */
#include "circuit/name_compare.h"

#include "core/char_classes.h"

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperCaseMap[static_cast<unsigned char>(a[i])] != UpperCaseMap[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}
