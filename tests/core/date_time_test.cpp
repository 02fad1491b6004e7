/*
 * Checks the date and time texts against a fixed clock, which the fixture installs with
 * SetLocalTimeSource and removes afterwards, so that the last test reads the system clock.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

namespace {

class DateTimeStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLocalTimeSource([] {
      std::tm fixed{};
      // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and prints as 03.
      fixed.tm_year = 2026 - 1900;
      fixed.tm_mon = 2;
      fixed.tm_mday = 7;
      fixed.tm_hour = 9;
      fixed.tm_min = 5;
      fixed.tm_sec = 3;
      return fixed;
    });
  }
  void TearDown() override { SetLocalTimeSource(nullptr); }
};

TEST_F(DateTimeStampTest, LocaleTexts) {
  EXPECT_EQ(LocaleDateText(), "03/07/26");
  EXPECT_EQ(LocaleTimeText(), "09:05:03");
}

// Bit 0x1000 selects the date and 0x800 the time; 0x7ff sets every lower bit and must still give
// an empty stamp.
TEST_F(DateTimeStampTest, OptionBitsChooseTheParts) {
  struct Case {
    int bits;
    bool labels;
    const char* stamp;
  } cases[] = {
      {0x1800, true, "Date 03/07/26 Time 09:05:03"},
      {0x1800, false, "03/07/26 09:05:03"},
      {0x800, true, "Time 09:05:03"},
      {0x1000, true, "Date 03/07/26"},
      {0x1000, false, "03/07/26"},
      {0, true, ""},
      {0x7ff, true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeStamp(c.labels, c.bits), c.stamp) << std::hex << c.bits;
}

TEST_F(DateTimeStampTest, ReadsTheProgramWideOptionBitsByDefault) {
  const int saved = OptionBits;
  OptionBits = kOptionTimeStamp;
  EXPECT_EQ(DateTimeStamp(false), "09:05:03");
  OptionBits = saved;
}

TEST(DateTime, SystemClockGivesADate) {
  SetLocalTimeSource(nullptr);
  EXPECT_EQ(LocaleDateText().size(), 8u);
}

}  // namespace
