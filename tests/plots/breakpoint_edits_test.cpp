// The Breakpoints dialog's rules on its copy: typing on the trailing row
// adds a checked breakpoint, on a row it edits that one (an emptied text
// removes it), and Remove keeps the trailing row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/analysis_state.h"
#include "plots/breakpoint_edits.h"

namespace {

// selected counts from 0, and the index equal to the number of breakpoints is the trailing row.
// select is the row the call returns, or -1 if the row it was given does not exist.
struct TypeCase {
  const char* what;
  BreakpointList before;
  int selected;
  const char* text;
  bool rowChecked;
  BreakpointList after;
  int select;
};

// The trailing row ignores rowChecked: "B" is typed with the box off and still arrives checked. A
// real row takes its box along with the text, and removing an entry removes its check too, so the
// two lists stay equally long.
const TypeCase kTypeCases[] = {
    {"the trailing row adds a checked one", {{"A"}, {0}}, 1, "B", false, {{"A", "B"}, {0, 1}}, 1},
    {"an empty text on the trailing row", {{"A"}, {0}}, 1, "", false, {{"A"}, {0}}, 1},
    {"a row takes the text and its box", {{"A", "B"}, {1, 1}}, 0, "A>1", false, {{"A>1", "B"}, {0, 1}}, 0},
    {"an emptied row goes", {{"A", "B"}, {1, 0}}, 0, "", true, {{"B"}, {0}}, 0},
    {"an emptied last row selects the trailing one", {{"A", "B"}, {1, 0}}, 1, "", true, {{"A"}, {1}}, 1},
    {"no row", {{"A"}, {1}}, -1, "x", true, {{"A"}, {1}}, -1},
    {"past the trailing row", {{"A"}, {1}}, 2, "x", true, {{"A"}, {1}}, -1},
};

TEST(BreakpointEdits, TypingInTheEditBox) {
  for (const TypeCase& c : kTypeCases) {
    BreakpointList list = c.before;
    EXPECT_EQ(TypeBreakpointText(list, c.selected, c.text, c.rowChecked), c.select) << c.what;
    EXPECT_EQ(list.texts, c.after.texts) << c.what;
    EXPECT_EQ(list.checks, c.after.checks) << c.what;
  }
}

TEST(BreakpointEdits, RemoveKeepsTheTrailingRow) {
  // The calls share one list, so each expectation depends on the one before. Row 2 is the trailing
  // row while two entries exist; once "B" has gone, row 1 is.
  BreakpointList list{{"A", "B"}, {1, 0}};
  EXPECT_EQ(RemoveBreakpoint(list, 2), 2) << "the trailing row comes back";
  EXPECT_EQ(list.texts.size(), 2u);
  EXPECT_EQ(RemoveBreakpoint(list, 1), 1);
  EXPECT_EQ(list.texts, (std::vector<std::string>{"A"}));
  EXPECT_EQ(RemoveBreakpoint(list, 0), 0) << "an empty list selects row 0";
  EXPECT_TRUE(list.texts.empty());
  EXPECT_TRUE(list.checks.empty());
  EXPECT_EQ(RemoveBreakpoint(list, -1), 0) << "nothing selected";
}

}  // namespace
