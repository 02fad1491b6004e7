/*
 * Checks that numbers are still formatted with the C locale's decimal point in this process.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

TEST(QtApplicationTest, NumbersKeepTheirPointAfterQtStarts) {
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 1.25);
  EXPECT_EQ(std::string(text), "1.25");
}
