#pragma once
// Names of kinds, shapes and components compare without regard to case, through
// the program's upper-case map.

#include <string_view>

bool EqualsNoCase(std::string_view a, std::string_view b);
