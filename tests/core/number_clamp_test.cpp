#include "core/number_clamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberClamp, ToInt) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double x; int value; } cases[] = {
      {2.9, 2},          {-2.9, -2},         {2147483647.0, 2147483647}, {3e9, 2147483647},
      {inf, 2147483647}, {-3e9, -2147483647 - 1}, {-inf, -2147483647 - 1}, {-0.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClampToInt(c.x), c.value) << c.x;
  EXPECT_EQ(ClampToInt(std::nan("")), 0);
}

TEST(NumberClamp, ToUInt) {
  struct Case { double x; std::uint32_t value; } cases[] = {
      {3.7, 3u}, {-1, 0u}, {4294967295.0, 4294967295u}, {1e12, 4294967295u}, {2147483648.5, 2147483648u},
  };
  for (const Case& c : cases) EXPECT_EQ(ClampToUInt(c.x), c.value) << c.x;
  EXPECT_EQ(ClampToUInt(std::nan("")), 0u);
}

}  // namespace
