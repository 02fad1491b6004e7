/*
 * Checks that the text type keeps null apart from the empty string, and that one object takes
 * texts of 2 to 300 characters in turn without loss.
 */
#include "core/short_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShortText, NullUntilAssignedAndAfterClear) {
  ShortText8 text;
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(text.CStr(), nullptr);
  text.Assign("");
  EXPECT_FALSE(text.IsNull());
  EXPECT_STREQ(text.CStr(), "");
  text.Assign("1k");
  EXPECT_EQ(text.View(), "1k");
  text.Clear();
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(text.View(), "");
}

TEST(ShortText, HoldsShortAndLongTexts) {
  ShortText12 text;
  // The long text comes before "ab", so a short text must also replace a long one cleanly.
  for (const std::string& value : {std::string("12345678901"), std::string("123456789012"), std::string(300, 'v'), std::string("ab")}) {
    text.Assign(value);
    EXPECT_EQ(text.View(), value);
  }
  text.Format("%s%d", "DIP", 14);
  EXPECT_EQ(text.View(), "DIP14");
}

}  // namespace
