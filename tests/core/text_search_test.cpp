/*
 * Checks searches and comparisons that ignore case, tests on character classes, and the ordering
 * of names by their numbers. Searches return an offset or nullopt, while MatchPattern returns 0
 * for a match, so its result must not be read as a truth value.
 */
#include "core/text_search.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSearch, FindTextNoCase) {
  EXPECT_EQ(FindTextNoCase("Model QNPN", "qnpn"), 6u);
  EXPECT_EQ(FindTextNoCase("abcabc", "CA"), 2u);
  EXPECT_EQ(FindTextNoCase("abc", ""), 0u);
  EXPECT_EQ(FindTextNoCase("abc", "abcd"), std::nullopt);
  EXPECT_EQ(FindTextNoCase("abc", "x"), std::nullopt);
  EXPECT_EQ(FindCharNoCase("Hello", 'L'), 2u);
  EXPECT_EQ(FindCharNoCase("Hello", 'z'), std::nullopt);
}

TEST(TextSearch, EqualsNoCase) {
  EXPECT_TRUE(EqualsNoCase("AMP.CIR", "amp.cir"));
  EXPECT_TRUE(EqualsNoCase("", ""));
  EXPECT_FALSE(EqualsNoCase("AMP.CIR", "amp.ci"));
  EXPECT_FALSE(EqualsNoCase("amp", "ampx"));
}

TEST(TextSearch, MatchPattern) {
  struct Case {
    const char* pattern;
    const char* text;
    int result;
  } cases[] = {
      {"R*", "r12", 0},      {"R?", "R12", 0},   {"R1??", "R1", 0},  {"R2", "R12", 1},
      {"R1*?x", "R1", 0},    {"R1?a", "R1", 1},  {"", "anything", 0}, {"abc", "ABC", 0},
      {"a?c", "abd", 1},     {"*", "", 0},       {"Q", "", 1},        {"x*y", "xzzz", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchPattern(c.pattern, c.text), c.result) << "'" << c.pattern << "' on '" << c.text << "'";
}

TEST(TextSearch, IsAllOfClassAndTrailingDigits) {
  EXPECT_TRUE(IsAllOfClass("12345", CC_DIGIT));
  EXPECT_FALSE(IsAllOfClass("123a5", CC_DIGIT));
  EXPECT_TRUE(IsAllOfClass("", CC_DIGIT));
  EXPECT_TRUE(IsAllOfClass("ab12", CC_DIGIT | CC_LOWER));
  EXPECT_EQ(TrailingDigitsStart("R123"), 1u);
  // Without digits at the end the result is the length of the text, here 3, so the tail that
  // starts there is empty.
  EXPECT_EQ(TrailingDigitsStart("R1A"), 3u);
  EXPECT_EQ(TrailingDigitsStart("42"), 0u);
  EXPECT_EQ(TrailingDigitsStart(""), 0u);
}

// Reduces a result to -1, 0 or 1, since the cases fix only its sign.
int Sign(int x) { return (x > 0) - (x < 0); }

TEST(TextSearch, CompareNumberedNames) {
  struct Case {
    const char* a;
    const char* b;
    // An empty name orders after R1, not before it. The longest number in the table exceeds 64
    // bits, so names cannot be ordered by converting their digits to such an integer.
    int sign;
  } cases[] = {
      {"R2", "R10", -1},
      {"R10", "R2", 1},
      {"", "R1", 1},
      {"R1", "", -1},
      {"", "", 0},
      {"r1", "R1", 0},
      {"C1", "R1", -1},
      {"10", "9", 1},
      {"10", "R1", -1},           // a name without leading digits orders after
      {"Q1A", "Q1B", -1},
      {"U1A2", "U1A10", -1},      // the rest compares by its leading digits
      {"R1 x", "R1 y", 0},        // only up to the first blank
      {"R007", "R7", 0},
      {"R99999999999999999999", "R100000000000000000000", -1},
      {"_1", "a1", -1},           // case folding to lower case, as the C library's
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sign(CompareNumberedNames(c.a, c.b)), c.sign) << "'" << c.a << "' vs '" << c.b << "'";
}

}  // namespace
