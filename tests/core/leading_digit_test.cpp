/*
 * Checks cutting a number to one significant digit, down or up; up moves on even from an exact
 * 7000, to 8000.
 */
#include "core/leading_digit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LeadingCase {
  double x;
  bool up;
  double want;
};

TEST(RoundToLeadingDigit, CutsToTheFirstSignificantDigit) {
  const LeadingCase cases[] = {
      {0.0437, false, 0.04}, {0.0437, true, 0.05}, {7000, false, 7000}, {7000, true, 8000},
      {1000, false, 1000},   {1e-3, true, 2e-3},   {1e-3, false, 1e-3}, {999.9, true, 1000},
      {95.3, false, 90},     {0, true, 0},         {-5, false, -5},
  };
  // Adding 1 keeps the tolerance above zero when 0 is expected.
  for (const LeadingCase& c : cases) EXPECT_NEAR(RoundToLeadingDigit(c.x, c.up), c.want, 1e-12 * (1 + std::fabs(c.want))) << c.x;
}

}  // namespace
