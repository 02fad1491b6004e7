#include "core/number_format.h"

#include <algorithm>
#include <cmath>

#include "core/engineering_scale.h"
#include "core/format_number.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The number at the start of the text, as "%d" reads it; saturated well above
// the largest digit count.
int LeadingNumber(std::string_view text) {
  int number = 0;
  for (char c : text) {
    if (!IsDigit(c)) break;
    if (number <= NumberFormat::kMaxDigits) number = number * 10 + (c - '0');
  }
  return number;
}

std::size_t LeadingDigitCount(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  return count;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::size_t FindStyleLetter(std::string_view text, char letter) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (UpperCase(text[i]) == letter) return i;
  return std::string_view::npos;
}

// "%d": the digits only.
bool NormalizeEngineering(std::string& text) {
  if (text.size() > 3 || LeadingNumber(text) > NumberFormat::kMaxDigits) {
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
  changed = changed || digits < letterAt;
  text.erase(digits);
  if (LeadingNumber(text) > NumberFormat::kMaxDigits) {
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

void StripBlanks(std::string& text) { text = std::string(TrimBlanks(text)); }

}  // namespace

int NumberFormat::Set(std::string_view text) {
  StoreSpec(*this, text);
  return Normalize();
}

int NumberFormat::Set(const NumberFormat& other) { return Set(other.SpecText()); }

int NumberFormat::Normalize() {
  std::string text(TrimBlanks(SpecText()));
  std::size_t letterAt = FindStyleLetter(text, 'E');
  if (letterAt == std::string::npos) letterAt = FindStyleLetter(text, 'G');
  bool changed = letterAt == std::string::npos ? NormalizeEngineering(text) : NormalizeStyled(text, letterAt);
  StoreSpec(*this, text);
  digits = static_cast<std::int16_t>(LeadingNumber(text));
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
  if (outOfRange) {
    FormatNumber(buffer, x, digits, 'E', kColumnFlags);
  } else if (useCommonScale) {
    FormatNumber(buffer, x * commonMultiplier, digits, style, kColumnFlags | kFormatNoScaling);
    if (commonSuffix) buffer += commonSuffix;
  } else {
    FormatNumber(buffer, x, digits, style, kColumnFlags);
  }
  StripBlanks(buffer);
  return buffer;
}
