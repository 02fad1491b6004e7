/*
 * Pins down the exact text that FormatNumber and FormatNumberKeepingDigits make from a value, a
 * precision, a style character and flag bits. The main table drives one loop, while separate tests
 * cover buffer identity, negative zero, non-finite input and the ends of the double range. Two
 * further tests send engineering texts through ParseNumber and compare the numbers, so a change to
 * the suffixes must be made in writer and reader together. Texts are compared whole, so a trailing
 * or leading blank is part of the result.
 */
#include "core/format_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/parse_number.h"

namespace {

// The rows fill this by position, so the member order must stay as it is. A style of 0 selects the
// engineering form; a letter selects the scientific or general form.
struct FormatCase {
  const char* name;
  double x;
  int precision;
  char style;
  int flags;
  const char* text;
};

// Flag bits as the rows show them: 0x1 takes the second suffix set, 0x4 keeps trailing zeros, 0x8
// puts a blank in front, 0x10 drops the exponent's plus sign and one leading zero (E+015 becomes
// E15), and 0x20 switches off both the scale and the blank that replaces a suffix. M is milli in
// the first set, where mega is MEG, but mega in the second. Scaling divides by the unit: 1.5e-16 /
// 1e-15 gives 0.15F. The scale is chosen before rounding, so 999.9995 becomes "1000 " and not 1K.
const FormatCase kFormatCases[] = {
    // Engineering style.
    {"kilo", 4700, 3, 0, 0, "4.7K"},
    {"milli rounded up", 0.00123456, 3, 0, 0, "1.235M"},
    {"below femto range", 1e-20, 3, 0, 0, "1.000E-020"},
    {"unit scale ends in blank", 123.4, 3, 0, 0, "123.4 "},
    {"mega", 1234567, 2, 0, 0, "1.23MEG"},
    {"mega second set", 1234567, 2, 0, 0x1, "1.23M"},
    {"micro second set", 4.7e-6, 3, 0, 0x1, "4.7u"},
    {"zero", 0, 3, 0, 0, "0 "},
    {"zero unscaled", 0, 3, 0, 0x20, "0"},
    {"fixed decimals", 1.2, 3, 0, 0x4, "1.200 "},
    {"fixed decimals kilo", 4700, 3, 0, 0x5, "4.700K"},
    {"fixed decimals whole number", 10, 2, 0, 0x4, "10.00 "},
    {"fixed decimals zero digits", 4700, 0, 0, 0x4, "5.K"},
    {"from 1e15 exponent form", 2e15, 3, 0, 0, "2.000E+015"},
    {"exponent form trimmed once", 2e15, 3, 0, 0x10, "2.000E15"},
    {"0.1 is 100m", 0.1, 3, 0, 0, "100M"},
    {"femto index", 1.5e-16, 3, 0, 0, "0.15F"},
    {"tera index", 2.5e13, 3, 0, 0, "25T"},
    {"negative", -4700, 3, 0, 0, "-4.7K"},
    {"negative rounds away from zero", -0.00123456, 3, 0, 0, "-1.235M"},
    {"trailing zeros dropped", 1.5, 3, 0, 0, "1.5 "},
    {"rounded to whole", 2.9996, 3, 0, 0, "3 "},
    {"carry into next decade", 9.9995, 3, 0, 0, "10 "},
    {"carry keeps the scale", 999.9995, 3, 0, 0, "1000 "},
    {"six digits with precision -1", 1.23456789e-7, -1, 0, 0, "123.457N"},
    {"precision -1 keeps digits", 0.1234567, -1, 0, 0x2, "123.457M"},
    {"leading blank", 4700, 3, 0, 0x8, " 4.7K"},
    {"unscaled small value", 1e-5, 3, 0, 0x20, "1.000E-005"},
    {"unscaled large value", 4700, 3, 0, 0x20, "4700"},
    {"16 digits are not cut", 4.7e3, 16, 0, 0x4, "4.7000000000000000K"},
    // Scientific and general styles.
    {"scientific", 123456.123456789, 2, 'E', 0, "1.23E+005"},
    {"scientific lower style letter", 0.5, 1, 'e', 0, "5.0E-001"},
    {"scientific trimmed once", 123456.123456789, 2, 'E', 0x10, "1.23E05"},
    {"scientific negative exponent trimmed", 1.5e-7, 3, 'E', 0x10, "1.500E-07"},
    {"scientific precision -1 is six", 1.5e-20, -1, 'E', 0, "1.500000E-020"},
    {"engineering out of range precision -1", 1e-20, -1, 0, 0, "1.000000E-020"},
    {"scientific three-digit exponent", 1e-300, 1, 'E', 0, "1.0E-300"},
    {"general", 123456.123456789, 4, 'G', 0, "1.235E+005"},
    {"general fixed form", 12.5, 4, 'G', 0, "12.5"},
    {"general polygon vertex", 1234.5, 10, 'G', 0, "1234.5"},
};

TEST(FormatNumber, Table) {
  for (const FormatCase& c : kFormatCases) {
    // The old content shows that the formatter replaces the buffer; appending would give "old4.7K"
    // for the first row.
    std::string buffer = "old";
    EXPECT_EQ(FormatNumber(buffer, c.x, c.precision, c.style, c.flags), c.text) << c.name;
  }
}

TEST(FormatNumber, ReturnsTheBuffer) {
  std::string buffer;
  // Compares addresses, not texts: the result must be the caller's own buffer, which lets a call
  // stand directly as an argument, as in the parse-back tests below.
  EXPECT_EQ(&FormatNumber(buffer, 1, 3, 0, 0), &buffer);
}

// -0.0 equals 0 but carries a sign bit, which printf would show as "-0". The sign has to go in all
// three styles.
TEST(FormatNumber, NegativeZeroIsShownAsZero) {
  std::string buffer;
  EXPECT_EQ(FormatNumber(buffer, -0.0, 3, 0, 0), "0 ");
  EXPECT_EQ(FormatNumber(buffer, -0.0, 2, 'E', 0), "0.00E+000");
  EXPECT_EQ(FormatNumber(buffer, -0.0, 3, 'G', 0), "0");
}

TEST(FormatNumber, NonFiniteValuesDoNotCrash) {
  std::string buffer;
  EXPECT_EQ(FormatNumber(buffer, std::numeric_limits<double>::infinity(), 3, 0, 0), "INF");
  EXPECT_EQ(FormatNumber(buffer, -std::numeric_limits<double>::infinity(), 3, 0, 0x1), "-INF");
  // NaN keeps the blank of an unscaled value, while the infinities above have none.
  EXPECT_EQ(FormatNumber(buffer, std::nan(""), 3, 0, 0), "NAN ");
}

TEST(FormatNumber, HugeAndTinyValues) {
  std::string buffer;
  EXPECT_EQ(FormatNumber(buffer, 1.7976931348623157e308, 3, 0, 0), "1.798E+308");
  EXPECT_EQ(FormatNumber(buffer, 4.9e-324, 3, 0, 0), "4.941E-324");
  // This value and the next lie on both sides of the lower limit for suffixes: 1e-18 / 1e-15 is
  // 0.001 and still shows a digit at three decimals, while 5e-19 takes the exponent form.
  EXPECT_EQ(FormatNumber(buffer, 5e-19, 3, 0, 0), "5.000E-019");
  EXPECT_EQ(FormatNumber(buffer, 1e-18, 3, 0, 0), "0.001F");
}

// Engineering texts read back by the parser: six digits as the binary model
// library stores floats, fifteen as model values are written.
TEST(FormatNumber, EngineeringTextsParseBack) {
  // The values spread over the scales from femto to tera, so a suffix that writer and reader
  // understand differently shows up as an error of a factor of a thousand or more.
  const double values[] = {1e-15, 2.2e-12, 4.7e-9, 3.3e-6, 1.5e-3, 0.1, 1, 27, 999.5, 4700, 1.234567e6, 3.3e9, 1.5e12};
  std::string buffer;
  for (double x : values) {
    for (double sign : {1.0, -1.0}) {
      double v = sign * x;
      // Six significant digits can be off by half a unit in the last one, at worst 0.000005 for a
      // value near 1.00000; this is the relative tolerance of 5e-6.
      EXPECT_NEAR(ParseNumber(FormatNumber(buffer, v, -1, 0, 0)), v, std::fabs(v) * 5e-6) << buffer;
      // Read before the next ParseNumber call, so that it speaks for the text just parsed.
      EXPECT_EQ(NumberParseError, 0) << buffer;
      EXPECT_NEAR(ParseNumber(FormatNumber(buffer, v, 15, 0, 0)), v, std::fabs(v) * 1e-14) << buffer;
      EXPECT_EQ(NumberParseError, 0) << buffer;
    }
  }
}

TEST(FormatNumber, FloatsRoundTripThroughSixDigits) {
  // Each literal has at most six significant digits, which a float can carry to text and back. A
  // longer one such as 0.1234567f would return as 0.123457 and fail.
  const float values[] = {1e-14f, 2.2e-11f, 0.7f, 1.1f, 27.3f, 12345.6f, 6.02e11f};
  std::string buffer;
  for (float f : values) {
    double back = ParseNumber(FormatNumber(buffer, f, -1, 0, 0));
    // The cast comes first because the parsed double is the nearest one to the decimal text, not
    // to the widened float.
    EXPECT_EQ(static_cast<float>(back), f) << buffer;
  }
}

}  // namespace

