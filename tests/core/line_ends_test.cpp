/*
 * Checks that LF, CR and CR LF each become one CR LF, and that an existing pair isn't doubled.
 */
#include "core/line_ends.h"

#include <gtest/gtest.h>

namespace {

TEST(ToCrLf, MakesEveryLineEndCrLf) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"a", "a"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\n\nb", "a\r\n\r\nb"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(ToCrLf(in), want) << in;
}

}  // namespace
