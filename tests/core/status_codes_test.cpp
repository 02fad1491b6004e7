/*
 * Checks how errno values become message codes, where 2 gives 16002 and 28 gives 16028, and which
 * codes count as silent.
 */
#include "core/status_codes.h"

#include <gtest/gtest.h>

TEST(StatusCodes, ErrnoMapsToMessageCodes) {
  struct Case { int errnoValue; int code; } cases[] = {
      {0, 0}, {-1, 15023}, {-2, 15022}, {-77, 15022}, {2, 16002}, {28, 16028}};
  for (const auto& c : cases)
    EXPECT_EQ(ErrnoToMessageCode(c.errnoValue), c.code) << "errno " << c.errnoValue;
}

TEST(StatusCodes, OnlyTheFourSilentCodesAreSilent) {
  for (int code : {0, 15055, 15056, 15057}) EXPECT_TRUE(status::IsSilent(code)) << code;
  // 15054 and 15058 sit just outside the silent run, so a range widened by one fails here.
  for (int code : {15002, 15054, 15058, 15060, 16002}) EXPECT_FALSE(status::IsSilent(code)) << code;
}
