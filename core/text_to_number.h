#pragma once
// The plain text-to-number conversions of keyed files: leading white space, a
// sign and the digits (for doubles also a fraction and an exponent), stopping
// at the first character that does not fit, 0 when nothing does. Unlike
// atoi/atof they never overflow (the result is clamped to the type's range,
// a double to the largest finite value) and do not depend on
// the locale's decimal point. Engineering suffixes are ParseNumber's business.

#include <string_view>

int TextToInt(std::string_view text);
long long TextToLongLong(std::string_view text);
double TextToDouble(std::string_view text);
