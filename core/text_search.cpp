#include "core/text_search.h"

#include <algorithm>

namespace {

bool EqualNoCase(char a, char b) { return ToUpperChar(a) == ToUpperChar(b); }
bool IsDigit(char c) { return HasCharClass(c, CC_DIGIT); }

// Case-insensitive three-way comparison, as the C library's stricmp: both sides
// folded to lower case and compared as unsigned bytes.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const int difference = static_cast<unsigned char>(ToLowerChar(a[i])) - static_cast<unsigned char>(ToLowerChar(b[i]));
    if (difference != 0) return difference;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Compares two runs of digits by value, without overflow; an empty run orders
// after every number.
int CompareDigitRuns(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? 1 : -1);
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size() - 1));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size() - 1));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

template <class Predicate>
std::string_view TakeRun(std::string_view& rest, Predicate belongs) {
  std::size_t length = 0;
  while (length < rest.size() && belongs(rest[length])) ++length;
  const std::string_view run = rest.substr(0, length);
  rest.remove_prefix(length);
  return run;
}

std::string_view LeadingDigits(std::string_view text) { return TakeRun(text, IsDigit); }

struct NameFields {
  std::string_view number1, text1, number2, text2, rest;
};

NameFields SplitNumberedName(std::string_view name) {
  std::string_view rest = name.substr(0, name.find(' '));
  NameFields fields;
  const auto notDigit = [](char c) { return !IsDigit(c); };
  fields.number1 = TakeRun(rest, IsDigit);
  fields.text1 = TakeRun(rest, notDigit);
  fields.number2 = TakeRun(rest, IsDigit);
  fields.text2 = TakeRun(rest, notDigit);
  fields.rest = rest;
  return fields;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), EqualNoCase);
}

std::optional<std::size_t> FindTextNoCase(std::string_view text, std::string_view what) {
  if (what.size() > text.size()) return std::nullopt;
  for (std::size_t start = 0; start + what.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < what.size() && EqualNoCase(text[start + i], what[i])) ++i;
    if (i == what.size()) return start;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindCharNoCase(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (EqualNoCase(text[i], c)) return i;
  return std::nullopt;
}

int MatchPattern(std::string_view pattern, std::string_view text) {
  for (std::size_t i = 0;; ++i) {
    if (i >= pattern.size() || pattern[i] == '*') return 0;
    if (i >= text.size()) return pattern.find_first_not_of("*?", i) == std::string_view::npos ? 0 : 1;
    if (pattern[i] != '?' && !EqualNoCase(pattern[i], text[i])) return 1;
  }
}

bool IsAllOfClass(std::string_view text, CharClassBits bits) {
  for (char c : text)
    if (!HasCharClass(c, bits)) return false;
  return true;
}

std::size_t TrailingDigitsStart(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && IsDigit(text[start - 1])) --start;
  return start;
}

int CompareNumberedNames(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return CompareNoCase(b, a);
  const NameFields x = SplitNumberedName(a);
  const NameFields y = SplitNumberedName(b);
  if (int c = CompareDigitRuns(x.number1, y.number1)) return c;
  if (int c = CompareNoCase(x.text1, y.text1)) return c;
  if (int c = CompareDigitRuns(x.number2, y.number2)) return c;
  if (int c = CompareNoCase(x.text2, y.text2)) return c;
  return CompareDigitRuns(LeadingDigits(x.rest), LeadingDigits(y.rest));
}
