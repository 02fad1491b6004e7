/*
 * Checks the functions that split, skip and copy text by character class. NextTokenOfClass keeps
 * its place between calls: a call with a text starts a scan and a call with nullopt continues it,
 * which AllTokens uses to collect a whole text.
 */
#include "core/class_scanners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> AllTokens(std::string_view text, CharClassBits bits) {
  std::vector<std::string> tokens;
  for (auto token = NextTokenOfClass(text, bits); token; token = NextTokenOfClass(std::nullopt, bits))
    tokens.push_back(*token);
  return tokens;
}

using Tokens = std::vector<std::string>;

TEST(ClassScanners, NextTokenOfClass) {
  // CC_OPEN_BRACE among the delimiters turns on brace groups: "{b c}" is then one token, while
  // without it the same text gives "{b" and "c}".
  const CharClassBits kBraces = CC_BLANK | CC_COMMA | CC_OPEN_BRACE;
  struct Case {
    const char* text;
    CharClassBits bits;
    Tokens tokens;
  } cases[] = {
      {"a, {b c}, d", kBraces, {"a", "{b c}", "d"}},
      {"a{b c}", kBraces, {"a", "{b c}"}},          // a group right behind a token
      {"{a {b} c} d", kBraces, {"{a {b} c}", "d"}},  // nested braces
      {"x {open", kBraces, {"x", "{open"}},          // never closed: to the end
      {"a, {b c}, d", CC_BLANK | CC_COMMA, {"a", "{b", "c}", "d"}},
      {"  ,, ", CC_BLANK | CC_COMMA, {}},
      {"", CC_BLANK, {}},
      {"a=b(c)", CC_LIST_DELIM, {"a", "b", "c"}},  // the end's own class does not run past the end
  };
  for (const auto& c : cases) EXPECT_EQ(AllTokens(c.text, c.bits), c.tokens) << "'" << c.text << "'";
}

TEST(ClassScanners, NextTokenOfClassKeepsItsScanAfterTheEnd) {
  EXPECT_EQ(NextTokenOfClass("one", CC_BLANK), "one");
  EXPECT_EQ(NextTokenOfClass(std::nullopt, CC_BLANK), std::nullopt);
  // Asking again after the end must give nullopt again, not restart the scan.
  EXPECT_EQ(NextTokenOfClass(std::nullopt, CC_BLANK), std::nullopt);
}

TEST(ClassScanners, SkipAndCopy) {
  EXPECT_EQ(SkipCharsOfClass("  \tab", CC_SPACE), 3u);
  EXPECT_EQ(SkipCharsOfClass(",,", CC_LIST_DELIM), 2u);
  std::string_view cursor = " \r\n x y";
  EXPECT_EQ(SkipWhiteSpace(cursor), 4u);
  EXPECT_EQ(cursor, "x y");

  std::string word;
  EXPECT_EQ(CopyCharsOfClass(word, "abc12+x", CC_ALNUM, 10), 5u);
  EXPECT_EQ(word, "abc12");
  // The limit counts one place more than the characters it lets through, so 4 copies three. A
  // limit of 0 copies nothing but still empties the target.
  EXPECT_EQ(CopyCharsOfClass(word, "abcdef", CC_ALNUM, 4), 3u);
  EXPECT_EQ(word, "abc");
  EXPECT_EQ(CopyCharsOfClass(word, "abcdef", CC_ALNUM, 0), 0u);
  EXPECT_EQ(word, "");
}

}  // namespace