// Fixed-decimal columns in a common scale: a value that would lose its digits
// to the scale takes the exponent form; every other text is FormatNumber's.
TEST(FormatNumberKeepingDigits, Table) {
  // 0x25 is 0x20 + 0x4 + 0x1, and 13 below is 8 + 4 + 1. Without 0x20 the second one still scales,
  // so 0.0123 becomes 12.300m.
  constexpr int kColumn = 0x25;      // second suffix set, fixed decimals, no scaling
  constexpr int kOperatingPoint = 13;  // second suffix set, fixed decimals, leading blank
  // What counts is the number in front of the suffix after rounding: 0.99996 rounds to 1.000 and
  // stays fixed, 0.15849 stays below 1 and becomes 1.585E-001. With the scaled flags, 1.234e-17
  // would be 0.012 femto, so it also takes the exponent. Zero has no digits to lose, and the E and
  // G styles pass through unchanged.
  const FormatCase cases[] = {
      {"100 Hz in a MEG column", 1e-4, 3, 0, kColumn, "1.000E-004"},
      {"a DB value near 0", -1.715e-6, 3, 0, kColumn, "-1.715E-006"},
      {"two digits left", 0.0126, 3, 0, kColumn, "1.260E-002"},
      {"below the scale's unit", 0.15849, 3, 0, kColumn, "1.585E-001"},
      {"rounds up to the unit", 0.99996, 3, 0, kColumn, "1.000"},
      {"unit value", 1.585, 3, 0, kColumn, "1.585"},
      {"large value", 100, 3, 0, kColumn, "100.000"},
      {"zero stays zero", 0, 3, 0, kColumn, "0.000"},
      {"no decimals", 0.4, 0, 0, kColumn, "4E-001"},
      {"exponent trimmed once", 1e-4, 3, 0, kColumn | 0x10, "1.000E-04"},
      {"scaled value below femto", 1.234e-17, 3, 0, kOperatingPoint, " 1.234E-017"},
      {"scaled milli value", 0.0123, 3, 0, kOperatingPoint, " 12.300m"},
      {"already an exponent", 1e-20, 3, 0, kOperatingPoint, " 1.000E-020"},
      {"general style as it is", 0.0001, 3, 'G', kColumn, "0.0001"},
      {"scientific style as it is", 0.0001, 3, 'E', kColumn, "1.000E-004"},
  };
  std::string buffer;
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumberKeepingDigits(buffer, c.x, c.precision, c.style, c.flags), c.text) << c.name;
}
