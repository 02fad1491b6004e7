#pragma once
// Equality of two texts without regard to case (keys, section names, value
// words such as "True" or "NONE").

#include <string_view>

bool SameTextNoCase(std::string_view a, std::string_view b);
