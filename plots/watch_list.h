#pragma once
// The rules of the watch window's list: one row per expression of the
// analysis kind's list, then a trailing empty row on which a new expression
// is typed. An edit that ends with text on the trailing row appends it; with
// text on an expression row it replaces that expression; with only blanks it
// adds nothing on the trailing row and deletes an expression row. Empty
// expressions never stay in the list through editing.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct WatchList;

// The value text of an expression (the watch evaluator).
using WatchValueOf = std::function<std::string(std::string_view expression)>;

struct WatchRow {
  std::string expression;
  std::string value;
};

// Every row the list shows, the trailing empty one last.
std::vector<WatchRow> WatchRows(const WatchList& list, const WatchValueOf& valueOf);

// What the end of an edit did, and what the window then shows.
struct WatchEdit {
  bool changed = false;    // the document is modified
  bool wholeList = false;  // refresh every row (else the edited row only)
  int selectRow = -1;      // the row selected afterwards (the next one)
};
// The end of an edit of row `row` with `text` (trimmed of blanks here); a
// row the list does not show changes nothing.
WatchEdit EndWatchEdit(WatchList& list, int row, std::string_view text);

// Deletes the expression of row `row` (not the trailing row); the row
// selected afterwards: the same index, or the one before it when that was
// the last row. -1 when nothing was deleted.
int DeleteWatchExpression(WatchList& list, int row);

// The expressions in ascending order without regard to case.
void SortWatchExpressions(WatchList& list);

// The widths of the "Expr" and "Value" columns of a list `width` pixels wide
// when the first takes `percent` of it (rounded).
std::pair<int, int> WatchColumnWidths(int percent, int width);
// The percentage a dragged first column of `column` pixels stands for;
// the old one when the list has no width.
int WatchPercentOfColumn(int column, int width, int percent);
