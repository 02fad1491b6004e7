/*
 * Checks that a seed fixes the sequence of numbers and that the numbers spread evenly from 0 to
 * kRandomNumberMax.
 */
#include "core/random_numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draw(int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(RandomNumber());
  return numbers;
}

TEST(RandomNumbers, SeededSequencesRepeat) {
  SeedRandomNumbers(1234);
  const std::vector<int> first = Draw(50);
  SeedRandomNumbers(1234);
  EXPECT_EQ(Draw(50), first);
  SeedRandomNumbers(1235);
  EXPECT_NE(Draw(50), first);
}

TEST(RandomNumbers, CoverTheWholeRangeEvenly) {
  SeedRandomNumbers(7);
  constexpr int kDraws = 200000;
  int buckets[8] = {};
  int lowest = kRandomNumberMax, highest = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int n = RandomNumber();
    ASSERT_GE(n, 0);
    ASSERT_LE(n, kRandomNumberMax);
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
    // The eight buckets suffice only while kRandomNumberMax is at most 32767, as 32767 / 4096 is
    // 7.
    ++buckets[n / 4096];
  }
  EXPECT_LT(lowest, 10);
  EXPECT_GT(highest, kRandomNumberMax - 10);
  // About 25000 draws are expected in a bucket, give or take 2500; the fixed seed makes the
  // outcome repeatable.
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 8, kDraws / 80);
}

}  // namespace
