/*
 * Keeps the expression list behind a watch window and the arithmetic of its two columns. Row
 * indices run over the expressions plus one trailing empty row, which is not stored; RowCount adds
 * it, so its result changes as soon as an expression is added or erased.
 */
#include "plots/watch_list.h"

#include <algorithm>
#include <cctype>

#include "circuit/analysis_state.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool BeforeNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    // The comparison takes unsigned char because tolower is undefined for negative values other
    // than EOF.
    return std::tolower(x) < std::tolower(y);
  });
}

int RowCount(const WatchList& list) { return static_cast<int>(list.expressions.size()) + 1; }

}  // namespace

std::vector<WatchRow> WatchRows(const WatchList& list, const WatchValueOf& valueOf) {
  std::vector<WatchRow> rows;
  rows.reserve(list.expressions.size() + 1);
  for (const std::string& expression : list.expressions) rows.push_back({expression, valueOf(expression)});
  rows.push_back({});
  return rows;
}

WatchEdit EndWatchEdit(WatchList& list, int row, std::string_view text) {
  const std::string_view t = Trimmed(text);
  WatchEdit edit;
  if (row < 0 || row >= RowCount(list)) return edit;
  edit.changed = true;
  if (row + 1 == RowCount(list)) {
    if (!t.empty()) list.expressions.emplace_back(t);
    edit.wholeList = true;
  } else if (t.empty()) {
    DeleteWatchExpression(list, row);
    edit.wholeList = true;
  } else {
    list.expressions[static_cast<std::size_t>(row)] = std::string(t);
  }
  // The count is taken again after the edit. With two expressions, text on row 2 makes four rows
  // and selects row 3; blanks there leave row 2 selected.
  edit.selectRow = std::min(row + 1, RowCount(list) - 1);
  return edit;
}

int DeleteWatchExpression(WatchList& list, int row) {
  if (row < 0 || row >= static_cast<int>(list.expressions.size())) return -1;
  list.expressions.erase(list.expressions.begin() + row);
  return row == RowCount(list) ? row - 1 : row;
}

void SortWatchExpressions(WatchList& list) {
  // Expressions that differ only in case keep their order.
  std::stable_sort(list.expressions.begin(), list.expressions.end(), BeforeNoCase);
}

std::pair<int, int> WatchColumnWidths(int percent, int width) {
  // 30 percent of 200 pixels gives 61, and WatchPercentOfColumn turns 61 back into 30; without the
  // half percent, truncation could lose a percent on a round trip.
  const int first = static_cast<int>((percent + 0.5) * width * 0.01);
  return {first, width - first};
}

int WatchPercentOfColumn(int column, int width, int percent) { return width == 0 ? percent : column * 100 / width; }
