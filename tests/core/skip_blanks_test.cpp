/*
 * Runs a table of texts through SkipBlanks, which moves the caller's view past what it skips and
 * returns the number of characters skipped.
 */
#include "core/skip_blanks.h"

#include <gtest/gtest.h>

namespace {

TEST(SkipBlanks, SkipsWhiteSpaceCommentsAndContinuations) {
  struct Case {
    const char* text;
    bool withComments;
    const char* rest;
  } cases[] = {
      {" \t x", false, "x"},
      {" ; note\nx", false, "; note\nx"},
      {" ; note\nx", true, "x"},
      {" ; note", true, ""},
      {"\n+ x", true, "x"},
      {"\r\n  + x", true, "x"},
      {"\n+ x", false, "+ x"},
      {"\n* comment line\n+ y", true, "y"},
      {"\r* one\r\n * two\n+z", true, "z"},
      {" + x", true, "+ x"},  // a '+' not at a line start is a token
      {" * x", true, "* x"},
      {"\n++x", true, "+x"},  // only one continuation mark
      {"", true, ""},
  };
  for (const auto& c : cases) {
    std::string_view cursor = c.text;
    const std::size_t skipped = SkipBlanks(cursor, c.withComments);
    EXPECT_EQ(cursor, c.rest) << "'" << c.text << "'";
    // The view is shortened in place, so the length it lost must equal the result: " \t x" goes
    // from 4 characters to 1, and the result is 3.
    EXPECT_EQ(skipped, std::string_view(c.text).size() - cursor.size()) << "'" << c.text << "'";
  }
}

}  // namespace
