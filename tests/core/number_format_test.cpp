/*
 * Runs specs made of digits and a style letter through Set and compares the texts FormatValue then
 * writes. One table feeds both the test of Set's results and the test that reads the normalized
 * text back. The column tests rely on stored state: SetCommonScale leaves a multiplier, a suffix
 * and a range flag in the format, and later FormatValue calls use them.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The changed field is what Set returns: 0 for text taken as it stands, for removed blanks and for
// blank text that gives the default, 1 once something else was dropped, limited or filled in.
struct SpecCase {
  const char* name;
  const char* given;
  const char* spec;
  int digits;
  char style;
  int changed;
};

// Digits above 16 become 16, and the text is first cut to nine characters. So "12345678901E" loses
// its E and ends as 16 without a style, while "99999999E" has exactly nine characters and ends as
// 16E.
const SpecCase kSpecCases[] = {
    {"scientific lower case kept", "5e", "5e", 5, 'E', 0},
    {"blanks removed unchanged", " 4 ", "4", 4, 0, 0},
    {"trailing junk cut", "4x", "4", 4, 0, 1},
    {"too many digits", "20", "16", 16, 0, 1},
    {"letter only", "G", "3G", 3, 'G', 1},
    {"empty is the default", "", "3", 3, 0, 0},
    {"blanks only is the default", "   ", "3", 3, 0, 0},
    {"general", "4G", "4G", 4, 'G', 0},
    {"general lower", "7g", "7g", 7, 'G', 0},
    {"sixteen scientific", "16E", "16E", 16, 'E', 0},
    {"long without letter", "1234", "16", 16, 0, 1},
    {"no digits", "x", "3", 3, 0, 1},
    {"after letter dropped", "5EX", "5E", 5, 'E', 1},
    {"between digits and letter", "5xE", "5E", 5, 'E', 1},
    {"styled too many digits", "20E", "16E", 16, 'E', 1},
    {"E looked for before G", "5GE", "5E", 5, 'E', 1},
    {"zero digits", "0", "0", 0, 0, 0},
    {"cut to nine characters", "12345678901E", "16", 16, 0, 1},
    {"huge digit run with letter", "99999999E", "16E", 16, 'E', 1},
};

TEST(NumberFormat, SetNormalizes) {
  for (const SpecCase& c : kSpecCases) {
    NumberFormat format;
    EXPECT_EQ(format.Set(c.given), c.changed) << c.name;
    EXPECT_EQ(format.SpecText(), c.spec) << c.name;
    EXPECT_EQ(format.digits, c.digits) << c.name;
    EXPECT_EQ(format.style, c.style) << c.name;
  }
}

TEST(NumberFormat, SpecTextRoundTrips) {
  for (const SpecCase& c : kSpecCases) {
    NumberFormat written;
    written.Set(c.given);
    NumberFormat read;
    EXPECT_EQ(read.Set(std::string(written.SpecText())), 0) << c.name;
    EXPECT_EQ(read.SpecText(), written.SpecText()) << c.name;
    EXPECT_EQ(read.digits, written.digits) << c.name;
    EXPECT_EQ(read.style, written.style) << c.name;
  }
}

TEST(NumberFormat, RecordBeginsWithItsText) {
  NumberFormat format;
  format.Set("5E");
  // The cast works only while the zero-terminated spec text lies at offset 0 of the object; a
  // member or virtual function put in front of it would break this.
  EXPECT_STREQ(reinterpret_cast<const char*>(&format), "5E");
  NumberFormat copy;
  copy.Set(format);
  EXPECT_EQ(copy.SpecText(), "5E");
  EXPECT_EQ(copy.style, 'E');
}

TEST(NumberFormat, DefaultIsThreeDigitsEngineering) {
  NumberFormat format;
  EXPECT_EQ(format.SpecText(), "3");
  EXPECT_EQ(format.digits, 3);
  EXPECT_EQ(format.style, 0);
  std::string buffer;
  EXPECT_EQ(format.FormatValue(buffer, 4700, false), "4.700K");
  EXPECT_EQ(format.FormatValue(buffer, 12.5, false), "12.500") << "the unit blank is removed";
}

TEST(NumberFormat, CommonScaleOfAColumn) {
  NumberFormat format;
  format.Set("2");
  format.SetCommonScale(2.2e-6);
  EXPECT_EQ(format.outOfRange, 0);
  EXPECT_EQ(format.commonMultiplier, 1e6);
  EXPECT_EQ(format.commonSuffix, 'u');
  std::string buffer;
  EXPECT_EQ(format.FormatValue(buffer, 1.5e-6, true), "1.50u");
  EXPECT_EQ(format.FormatValue(buffer, 22e-6, true), "22.00u");
  format.SetCommonScale(3e6);
  EXPECT_EQ(format.commonSuffix, 'M');
  EXPECT_EQ(format.FormatValue(buffer, 1.25e6, true), "1.25M");
}

TEST(NumberFormat, CommonScaleWithoutSuffix) {
  NumberFormat format;
  format.SetCommonScale(0);
  EXPECT_EQ(format.outOfRange, 0) << "zero is not out of range";
  EXPECT_EQ(format.commonMultiplier, 1);
  EXPECT_EQ(format.commonSuffix, 0);
  format.SetCommonScale(47);
  EXPECT_EQ(format.commonSuffix, 0);
  std::string buffer;
  EXPECT_EQ(format.FormatValue(buffer, 12.5, true), "12.500");
  format.Set("3E");
  format.SetCommonScale(4700);
  // A scientific value carries its own exponent, so the multiplier has to stay 1 or 4700 would be
  // scaled twice.
  EXPECT_EQ(format.commonMultiplier, 1);
  EXPECT_EQ(format.commonSuffix, 0);
  EXPECT_EQ(format.FormatValue(buffer, 4700, true), "4.700E03");
}

TEST(NumberFormat, OutOfRangeColumnsAreScientific) {
  NumberFormat format;
  format.Set("2");
  format.SetCommonScale(1e-16);
  EXPECT_EQ(format.outOfRange, 1);
  std::string buffer;
  EXPECT_EQ(format.FormatValue(buffer, 1e-16, true), "1.00E-16");
  format.SetCommonScale(2e15);
  EXPECT_EQ(format.outOfRange, 1);
  // The range flag counts even when the common scale is not asked for; without it 4700 would get a
  // K.
  EXPECT_EQ(format.FormatValue(buffer, 4700, false), "4.70E03");
  format.SetCommonScale(1e15);
  EXPECT_EQ(format.outOfRange, 0) << "1e15 itself is in range";
}

TEST(NumberFormat, GeneralStyle) {
  NumberFormat format;
  format.Set("4G");
  std::string buffer;
  // Four significant digits round 123456.12 to 1.235E05, while 12.5 gets no padding zeros.
  EXPECT_EQ(format.FormatValue(buffer, 123456.123456789, false), "1.235E05");
  EXPECT_EQ(format.FormatValue(buffer, 12.5, false), "12.5");
}

}  // namespace
