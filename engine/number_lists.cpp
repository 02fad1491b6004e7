/*
 * Reads comma lists by peeling off one item at a time: SplitTopLevelComma shortens its argument to
 * the first item and hands back the rest, and ParseItem turns that item into a value or a status.
 * The fixed form writes into the shared NumberListResults, so a caller must take the values before
 * the next such call; the open form returns its own vector.
 */
#include "engine/number_lists.h"

#include <algorithm>

#include "core/parse_value.h"

namespace {

constexpr int kMissingParameter = 15040;
constexpr int kMaxFixedItems = 10;

int ParseItem(const std::string& item, double& value) {
  int error = 0;
  value = ParseValueOrExpression(item, error);
  return error;
}

}  // namespace

std::string SplitTopLevelComma(std::string& text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // In "max(1,2),3" the depth is 1 at the first comma, so the cut falls at the second and leaves
    // "max(1,2)".
    if (c == ',' && depth == 0) {
      std::string rest = text.substr(i + 1);
      text.resize(i);
      return rest;
    }
  }
  return {};
}

int ParseNumberPair(std::string_view text, double& a, double& b) {
  std::string first(text);
  const std::string rest = SplitTopLevelComma(first);
  b = 0;
  if (const int s = ParseItem(first, a)) return s;
  if (rest.empty()) return 0;
  return ParseItem(rest, b);
}

int ParseNumberListFixed(std::string_view text, int count, int required) {
  NumberListResults = NumberListArgs();
  count = std::clamp(count, 0, kMaxFixedItems);
  std::string rest(text);
  int taken = 0;
  int slot = 0;
  bool more = !rest.empty();
  while (more && taken < count && slot < kMaxFixedItems) {
    std::string item = rest;
    const std::size_t before = item.size();
    rest = SplitTopLevelComma(item);
    more = item.size() != before;  // a comma was found: another item follows
    if (item.empty()) {
      if (required) return kMissingParameter;
      // The slot advances without taken: optional "1,,3" with count 2 fills slots 0 and 2, so slot
      // needs its own bound.
      ++slot;
      continue;
    }
    if (const int s = ParseItem(item, NumberListResults.values[slot])) return s;
    ++slot;
    ++taken;
  }
  return required && taken < count ? kMissingParameter : 0;
}

int ParseRequiredNumbers(std::string_view text, int count) { return ParseNumberListFixed(text, count, 1); }
int ParseOptionalNumbers(std::string_view text, int count) { return ParseNumberListFixed(text, count, 0); }

std::vector<double> ParseNumberList(std::string_view text, int& status) {
  std::vector<double> values;
  status = 0;
  std::string rest(text);
  bool more = true;
  while (more) {
    std::string item = rest;
    const std::size_t before = item.size();
    rest = SplitTopLevelComma(item);
    // The size shrinks only when a comma was cut, so "1," yields a second, empty item and fails,
    // while "1" ends here.
    more = item.size() != before;
    double value = 0;
    status = item.empty() ? kMissingParameter : ParseItem(item, value);
    if (status) return {};
    values.push_back(value);
  }
  return values;
}
