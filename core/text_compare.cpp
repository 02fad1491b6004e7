#include "core/text_compare.h"

#include <algorithm>

#include "core/char_classes.h"

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return ToUpperChar(x) == ToUpperChar(y); });
}
