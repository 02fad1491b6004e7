/*
 * Normalises a number format's spec text and writes values by it. Both Set overloads store the
 * text and run Normalize, which rewrites it and derives digits and style from the result.
 * SetCommonScale must run before FormatValue is asked for the common scale, and again after a
 * style change, because it reads the style and Set leaves the scale fields alone.
 */
#include "core/number_format.h"

#include <algorithm>
#include <cmath>

#include "core/char_classes.h"
#include "core/class_scanners.h"
#include "core/engineering_scale.h"
#include "core/format_number.h"
#include "core/integer_text.h"
#include "core/text_edits.h"
#include "core/text_search.h"

namespace {

std::size_t LeadingDigitCount(std::string_view text) { return SkipCharsOfClass(text, CC_DIGIT); }

std::size_t FindStyleLetter(std::string_view text, char letter) {
  return FindCharNoCase(text, letter).value_or(std::string_view::npos);
}

// "%d": the digits only.
bool NormalizeEngineering(std::string& text) {
  // Anything longer than three characters counts as too large, so "1234" and "abcd" both become
  // "16".
  if (text.size() > 3 || LeadingInteger(text) > NumberFormat::kMaxDigits) {
    text = "16";
    return true;
  }
  std::size_t digits = LeadingDigitCount(text);
  bool changed = digits < text.size();
  text.erase(digits);
  if (text.empty()) text = "3";
  return changed;
}

// "%dE" or "%dG": the digits and the letter as typed.
bool NormalizeStyled(std::string& text, std::size_t letterAt) {
  char letter = text[letterAt];
  bool changed = letterAt + 1 < text.size();
  std::size_t digits = LeadingDigitCount(text);
  if (digits == 0) {
    text = std::string("3") + letter;
    return true;
  }
  // Catches characters between the digits and the letter: in "5xE" the digits end at 1 but the
  // letter is at 2.
  changed = changed || digits < letterAt;
  text.erase(digits);
  // The letter is off the text at this point and is added back below, so "20E" becomes "16E".
  if (LeadingInteger(text) > NumberFormat::kMaxDigits) {
    text = "16";
    changed = true;
  }
  text += letter;
  return changed;
}

void StoreSpec(NumberFormat& format, std::string_view text) {
  std::size_t length = std::min(text.size(), NumberFormat::kSpecSize - 1);
  text.copy(format.spec, length);
  format.spec[length] = '\0';
}

}  // namespace

int NumberFormat::Set(std::string_view text) {
  StoreSpec(*this, text);
  return Normalize();
}

int NumberFormat::Set(const NumberFormat& other) { return Set(other.SpecText()); }

int NumberFormat::Normalize() {
  std::string text(SpecText());
  TrimSpaces(text);
  std::size_t letterAt = FindStyleLetter(text, 'E');
  // E wins when both letters occur, as G is looked for only without an E.
  if (letterAt == std::string::npos) letterAt = FindStyleLetter(text, 'G');
  bool changed = letterAt == std::string::npos ? NormalizeEngineering(text) : NormalizeStyled(text, letterAt);
  StoreSpec(*this, text);
  digits = static_cast<std::int16_t>(LeadingInteger(text));
  style = 0;
  if (FindStyleLetter(text, 'E') != std::string::npos) style = 'E';
  if (FindStyleLetter(text, 'G') != std::string::npos) style = 'G';
  return changed ? 1 : 0;
}

void NumberFormat::SetCommonScale(double x) {
  double multiplier = 1.0;
  std::string_view suffix = EngineeringSuffix(multiplier, kSecondSuffixSet, x);
  double magnitude = std::fabs(x);
  outOfRange = (x != 0 && (magnitude < 1e-15 || magnitude > 1e15)) ? 1 : 0;
  // With no suffix to show, or with E style, where the exponent carries the scale, the column
  // stays unscaled.
  bool unitScale = suffix == kEngineeringScales[kUnitScaleIndex].lowerSuffix;
  if (style == 'E' || unitScale) {
    commonMultiplier = 1.0;
    commonSuffix = 0;
    return;
  }
  commonMultiplier = multiplier;
  commonSuffix = suffix.front();
}

std::string& NumberFormat::FormatValue(std::string& buffer, double x, bool useCommonScale) const {
  constexpr int kColumnFlags = kFormatSecondSuffixSet | kFormatFixedDecimals | kFormatTrimExponentOnce;
  // Takes precedence over useCommonScale and the style, so a reference such as 1e-16 puts the
  // whole column in E notation.
  if (outOfRange) {
    FormatNumber(buffer, x, digits, 'E', kColumnFlags);
  } else if (useCommonScale) {
    // The value is already scaled here; kFormatNoScaling keeps FormatNumber from choosing a second
    // scale.
    FormatNumber(buffer, x * commonMultiplier, digits, style, kColumnFlags | kFormatNoScaling);
    if (commonSuffix) buffer += commonSuffix;
  } else {
    FormatNumber(buffer, x, digits, style, kColumnFlags);
  }
  TrimSpaces(buffer);
  return buffer;
}
