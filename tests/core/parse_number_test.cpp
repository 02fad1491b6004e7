/*
 * Feeds number texts with scale letters, units and exponents to ParseNumber and compares the value
 * together with two globals, NumberParseError and NumberCycleUnit, which the call sets as side
 * results. Because the next call overwrites them, they are read right after the call they belong
 * to. ParseIntValue goes through the same error flag and adds truncation and clamping.
 */
#include "core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct ParseCase {
  const char* name;
  const char* text;
  double value;
  int error;
  int cycle;
};

// Leftover text gives error 1 but keeps the number read so far, as in "10 K" with 10, whereas a
// result out of range gives 0. Exponents are accepted from -300 to 300, before the scale is
// applied: "1e300T" passes that check and then overflows at 1e312.
const ParseCase kParseCases[] = {
    {"kilo upper", "10K", 1e4, 0, 0},
    {"kilo lower", "10k", 1e4, 0, 0},
    {"mega upper", "1MEG", 1e6, 0, 0},
    {"mega lower", "1meg", 1e6, 0, 0},
    {"M is milli", "1M", 1e-3, 0, 0},
    {"milli with unit letter", "1MA", 1e-3, 0, 0},
    {"micro with unit", "4.7uF", 4.7e-6, 0, 0},
    {"nano with unit", "5NS", 5e-9, 0, 0},
    {"cycle unit", "3C", 3, 0, 1},
    {"cycle unit lower", "3c", 3, 0, 1},
    {"femto", "2f", 2e-15, 0, 0},
    {"pico", "22p", 22e-12, 0, 0},
    {"giga", "1.5G", 1.5e9, 0, 0},
    {"tera", "2T", 2e12, 0, 0},
    {"unit letters", "10KOHM", 1e4, 0, 0},
    {"MIL is milli with unit letters", "2MIL", 2e-3, 0, 0},
    {"unit underscore", "3_V", 3, 0, 0},
    {"trailing blanks", "10K  ", 1e4, 0, 0},
    {"leading blanks", "  42", 42, 0, 0},
    {"exponent 300", "1e300", 1e300, 0, 0},
    {"exponent -300", "1e-300", 1e-300, 0, 0},
    {"exponent 301", "1e301", 0, 1, 0},
    {"exponent -301", "1e-301", 0, 1, 0},
    {"exponent with many zeros", "1e0000301", 0, 1, 0},
    {"exponent and scale", "1e3K", 1e6, 0, 0},
    {"blank between number and scale", "10 K", 10, 1, 0},
    {"leading point", ".5", 0.5, 0, 0},
    {"trailing point", "5.", 5, 0, 0},
    {"signed exponent", "-1.5E3", -1500, 0, 0},
    {"plus sign", "+2.5", 2.5, 0, 0},
    {"empty", "", 0, 1, 0},
    {"blanks only", "   ", 0, 1, 0},
    {"expression", "2*3", 2, 1, 0},
    {"letter first", "K10", 0, 1, 0},
    {"sign only", "-", 0, 1, 0},
    {"point only", ".", 0, 1, 0},
    {"second point", "1.5.3", 1.5, 1, 0},
    {"E without digits is a unit", "2EV", 2, 0, 0},
    {"exponent sign without digits", "1E+", 1, 1, 0},
    {"cycle after scale is not a cycle", "3MC", 3e-3, 0, 0},
    {"overflow by scale", "1e300T", 0, 1, 0},
    {"overflow by digits", "1e300000000", 0, 1, 0},
};

TEST(ParseNumber, Table) {
  for (const ParseCase& c : kParseCases) {
    // The 7 is a value the parser does not set, so a flag it forgot to write would show up.
    NumberParseError = 7;
    NumberCycleUnit = 7;
    double value = ParseNumber(c.text);
    EXPECT_DOUBLE_EQ(value, c.value) << c.name << " \"" << c.text << "\"";
    EXPECT_EQ(NumberParseError, c.error) << c.name << " \"" << c.text << "\"";
    EXPECT_EQ(NumberCycleUnit, c.cycle) << c.name << " \"" << c.text << "\"";
  }
}

TEST(ParseNumber, NullTextIsZeroWithoutError) {
  NumberParseError = 1;
  // A default string_view has a null data pointer, which is told apart from the empty text "" that
  // counts as an error.
  EXPECT_EQ(ParseNumber(std::string_view()), 0);
  EXPECT_EQ(NumberParseError, 0);
}

TEST(ParseNumber, MantissaBeyondDoubleRange) {
  std::string huge = std::string(400, '9');
  EXPECT_EQ(ParseNumber(huge), 0);
  EXPECT_EQ(NumberParseError, 1);
  // This is 1e-351, below the smallest double, so it rounds to 0 without an error, unlike the 400
  // nines above.
  std::string tiny = "0." + std::string(350, '0') + "1";
  double value = ParseNumber(tiny);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(NumberParseError, 0);
  EXPECT_TRUE(std::isfinite(ParseNumber("-1e300MEG"))) << "a finite result or an error";
}

TEST(ParseNumber, NegativeZeroKeepsItsSign) {
  double value = ParseNumber("-0");
  EXPECT_EQ(value, 0);
  // -0 compares equal to 0, so only the sign bit shows the difference.
  EXPECT_TRUE(std::signbit(value));
}

TEST(ParseIntValue, ClampsToTheIntRange) {
  EXPECT_EQ(ParseIntValue("10K"), 10000);
  EXPECT_EQ(ParseIntValue("2.9"), 2);
  EXPECT_EQ(ParseIntValue("-2.9"), -2);
  EXPECT_EQ(ParseIntValue("5G"), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
  EXPECT_EQ(ParseIntValue("-5G"), -2147483647 - 1);
  EXPECT_EQ(ParseIntValue("abc"), 0);
  EXPECT_EQ(NumberParseError, 1);
}

}  // namespace
