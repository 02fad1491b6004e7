/*
 * Checks writing integers as decimal and ordinal text and reading one from the front of a text.
 */
#include "core/integer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 11 to 13 take "th", but 111 and 112 follow their last digit here.
TEST(IntegerText, Ordinals) {
  struct Case { int n; const char* text; } cases[] = {
      {0, "none"},   {1, "1st"},    {2, "2nd"},   {3, "3rd"},    {4, "4th"},   {11, "11th"},
      {12, "12th"},  {13, "13th"},  {21, "21st"}, {22, "22nd"},  {23, "23rd"}, {101, "101st"},
      {111, "111st"}, {112, "112nd"}, {10, "10th"},
  };
  std::string buffer;
  for (const Case& c : cases) EXPECT_EQ(OrdinalText(buffer, c.n), c.text) << c.n;
}

TEST(IntegerText, Decimal) {
  std::string buffer;
  EXPECT_EQ(IntToText(buffer, 0), "0");
  // Written as a subtraction because 2147483648 doesn't fit an int.
  EXPECT_EQ(IntToText(buffer, -2147483647 - 1), "-2147483648");
  EXPECT_EQ(&IntToText(buffer, 5), &buffer);
}

// Reading stops at the first non-digit; numbers too large stop at the int limits.
TEST(IntegerText, LeadingInteger) {
  struct Case { const char* text; int value; } cases[] = {
      {"16", 16},  {" 5", 5},   {"-3", -3},  {"+7x", 7}, {"abc", 0}, {"", 0},
      {"12E", 12}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
