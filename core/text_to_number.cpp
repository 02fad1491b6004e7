/*
 * Converts text with std::from_chars after removing the leading white space and '+' it does not
 * accept, then turns out-of-range results into limits, zero or a fallback.
 */
#include "core/text_to_number.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view SkipWhiteSpace(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  return text.substr(at);
}

// Drops a leading '+', which from_chars does not take.
std::string_view WithoutPlus(std::string_view text) {
  return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

}  // namespace

long long TextToLongLong(std::string_view text) {
  text = WithoutPlus(SkipWhiteSpace(text));
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves value untouched on overflow, so the sign alone picks the limit.
  if (error == std::errc::result_out_of_range) return !text.empty() && text[0] == '-' ? LLONG_MIN : LLONG_MAX;
  return error == std::errc() ? value : 0;
}

int TextToInt(std::string_view text) {
  return static_cast<int>(std::clamp<long long>(TextToLongLong(text), INT_MIN, INT_MAX));
}

int IntInRange(long long value, int low, int high, int fallback) {
  return value < low || value > high ? fallback : static_cast<int>(value);
}

// The range is checked on the long long, not on TextToInt's clamped result: with high = INT_MAX,
// "3000000000" gives the fallback, whereas TextToInt would give 2147483647, which passes.
int TextToIntInRange(std::string_view text, int low, int high, int fallback) {
  return IntInRange(TextToLongLong(text), low, high, fallback);
}

int TextToCoordinate(std::string_view text) {
  return TextToIntInRange(text, -kFileCoordinateLimit, kFileCoordinateLimit, 0);
}

double TextToDouble(std::string_view text) {
  text = WithoutPlus(SkipWhiteSpace(text));
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc::result_out_of_range) return error == std::errc() ? value : 0;
  // Too small a magnitude is 0; too large the largest finite value.
  const std::string_view number(text.data(), static_cast<std::size_t>(end - text.data()));
  // The error code is the same for both directions, so the exponent's sign decides: "1e-400" gives
  // 0 and "-1e400" gives -DBL_MAX.
  const std::size_t exponent = number.find_first_of("eE");
  if (exponent != std::string_view::npos && number.substr(exponent + 1).starts_with('-')) return 0;
  return number.starts_with('-') ? -DBL_MAX : DBL_MAX;
}
