/*
 * Edits a breakpoint list shown with one blank row after its entries, where a new one is typed.
 * Texts and checks are parallel and change together; for a valid row both functions return the row
 * to select next.
 */
#include "plots/breakpoint_edits.h"

#include <string>

#include "circuit/analysis_state.h"

namespace {
int Count(const BreakpointList& list) { return static_cast<int>(list.texts.size()); }
}  // namespace

int TypeBreakpointText(BreakpointList& list, int selected, std::string_view text, bool rowChecked) {
  const int n = Count(list);
  if (selected < 0 || selected > n) return -1;
  if (selected == n) {
    if (text.empty()) return selected;
    list.texts.emplace_back(text);
    // A new entry starts checked, whatever rowChecked says.
    list.checks.push_back(1);
    return selected;
  }
  if (text.empty()) return RemoveBreakpoint(list, selected);
  const auto s = static_cast<std::size_t>(selected);
  list.texts[s] = std::string(text);
  list.checks[s] = rowChecked ? 1 : 0;
  return selected;
}

int RemoveBreakpoint(BreakpointList& list, int selected) {
  const int n = Count(list);
  if (selected < 0 || selected > n) return 0;
  // The blank row has nothing to erase. Removing row 1 of three returns 1, now the former row 2.
  if (selected < n) {
    list.texts.erase(list.texts.begin() + selected);
    list.checks.erase(list.checks.begin() + selected);
  }
  const int rows = Count(list) + 1;
  return selected == rows ? selected - 1 : selected;
}
