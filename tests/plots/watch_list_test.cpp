// The watch list's rules: the rows it shows, the end of an edit on the
// trailing row and on an expression row, deleting, sorting and the column
// split.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/analysis_state.h"
#include "plots/watch_list.h"

namespace {

// One edit to end: the list before, the row and typed text, then the expected list and the three
// fields of the returned edit. Row numbers count from 0, and a row equal to the list's size is the
// trailing one.
struct EditCase {
  const char* what;
  std::vector<std::string> before;
  int row;
  const char* text;
  std::vector<std::string> after;
  // Set for each row the list shows, even when blanks on the trailing row leave the expressions as
  // they were.
  bool changed;
  // Among the accepted edits only a replacement in place leaves this false, since no row is added,
  // removed or restored to empty.
  bool wholeList;
  // The row after the edited one, or -1 when the row was refused. After a deletion at row 0 of
  // two, row 1 is the trailing row.
  int selectRow;
};

const EditCase kEditCases[] = {
    {"text on the trailing row appends it", {"V(1)"}, 1, "  V(2) ", {"V(1)", "V(2)"}, true, true, 2},
    {"blanks on the trailing row add nothing", {"V(1)"}, 1, "   ", {"V(1)"}, true, true, 1},
    {"text on a row replaces it", {"V(1)", "V(2)"}, 0, "I(R1)", {"I(R1)", "V(2)"}, true, false, 1},
    {"blanks on a row delete it", {"V(1)", "V(2)"}, 0, " ", {"V(2)"}, true, true, 1},
    {"an empty list's trailing row", {}, 0, "T", {"T"}, true, true, 1},
    {"a row the list does not show", {"V(1)"}, 2, "x", {"V(1)"}, false, false, -1},
    {"no row", {"V(1)"}, -1, "x", {"V(1)"}, false, false, -1},
};

TEST(WatchList, EndOfAnEdit) {
  for (const EditCase& c : kEditCases) {
    WatchList list;
    list.expressions = c.before;
    const WatchEdit edit = EndWatchEdit(list, c.row, c.text);
    EXPECT_EQ(list.expressions, c.after) << c.what;
    EXPECT_EQ(edit.changed, c.changed) << c.what;
    EXPECT_EQ(edit.wholeList, c.wholeList) << c.what;
    EXPECT_EQ(edit.selectRow, c.selectRow) << c.what;
  }
}

TEST(WatchList, RowsEndWithTheTrailingEmptyRow) {
  WatchList list;
  EXPECT_EQ(WatchRows(list, [](std::string_view) { return "x"; }).size(), 1u) << "an empty list shows only that row";
  list.expressions = {"V(1)", "BAD"};
  // The evaluator would give "1." for an empty expression, so the empty value checked below shows
  // that the trailing row doesn't take its result.
  const std::vector<WatchRow> rows =
      WatchRows(list, [](std::string_view e) { return e == "BAD" ? std::string("error") : "1." + std::string(e); });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].value, "1.V(1)");
  EXPECT_EQ(rows[1].value, "error");
  EXPECT_EQ(rows[2].expression, "");
  EXPECT_EQ(rows[2].value, "");
}

TEST(WatchList, DeleteSelectsTheSameIndexOrTheOneBefore) {
  WatchList list;
  list.expressions = {"A", "B", "C"};
  EXPECT_EQ(DeleteWatchExpression(list, 3), -1) << "the trailing row stays";
  // C moves up into index 1, so the selection stays there.
  EXPECT_EQ(DeleteWatchExpression(list, 1), 1);
  EXPECT_EQ(list.expressions, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(DeleteWatchExpression(list, 1), 1) << "the trailing row takes its place";
  list.expressions = {"A"};
  EXPECT_EQ(DeleteWatchExpression(list, 0), 0);
}

TEST(WatchList, SortIgnoresCase) {
  WatchList list;
  list.expressions = {"v(2)", "I(R1)", "V(1)", "a"};
  SortWatchExpressions(list);
  // Plain byte order would put both capitals before "a".
  EXPECT_EQ(list.expressions, (std::vector<std::string>{"a", "I(R1)", "V(1)", "v(2)"}));
}

TEST(WatchList, ColumnSplit) {
  const struct {
    // The two widths add up to the whole, as 322 + 79 = 401.
    int percent, width, first, second;
  } cases[] = {{80, 401, 322, 79}, {80, 0, 0, 0}, {50, 301, 152, 149}, {1, 200, 3, 197}};
  for (const auto& c : cases) {
    EXPECT_EQ(WatchColumnWidths(c.percent, c.width), (std::pair{c.first, c.second})) << c.percent << "% of " << c.width;
  }
  // 322 of 401 is about 80.3 percent, which comes back as the whole 80 that produced it.
  EXPECT_EQ(WatchPercentOfColumn(322, 401, 80), 80);
  EXPECT_EQ(WatchPercentOfColumn(100, 0, 35), 35) << "no width keeps the old one";
}

}  // namespace
