#pragma once
// A double as text: engineering notation with a scale suffix (10K, 4.7u, 1MEG),
// scientific or general form.

#include <string>

// Flags of FormatNumber.
inline constexpr int kFormatSecondSuffixSet = 0x1;  // f p n u m K M G T
inline constexpr int kFormatFixedDecimals = 0x4;    // exactly `precision` decimals
inline constexpr int kFormatLeadingBlank = 0x8;
inline constexpr int kFormatTrimExponentOnce = 0x10;
inline constexpr int kFormatNoScaling = 0x20;       // engineering style without a suffix

// Writes x into the buffer and returns it. Style 'E'/'e' is scientific ("%1.*E"),
// 'G'/'g' general ("%.*G"), anything else (0 by convention) engineering, where
// the precision is the number of decimals (at most; exactly with the fixed
// decimals flag) and -1 means six significant digits. Exponents carry at least
// three digits (1.000E-020) unless the trim flag shortens them; an engineering
// number of the unit scale ends in one blank ("123.4 ").
std::string& FormatNumber(std::string& buffer, double x, int precision, char style, int flags);

// As FormatNumber for a column of fixed decimals in a common scale: a non-zero
// value whose engineering text would show fewer significant digits than the
// exponent form of the same precision ("0.000", "0.012" for 1.2e-2 with three
// decimals) is written in that exponent form ("1.200E-002"), as the formatter
// writes values below its fixed range. Other values are written as
// FormatNumber writes them.
std::string& FormatNumberKeepingDigits(std::string& buffer, double x, int precision, char style, int flags);
