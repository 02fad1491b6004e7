/*
 * Checks edits that change a string in place and copies that leave their source alone. The
 * in-place functions share one shape, a string reference in and out, so a single table drives
 * them; those that need a further argument are wrapped in a lambda.
 */
#include "core/text_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct EditCase {
  const char* name;
  // The lambdas below must name std::string& as their return type: without it they would return a
  // string by value, which does not convert to this type.
  std::function<std::string&(std::string&)> edit;
  std::string input;
  std::string expected;
};

TEST(TextEdits, EditsInPlace) {
  const EditCase cases[] = {
      {"TrimSpaces", TrimSpaces, "  a b  ", "a b"},
      {"TrimSpaces keeps tabs", TrimSpaces, "\t a \t", "\t a \t"},
      {"TrimWhiteSpace removes tabs", TrimWhiteSpace, "\t a b\r\n ", "a b"},
      {"TrimWhiteSpace of white space only", TrimWhiteSpace, " \t\n", ""},
      {"TrimTrailingWhiteSpace", TrimTrailingWhiteSpace, " a \t\r\n", " a"},
      {"TrimTrailingSpaces", TrimTrailingSpaces, " a  ", " a"},
      {"TrimLeadingSpaces", TrimLeadingSpaces, "  a ", "a "},
      {"CollapseSpaces", CollapseSpaces, "a   b  c", "a b c"},
      {"CollapseSpaces keeps tabs", CollapseSpaces, "a \t  b", "a \t b"},
      {"CollapseSpaces of empty", CollapseSpaces, "", ""},
      {"ReplaceChar", [](std::string& s) -> std::string& { return ReplaceChar(s, '\\', '/'); }, "a\\b\\c", "a/b/c"},
      {"RemoveChar", [](std::string& s) -> std::string& { return RemoveChar(s, '"'); }, "\"a\"b\"", "ab"},
      {"RemoveWhiteSpace", RemoveWhiteSpace, " a\tb\r\nc ", "abc"},
      {"PadWithSpaces pads", [](std::string& s) -> std::string& { return PadWithSpaces(s, 5); }, "ab", "ab   "},
      {"PadWithSpaces cuts", [](std::string& s) -> std::string& { return PadWithSpaces(s, 2); }, "abcd", "ab"},
      {"AppendCharInPlace", [](std::string& s) -> std::string& { return AppendCharInPlace(s, 'x'); }, "ab", "abx"},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    // Both the returned reference and, below, the string itself are compared, so an edit that
    // returned the right text but left its argument alone would fail.
    EXPECT_EQ(c.edit(text), c.expected) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(TextEdits, CutAtCharSplitsAtTheFirstOccurrence) {
  std::string text = "key=value=more";
  EXPECT_EQ(CutAtChar(text, '='), "value=more");
  EXPECT_EQ(text, "key");
  // No '=' is left, which gives nullopt and an unchanged text. A separator at the very end gives
  // an empty string instead, as "a," shows below.
  EXPECT_EQ(CutAtChar(text, '='), std::nullopt);
  EXPECT_EQ(text, "key");
  std::string last = "a,";
  EXPECT_EQ(CutAtChar(last, ','), "");
}

TEST(TextEdits, Copies) {
  EXPECT_EQ(CopyUpperCase("r1.Model_x"), "R1.MODEL_X");
  EXPECT_EQ(CopyUpperCase(""), "");
  EXPECT_EQ(CopyUntilChar("name=value", '='), "name");
  EXPECT_EQ(CopyUntilChar("name", '='), "name");
  EXPECT_EQ(CopyFirstWord("first second"), "first");
  // The bound leaves room for an end mark, as with a C buffer: 4 gives 3 characters, and 1 gives
  // none.
  EXPECT_EQ(CopyTextBounded("abcdef", 4), "abc");
  EXPECT_EQ(CopyTextBounded("ab", 4), "ab");
  EXPECT_EQ(CopyTextBounded("ab", 1), "");
  EXPECT_EQ(CopyTextBounded("ab", 0), "");
}

TEST(TextEdits, AddUniqueToListAddsWholeItemsOnce) {
  std::string list;
  AddUniqueToList(list, "R1", ';');
  EXPECT_EQ(list, "R1");
  AddUniqueToList(list, "R10", ';');
  AddUniqueToList(list, "R1", ';');
  // R is the start of R1 and R10 yet must be added, since whole items are compared and not parts
  // of the list.
  AddUniqueToList(list, "R", ';');
  AddUniqueToList(list, "R10", ';');
  EXPECT_EQ(list, "R1;R10;R");
}

}  // namespace
