#pragma once
// The calculator's history: the last ten expressions calculated, newest first,
// each with the variable it was differentiated by (empty for a plain
// calculation). The preferences file keeps it in its section "Last Used
// Calculator Expressions" as the keys "Max", then "EXPRESSION_n" and
// "DERIVATIVE_n" from 1.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CalculatorHistoryEntry {
  std::string expression;
  std::string variable;
};

// One key of the history's section.
struct HistoryKey {
  std::string key;
  std::string value;
};

class CalculatorHistory {
 public:
  static constexpr int kCapacity = 10;

  // Puts the expression at the front; an equal one (without regard to case)
  // moves there with the new variable, and when the list is full the oldest
  // entry drops out. An empty expression is not kept.
  void Add(std::string_view expression, std::string_view variable);
  void Clear() { entries_.clear(); }
  const std::vector<CalculatorHistoryEntry>& Entries() const { return entries_; }
  // The variable stored with an entry; empty for a plain calculation or an
  // index without an entry.
  std::string_view VariableOf(int index) const;

  // The section's keys in the order they are written.
  std::vector<HistoryKey> Save() const;
  // Replaces the list by the entries of the keys (keys without regard to
  // case; unknown keys, empty expressions and entries beyond "Max" or the
  // capacity are passed over).
  void Load(std::span<const HistoryKey> keys);

 private:
  std::vector<CalculatorHistoryEntry> entries_;
};
