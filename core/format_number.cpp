/*
 * Writes a double as scientific, general or engineering text, the form being chosen by the style
 * letter. The printf-based steps go through PrintNumber, which also widens the exponent. The
 * engineering path scales the value first, then rounds and pads or strips the decimal text rather
 * than the double. FormatNumberKeepingDigits formats once, counts the significant digits shown and
 * may format again in exponent form.
 */
#include "core/format_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/char_classes.h"
#include "core/engineering_scale.h"
#include "core/format_text.h"
#include "core/number_text_trim.h"

namespace {

// 10^-n for n = 0..15: the rounding step of n decimals.
constexpr double PowersOfTenTable[16] = {1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                         1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

constexpr int kMinimumExponentDigits = 3;

bool IsScientific(char style) { return style == 'E' || style == 'e'; }
bool IsGeneral(char style) { return style == 'G' || style == 'g'; }

// Widens the exponent of a printf result to three digits (E+05 becomes E+005),
// the form every number text of the program has before trimming.
void WidenExponent(std::string& text) {
  // In 1.5E+05 the exponent digits start at index 5 and two are counted, so one zero goes in
  // there: 1.5E+005. INF and NAN contain no E and pass unchanged.
  std::string::size_type letter = text.find_first_of("eE");
  if (letter == std::string::npos) return;
  std::string::size_type digits = letter + 1;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  std::string::size_type count = 0;
  while (digits + count < text.size() && HasCharClass(text[digits + count], CC_DIGIT)) ++count;
  if (count > 0 && count < kMinimumExponentDigits)
    text.insert(digits, kMinimumExponentDigits - count, '0');
}

// The precision fills the '*' of the format. A precision of -1 counts as none there, so printf's
// default of six applies.
std::string PrintNumber(std::string_view format, int precision, double x) {
  std::string result = FormatText(format, precision, x);
  WidenExponent(result);
  return result;
}

std::string Scientific(int precision, double x) { return PrintNumber("%1.*E", precision, x); }
std::string General(int precision, double x) { return PrintNumber("%.*G", precision, x); }

bool HasExponentLetter(const std::string& text) { return text.find_first_of("eE") != std::string::npos; }

double TextValue(const std::string& text) {
  double value = 0;
  const char* begin = text.data();
  // from_chars accepts no leading plus sign.
  if (!text.empty() && *begin == '+') ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

// Cuts the decimals of a plain (exponent-free) number text to `precision`,
// rounding half up away from zero on the text's own digits.
void RoundToDecimals(std::string& text, int precision, double x) {
  std::string::size_type point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 <= static_cast<std::size_t>(precision)) return;
  // For 2.345 with precision 2 the cut is index 4. The digit there is 5, so the text becomes 2.34
  // and the step 0.01 lifts it to 2.35.
  std::string::size_type cut = point + 1 + precision;
  bool roundUp = text[cut] >= '5';
  text.erase(cut);
  if (roundUp) {
    // The step takes the sign of x, so -0.96 with one decimal goes from -0.9 to -1.
    double step = std::copysign(PowersOfTenTable[precision], x);
    text = General(15, TextValue(text) + step);
    point = text.find('.');
    if (point != std::string::npos && text.size() > point + 1 + precision) text.erase(point + 1 + precision);
  }
}

void PadDecimals(std::string& text, int precision) {
  std::string::size_type point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  std::string::size_type decimals = text.size() - point - 1;
  // Without the test for a positive precision, -1 would become a huge unsigned count of zeros.
  if (precision > 0 && decimals < static_cast<std::size_t>(precision)) text.append(precision - decimals, '0');
}

void DropTrailingZeros(std::string& text) {
  // Without a point the zeros belong to the integer, so 100 stays 100. With one, the point ends
  // the loop and 5.000 becomes 5.
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

// The scaled value y of an engineering number, without its suffix.
std::string EngineeringMantissa(double y, int precision, int flags) {
  // Fifteen digits hide binary noise (0.1 + 0.2 reads 0.3) before single digits decide the
  // rounding.
  std::string text = General(precision == -1 ? 6 : 15, y);
  if (HasExponentLetter(text)) return Scientific(precision == -1 ? 6 : precision, y);
  if (precision >= 0 && precision <= 15) RoundToDecimals(text, precision, y);
  if (flags & kFormatFixedDecimals)
    PadDecimals(text, precision);
  else
    DropTrailingZeros(text);
  return text;
}

std::string Engineering(double x, int precision, int flags) {
  double multiplier = 1.0;
  std::string_view suffix;
  if (!(flags & kFormatNoScaling)) suffix = EngineeringSuffix(multiplier, flags & kFormatSecondSuffixSet, x);
  double magnitude = std::fabs(x);
  // A multiplier of 1 leaves the value as it is, so one too small or too large for plain digits
  // goes to exponent form. Zero is exempt and prints plainly.
  if (multiplier == 1.0 && x != 0 && (magnitude < 1e-15 || magnitude >= 1e15)) return Scientific(precision, x);
  return EngineeringMantissa(x * multiplier, precision, flags) + std::string(suffix);
}

std::string NumberText(double x, int precision, char style, int flags) {
  if (IsScientific(style)) return Scientific(precision, x);
  if (IsGeneral(style)) return General(precision, x);
  return Engineering(x, precision, flags);
}

// The significant digits of a number text: from its first non-zero digit to
// the end of its digits ("0.012F" has 2, "-0.000" none).
int SignificantDigits(std::string_view text) {
  int count = 0;
  for (std::size_t at = text.find_first_of("123456789"); at < text.size(); ++at) {
    if (text[at] == '.') continue;
    if (!HasCharClass(text[at], CC_DIGIT)) break;
    ++count;
  }
  return count;
}

}  // namespace

std::string& FormatNumber(std::string& buffer, double x, int precision, char style, int flags) {
  // Negative zero is shown as zero.
  if (x == 0) x = 0.0;
  buffer = (flags & kFormatLeadingBlank) ? " " : "";
  buffer += NumberText(x, precision, style, flags);
  if (flags & kFormatTrimExponentOnce) TrimExponentOnce(buffer);
  return buffer;
}

std::string& FormatNumberKeepingDigits(std::string& buffer, double x, int precision, char style, int flags) {
  FormatNumber(buffer, x, precision, style, flags);
  const bool engineering = !IsScientific(style) && !IsGeneral(style);
  // The exponent form shows precision + 1 significant digits, so an equal count is already one
  // short. With three decimals 0.012 has 2 digits and becomes 1.200E-002, while 1.234 has 4 and
  // stays. The flags masked out matter only to the engineering form.
  if (engineering && x != 0 && std::isfinite(x) && precision >= 0 && SignificantDigits(buffer) <= precision)
    FormatNumber(buffer, x, precision, 'E', flags & (kFormatLeadingBlank | kFormatTrimExponentOnce));
  return buffer;
}
