#pragma once
// Number texts with SPICE scales: an optional sign, decimals and exponent, a scale
// suffix (F P N U M K MEG G T; "M" is milli, "MEG" mega) and unit letters that
// are skipped (10KOHM, 4.7uF, 5NS).

#include <string_view>

// Set by every ParseNumber and valid only directly after it: 1 when the text
// was not one number (the value is then 0, or the number read before the
// unread rest), and 1 when the character after the number is 'C' or 'c'
// (a value counted in clock cycles, as in 3C).
inline int NumberParseError = 0;
inline int NumberCycleUnit = 0;

// The value of a number text; never fails loudly, callers test NumberParseError.
// A null text (a default string_view) gives 0 without error; an empty text gives 0
// with the error. An exponent above 300 (either sign) and a value that is not a
// finite double are errors with the value 0.
double ParseNumber(std::string_view text);

// ClampToInt(ParseNumber(text)).
int ParseIntValue(std::string_view text);
