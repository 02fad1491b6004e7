/*
 * Keeps the list newest first, with index 0 the latest calculation, and converts it to and from
 * numbered keys. Save numbers the entries from 1 in list order. Load gathers the keys by number
 * before it builds the list, because an expression and its variable arrive as separate keys.
 */
#include "expr/calculator_history.h"

#include <algorithm>
#include <map>

#include "core/integer_text.h"
#include "core/text_compare.h"

namespace {

constexpr std::string_view kMaxKey = "Max";
constexpr std::string_view kExpressionPrefix = "EXPRESSION_";
constexpr std::string_view kVariablePrefix = "DERIVATIVE_";

// The entry number of a key "<prefix><n>" with n from 1; 0 for another key.
int NumberAfterPrefix(std::string_view key, std::string_view prefix) {
  // A bare prefix is refused here, since all_of would accept its empty digits. "EXPRESSION_3"
  // gives 3, while "EXPRESSION_3a" and "EXPRESSION_0" give 0.
  if (key.size() <= prefix.size() || !SameTextNoCase(key.substr(0, prefix.size()), prefix)) return 0;
  const std::string_view digits = key.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::max(LeadingInteger(digits), 0);
}

}  // namespace

void CalculatorHistory::Add(std::string_view expression, std::string_view variable) {
  if (expression.empty()) return;
  auto equal = std::find_if(entries_.begin(), entries_.end(),
                            [&](const CalculatorHistoryEntry& e) { return SameTextNoCase(e.expression, expression); });
  // Erasing comes before the capacity test: repeating one of ten expressions leaves nine, so the
  // oldest entry stays. Neither argument may view a text of this list, because the erase moves its
  // strings.
  if (equal != entries_.end()) entries_.erase(equal);
  if (static_cast<int>(entries_.size()) == kCapacity) entries_.pop_back();
  entries_.insert(entries_.begin(), {std::string(expression), std::string(variable)});
}

// The view points into the list and holds only until the list next changes.
std::string_view CalculatorHistory::VariableOf(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
  return entries_[static_cast<std::size_t>(index)].variable;
}

std::vector<HistoryKey> CalculatorHistory::Save() const {
  std::vector<HistoryKey> keys;
  keys.push_back({std::string(kMaxKey), std::to_string(kCapacity)});
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    keys.push_back({std::string(kExpressionPrefix) + number, entries_[i].expression});
    // A plain calculation has no variable and writes no key for it.
    if (!entries_[i].variable.empty()) keys.push_back({std::string(kVariablePrefix) + number, entries_[i].variable});
  }
  return keys;
}

void CalculatorHistory::Load(std::span<const HistoryKey> keys) {
  int max = kCapacity;
  // The map sorts by number, so the order of the keys does not matter, and gaps close: entries 2
  // and 5 become indexes 0 and 1.
  std::map<int, CalculatorHistoryEntry> numbered;
  for (const HistoryKey& k : keys) {
    if (SameTextNoCase(k.key, kMaxKey)) {
      max = LeadingInteger(k.value);
    } else if (int n = NumberAfterPrefix(k.key, kExpressionPrefix); n > 0) {
      numbered[n].expression = k.value;
    } else if (int v = NumberAfterPrefix(k.key, kVariablePrefix); v > 0) {
      numbered[v].variable = k.value;
    }
  }
  entries_.clear();
  for (auto& [number, entry] : numbered) {
    // Numbers ascend, so the first one above the limit ends the loop; with "Max" 3, entry 4 and
    // later ones stay out.
    if (number > max || static_cast<int>(entries_.size()) == kCapacity) break;
    if (!entry.expression.empty()) entries_.push_back(std::move(entry));
  }
}
