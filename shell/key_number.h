#pragma once
// The number that follows a key's prefix, as in "PALETTE_16" or "Bar 3".

#include <string_view>

// The number after the prefix (compared without regard to case) when the key
// begins with it and nothing but a number follows; -1 otherwise (also for
// numbers above 1000, which no numbered key uses).
int NumberAfterPrefix(std::string_view key, std::string_view prefix);
