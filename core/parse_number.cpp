#include "core/parse_number.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/char_classes.h"
#include "core/class_scanners.h"
#include "core/engineering_scale.h"
#include "core/number_clamp.h"
#include "core/text_edits.h"

namespace {

constexpr int kLargestExponent = 300;
constexpr double kMega = 1e6;

bool IsDigit(char c) { return HasCharClass(c, CC_DIGIT); }

// A cursor over the text with the pieces of the number it has taken.
struct NumberScan {
  std::string_view text;
  std::size_t position = 0;
  std::size_t numberStart = 0;
  int mantissaDigits = 0;
  int integerMagnitude = 0;  // digits of the integer part after its leading zeros
  int leadingFractionZeros = 0;
  int exponent = 0;          // saturated above kLargestExponent
  bool fractionHasDigit = false;

  char Peek(std::size_t ahead = 0) const {
    return position + ahead < text.size() ? text[position + ahead] : '\0';
  }

  void SkipClass(CharClassBits bits) { position += SkipCharsOfClass(text.substr(position), bits); }
};

void TakeIntegerDigits(NumberScan& scan) {
  bool significant = false;
  while (IsDigit(scan.Peek())) {
    significant = significant || scan.Peek() != '0';
    if (significant) ++scan.integerMagnitude;
    ++scan.position;
    ++scan.mantissaDigits;
  }
}

void TakeFractionDigits(NumberScan& scan) {
  while (IsDigit(scan.Peek())) {
    if (scan.Peek() != '0') scan.fractionHasDigit = true;
    if (!scan.fractionHasDigit) ++scan.leadingFractionZeros;
    ++scan.position;
    ++scan.mantissaDigits;
  }
}

// Optional sign, optional point, digits, a point (only when none was at the
// start), digits.
void TakeMantissa(NumberScan& scan) {
  if (scan.Peek() == '+' || scan.Peek() == '-') ++scan.position;
  if (scan.Peek() == '.') {
    ++scan.position;
    TakeFractionDigits(scan);
    return;
  }
  TakeIntegerDigits(scan);
  if (scan.Peek() != '.') return;
  ++scan.position;
  TakeFractionDigits(scan);
}

// 'E' or 'e', an optional sign and digits; without digits the letter is not an
// exponent and is left for the scale and unit.
void TakeExponent(NumberScan& scan) {
  if (ToUpperChar(scan.Peek()) != 'E') return;
  std::size_t signLength = (scan.Peek(1) == '+' || scan.Peek(1) == '-') ? 1 : 0;
  if (!IsDigit(scan.Peek(1 + signLength))) return;
  bool negative = scan.Peek(1) == '-';
  scan.position += 1 + signLength;
  int magnitude = 0;
  while (IsDigit(scan.Peek())) {
    if (magnitude <= kLargestExponent) magnitude = magnitude * 10 + (scan.Peek() - '0');
    ++scan.position;
  }
  scan.exponent = negative ? -magnitude : magnitude;
}

// The value of the number part, read in the C locale's form. A result beyond
// the range of a double is infinite when it is large and zero when it is small.
double NumberValue(const NumberScan& scan) {
  std::string_view number = scan.text.substr(scan.numberStart, scan.position - scan.numberStart);
  bool negative = !number.empty() && number.front() == '-';
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error != std::errc::result_out_of_range) return value;
  int magnitude = (scan.integerMagnitude > 0 ? scan.integerMagnitude : -scan.leadingFractionZeros) + scan.exponent;
  double result = magnitude > 0 ? HUGE_VAL : 0.0;
  return negative ? -result : result;
}

bool StartsWithMeg(std::string_view rest) {
  return CopyUpperCase(rest.substr(0, 3)) == "MEG";
}

double ScaleOf(std::string_view rest) {
  if (rest.empty()) return 1.0;
  if (StartsWithMeg(rest)) return kMega;
  return ScaleOfLetter(rest.front());
}

// The unit letters (and underscores) behind the number, then blanks; anything
// left over means the text was not one number.
bool OnlyUnitFollows(NumberScan& scan) {
  scan.SkipClass(CC_IDENT_START);
  scan.SkipClass(CC_BLANK);
  return scan.position == scan.text.size();
}

double Failed() {
  NumberParseError = 1;
  return 0;
}

}  // namespace

double ParseNumber(std::string_view text) {
  NumberParseError = 0;
  NumberCycleUnit = 0;
  if (text.data() == nullptr) return 0;
  NumberScan scan{text};
  scan.SkipClass(CC_BLANK);
  scan.numberStart = scan.position;
  TakeMantissa(scan);
  if (scan.mantissaDigits == 0) return Failed();
  TakeExponent(scan);
  if (scan.exponent > kLargestExponent || scan.exponent < -kLargestExponent) return Failed();
  double value = NumberValue(scan) * ScaleOf(text.substr(scan.position));
  if (ToUpperChar(scan.Peek()) == 'C') NumberCycleUnit = 1;
  if (!OnlyUnitFollows(scan)) NumberParseError = 1;
  if (!std::isfinite(value)) return Failed();
  return value;
}

int ParseIntValue(std::string_view text) { return ClampToInt(ParseNumber(text)); }
