#pragma once
// In-place shortening of number texts. Exponents are written with at least three
// digits (E+005); these steps shorten that form for display.

#include <string>

// One step: after the exponent letter (e or E), a '+' is removed together with
// one '0' behind it, and a '-' followed by '0' loses the '0'.
// E+005 becomes E05, E-005 becomes E-05.
void TrimExponentOnce(std::string& text);

// Two steps, then the '0' of a remaining "e0" (any case) is removed.
// E+005 becomes E5, E-005 E-5, E+010 E10, E+000 E0.
void TrimExponent(std::string& text);

// Removes superfluous zeros of the mantissa, leaving the exponent part as it is:
// leading zeros of the integer part while something follows them (0.5 becomes
// .5, 007 becomes 7, a lone 0 stays), and with a point the trailing zeros of the
// fraction and then a bare point. An empty mantissa becomes "0".
void TrimMantissaZeros(std::string& text);
