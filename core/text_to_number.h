#pragma once
// The plain text-to-number conversions of keyed files: leading white space, a
// sign and the digits (for doubles also a fraction and an exponent), stopping
// at the first character that does not fit, 0 when nothing does. Unlike
// atoi/atof they never overflow (the result is clamped to the type's range,
// a double to the largest finite value) and do not depend on
// the locale's decimal point. Engineering suffixes are ParseNumber's business.

#include <string_view>

int TextToInt(std::string_view text);
// The integer of the text (0 for a text without digits, as TextToInt) when it
// lies within low..high (both included), else fallback: a reader takes an
// integer that is offset, counted up or used as an index or size through it,
// so that no arithmetic on a number read from a file can overflow.
int TextToIntInRange(std::string_view text, int low, int high, int fallback);
// The same for an integer of a binary file, read at its fixed width.
int IntInRange(long long value, int low, int high, int fallback);

// Coordinates and sizes read from files (positions, rectangles, scroll and
// caret places, window placements) lie within +-2^29, so that sums and
// differences of a few of them never overflow; any other value is 0.
inline constexpr int kFileCoordinateLimit = 1 << 29;
int TextToCoordinate(std::string_view text);
long long TextToLongLong(std::string_view text);
double TextToDouble(std::string_view text);
