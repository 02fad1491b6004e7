/*
 * Parses the digits after a key's prefix, all or nothing: with prefix "Bar ", "Bar 3" gives 3,
 * while "Bar 3x" and "Bar " give -1.
 */
#include "shell/key_number.h"

#include <charconv>

#include "core/text_search.h"

int NumberAfterPrefix(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() || !EqualsNoCase(key.substr(0, prefix.size()), prefix)) return -1;
  const std::string_view digits = key.substr(prefix.size());
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size() || n < 0 || n > 1000) return -1;
  return n;
}
