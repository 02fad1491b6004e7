/*
 * Runs a table of short texts through the joining function; in each case characters are
 * overwritten with blanks and not removed, so the text keeps its length.
 */
#include "expr/continuation_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinContinuationLines, MarksAndComments) {
  struct Case {
    const char* name;
    const char* text;
    bool keepMarks;
    const char* expected;
  };
  // A comment that starts in column one takes the line break before it along, while an indented
  // comment keeps it.
  const Case cases[] = {
      {"continuation", "R1 1 2\n+ 1K", false, "R1 1 2\n  1K"},
      {"kept mark", "R1 1 2\n+ 1K", true, "R1 1 2\n+ 1K"},
      {"tabs", "A\n\t\t+B", false, "A\n   B"},
      {"comment line", "A\n*note\n+B", false, "A      \n B"},
      {"indented comment", "A\n *x\n+B", false, "A\n   \n B"},
      {"two comment lines", "A\n*x\n*y\n+B", false, "A      \n B"},
      {"comment at the end", "A\n*x", false, "A   "},
      {"semicolon", "A ; rest\n+B", false, "A       \n B"},
      {"kept semicolon", "A ; rest\n+B", true, "A ; rest\n+B"},
      {"plain", "A B", false, "A B"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    JoinContinuationLines(text, c.keepMarks);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

}  // namespace
