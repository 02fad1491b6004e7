/*
 * Converts between integers and text: LeadingInteger reads a number from the start of a text,
 * while OrdinalText builds on IntToText and appends an English suffix in the caller's buffer.
 */
#include "core/integer_text.h"

#include <limits>

#include "core/char_classes.h"
#include "core/class_scanners.h"

namespace {

const char* OrdinalSuffix(int n) {
  switch (n % 10) {
    case 1: return n == 11 ? "th" : "st";
    case 2: return n == 12 ? "th" : "nd";
    case 3: return n == 13 ? "th" : "rd";
    default: return "th";
  }
}

}  // namespace

int LeadingInteger(std::string_view text) {
  text.remove_prefix(SkipCharsOfClass(text, CC_BLANK));
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  constexpr long long kLimit = std::numeric_limits<int>::max();
  long long magnitude = 0;
  for (char c : text) {
    if (!HasCharClass(c, CC_DIGIT)) break;
    // Past the limit further digits are read but no longer added, so a long run cannot overflow:
    // 99999999999 stops growing at 9999999999, and the clamp below makes it 2147483647.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (c - '0');
  }
  if (magnitude > kLimit) magnitude = negative ? kLimit + 1 : kLimit;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string& IntToText(std::string& buffer, int n) {
  buffer = std::to_string(n);
  return buffer;
}

std::string& OrdinalText(std::string& buffer, int n) {
  if (n == 0) {
    buffer = "none";
    return buffer;
  }
  IntToText(buffer, n);
  buffer += OrdinalSuffix(n);
  return buffer;
}
