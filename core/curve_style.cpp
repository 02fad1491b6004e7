#include "core/curve_style.h"

#include <array>

#include "core/text_compare.h"

namespace {
constexpr std::array<std::string_view, 5> kLineStyleNames = {"", "Dash", "Dot", "DashDot", "DashDotDot"};
}  // namespace

std::string_view LineStyleName(int pattern) {
  return pattern > 0 && pattern < static_cast<int>(kLineStyleNames.size()) ? kLineStyleNames[pattern] : "";
}

bool ParseLineStyle(int& pattern, std::string_view name) {
  for (int i = 1; i < static_cast<int>(kLineStyleNames.size()); ++i) {
    if (!SameTextNoCase(name, kLineStyleNames[i])) continue;
    pattern = i;
    return true;
  }
  return false;
}
