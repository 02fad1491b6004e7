#pragma once
// File-format versions are held as one word, major<<16 | minor, and written
// "%d.%02d": 7<<16 is "7.00", 5<<16 | 30 is "5.30".

#include <string>
#include <string_view>

// The integer before '.' is the major; up to two digits after it are the
// minor, a single digit counting as tens ("5.3" is 5.30); without '.' the minor
// is 0. Both parts are kept to 16 bits.
int ParseVersion(std::string_view text);
std::string FormatVersion(int version);
